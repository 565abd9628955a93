// A line of characters plain in its font is laid out from the font's glyph advances without
// running the shaper: for the fonts the register's reports use, at screen and printer sizes,
// every pair of plain characters must come out of Qt's own shaping as the font's glyphs at the
// sums of their advances (the advances read both ways are compared in test_text_advances.cpp).
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>
#include <string>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/plain_characters.h"
#include "platform/graphics/text_measure.h"
#include "platform/graphics/unwrapped_line.h"

using namespace plat;

namespace {

struct PlainFontCase {
    const char* name;
    int height;
    gfx::TFontStyles style;
};

const PlainFontCase kPlainFonts[] = {
    {"Arial", -11, {}},           {"Arial", -67, {}},           {"Arial", -67, gfx::fsBold},
    {"Arial", -13, gfx::fsItalic}, {"Times New Roman", -13, {}}, {"Times New Roman", -100, gfx::fsItalic},
    {"Courier New", -67, {}},     {"Tahoma", -15, {}},          {"Tahoma", -67, gfx::fsBold},
    {"Verdana", -11, gfx::fsBold},   {"Terminal", -16, {}},        {"Times New Roman", -67, gfx::fsBold},
};

std::string FontName(const PlainFontCase& f)
{
    return std::string(f.name) + " " + std::to_string(f.height) + (f.style.testFlag(gfx::fsBold) ? " bold" : "") +
           (f.style.testFlag(gfx::fsItalic) ? " italic" : "");
}

// A canvas drawing in the font.
std::unique_ptr<TBitmap> PlainCanvas(const PlainFontCase& f)
{
    auto b = std::make_unique<TBitmap>(10, 10);
    b->Canvas().Font().SetName(f.name);
    b->Canvas().Font().SetHeight(f.height);
    b->Canvas().Font().SetStyle(f.style);
    return b;
}

// Whether Qt shapes the line as the font's own glyphs, each at the sum of the advances of
// those before it, and its cursor ends at the sum of them all.
::testing::AssertionResult ShapedAsPlain(const QFont& font, const QRawFont& raw, const QString& text)
{
    QTextLayout layout(text, font);
    const QTextLine line = plat::LayOutUnwrapped(layout);
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1) return ::testing::AssertionFailure() << runs.size() << " runs";
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    const QList<quint32> own = raw.glyphIndexesForString(text);
    if (glyphs != own) return ::testing::AssertionFailure() << "other glyphs";
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(own);
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (positions[i].x() != x || positions[i].y() != positions[0].y())
            return ::testing::AssertionFailure() << "glyph " << i << " (" << QString(text.mid(i - 1, 2)).toStdString()
                                                 << ") at " << positions[i].x() << " for " << x;
        x += advances[i].x();
    }
    if (line.cursorToX(int(text.size())) != x)
        return ::testing::AssertionFailure() << "ends at " << line.cursorToX(int(text.size())) << " for " << x;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PlainCharacters, EveryPairOfPlainCharactersIsShapedAsTheFontsOwnGlyphs)
{
    for (const PlainFontCase& f : kPlainFonts) {
        SCOPED_TRACE(FontName(f));
        auto b = PlainCanvas(f);
        const MeasuredFont& measured = b->Canvas().Measured();
        const TPlainCharacters& plain = PlainFontOf(measured.Raw()).Characters();
        std::u16string chars;
        for (char16_t c = 0x20; c < TPlainCharacters::kEnd; ++c)
            if (plain.Plain(c)) chars += c;
        // The Polish alphabet and the digits are plain in these fonts, but for the few that a
        // ligature of DejaVu Sans starts with; the kerned pairs are not.
        for (const char16_t c : std::u16string(u"0123456789 ,.-ĄĆĘŁŃÓŚŹŻąćęłńóśźżAZaz"))
            EXPECT_TRUE(plain.Plain(c)) << "U+" << std::hex << unsigned(c);
        if (std::string(f.name) == "Arial") {
            for (const std::u16string pair : {u"AV", u"Te", u"11", u"Yo"})
                EXPECT_FALSE(plain.PlainLine(pair)) << QString::fromStdU16String(pair).toStdString();
        }
        // Each plain character beside every other one, on either side, in lines of 200: the
        // digits and signs among themselves apart, as a line without letters is shaped in the
        // font's default script.
        const auto common = [](char16_t c) { return QChar::script(c) == QChar::Script_Common; };
        QString line;
        const auto flush = [&] {
            if (line.isEmpty()) return;
            EXPECT_TRUE(ShapedAsPlain(measured.Font(), measured.Raw(), line));
            line.clear();
        };
        for (const char16_t a : chars) {
            for (const bool letters : {false, true}) {
                for (const char16_t c : chars) {
                    if (letters == (common(a) && common(c)) || !plain.PlainLine(std::u16string{a, c, a})) continue;
                    if (line.isEmpty()) line += QChar(a);
                    line += QChar(c);
                    line += QChar(a);
                    if (line.size() >= 200) flush();
                }
                flush();
            }
        }
    }
}
