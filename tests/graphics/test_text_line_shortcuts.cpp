// The shortcuts of measuring and drawing a line give what the general path gives: a canvas whose
// font changed measures as a fresh canvas in that font, the clip test of a drawn line agrees with
// the glyphs' own boxes, and a plain line draws the pixels the character-by-character path draws.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <functional>
#include <numeric>

#include "graphics/clip_counting_device.h"
#include "graphics/pixel_fixture.h"
#include "platform/graphics/plain_characters.h"
#include "platform/graphics/text_advances.h"
#include "platform/graphics/text_measure.h"

using namespace plat;

namespace {

// Lines measured in every font: plain ones, ones with kerned pairs, a single character, blanks.
const char* const kShortcutLines[] = {"Krzesło biurowe obrotowe", "Wartość 11 066,50", "x", "ŻÓŁW", "str. 3 z 51", ""};

// What a canvas measures of the lines, and the font it measures in.
struct ShortcutMeasures {
    QFont font;
    int height = 0, metricsHeight = 0;
    std::vector<int> widths;
    std::vector<std::vector<int>> advances;
    bool operator==(const ShortcutMeasures&) const = default;
};

ShortcutMeasures MeasuresOf(const TCanvas& c)
{
    ShortcutMeasures m;
    m.font = c.Measured().Font();
    m.height = c.TextHeight("Ag");
    m.metricsHeight = c.TextMetrics().Height;
    for (const char* line : kShortcutLines) {
        m.widths.push_back(c.TextWidth(line));
        m.advances.push_back(CharAdvances(c, line));
    }
    return m;
}

} // namespace

// A canvas whose font is changed in every way (through SetFont and through its own font's
// setters, as a memo's printing does) measures exactly as a fresh canvas given the same font and
// character extra; the height also as Qt's metrics of the font give it.
TEST(TextLineShortcuts, ChangedFontsMeasureLikeAFreshCanvas)
{
    TCanvas canvas;
    TFont other;
    other.SetName("Times New Roman");
    other.SetHeight(-17);
    other.SetStyle(gfx::TFontStyles(gfx::fsBold));
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Arial 10", [&] { canvas.Font().SetName("Arial"); canvas.Font().SetSize(10); }},
        {"height", [&] { canvas.Font().SetHeight(-31); }},
        {"italic", [&] { canvas.Font().SetStyle(gfx::TFontStyles(gfx::fsItalic)); }},
        {"turned", [&] { canvas.Font().SetEscapement(900); }},
        {"family", [&] { canvas.Font().SetName("Courier New"); }},
        {"fixed pitch", [&] { canvas.Font().SetPitch(fpFixed); }},
        {"character extra", [&] { canvas.SetTextCharacterExtra(3); }},
        {"no extra", [&] { canvas.SetTextCharacterExtra(0); }},
        {"SetFont", [&] { canvas.SetFont(other); }},
        {"SetFont then height", [&] { canvas.SetFont(other); canvas.Font().SetHeight(-140); }},
        {"cell height", [&] { canvas.Font().SetHeight(25); }},
        {"the same font again", [&] { canvas.SetFont(other); }},
        {"back to Arial 10", [&] { canvas.Font().Assign(TFont()); canvas.Font().SetName("Arial"); canvas.Font().SetSize(10); }},
    };
    ShortcutMeasures previous = MeasuresOf(canvas);
    for (const auto& [name, change] : changes) {
        change();
        const ShortcutMeasures measured = MeasuresOf(canvas);
        TCanvas fresh;
        fresh.SetFont(canvas.Font());
        fresh.SetTextCharacterExtra(canvas.TextCharacterExtra());
        EXPECT_TRUE(measured == MeasuresOf(fresh)) << name;
        const QFontMetrics metrics(canvas.Font().ToQFont());
        EXPECT_EQ(measured.height, metrics.ascent() + metrics.descent()) << name;
        if (std::string_view(name) != "turned" && std::string_view(name) != "the same font again") {
            EXPECT_FALSE(measured == previous) << name << " changed nothing measured";
        }
        previous = measured;
    }
}

namespace {

struct ShortcutInkCase {
    const char* text;
    const char* font;
    int height;
    gfx::TFontStyles style;
};

// Lines whose glyphs reach past their advance box: italic overhangs, 'f' and 'j' reaching left
// and right and below, accented capitals above the ascent; plain lines and kerned ones.
const ShortcutInkCase kShortcutInkLines[] = {
    {"Krzesło ŻÓŁW", "Arial", -13, {}},
    {"fjord, jaj, ff", "Times New Roman", -19, gfx::fsItalic},
    {"ŻÓŁĆ ŚĘĄ", "Times New Roman", -21, gfx::fsBold},
    {"Wartość 11 066,50", "Arial", -15, gfx::fsItalic},
    {"jf", "Tahoma", -17, {}},
    {"S000123 [szt.] 17%", "Courier New", -13, {}},
};

constexpr int kInkX = 30, kInkY = 20;

// The rectangle around every glyph's ink of the line drawn at (kInkX, kInkY), from the raw
// font's glyph boxes alone: each character at the sum of the advances before it, or (natural)
// at the sum of its glyphs' unrounded advances, as a line drawn as glyphs places them.
QRectF InkUnionOf(const TCanvas& canvas, const char* text, const std::vector<int>& advances, bool natural)
{
    const MeasuredFont& measured = canvas.Measured();
    const QRawFont& raw = measured.Raw();
    const QString line = QString::fromUtf8(text);
    QRectF ink;
    double x = kInkX;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(line.mid(i, 1));
        const QRectF box = glyphs.isEmpty() ? QRectF() : raw.boundingRect(glyphs.front());
        if (!box.isEmpty()) ink = ink.united(box.translated(x, kInkY + measured.Ascent()));
        x += natural ? raw.advancesForGlyphIndexes(glyphs).front().x() : advances[static_cast<size_t>(i)];
    }
    return ink;
}

// Whether drawing the line with the clip rectangle set gave the device a clip.
bool ShortcutLineClipped(const ShortcutInkCase& c, const TRect& clip, bool glyphs)
{
    gfxtest::ClipCountingDevice device;
    QPainter painter(&device);
    TCanvas canvas(&painter);
    canvas.Font().SetName(c.font);
    canvas.Font().SetHeight(c.height);
    canvas.Font().SetStyle(c.style);
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetClipRect(clip);
    if (glyphs)
        TextOutGlyphs(canvas, kInkX, kInkY, c.text);
    else
        TextOutAdvances(canvas, kInkX, kInkY, c.text, CharAdvances(canvas, c.text));
    painter.end();
    return device.Engine.Clips > 0;
}

} // namespace

// A line goes out without a clip exactly when every glyph's box lies a pixel or more inside the
// clip rectangle: a clip one pixel around the glyphs' boxes leaves the line unclipped, a clip
// one pixel tighter on any side clips it, whether the line is drawn at its advances or (a plain
// line; TextOut clips any other) as glyphs.
TEST(TextLineShortcuts, ClipTestAgreesWithTheGlyphBoxes)
{
    int plainLines = 0, otherLines = 0;
    for (const ShortcutInkCase& c : kShortcutInkLines) {
        TCanvas measure;
        measure.Font().SetName(c.font);
        measure.Font().SetHeight(c.height);
        measure.Font().SetStyle(c.style);
        const bool plain =
            PlainFontOf(measure.Measured().Raw()).Characters().PlainLine(QString::fromUtf8(c.text).toStdU16String());
        ++(plain ? plainLines : otherLines);
        for (const bool glyphs : {false, true}) {
            const QRectF ink = InkUnionOf(measure, c.text, CharAdvances(measure, c.text), glyphs);
            ASSERT_FALSE(ink.isEmpty()) << c.text;
            // The clip's area is the rectangle less a pixel all round.
            const TRect around = Rect(int(std::floor(ink.left())) - 1, int(std::floor(ink.top())) - 1,
                                      int(std::ceil(ink.right())) + 1, int(std::ceil(ink.bottom())) + 1);
            const struct {
                const char* name;
                TRect clip;
                bool clipped;
            } clips[] = {
                {"around the ink", around, false},
                {"wide", InflateRect(around, 50, 50), false},
                {"left", Rect(around.Left + 1, around.Top, around.Right, around.Bottom), true},
                {"top", Rect(around.Left, around.Top + 1, around.Right, around.Bottom), true},
                {"right", Rect(around.Left, around.Top, around.Right - 1, around.Bottom), true},
                {"bottom", Rect(around.Left, around.Top, around.Right, around.Bottom - 1), true},
                {"empty", Rect(around.Left, around.Top, around.Left, around.Top), true},
            };
            for (const auto& k : clips) {
                if (glyphs)
                    EXPECT_EQ(ShortcutLineClipped(c, k.clip, true), k.clipped || !plain) << c.text << " as glyphs, " << k.name;
                else
                    EXPECT_EQ(ShortcutLineClipped(c, k.clip, false), k.clipped) << c.text << " at its advances, " << k.name;
            }
        }
    }
    EXPECT_GT(plainLines, 0);
    EXPECT_GT(otherLines, 0);
}

// A line drawn at spread advances (a plain line's glyphs as they are, any other's looked up)
// lays down the pixels that drawing it character by character at the same places lays down.
TEST(TextLineShortcuts, LinesAtAdvancesDrawWhatTheGeneralPathDraws)
{
    for (const ShortcutInkCase& c : kShortcutInkLines) {
        for (const bool opaque : {false, true}) {
            TBitmap shortcut(420, 60), general(420, 60);
            for (TBitmap* b : {&shortcut, &general}) {
                b->Canvas().Font().SetName(c.font);
                b->Canvas().Font().SetHeight(c.height);
                b->Canvas().Font().SetStyle(c.style);
                b->Canvas().Font().SetColor(clNavy);
                b->Canvas().SetBkColor(clYellow);
                b->Canvas().SetBkMode(opaque ? OPAQUE : TRANSPARENT);
            }
            TCanvas& s = shortcut.Canvas();
            std::vector<int> advances = CharAdvances(s, c.text);
            for (size_t i = 0; i < advances.size(); ++i)
                advances[i] += int(i % 3); // spread, as a line widened to its screen width is
            TextOutAdvances(s, 9, 12, c.text, advances);

            TCanvas& g = general.Canvas();
            const MeasuredFont& measured = g.Measured();
            const QString text = QString::fromUtf8(c.text);
            std::vector<double> at(static_cast<size_t>(text.size()));
            double x = 9;
            for (size_t i = 0; i < at.size(); ++i) {
                at[i] = x;
                x += advances[i];
            }
            const int total = std::accumulate(advances.begin(), advances.end(), 0);
            g.Paint([&](QPainter& p) {
                if (opaque)
                    p.fillRect(QRect(9, 12, total, measured.Ascent() + measured.Descent()), ToQColor(clYellow));
                p.setPen(ToQColor(clNavy));
                DrawCharsAt(p, measured.Font(), measured.Raw(), text, at.data(), 12 + measured.Ascent());
            });
            EXPECT_GT(gfxtest::InkBounds(shortcut).Width(), 0) << c.text;
            EXPECT_TRUE(*s.Image() == *g.Image()) << c.text << (opaque ? " opaque" : "");
        }
    }
}
