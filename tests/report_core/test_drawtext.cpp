#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

#include "platform/graphics/bitmap.h"
#include "report/core/text/drawtext.h"
#include "report/core/text/hyphenation.h"
#include "pdf_check.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

// A layout in a monospaced font (Courier New maps to Liberation Mono), so widths are counted
// in characters: one character is `Char()` report units wide at 600 dpi.
class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TfrxDrawText::Lock();
        plat::TFont font;
        font.SetName("Courier New");
        font.SetSize(10);
        font.SetColor(plat::clBlack);
        d.SetFont(font);
        d.SetSpacing(0, 0, 0);
        Layout(u"x", 100, 100);
        charUnits = d.CalcTextWidth();
    }
    void TearDown() override { TfrxDrawText::Unlock(); }

    // Lays the text out in a box chars wide (exactly that many characters fit) and height high.
    void Layout(const std::u16string& text, double chars, double height, bool tags = true, bool wordBreak = false)
    {
        d.SetOptions(true, tags, rotation, true, false, wordBreak, false);
        const double width = charUnits > 0 ? (chars * charUnits * 6.25 + 1) / 6.25 : chars;
        d.SetDimensions(1, 1, 0, {0, 0, width, height}, {0, 0, int(width), int(height)});
        TWideStrings lines;
        lines.SetText(text);
        d.SetText(lines);
    }

    std::vector<std::u16string> Lines() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < d.WrappedLines.GetCount(); ++i)
            out.push_back(d.WrappedLines.GetLine(i));
        return out;
    }
    std::vector<int> Flags() const
    {
        std::vector<int> out;
        for (int i = 0; i < d.WrappedLines.GetCount(); ++i)
            out.push_back(d.WrappedLines.GetObject(i));
        return out;
    }

    TfrxDrawText d;
    double charUnits = 0;
    int rotation = 0;
};

std::string Narrow(const std::vector<std::u16string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += QString::fromStdU16String(l).toStdString() + "|";
    return out;
}

} // namespace

// A layout of any width keeps a short line whole: 7.1e9 pixels (a width pasted into the
// designer) once overflowed the layout's units and broke the text at every word.
TEST_F(DrawTextTest, ALayoutWiderThanItsUnitsCanCountKeepsTheLineWhole)
{
    for (const double width : {1000.0, 7.1e9, 1e300}) {
        d.SetOptions(true, true, rotation, true, false, false, false);
        d.SetDimensions(1, 1, 0, {0, 0, width, 40}, {0, 0, 1000, 40});
        TWideStrings lines;
        lines.SetText(u"Ala ma kota");
        d.SetText(lines);
        EXPECT_EQ(Narrow(Lines()), "Ala ma kota|") << width;
    }
}

TEST_F(DrawTextTest, WrapsATableOfTextsAndWidths)
{
    ASSERT_GT(charUnits, 5);
    struct Case {
        std::u16string text;
        double chars;
        std::string lines;
        std::vector<int> flags;
    } cases[] = {
        {u"abc def", 10, "abc def|", {3}},
        {u"abc def ghi", 8, "abc def|ghi|", {1, 2}},
        {u"abcdefghij", 4, "abcd|efgh|ij|", {1, 0, 2}},
        {u"ab", 0.5, "a|b|", {1, 2}},                      // a first character wider than the line
        {u"a\r\n\r\nb", 5, "a| |b|", {3, 3, 3}},           // an empty line is a blank
        {u"<nowrap>aa bb</nowrap>cc", 4, "aa b|bcc|", {1, 2}}, // no break at the no-wrap blank
        {u"aa bbcc", 4, "aa|bbcc|", {1, 2}},
        {u"<b>ab</b> <i>cd</i>", 3, "ab|cd|", {1, 2}},
        {u"a <x> b", 10, "a <x> b|", {3}},                  // unknown tags stay text
    };
    for (const Case& c : cases) {
        Layout(c.text, c.chars, 100);
        EXPECT_EQ(Narrow(Lines()), c.lines) << Narrow({c.text});
        EXPECT_EQ(Flags(), c.flags) << Narrow({c.text});
    }
    // A long line (beyond the old fixed arrays) wraps as well.
    Layout(std::u16string(40000, u'a'), 1000, 100);
    EXPECT_EQ(d.WrappedLines.GetCount(), 40);
    // Without word wrap a line stays whole.
    d.SetOptions(false, true, 0, true, false, false, false);
    TWideStrings one;
    one.Add(u"abc def ghi");
    d.SetText(one);
    EXPECT_EQ(Narrow(Lines()), "abc def ghi|");
}

TEST_F(DrawTextTest, RotationWrapsToTheBoxHeight)
{
    rotation = 90;
    d.SetOptions(true, true, 90, true, false, false, false);
    d.SetDimensions(1, 1, 0, {0, 0, 1000, (3 * charUnits * 6.25 + 1) / 6.25}, {0, 0, 1000, 40});
    TWideStrings lines;
    lines.Add(u"abcdef");
    d.SetText(lines);
    EXPECT_EQ(Narrow(Lines()), "abc|def|");
    d.SetOptions(true, true, 45, true, false, false, false);
    d.SetText(lines);
    EXPECT_EQ(Narrow(Lines()), "abcdef|");
}

TEST_F(DrawTextTest, HeightsAndUnusedHeight)
{
    Layout(u"abc def ghi", 3, 100);
    const double h = d.GetLineHeight();
    EXPECT_NEAR(h, 83 / 6.25, 1e-9); // the 600 dpi em of 10 points
    EXPECT_NEAR(d.CalcHeight(), 3 * h, 1e-9);
    d.SetSpacing(-2, 0, 0);
    EXPECT_NEAR(d.CalcHeight(), 3 * (h - 2) + 2, 1e-9);
    d.SetSpacing(0, 0, 0);
    d.SetDimensions(1, 1, 0, {0, 0, 100, 2 * h - 1}, {0, 0, 100, 30});
    EXPECT_DOUBLE_EQ(d.GetUnusedHeight(), 0.0001);
    d.SetDimensions(1, 1, 0, {0, 0, 100, h - 2}, {0, 0, 100, 30});
    EXPECT_DOUBLE_EQ(d.GetUnusedHeight(), 0);
    EXPECT_NEAR(d.CalcTextWidth(), 3 * charUnits, 1e-9);
    // Paragraph gap: the first line is narrower and counts the gap in its width.
    d.SetSpacing(0, 0, charUnits);
    Layout(u"abc def", 4, 100);
    EXPECT_EQ(Narrow(Lines()), "abc|def|");
}

TEST_F(DrawTextTest, TheTwoPartsOfACutGiveBackTheSource)
{
    const double h = 83 / 6.25;
    struct Case {
        std::u16string text;
        double chars;
        std::u16string in, out;
        bool paragraphBreak;
    } cases[] = {
        // cut inside a word: the rest starts after the last printed character
        {u"abcdefghij", 4, u"abcdefgh", u"ij\r\n", true},
        // cut at a blank: the blank is dropped inside a paragraph
        {u"abc def ghi", 4, u"abc def", u"ghi\r\n", true},
        // cut between paragraphs
        {u"abc\r\ndef\r\nghi", 4, u"abc\r\ndef\r\n", u"ghi\r\n", false},
    };
    for (const Case& c : cases) {
        Layout(c.text, c.chars, 2 * h, false);
        bool paragraphBreak = false;
        const std::u16string out = d.GetOutBoundsText(paragraphBreak);
        EXPECT_EQ(Narrow({d.GetInBoundsText()}), Narrow({c.in}));
        EXPECT_EQ(Narrow({out}), Narrow({c.out}));
        EXPECT_EQ(paragraphBreak, c.paragraphBreak);
        EXPECT_EQ(d.WrappedLines.GetCount(), 2);
    }
    // Everything fits: nothing is cut.
    Layout(u"abc", 10, 2 * h, false);
    bool paragraphBreak = true;
    EXPECT_EQ(d.GetOutBoundsText(paragraphBreak), u"");
    EXPECT_FALSE(paragraphBreak);
    // With tags the rest carries the style of its first character.
    Layout(u"ab <b><font color=\"#FF0000\">cd ef</font></b>", 3, h);
    const std::u16string rest = d.GetOutBoundsText(paragraphBreak);
    EXPECT_EQ(Narrow({rest}), Narrow({u"<font color=\"#FF0000\"><b><b><font color=\"#FF0000\">cd ef</font></b>\r\n"}));
}

TEST_F(DrawTextTest, TagsGiveStyleRecords)
{
    TfrxHTMLTagsList tags;
    tags.SetDefaults(plat::clBlack, 12, 0);
    std::u16string text = u"font color <FONT COLOR=red>r</font><font color=\"#0000FF\">b</font>"
                          u"<font color=\"#00zz00\">x<font color=nonsuch><sub>s</sub><sup>p</sup><u>u";
    tags.ParseTags(text);
    EXPECT_EQ(Narrow({text}), Narrow({u"font color rb<font color=\"#00zz00\">x<font color=nonsuch>spu"}));
    const TfrxHTMLTags& line = tags.Line(0);
    const size_t r = text.find(u'r', 10), b = r + 1;
    EXPECT_EQ(line[r].FontColor, plat::clRed);
    EXPECT_EQ(line[b].FontColor, plat::clBlue);
    EXPECT_FALSE(line[r].SameAsPrevious);
    const size_t s = text.size() - 3;
    EXPECT_EQ(line[s].FontSize, 8);
    EXPECT_EQ(line[s].Lowered, 1);
    EXPECT_TRUE(line[s].Reduced);
    EXPECT_EQ(line[s + 1].FontSize, 8);
    EXPECT_EQ(line[s + 1].Lowered, 0);
    EXPECT_EQ(line[s + 2].FontStyle, 4);
    EXPECT_EQ(line[0].TextPos, 1);
    EXPECT_EQ(line[r].TextPos, int(r) + 1 + 16); // the opening tag counted
    EXPECT_EQ(frxSharedDrawText().RemoveTags(u"<b>a</b>c"), u"ac");
    EXPECT_EQ(&frxSharedDrawText(), &frxSharedDrawText());
}

TEST(DrawTextTags, TextWithoutTagsGetsOneRecordPerCharacterInTheCurrentStyle)
{
    // A text without tags follows the records before it: its first character is compared with
    // the last one before, the positions run on over the line ends.
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "tags allowed" : "tags as text");
        TfrxHTMLTagsList tags;
        tags.TagsAllowed = allowed;
        tags.SetDefaults(plat::clBlack, 10, 0);
        std::u16string first = u"<b>ab</b>", second = u"cd", empty;
        for (std::u16string* line : {&first, &second, &empty}) {
            tags.NewLine();
            tags.ParseTags(*line);
            tags.TextPos += 2;
        }
        EXPECT_EQ(second, u"cd");
        EXPECT_EQ(empty, u" ");
        const TfrxHTMLTags& cd = tags.Line(1);
        ASSERT_EQ(cd.size(), 2u);
        EXPECT_EQ(cd[0].TextPos, 12);
        EXPECT_EQ(cd[1].TextPos, 13);
        EXPECT_EQ(cd[0].SameAsPrevious, !allowed); // "b" before it was bold
        EXPECT_TRUE(cd[1].SameAsPrevious);
        EXPECT_EQ(cd[1].FontStyle, 0);
        EXPECT_EQ(cd[1].FontSize, 10);
        ASSERT_EQ(tags.Line(2).size(), 1u);
        EXPECT_EQ(tags.Line(2)[0].TextPos, 16);
    }
}

TEST(Hyphenation, RussianWords)
{
    EXPECT_EQ(FindBreakPositions(u"МОЛОКО"), (std::vector<int>{2, 4}));
    EXPECT_EQ(FindBreakPositions(u"ABC"), std::vector<int>{});
    EXPECT_EQ(FindBreakPositions(u"ZAŻÓŁĆ"), std::vector<int>{});
    EXPECT_EQ(FindHyphenation(u"молоко", 0, 5), u"моло");
    EXPECT_EQ(FindHyphenation(u"молоко", 0, 4), u"мо");
    EXPECT_EQ(FindHyphenation(u"ab молоко", 3, 2), u"");
}

TEST_F(DrawTextTest, WordBreakHyphenates)
{
    Layout(u"молоко", 5, 100, true, true);
    EXPECT_EQ(Narrow(Lines()), Narrow({u"моло-", u"ко"}));
    Layout(u"и молоко", 6, 100, true, true);
    EXPECT_EQ(Narrow(Lines()), Narrow({u"и мо-", u"локо"}));
}

TEST_F(DrawTextTest, DrawingPixelProbes)
{
    // The screen smooths the glyphs' edges: a pixel is of the ink whose colour it is nearest among
    // the paper's white and the inks drawn.
    const auto nearer = [](plat::TColor pixel, plat::TColor ink) {
        const auto distance = [](plat::TColor a, plat::TColor b) {
            const int r = plat::GetRValue(a) - plat::GetRValue(b), g = plat::GetGValue(a) - plat::GetGValue(b),
                      l = plat::GetBValue(a) - plat::GetBValue(b);
            return r * r + g * g + l * l;
        };
        const int own = distance(pixel, ink);
        for (plat::TColor other : {plat::clWhite, plat::clBlack, plat::clRed})
            if (other != ink && distance(pixel, other) <= own)
                return false;
        return true;
    };
    const auto inkBounds = [&](plat::TBitmap& b, plat::TColor ink) {
        plat::TRect r{b.Width(), b.Height(), -1, -1};
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (nearer(b.Canvas().Pixel(x, y), ink))
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
        return r;
    };
    const auto drawn = [&](const std::u16string& text, int hAlign, int vAlign, int angle) {
        auto b = std::make_unique<plat::TBitmap>(200, 200);
        d.SetOptions(true, true, angle, true, false, false, false);
        d.SetDimensions(1, 1, 0, {0, 0, 180, 180}, {10, 10, 190, 190});
        TWideStrings lines;
        lines.SetText(text);
        d.SetText(lines);
        d.DrawText(b->Canvas(), hAlign, vAlign);
        return b;
    };
    // Left, top: ink starts at the box's corner.
    auto b = drawn(u"HH", 0, 0, 0);
    plat::TRect ink = inkBounds(*b, plat::clBlack);
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left, 13);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LE(ink.Bottom, 25);
    // Right and bottom: ink ends at the far edges.
    b = drawn(u"HH", 1, 1, 0);
    ink = inkBounds(*b, plat::clBlack);
    EXPECT_GE(ink.Right, 184);
    EXPECT_LE(ink.Right, 190);
    EXPECT_GE(ink.Bottom, 182);
    EXPECT_LE(ink.Bottom, 190);
    // Centred both ways.
    b = drawn(u"HH", 2, 2, 0);
    ink = inkBounds(*b, plat::clBlack);
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 100, 4);
    // Rotated 90 degrees the text runs upwards from the bottom-left corner.
    b = drawn(u"HHHH", 0, 0, 90);
    ink = inkBounds(*b, plat::clBlack);
    EXPECT_GT(ink.Bottom - ink.Top, ink.Right - ink.Left);
    EXPECT_GE(ink.Bottom, 180);
    EXPECT_LE(ink.Left, 14);
    // A colour tag paints in its colour; sub is lowered and smaller.
    b = drawn(u"H<font color=red>H</font>", 0, 0, 0);
    EXPECT_LT(inkBounds(*b, plat::clBlack).Right, inkBounds(*b, plat::clRed).Left + 2);
    b = drawn(u"H<sub><font color=red>H</font></sub>", 0, 0, 0);
    const plat::TRect big = inkBounds(*b, plat::clBlack), small = inkBounds(*b, plat::clRed);
    EXPECT_LT(small.Bottom - small.Top, big.Bottom - big.Top);
    EXPECT_GT(small.Bottom, big.Bottom + 2);
}

TEST_F(DrawTextTest, JustifiedLastLineIsLeftAligned)
{
    const auto rightmostInk = [](plat::TBitmap& b, int top, int bottom) {
        int right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.Canvas().Pixel(x, y) != plat::clWhite)
                    right = std::max(right, x);
        return right;
    };
    const double width = (9 * charUnits * 6.25 + 1) / 6.25;
    for (bool cleared : {false, true}) {
        plat::TBitmap b(200, 60);
        d.SetOptions(true, false, 0, true, false, false, false);
        d.SetDimensions(1, 1, 0, {0, 0, width, 60}, {0, 0, int(width), 60});
        TWideStrings lines;
        lines.Add(u"aa bb cc dd e");
        d.SetText(lines);
        ASSERT_EQ(d.WrappedLines.GetCount(), 2);
        if (cleared)
            d.SetParaBreaks(false, true);
        d.DrawText(b.Canvas(), 3, 0);
        const int line = 14;
        EXPECT_GE(rightmostInk(b, 0, line), int(width) - 4); // the first line reaches the edge
        const int last = rightmostInk(b, line, 2 * line);
        if (cleared) {
            EXPECT_GE(last, int(width) - 4); // no paragraph end: justified
        } else {
            EXPECT_LT(last, int(width) / 2); // "e" at the left
        }
    }
}

TEST_F(DrawTextTest, RotationClippingAndPrinterProbes)
{
    const auto inkBounds = [](plat::TBitmap& b) {
        plat::TRect r{b.Width(), b.Height(), -1, -1};
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.Canvas().Pixel(x, y) != plat::clWhite)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
        return r;
    };
    const auto drawn = [&](int angle, bool clipped, const plat::TRect& out) {
        auto b = std::make_unique<plat::TBitmap>(200, 200);
        d.SetOptions(false, false, angle, true, clipped, false, false);
        d.SetDimensions(1, 1, 0, {0, 0, double(out.Width()), double(out.Height())}, out);
        TWideStrings lines;
        lines.Add(u"HHHHHH");
        d.SetText(lines);
        d.DrawText(b->Canvas(), 0, 0);
        return b;
    };
    // Upside down from the bottom-right corner, leftwards.
    auto b = drawn(180, false, {10, 10, 190, 190});
    plat::TRect ink = inkBounds(*b);
    EXPECT_LE(ink.Right, 190);
    EXPECT_GE(ink.Right, 180);
    EXPECT_GE(ink.Top, 170);
    EXPECT_GT(ink.Right - ink.Left, ink.Bottom - ink.Top);
    // 270: downwards from the top-right corner.
    b = drawn(270, false, {10, 10, 190, 190});
    ink = inkBounds(*b);
    EXPECT_LE(ink.Right, 190);
    EXPECT_GE(ink.Left, 170);
    EXPECT_LE(ink.Top, 20);
    EXPECT_GT(ink.Bottom - ink.Top, ink.Right - ink.Left);
    // Clipped to the output rectangle.
    b = drawn(0, true, {10, 10, 30, 40});
    ink = inkBounds(*b);
    EXPECT_LE(ink.Right, 29);
    EXPECT_GE(ink.Left, 10);
    b = drawn(0, false, {10, 10, 30, 40});
    EXPECT_GT(inkBounds(*b).Right, 40);

    // On the report printer's canvas the font follows the printer's resolution.
    TfrxDrawText::IsPrinterHook = [](plat::TCanvas&) { return true; };
    plat::TBitmap page(400, 200);
    page.Image().setDotsPerMeterX(11811); // 300 dpi
    page.Image().setDotsPerMeterY(11811);
    d.SetOptions(false, false, 0, true, false, false, false);
    d.SetDimensions(1, 1, 1, {0, 0, 180, 180}, {0, 0, 400, 200});
    TWideStrings lines;
    lines.Add(u"H");
    d.SetText(lines);
    d.DrawText(page.Canvas(), 0, 0);
    TfrxDrawText::IsPrinterHook = nullptr;
    const plat::TRect printed = inkBounds(page);
    b = drawn(0, false, {0, 0, 180, 180});
    EXPECT_NEAR(double(printed.Bottom - printed.Top + 1) / (inkBounds(*b).Bottom - inkBounds(*b).Top + 1), 300.0 / 96, 0.5);
}

namespace {

// A surface whose paint engine is neither a screen's nor a printer's: the text layout gives it
// each character alone, as text, the way it gave every engine before glyph runs. It draws that
// text on an image with the same calls, so the image shows the character-by-character output.
class CharacterByCharacter : public QPaintDevice {
public:
    explicit CharacterByCharacter(QImage& image) : engine_(image), image_(image) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return image_.width();
        case PdmHeight: return image_.height();
        case PdmWidthMM: return image_.widthMM();
        case PdmHeightMM: return image_.heightMM();
        case PdmDpiX: return image_.logicalDpiX();
        case PdmDpiY: return image_.logicalDpiY();
        case PdmPhysicalDpiX: return image_.physicalDpiX();
        case PdmPhysicalDpiY: return image_.physicalDpiY();
        case PdmDepth: return image_.depth();
        case PdmNumColors: return image_.colorCount();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QImage& image) : QPaintEngine(AllFeatures), image_(image) {}
        bool begin(QPaintDevice*) override { return painter_.begin(&image_); }
        bool end() override { return painter_.end(); }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                painter_.setTransform(state.transform());
            if (state.state() & DirtyPen)
                painter_.setPen(state.pen());
            if (state.state() & DirtyBrush)
                painter_.setBrush(state.brush());
        }
        // Underlines and strike-outs.
        void drawRects(const QRectF* rects, int count) override { painter_.drawRects(rects, count); }
        void drawLines(const QLineF* lines, int count) override { painter_.drawLines(lines, count); }
        void drawPath(const QPainterPath& path) override { painter_.drawPath(path); }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            painter_.drawPolygon(points, count);
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            painter_.setFont(item.font());
            painter_.drawText(p, item.text());
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    private:
        QImage& image_;
        QPainter painter_;
    };
    mutable Engine engine_;
    QImage& image_;
};

} // namespace

// Screens and printers get each style run as one run of glyphs, other engines the characters
// one by one: both give the same pixels, every character at the same place, in the same font,
// colour and size.
TEST_F(DrawTextTest, GlyphRunsDrawWhatCharactersOneByOneDraw)
{
    plat::TFont font;
    font.SetName("Arial");
    font.SetSize(11);
    font.SetColor(plat::clBlack);
    d.SetFont(font);
    struct Case {
        std::u16string text;
        int angle, hAlign;
        bool rtl = false;
    } cases[] = {
        {u"Zażółć <b>gęślą</b> <i>jaźń</i>, <font color=red>ŁÓDŹ</font> x<sub>2</sub> m<sup>3</sup>", 0, 0},
        {u"Wykaz wyposażenia pracowni nr 12 w budynku głównym, stan na koniec roku", 0, 3},
        {u"Obrócony tekst <b>pogrubiony</b>", 30, 0},
        {u"Pionowo <i>w górę</i>", 90, 2},
        {u"<u>Podkreślony tekst</u> i <strike>skreślony</strike>", 0, 3},
        {u"a\U0001D400b\u4E2D c e\u0301 \u00ADd\tx\U0001F600", 0, 1},
        {u"\u05E9\u05DC\u05D5\u05DD 12 \u0645\u0631\u062D\u0628\u0627", 0, 1, true},
    };
    for (const Case& c : cases) {
        d.SetOptions(true, true, c.angle, true, false, false, c.rtl);
        d.SetDimensions(1, 1, 0, {0, 0, 300, 150}, {10, 10, 310, 160});
        TWideStrings lines;
        lines.SetText(c.text);
        d.SetText(lines);
        QImage direct(320, 170, QImage::Format_RGB32);
        direct.fill(Qt::white);
        {
            QPainter painter(&direct);
            plat::TCanvas canvas(&painter);
            d.DrawText(canvas, c.hAlign, 0);
        }
        QImage alone(direct.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            CharacterByCharacter device(alone);
            QPainter painter(&device);
            plat::TCanvas canvas(&painter);
            d.DrawText(canvas, c.hAlign, 0);
        }
        int differing = 0, inked = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                differing += direct.pixel(x, y) != alone.pixel(x, y);
                inked += direct.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_GT(inked, 100) << QString::fromStdU16String(c.text).toStdString();
        EXPECT_EQ(differing, 0) << QString::fromStdU16String(c.text).toStdString();
    }
}

// Printed to PDF, the glyph runs keep the text: pdftotext reads every character, in order.
TEST_F(DrawTextTest, TextPrintedToPdfReadsBack)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    plat::TFont font;
    font.SetName("Arial");
    font.SetSize(11);
    font.SetColor(plat::clBlack);
    d.SetFont(font);
    testsupport::TempDir dir;
    const std::string file = dir.file("text.pdf");
    {
        QPdfWriter writer(QString::fromStdString(file));
        writer.setResolution(96);
        QPainter painter(&writer);
        plat::TCanvas canvas(&painter);
        const auto draw = [&](const std::u16string& text, int top, int angle, int hAlign) {
            d.SetOptions(true, true, angle, true, false, false, false);
            d.SetDimensions(1, 1, 0, {0, 0, 300, 150}, {10, top, 310, top + 150});
            TWideStrings lines;
            lines.SetText(text);
            d.SetText(lines);
            d.DrawText(canvas, hAlign, 0);
        };
        draw(u"Zażółć <b>gęślą</b> <i>jaźń</i>, <font color=red>ŁÓDŹ</font>", 10, 0, 0);
        draw(u"Wykaz wyposażenia pracowni nr 12 w budynku głównym, stan na koniec roku", 40, 0, 3);
        draw(u"Pionowo w górę", 120, 90, 0);
    }
    EXPECT_EQ(checktools::Run("qpdf", {"--check", file}).exitCode, 0);
    const std::vector<std::string> sheets = pdfcheck::Texts(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NE(sheets[0].find("Zażółć gęślą jaźń, ŁÓDŹ"), std::string::npos) << sheets[0];
    EXPECT_NE(sheets[0].find("Wykaz wyposażenia pracowni nr 12 w|budynku głównym, stan na koniec roku"),
              std::string::npos)
        << sheets[0];
    EXPECT_NE(sheets[0].find("Pionowo w górę"), std::string::npos) << sheets[0];
}
