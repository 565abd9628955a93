// The value of a hexadecimal digit, and -1 for everything else.
#include <gtest/gtest.h>

#include "platform/rtl/hex_digits.h"

TEST(HexDigits, ValueOfEachDigitAndNoneForOthers)
{
    const struct {
        char32_t c;
        int value;
    } cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1}, {'G', -1},
                 {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}, {0, -1}, {U'ą', -1},
                 {static_cast<char32_t>(static_cast<char>('\xE9')), -1}, {static_cast<char32_t>(-1), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::HexDigitValue(c.c), c.value) << static_cast<unsigned>(c.c);
}
