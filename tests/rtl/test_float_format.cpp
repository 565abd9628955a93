// FloatToStr, FloatToStrF, CurrToStr and the FormatFloat/FormatCurr pictures.
#include <cmath>
#include <limits>
#include <random>

#include "platform/rtl/float_format.h"
#include "register_settings.h"

using namespace plat;

namespace {

using FloatFormatTest = testsupport::RegisterSettingsTest;

TEST_F(FloatFormatTest, FloatToStrUsesFifteenDigitsAndSwitchesToExponent)
{
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, "0"},
        {1.5, "1,5"},
        {-1.5, "-1,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.5e-10, "-1,5E-10"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatToStr(value), expected) << value;
}

// Whole numbers below 10^15 take a shorter path: it must give what the general layout gives.
TEST_F(FloatFormatTest, FloatToStrOfWholeNumbersMatchesTheGeneralLayout)
{
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 7.0, 10.0, 100.0, 1e14, 999999999999999.0, -999999999999999.0,
                                  1e15, -1e15, 1e15 - 1, 1e15 + 2, 4503599627370496.0, 123456789012345.0, 1e20, 0.5, -2.5};
    for (int k = 0; k < 64; ++k)
        values.insert(values.end(), {std::ldexp(1.0, k), -std::ldexp(1.0, k), std::ldexp(1.0, k) - 1});
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> whole(-999999999999999LL, 999999999999999LL);
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<double>(whole(random) >> (i % 50)));
    for (double value : values)
        ASSERT_EQ(FloatToStr(value), detail::FormatDecimal(detail::DecimalFromDouble(value), TFloatFormat::ffGeneral, 15,
                                                           0, FormatSettings()))
            << value;
}

TEST_F(FloatFormatTest, FloatToStrFLayouts)
{
    struct Case {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1234.5678, TFloatFormat::ffFixed, 15, 2, "1234,57"},
        {1234.5678, TFloatFormat::ffNumber, 15, 2, "1 234,57"},
        {1234.5678, TFloatFormat::ffExponent, 5, 2, "1,2346E+03"},
        {-0.00012, TFloatFormat::ffExponent, 3, 0, "-1,20E-4"},
        {1234.5, TFloatFormat::ffCurrency, 15, 2, "1 234,50 zł"},
        {-1234.5, TFloatFormat::ffCurrency, 15, 0, "-1 235 zł"},
        {1e20, TFloatFormat::ffFixed, 15, 2, "1E20"},
        {2.675, TFloatFormat::ffFixed, 15, 2, "2,68"},   // rounds the decimal digits as written
        {1.005, TFloatFormat::ffFixed, 15, 2, "1,01"},
        {-2.5, TFloatFormat::ffFixed, 15, 0, "-3"},      // halves away from zero
        {-0.004, TFloatFormat::ffFixed, 15, 2, "0,00"},  // no "-0,00"
        {1234.5678, TFloatFormat::ffFixed, 5, 2, "1234,60"},
        {123.456, TFloatFormat::ffGeneral, 4, 0, "123,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected) << c.value;
}

TEST_F(FloatFormatTest, FixedCharsAreFloatToStrFOrNothing)
{
    // Wherever the fast fixed layout writes a text it is FloatToStrF's, under settings with and
    // without a thousands separator; it writes nothing for the formats and values it leaves.
    TFormatSettings plain = FormatSettings();
    plain.ThousandSeparator = 0;
    plain.DecimalSeparator = '.';
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> edges = {0.0, -0.0, 1.0, -1.0, 0.5, 0.05, -0.05, 0.000001, 2.675, 1.005, 999.995,
                                       0.1 + 0.2, 100, 999, 1000, -1000, 999999, 1000000, 123456789012.34,
                                       999999999999999.0, 1e15, 4503599627370495.0, 4.5e15, 9e15, 1e17, -1e21,
                                       5e-7, 1e-320, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    const int precisions[] = {1, 3, 15, 18, 30};
    size_t written = 0;
    auto check = [&](double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
        char text[kFixedCharsRoom];
        char* const end = FloatToFixedChars(text, value, format, precision, digits, fs);
        if (!end)
            return true;
        ++written;
        const std::string expected = FloatToStrF(value, format, precision, digits, fs);
        EXPECT_EQ(std::string(text, end), expected) << value << " " << int(format) << " " << precision << " " << digits;
        return std::string(text, end) == expected;
    };
    for (const TFormatSettings* fs : {&FormatSettings(), &plain})
        for (TFloatFormat format : {TFloatFormat::ffGeneral, TFloatFormat::ffExponent, TFloatFormat::ffFixed,
                                    TFloatFormat::ffNumber, TFloatFormat::ffCurrency})
            for (int precision : precisions)
                for (int digits = -1; digits <= 8; ++digits)
                    for (double v : edges)
                        check(v, format, precision, digits, *fs);
    char text[kFixedCharsRoom];
    for (TFloatFormat format : {TFloatFormat::ffGeneral, TFloatFormat::ffExponent, TFloatFormat::ffCurrency})
        EXPECT_EQ(FloatToFixedChars(text, 12.5, format, 18, 2, FormatSettings()), nullptr);
    EXPECT_EQ(FloatToFixedChars(text, 0.125, TFloatFormat::ffFixed, 18, 2, FormatSettings()), nullptr);
    EXPECT_EQ(FloatToFixedChars(text, 123.45, TFloatFormat::ffFixed, 4, 2, FormatSettings()), nullptr);

    // Values of many magnitudes and decimals, as data sets give them.
    std::mt19937_64 random(19);
    std::uniform_int_distribution<long long> units(-9000000000000000LL, 9000000000000000LL);
    std::uniform_int_distribution<int> scale(0, 8), digits(0, 6), width(1, 17);
    for (int i = 0; i < 50000; ++i) {
        const long long u = units(random) >> (3 * width(random));
        const double v = static_cast<double>(u) / std::pow(10.0, scale(random));
        const TFloatFormat format = i % 2 ? TFloatFormat::ffNumber : TFloatFormat::ffFixed;
        ASSERT_TRUE(check(v, format, i % 3 ? 18 : 15, digits(random), FormatSettings()));
    }
    EXPECT_GT(written, 20000u); // the comparison reached the fast layout
}

TEST_F(FloatFormatTest, CurrencyLayoutsFollowTheSettings)
{
    TFormatSettings fs = FormatSettings();
    const std::vector<std::pair<int, const char*>> negative = {
        {0, "(zł1,50)"}, {1, "-zł1,50"}, {5, "-1,50zł"}, {8, "-1,50 zł"}, {12, "zł -1,50"}, {15, "(1,50 zł)"}};
    for (const auto& [layout, expected] : negative) {
        fs.NegCurrFormat = layout;
        EXPECT_EQ(FloatToStrF(-1.5, TFloatFormat::ffCurrency, 15, 2, fs), expected) << layout;
    }
    const std::vector<std::pair<int, const char*>> positive = {{0, "zł1,50"}, {1, "1,50zł"}, {2, "zł 1,50"}, {3, "1,50 zł"}};
    for (const auto& [layout, expected] : positive) {
        fs.CurrencyFormat = layout;
        EXPECT_EQ(FloatToStrF(1.5, TFloatFormat::ffCurrency, 15, 2, fs), expected) << layout;
    }
}

TEST_F(FloatFormatTest, CurrToStrIsExact)
{
    EXPECT_EQ(CurrToStr(Currency::FromRaw(12345)), "1,2345");
    EXPECT_EQ(CurrToStr(Currency::FromInt(5)), "5");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN)), "-922337203685477,5808");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(15000), TFloatFormat::ffCurrency, 2), "1,50 zł");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345678900LL), TFloatFormat::ffNumber, 4), "1 234 567,8900");
}

TEST_F(FloatFormatTest, FormatFloatPictures)
{
    struct Case {
        const char* picture;
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"0", 1234, "1234"},
        {"0", -1234, "-1234"},
        {"0", 0.5, "1"},
        {"0", -2.5, "-3"},
        {"0.00", 0.5, "0,50"},
        {"0.00", -0.001, "0,00"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1e-20, "0,00"},
        {"#.##", 1234, "1234"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"0.0#", 1, "1,0"},
        {"0.0#", 1.256, "1,26"},
        {"000", 7, "007"},
        {"#,##0.00", 1234567.891, "1 234 567,89"},
        {"#,##0.00", -1234, "-1 234,00"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0", 999999.5, "1 000 000"},
        {"#,##0.00;(#,##0.00)", -1234, "(1 234,00)"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", 0.001, "Zero"},
        {"#,##0.00;;Zero", -5, "-5,00"},
        {"0;-0;zero", -0.4, "zero"},
        {"0.000E+00", 1234, "1,234E+03"},
        {"0.000E+00", -1234, "-1,234E+03"},
        {"0.000E+00", 0.5, "5,000E-01"},
        {"0.000E+00", 0, "0,000E+00"},
        {"#.###E-0", 1234, "1,234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0, "0E0"},
        {"00.00E+00", 1234, "12,34E+02"},
        {"\"Kwota: \"0.00' zł'", 5, "Kwota: 5,00 zł"},
        {"0.00 \"0,#;\"", 1.5, "1,50 0,#;"},
        {"", 1.5, "1,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

// Plain pictures (one section, no quotes, no exponent) take a shorter path; every picture and
// value must give exactly what the general path gives.
TEST_F(FloatFormatTest, PlainPicturesMatchTheGeneralPath)
{
    const char* const pictures[] = {"### ### ##0.00", "# ##0.00", "#,##0.00", "#,##0", "0.00", "0.0", "0",
                                    "#.##", "0.0#", "000", "#", ".00", "#,###.####", "00.000000000000000000",
                                    "0.0000000000000000000", "000000000000000000000", "abc", "0.0.0", ",0.00",
                                    "0.00;(0.00)", "\"x\"0.00", "0.00E+00", "", "0.00 zł", "000,000.00",
                                    "#,##0.00-", "x#y#z.#w", "0,0", "0.00,0", "0#.#0", "##0.000000", "0.0000000",
                                    "#.#####e", "(0.00)", ".", ",", "0.00\\", "'a'0"};
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.005, 0.015, -0.015, 2.675, 1.005,
                                  0.045, 0.0149, 0.0151, 2.6749, 2.6751, 0.995, 9.995, -9.995, 99.995, 999999.995, 0.049999, 1234567.891,
                                  -1234.0, 1e-20, -1e-20, 4.9e-324, 1e-3, 0.1 + 0.2, 1.0 / 3, 123456789012.345,
                                  99999999999999999.0, 1e16, 9.9999999999999e16, 1e17, -1e17, 1e18, 1e300,
                                  -1.7976931348623157e308, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> exponent(-12, 18);
    for (int i = 0; i < 3000; ++i) {
        double magnitude = std::pow(10.0, exponent(random));
        double value = i % 3 == 0 ? std::round(magnitude * 100) / 100 : magnitude; // many exact halves
        if (i % 5 == 0)
            value = (std::round(magnitude * 1000) + 0.5) / 1000; // halves in the third decimal
        values.push_back(i % 2 ? -value : value);
    }
    // Halves exact in binary, decimals that lie just off a half, and products near the fast
    // path's limit of 10^12.
    for (int k = -40; k <= 40; ++k)
        values.push_back(k / 8.0);
    for (double v : {0.285, 1.115, 8.345, 1.0049999999999999, 1.0050000000000001, 999999999999.5, 9999999999.995,
                     999999.9999995, 999999999999.4, 1e12, 1e12 - 0.25})
        values.insert(values.end(), {v, -v});
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    dot.ThousandSeparator = ',';
    TFormatSettings swapped;
    swapped.DecimalSeparator = ',';
    swapped.ThousandSeparator = '.';
    for (const TFormatSettings& fs : {FormatSettings(), dot, swapped})
        for (const char* picture : pictures)
            for (double value : values)
                ASSERT_EQ(FormatFloat(picture, value, fs), detail::FormatFloatGeneral(picture, value, fs))
                    << picture << " " << value;
    // The pictures in turns, so that the pictures kept parsed are replaced all the time.
    for (double value : values)
        for (const char* picture : pictures)
            ASSERT_EQ(FormatFloat(picture, value), detail::FormatFloatGeneral(picture, value, FormatSettings()))
                << picture << " " << value;
}

// Placeholders after the exponent are not counted by the picture: they have no digit to show
// (they once showed a NUL character, or read past the digits).
TEST_F(FloatFormatTest, PlaceholdersAfterAnExponentShowNoDigit)
{
    for (const char* picture : {"0E+0 0", "0E+0 00", "0.0E+00 ##0", "E+0 0.0"})
        for (double value : {5.0, -123.456, 0.0}) {
            const std::string text = FormatFloat(picture, value);
            EXPECT_EQ(text.find('\0'), std::string::npos) << picture << " " << value;
        }
    EXPECT_EQ(FormatFloat("0E+0 00", 5.0), "5E+0 ");
}

TEST_F(FloatFormatTest, FormatCurrKeepsEveryDecimal)
{
    EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromRaw(123456789)), "12 345,6789");
    EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(12345)), "1,23");
    EXPECT_EQ(FormatCurr("0.000", Currency::FromRaw(10005)), "1,001");
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(INT64_MAX)), "922 337 203 685 477,58");
}

TEST(FloatFormatDefaults, StartWithThePolishLocale)
{
    ResetFormatSettings();
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1 234,50");
    EXPECT_EQ(Format("%m", {1.5}), "1,50 zł");
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    EXPECT_EQ(FormatFloat("0.0", 2.25, dot), "2.3");
}

} // namespace
