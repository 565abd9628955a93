#include <gtest/gtest.h>

#include <QFontMetrics>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/text_measure.h"
#include "platform/rtl/strings.h"

using namespace plat;

namespace {

// The printable characters of ASCII, Latin-1 and Latin Extended-A, as UTF-8.
std::vector<std::string> PlainCharacters()
{
    std::vector<std::string> chars;
    for (char32_t c = 0x20; c < 0x180; ++c)
        if (c < 0x7F || (c >= 0xA0 && c != 0xAD))
            chars.push_back(QString::fromUcs4(&c, 1).toStdString());
    return chars;
}

int QtWidth(const TCanvas& canvas, const std::string& text)
{
    return QFontMetrics(canvas.DrawingFont())
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Lines as a register prints them, and lines of characters drawn at random from the plain ones
// (most of their pairs and triples met for the first time).
std::vector<std::string> PairWidthLines()
{
    std::vector<std::string> lines = {
        "Stan wyposażenia grupami na dzień 31-12-2024", "Razem grupa 12", "1 234 567,89", "str. 17 z 503",
        "AVATAR Tę Wó Ły ŻÓŁW fi fl ffi ffl", "Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "  dwie  spacje  ",
        "\"Cudzysłów\" (nawias) [klamra] {x} ~ ` ' ^", "Łódź, ul. Wróblewskiego 7/15 m. 3", "LT AV Te Yo P. F, W.",
        "§ © ® ° ± µ ¶ · » « ½ ¾ ¿ × ÷ Æ æ Œ œ Ŀŀ ŉ ſ", "ab", "ł ",
    };
    const std::vector<std::string> chars = PlainCharacters();
    std::mt19937 random(20261214);
    for (int i = 0; i < 600; ++i) {
        std::string line;
        const int length = 2 + static_cast<int>(random() % 14);
        for (int j = 0; j < length; ++j)
            line += chars[random() % chars.size()];
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// A line of plain characters is summed from its pairs, each pair shaped once for the font: the
// width is Qt's to the pixel in every font the register maps, at screen and printer sizes,
// plain, bold and italic, the first time a line is seen and once its pairs are known; lines
// with other characters, too short for a pair or too long are measured whole, as before.
TEST(TextPairWidths, LinesOfPlainCharactersMeasureAsQtShapesThem)
{
    const std::vector<std::string> lines = PairWidthLines();
    const char* fonts[] = {"Arial", "Times New Roman", "Courier New", "Tahoma", "Verdana", "MS Sans Serif", "Terminal"};
    for (const char* name : fonts)
        for (const int height : {-11, -13, -67})
            for (const auto style : {gfx::TFontStyles(), gfx::TFontStyles(gfx::fsBold), gfx::TFontStyles(gfx::fsItalic)}) {
                ClearTextMeasureCache();
                TCanvas canvas;
                canvas.Font().SetName(name);
                canvas.Font().SetHeight(height);
                canvas.Font().SetStyle(style);
                for (int round = 0; round < 2; ++round)
                    for (const std::string& line : lines)
                        ASSERT_EQ(canvas.TextWidth(line), QtWidth(canvas, line))
                            << name << " " << height << " style " << style.toInt() << " round " << round << ": "
                            << line;
            }

    TCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-11);
    std::string longLine;
    for (int i = 0; i < 60; ++i)
        longLine += "Wiersz " + std::to_string(i) + " ";
    const std::vector<std::string> others = {"ł", "x", "", "tab\there", "€ 12", "a😀b", "caf\xc3", "\xc0\x80",
                                             "ab\xff", "\xef\xbb\xbfWy", {"a\0b", 3}, "Ǻ Ș ț", longLine,
                                             "a\xc2\xad" "b"};
    for (const std::string& text : others)
        EXPECT_EQ(canvas.TextWidth(text), QtWidth(canvas, text)) << text.substr(0, 20);
}

// The character extra spaces the characters out: such fonts are measured whole, with the extra.
TEST(TextPairWidths, CharacterExtraIsMeasuredWhole)
{
    TCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-13);
    const int plain = canvas.TextWidth("Razem grupa 12");
    canvas.SetTextCharacterExtra(2);
    EXPECT_EQ(canvas.TextWidth("Razem grupa 12"), QtWidth(canvas, "Razem grupa 12"));
    EXPECT_EQ(canvas.TextWidth("Razem grupa 12"), plain + 2 * 14);
}
