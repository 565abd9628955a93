// Edit masks: a value laid out by "mask;save literals;blank".
#include <gtest/gtest.h>

#include "platform/rtl/edit_mask.h"

using plat::FormatMaskText;

TEST(EditMask, LaysValuesOut)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"00-000;0;_", "12345", "12-345"},       // literals not in the value
        {"00-000;1;_", "12-345", "12-345"},      // literals in the value
        {"00-000;0;_", "12", "12-___"},          // missing input shows the blank character
        {"000", "1234", "123"},
        {">lll", "abc", "ABC"},
        {"<LLL", "ŻÓŁ", "żół"},                  // letters of every kind, one character each
        {">l<ll", "abc", "Abc"},
        {"\\(000\\);0;_", "123", "(123)"},
        {"!000", "12", "12 "},
        {"", "abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMaskText(c.mask, c.value), c.expected) << c.mask;
}

TEST(EditMask, SeparatorsComeFromTheSettings)
{
    plat::TFormatSettings fs;
    fs.DateSeparator = '.';
    fs.TimeSeparator = '-';
    EXPECT_EQ(FormatMaskText("00/00;0; ", "1203", fs), "12.03");
    EXPECT_EQ(FormatMaskText("00:00;0; ", "1203", fs), "12-03");
}
