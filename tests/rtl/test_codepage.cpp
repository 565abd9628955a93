// Conversion between UTF-8 and the ANSI (CP1250) and OEM (CP852) code pages.
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plat;

TEST(CodePage, PolishLettersBothWays)
{
    struct Letter { const char* utf8; unsigned char ansi; unsigned char oem; };
    const std::vector<Letter> letters = {
        {"ą", 0xB9, 0xA5}, {"Ą", 0xA5, 0xA4}, {"ć", 0xE6, 0x86}, {"Ć", 0xC6, 0x8F},
        {"ę", 0xEA, 0xA9}, {"Ę", 0xCA, 0xA8}, {"ł", 0xB3, 0x88}, {"Ł", 0xA3, 0x9D},
        {"ń", 0xF1, 0xE4}, {"Ń", 0xD1, 0xE3}, {"ó", 0xF3, 0xA2}, {"Ó", 0xD3, 0xE0},
        {"ś", 0x9C, 0x98}, {"Ś", 0x8C, 0x97}, {"ź", 0x9F, 0xAB}, {"Ź", 0x8F, 0x8D},
        {"ż", 0xBF, 0xBE}, {"Ż", 0xAF, 0xBD},
    };
    for (const Letter& l : letters) {
        const std::string ansi(1, static_cast<char>(l.ansi));
        const std::string oem(1, static_cast<char>(l.oem));
        EXPECT_EQ(FromUtf8(l.utf8, CodePage::Ansi), ansi) << l.utf8;
        EXPECT_EQ(FromUtf8(l.utf8, CodePage::Oem), oem) << l.utf8;
        EXPECT_EQ(ToUtf8(ansi, CodePage::Ansi), l.utf8) << l.utf8;
        EXPECT_EQ(ToUtf8(oem, CodePage::Oem), l.utf8) << l.utf8;
        size_t pos = 0;
        char32_t ch = 0;
        Utf8Next(l.utf8, pos, ch);
        EXPECT_EQ(AnsiCode(ch), l.ansi) << l.utf8;
        EXPECT_EQ(CodePageChar(l.ansi), ch) << l.utf8;
        EXPECT_EQ(CodePageChar(l.oem, CodePage::Oem), ch) << l.utf8;
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    struct Case { const char* utf8; CodePage cp; std::string bytes; };
    const std::vector<Case> cases = {
        {"Cena 5 €", CodePage::Ansi, "Cena 5 \x80"},
        {"Cena 5 €", CodePage::Oem, "Cena 5 ?"},
        {"a中b", CodePage::Ansi, "a?b"},
        {"𝄞", CodePage::Oem, "?"},
        {"ñ", CodePage::Ansi, "?"},
        {"a\xFF" "b", CodePage::Ansi, "a?b"}, // not UTF-8 at all
        {"┌─┐", CodePage::Oem, "\xDA\xC4\xBF"},
        {"┌", CodePage::Ansi, "?"},
        {"plain ASCII 123", CodePage::Oem, "plain ASCII 123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8, c.cp), c.bytes) << c.utf8;
    EXPECT_EQ(AnsiCode(U'中'), -1);
    EXPECT_EQ(AnsiCode(U'A'), 'A');
}

TEST(CodePage, UnmappableCharactersBecomeTheirLookAlikesWhenAsked)
{
    struct Case { const char* utf8; CodePage cp; std::string bytes; };
    const std::vector<Case> cases = {
        {"Biurko – dębowe", CodePage::Oem, "Biurko - d\xA9" "bowe"},   // en dash
        {"a—b‒c―d−e‐f", CodePage::Oem, "a-b-c-d-e-f"},                // em, figure, bar, minus, hyphen
        {"„Nowy” ‚stół’ “x”", CodePage::Oem, "\"Nowy\" 'st\xA2\x88' \"x\""},
        {"5\u2009000\u202F zł", CodePage::Oem, "5 000  z\x88"},       // thin and narrow blanks
        {"à la carte", CodePage::Oem, "a la carte"},                    // a letter the page lacks
        {"Cena 5 €", CodePage::Oem, "Cena 5 ?"},                       // nothing looks like it
        {"a中b𝄞", CodePage::Oem, "a?b?"},
        {"–„”", CodePage::Ansi, "\x96\x84\x94"},                      // the ANSI page has them
        {"a\xFF" "b", CodePage::Ansi, "a?b"},                           // not UTF-8 at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8, c.cp, Unmappable::LookAlike), c.bytes) << c.utf8;
    // Unasked, they stay question marks.
    EXPECT_EQ(FromUtf8("Biurko – dębowe", CodePage::Oem), "Biurko ? d\xA9" "bowe");
}

TEST(CodePage, EveryByteRoundTrips)
{
    for (CodePage cp : {CodePage::Ansi, CodePage::Oem}) {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        const std::string utf8 = ToUtf8(all, cp);
        EXPECT_TRUE(IsValidUtf8(utf8));
        EXPECT_EQ(FromUtf8(utf8, cp), all);
    }
}

TEST(CodePage, LegacyDecoding)
{
    struct Case { std::string bytes; std::string text; };
    const std::vector<Case> cases = {
        {"zażółć", "zażółć"},                         // valid UTF-8 stays
        {"za\xBF\xF3\xB3\xE6", "zażółć"},              // CP1250 bytes
        {"\xA3\xF3\x64\x9F", "Łódź"},
        {"", ""},
        {"mixed ż and \xBF", "mixed ĹĽ and ż"},        // one bad byte makes the whole text CP1250
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLegacyText(c.bytes), c.text) << c.bytes;
}
