// A text's lines at CR LF, CR or LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/text_lines.h"

TEST(TextLines, SplitAtEachKindOfLineBreak)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(plat::SplitLines(""), Lines{});
    EXPECT_EQ(plat::SplitLines("one"), Lines{"one"});
    EXPECT_EQ(plat::SplitLines("one\r\ntwo\rthree\nfour"), (Lines{"one", "two", "three", "four"}));
    // A break at the end adds no empty line; breaks in a row do.
    EXPECT_EQ(plat::SplitLines("one\r\n"), Lines{"one"});
    EXPECT_EQ(plat::SplitLines("one\n\r\ntwo\r\r"), (Lines{"one", "", "two", ""}));
    // LF CR is two breaks.
    EXPECT_EQ(plat::SplitLines("a\n\rb"), (Lines{"a", "", "b"}));
    const std::string bytes = "\xB9\xE6\r\n\xA5";
    EXPECT_EQ(plat::SplitLines(bytes), (Lines{"\xB9\xE6", "\xA5"}));
}
