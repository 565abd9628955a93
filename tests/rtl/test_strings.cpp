// Case change, comparison and UTF-8 handling of text.
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace plat;

TEST(Strings, CaseChange)
{
    struct Case { const char* in; const char* ansiUpper; const char* ansiLower; const char* asciiUpper; };
    const std::vector<Case> cases = {
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń", "ZAżółć GęśLą JAźń"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"Łódź-12 ß é", "ŁÓDŹ-12 ß É", "łódź-12 ß é", "ŁóDź-12 ß é"},
        {"", "", "", ""},
        // A stray byte passes through unchanged.
        {"a\xff" "b", "A\xff" "B", "a\xff" "b", "A\xff" "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiUpperCase(c.in), c.ansiUpper) << c.in;
        EXPECT_EQ(AnsiLowerCase(c.in), c.ansiLower) << c.in;
        EXPECT_EQ(UpperCase(c.in), c.asciiUpper) << c.in;
    }
    EXPECT_EQ(LowerCase("ĄBC Ź"), "Ąbc Ź");
}

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(Strings, PolishCollation)
{
    struct Case { const char* a; const char* b; int str; int text; };
    const std::vector<Case> cases = {
        {"a", "ą", -1, -1},   {"ą", "b", -1, -1},     {"c", "ć", -1, -1},   {"ć", "d", -1, -1},
        {"e", "ę", -1, -1},   {"ę", "f", -1, -1},     {"l", "ł", -1, -1},   {"ł", "m", -1, -1},
        {"n", "ń", -1, -1},   {"ń", "o", -1, -1},     {"o", "ó", -1, -1},   {"ó", "p", -1, -1},
        {"s", "ś", -1, -1},   {"ś", "t", -1, -1},     {"z", "ź", -1, -1},   {"ź", "ż", -1, -1},
        {"lz", "ła", -1, -1}, // the letter decides before what follows it
        {"Żaba", "zebra", 1, 1},
        // Case is weaker than letters and accents, lower case first.
        {"a", "A", -1, 0},    {"Ala", "ala", 1, 0},   {"ŁÓDŹ", "łódź", 1, 0},
        {"Ab", "ac", -1, -1}, {"ab", "Ac", -1, -1},
        // Accents of non-Polish letters sort after the plain letter, before the next letter.
        {"e", "é", -1, -1},   {"é", "f", -1, -1},     {"éa", "eb", -1, -1}, {"ö", "ó", -1, -1},
        // Blanks and punctuation before digits, digits before letters.
        {" ", "0", -1, -1},   {"-", "9", -1, -1},     {"9", "a", -1, -1},   {"Z", "Ω", -1, -1},
        {"abc", "abcd", -1, -1}, {"", "a", -1, -1},   {"", "", 0, 0},       {"zażółć", "zażółć", 0, 0},
        // Control characters are ignored; punctuation is not.
        {"a\x01" "b", "AB", -1, 0}, {"a-b", "ab", -1, -1}, {"UID_Kartoteka", "uid_kartoteka", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(AnsiCompareStr(c.b, c.a)), -c.str) << c.b << " / " << c.a;
        EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text) << c.a << " / " << c.b;
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.text == 0) << c.a << " / " << c.b;
    }
}

TEST(Strings, SortsPolishWords)
{
    std::vector<std::string> words = {"żaba", "Zenek", "źdźbło", "łąka", "lampa", "Ćma", "cebula",
                                      "ósmy", "osa", "śruba", "Sowa", "ąb", "Aleja", "ala", "Ela", "ęsi"};
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b) < 0; });
    const std::vector<std::string> expected = {"ala", "Aleja", "ąb", "cebula", "Ćma", "Ela", "ęsi",
                                               "lampa", "łąka", "osa", "ósmy", "Sowa", "śruba",
                                               "Zenek", "źdźbło", "żaba"};
    EXPECT_EQ(words, expected);
}

TEST(Strings, AsciiCompareText)
{
    struct Case { const char* a; const char* b; int sign; };
    const std::vector<Case> cases = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"b", "A", 1},
        {"_", "a", 1}, // folded to upper case: 'A' < '_'
        {"ą", "Ą", 1}, // non-ASCII letters are not folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(SameText(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
    }
}

TEST(Strings, Utf8CountingAndUtf16)
{
    struct Case { std::string in; size_t length; bool valid; };
    const std::vector<Case> cases = {
        {"", 0, true},
        {"abc", 3, true},
        {"zażółć", 6, true},
        {"€𝄞", 2, true},
        {"a\xB9" "b", 3, false},      // a CP1250 byte counts once
        {"\xC0\xAF", 2, false},        // overlong form
        {"\xED\xA0\x80", 3, false},    // a surrogate
        {"\xF4\x90\x80\x80", 4, false},// past U+10FFFF
        {"ab\xC5", 3, false},          // cut short at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Length(c.in), c.length) << c.in;
        EXPECT_EQ(IsValidUtf8(c.in), c.valid) << c.in;
        if (c.valid) {
            EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.in)), c.in);
        }
    }
    EXPECT_EQ(Utf8ToUtf16("ż𝄞"), std::u16string(u"ż𝄞"));
    EXPECT_EQ(Utf8ToUtf16("a\xFF"), std::u16string(u"a\uFFFD"));
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\uFFFD"); // lone surrogate
}
