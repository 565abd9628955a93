// Numbers for other programs: "." as the point and printf's C-locale layouts, also while the C
// library itself would write and read a decimal comma; read back only when the whole text is one.
#include <gtest/gtest.h>

#include "platform/rtl/dot_numbers.h"
#include "support/comma_locale.h"

using namespace plat;

TEST(DotNumbers, WrittenWithAPointUnderACommaLocale)
{
    if (!testsupport::CommaLocaleInstalled())
        GTEST_SKIP() << "pl_PL.UTF-8 is not installed: no decimal comma to run under";
    const testsupport::CommaLocale comma;
    const std::pair<std::string, std::string> cases[] = {
        {DotNumber(99.5), "99.5"},
        {DotNumber(0.1), "0.1"},
        {DotNumber(-1234567.25), "-1234567.25"},
        {DotNumber(1.0 / 3), "0.3333333333333333"},
        {DotNumber(1e20), "1e+20"},
        {DotNumber(5), "5"},
        {DotFixed(841.754, 2), "841.75"},
        {DotFixed(0.125, 2), "0.12"},      // a tie held exactly rounds to even, as printf does
        {DotFixed(2.5, 0), "2"},
        {DotFixed(1e21, 1), "1000000000000000000000.0"},
        {DotFixed(5, 2, 9), "     5.00"},
        {DotFixed(-3.14159, 3, 9), "   -3.142"},
        {DotFixed(123456789.5, 1, 4), "123456789.5"},
        {DotGeneral(12.5, 15), "12.5"},
        {DotGeneral(-12, 6), "-12"},
        {DotGeneral(1234567, 6), "1.23457e+06"},
        {DotGeneral(0.1, 17), "0.10000000000000001"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(DotNumbers, ReadOnlyWhenTheWholeTextIsANumberWithAPoint)
{
    if (!testsupport::CommaLocaleInstalled())
        GTEST_SKIP() << "pl_PL.UTF-8 is not installed: no decimal comma to run under";
    const testsupport::CommaLocale comma;
    const std::pair<const char*, double> valid[] = {
        {"12.5", 12.5}, {" -0.25 ", -0.25}, {"1e3", 1000}, {"+7", 7}, {"1.", 1}, {".5", 0.5}, {"1e-400", 0},
    };
    for (const auto& [text, expected] : valid) {
        double value = -1;
        EXPECT_TRUE(TryDotTextToFloat(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    for (const char* text : {"12,5", "", "-", "1.2.3", "abc", "12.5x", "1e400", "0x10", "1 000"}) {
        double value = -1;
        EXPECT_FALSE(TryDotTextToFloat(text, value)) << text;
        EXPECT_EQ(value, -1) << text;
    }
}
