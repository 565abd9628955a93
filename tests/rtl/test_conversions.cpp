// Text to number and back: StrToInt/StrToFloat/StrToCurr families, IntToHex, text helpers.
#include <climits>

#include "register_settings.h"

using namespace plat;

namespace {

using ConversionTest = testsupport::RegisterSettingsTest;

template <typename F>
void ExpectConvertError(F&& f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST_F(ConversionTest, StrToIntAcceptsDecimalAndHexadecimal)
{
    const std::vector<std::pair<const char*, int>> valid = {
        {"0", 0},         {"  42", 42},          {"-42", -42},        {"+7", 7},
        {"$FF", 255},     {"0x1A", 26},          {"x1a", 26},         {"-$10", -16},
        {"$FFFFFFFF", -1}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const auto& [text, expected] : valid)
        EXPECT_EQ(StrToInt(text), expected) << text;
    for (const char* text : {"", "abc", "12 ", "1.5", "2147483648", "-2147483649", "$", "0x", "--1", "1e3", "$1FFFFFFFF"})
        ExpectConvertError([&] { StrToInt(text); }, std::string("'") + text + "' is not a valid integer value");
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    int64_t v = 0;
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
}

TEST_F(ConversionTest, IntToStrAndIntToHex)
{
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(int64_t(-1), 4), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0xABCDu, 2), "ABCD");
    EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST_F(ConversionTest, StrToFloatUsesTheDecimalSeparator)
{
    const std::vector<std::pair<const char*, double>> valid = {
        {"1,5", 1.5}, {" -2,25e2 ", -225}, {",5", 0.5}, {"1,", 1}, {"1E-3", 0.001}, {"+0", 0}, {"1e-999", 0},
    };
    for (const auto& [text, expected] : valid)
        EXPECT_DOUBLE_EQ(StrToFloat(text), expected) << text;
    for (const char* text : {"", "abc", "1.5", "1 234,5", "1e", "1e999", ",", "1,5x", "--1"})
        ExpectConvertError([&] { StrToFloat(text); }, std::string("'") + text + "' is not a valid floating point value");
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", dot), 1.5);
    double v = 0;
    EXPECT_FALSE(TryStrToFloat("1,5", v, dot));
}

TEST_F(ConversionTest, StrToCurrRoundsHalfToEvenAtTheFourthDecimal)
{
    const std::vector<std::pair<const char*, int64_t>> valid = {
        {"1,23455", 12346}, {"1,23445", 12344}, {"-0,00005", 0}, {"-0,00015", -2},
        {"922337203685477,5807", INT64_MAX}, {"-922337203685477,5808", INT64_MIN}, {"1,5e3", 15000000},
    };
    for (const auto& [text, raw] : valid)
        EXPECT_EQ(StrToCurr(text).raw, raw) << text;
    ExpectConvertError([] { StrToCurr("922337203685477,5808"); },
                       "'922337203685477,5808' is not a valid floating point value");
    ExpectConvertError([] { StrToCurr("1.5"); }, "'1.5' is not a valid floating point value");
}

TEST(TextHelpers, TrimReplaceQuote)
{
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("żółw "), "żółw");
    EXPECT_EQ(StringReplaceAll("a,b,,c", ",", ", "), "a, b, , c");
    EXPECT_EQ(StringReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
}

// The program, the script runner and the tests' fixtures start from the same forced formats,
// whatever was set before; what the program does not force is back at the defaults.
TEST(ForcedFormats, ReplaceWhateverWasSetBefore)
{
    TFormatSettings& fs = FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.ShortDateFormat = "MM/dd/yy";
    fs.CurrencyString = "$";
    ApplyForcedFormatSettings();
    EXPECT_EQ(FormatFloat("#,##0.00", 3400), "3 400,00");
    EXPECT_EQ(DateToStr(EncodeDate(2024, 1, 5)), "05-01-2024");
    EXPECT_EQ(StrToFloat("12,5"), 12.5);
    EXPECT_EQ(fs.CurrencyDecimals, 4);
    EXPECT_EQ(fs.LongDateFormat, "d MMMM yyyy");
    EXPECT_EQ(fs.ShortTimeFormat, "HH:mm:ss");
    EXPECT_EQ(fs.CurrencyString, TFormatSettings().CurrencyString);
    ResetFormatSettings();
}

} // namespace
