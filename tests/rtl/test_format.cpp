// Format: specifiers, width/precision/index, argument checks, under the register's settings.
#include <cstdint>

#include "register_settings.h"

using namespace plat;

namespace {

using FormatTest = testsupport::RegisterSettingsTest;

struct FormatCase {
    const char* fmt;
    std::vector<TVarRec> args;
    const char* expected;
};

TEST_F(FormatTest, LaysOutEverySpecifier)
{
    const std::vector<FormatCase> cases = {
        {"%d", {42}, "42"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%.4d", {-42}, "-0042"},
        {"%D", {int64_t(-9223372036854775807LL - 1)}, "-9223372036854775808"},
        {"%u", {-1}, "4294967295"},
        {"%u", {int64_t(-1)}, "18446744073709551615"},
        {"%x|%.4x|%X", {255, 255, -1}, "FF|00FF|FFFFFFFF"},
        {"%x", {int64_t(-1)}, "FFFFFFFFFFFFFFFF"},
        {"%s", {"abc"}, "abc"},
        {"%s%s", {'x', std::string("y")}, "xy"},
        {"%.2s|", {"źółw"}, "źó|"},
        {"%6s|%-6s|", {"żółw", "żółw"}, "  żółw|żółw  |"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*.*f|", {5, 42, 8, 1, 2.25}, "   42|2,3     |"},
        {"%f|%.0f|%.2f", {1234.5, 2.5, -0.001}, "1234,50|3|0,00"},
        {"%n|%.0n", {1234567.891, -1234567.5}, "1 234 567,89|-1 234 568"},
        {"%m|%m", {1234.5, -1234.5}, "1 234,5000 zł|-1 234,5000 zł"},
        {"%.2m", {Currency::FromRaw(12345)}, "1,23 zł"},
        {"%f", {Currency::FromRaw(-922337203685477580LL)}, "-92233720368547,76"},
        {"%e|%.3e", {1234.5, -0.000123456}, "1,23450000000000E+003|-1,23E-004"},
        {"%g|%g|%.3g", {1234.5, 0.1, 12.345}, "1234,5|0,1|12,3"},
        {"%%|%5.1f%%", {12.34}, "%| 12,3%"},
        {"%p", {static_cast<const void*>(reinterpret_cast<char*>(0x1234))}, "0000000000001234"},
        {"bez argumentów", {}, "bez argumentów"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
}

TEST_F(FormatTest, RejectsMissingOrMismatchedArguments)
{
    const std::vector<FormatCase> cases = {
        {"%d", {1.5}, nullptr},       {"%f", {1}, nullptr},      {"%s", {42}, nullptr},
        {"%s %s", {"a"}, nullptr},    {"%", {}, nullptr},        {"%y", {1}, nullptr},
        {"%2:d", {1, 2}, nullptr},    {"%*d", {"a", 1}, nullptr}, {"%d", {true}, nullptr},
        {"%x", {Currency::FromInt(1)}, nullptr},
    };
    for (const auto& c : cases) {
        try {
            Format(c.fmt, c.args);
            ADD_FAILURE() << c.fmt << " did not raise";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("Format '") + c.fmt + "' invalid or incompatible with argument");
        }
    }
}

TEST_F(FormatTest, ExplicitSettingsOverrideTheProcessOnes)
{
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    dot.ThousandSeparator = ',';
    EXPECT_EQ(Format("%.1f %n", {1.25, 1234.5}, dot), "1.3 1,234.50");
    EXPECT_EQ(Format("%.1f", {1.25}), "1,3");
}

} // namespace
