// The decimal digits a double gives every number-to-text routine, and the texts built on them
// for the values where rounding and layout are easiest to get wrong.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/rtl/float_decimal.h"
#include "register_settings.h"

using namespace plat;
using detail::Decimal;

namespace {

// Straightforward reading of the shortest round-trip text of a finite non-zero value, digit by
// digit, as a yardstick.
Decimal ReferenceDecimal(double value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string text(buf, res.ptr);
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    return detail::DecimalFromDigits(value < 0, digits, std::stoi(text.substr(e + 1)) + 1);
}

void ExpectSameDecimal(double value)
{
    if (!std::isfinite(value) || value == 0)
        return;
    Decimal got = detail::DecimalFromDouble(value);
    Decimal want = ReferenceDecimal(value);
    ASSERT_EQ(got.special, Decimal::Finite) << value;
    ASSERT_EQ(got.negative, want.negative) << value;
    ASSERT_EQ(got.digits, want.digits) << value;
    ASSERT_EQ(got.exponent, want.exponent) << value;
    ASSERT_EQ(got.maxPrecision, want.maxPrecision) << value;
}

TEST(FloatDecimalTest, ZeroAndSpecialValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, Decimal::Special> cases[] = {
        {0.0, Decimal::Finite}, {-0.0, Decimal::Finite}, {std::numeric_limits<double>::quiet_NaN(), Decimal::NaN},
        {-std::numeric_limits<double>::quiet_NaN(), Decimal::NaN}, {inf, Decimal::PosInf}, {-inf, Decimal::NegInf}};
    for (const auto& [value, special] : cases) {
        Decimal d = detail::DecimalFromDouble(value);
        EXPECT_EQ(d.special, special) << value;
        EXPECT_FALSE(d.negative) << value;
        EXPECT_TRUE(d.digits.empty()) << value;
        EXPECT_EQ(d.exponent, 0) << value;
    }
}

TEST(FloatDecimalTest, DoubleDigitsMatchTheShortestRoundTripText)
{
    const double edge[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.125, 2.675, 1.005, 0.1 + 0.2, 1e15, 1e-5, 1e16, 1e21, 1e22,
                           1e-7, 123456.789, 99.995, 5e-324, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           9007199254740993.0, 100.0, 1e100, 1e-100, 1e300, 1e-300};
    for (double v : edge)
        ExpectSameDecimal(v);
    std::mt19937_64 gen(19);
    for (int i = 0; i < 200000; ++i) {
        ExpectSameDecimal(std::bit_cast<double>(gen()));                          // any bit pattern
        ExpectSameDecimal(static_cast<double>(gen() % 100000000) / 100.0);     // money
        ExpectSameDecimal(static_cast<double>(static_cast<int64_t>(gen())) / 7.0); // full digits
    }
}

using FloatTextTest = testsupport::RegisterSettingsTest;

TEST_F(FloatTextTest, EdgeValuesThroughEveryLayout)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char *general, *money, *quantity, *fixed2, *scientific, *number2, *currency;
    };
    const Case cases[] = {
        {0.125, "0,125", "0,13", "0", "0,13", "1,250E-01", "0,13", "0,1250 zł"},
        {2.675, "2,675", "2,68", "3", "2,68", "2,675E+00", "2,68", "2,6750 zł"},
        {-2.675, "-2,675", "-2,68", "-3", "-2,68", "-2,675E+00", "-2,68", "-2,6750 zł"},
        {1.005, "1,005", "1,01", "1", "1,01", "1,005E+00", "1,01", "1,0050 zł"},
        {0.5, "0,5", "0,50", "1", "0,50", "5,000E-01", "0,50", "0,5000 zł"},
        {-0.5, "-0,5", "-0,50", "-1", "-0,50", "-5,000E-01", "-0,50", "-0,5000 zł"},
        {0.1 + 0.2, "0,3", "0,30", "0", "0,30", "3,000E-01", "0,30", "0,3000 zł"},
        {99.995, "99,995", "100,00", "100", "100,00", "1,000E+02", "100,00", "99,9950 zł"},
        {1e15, "1E15", "1 000 000 000 000 000,00", "1000000000000000", "1E15", "1,000E+15", "1E15", "1 000 000 000 000 000,0000 zł"},
        {1e-5, "1E-5", "0,00", "0", "0,00", "1,000E-05", "0,00", "0,0000 zł"},
        {-1e-5, "-1E-5", "0,00", "0", "0,00", "-1,000E-05", "0,00", "0,0000 zł"},
        {0.0, "0", "0,00", "0", "0,00", "0,000E+00", "0,00", "0,0000 zł"},
        {-0.0, "0", "0,00", "0", "0,00", "0,000E+00", "0,00", "0,0000 zł"},
        {1234567.891, "1234567,891", "1 234 567,89", "1234568", "1234567,89", "1,235E+06", "1 234 567,89", "1 234 567,8910 zł"},
        {-42.42, "-42,42", "-42,42", "-42", "-42,42", "-4,242E+01", "-42,42", "-42,4200 zł"},
        {1.0 / 3, "0,333333333333333", "0,33", "0", "0,33", "3,333E-01", "0,33", "0,3333 zł"},
        {nan, "NAN", "NAN", "NAN", "NAN", "NAN", "NAN", "NAN"},
        {inf, "INF", "INF", "INF", "INF", "INF", "INF", "INF"},
        {-inf, "-INF", "-INF", "-INF", "-INF", "-INF", "-INF", "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.general) << c.value;
        EXPECT_EQ(FormatFloat("#,##0.00", c.value), c.money) << c.value;
        EXPECT_EQ(FormatFloat("0", c.value), c.quantity) << c.value;
        EXPECT_EQ(FloatToStrF(c.value, TFloatFormat::ffFixed, 15, 2), c.fixed2) << c.value;
        EXPECT_EQ(FormatFloat("0.000E+00", c.value), c.scientific) << c.value;
        EXPECT_EQ(FloatToStrF(c.value, TFloatFormat::ffNumber, 15, 2), c.number2) << c.value;
        EXPECT_EQ(Format("%m", {c.value}), c.currency) << c.value;
    }
}

TEST_F(FloatTextTest, PictureSectionsPickedBySignAndRounding)
{
    struct Case {
        const char* picture;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"0.00;(0.00);\"zero\"", 1.5, "1,50"},
        {"0.00;(0.00);\"zero\"", -1.5, "(1,50)"},
        {"0.00;(0.00);\"zero\"", 0.0, "zero"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.00;;\"zero\"", -1.5, "-1,50"},
        {"0.0\";\"0;\"neg\"0;z;extra", -2.25, "neg2"},
        {"0.0\";\"0;\"neg\"0;z;extra", 2.25, "2,2;5"},
        {"0.0\";\"0;\"neg\"0;z;extra", 0.0, "z"},
        {"0.0;-0.0;", 0.0, "0,0"},
        {"#,##0.00 'zł';-#,##0.00 'zł'", -1234.565, "-1 234,57 zł"},
        {"0.00E+00;(0.00E-00)", -0.000123456, "(1,23E-04)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

} // namespace
