#include <gtest/gtest.h>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/drawtext.h"
#include "platform/graphics/text_measure.h"

using namespace plat;
using gfxtest::InkBounds;

namespace {

std::unique_ptr<TBitmap> TextBitmap(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().Font().SetName("Arial");
    b->Canvas().Font().SetSize(10);
    b->Canvas().Brush().SetStyle(bsClear);
    return b;
}

} // namespace

TEST(Text, ExtentAndCharacterExtra)
{
    auto b = TextBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const TPoint e = c.TextExtent("Hello");
    EXPECT_GT(e.X, 15);
    EXPECT_EQ(e.Y, c.TextMetrics().Height);
    EXPECT_GE(c.TextMetrics().Height, 13);
    c.SetTextCharacterExtra(3);
    EXPECT_EQ(c.TextWidth("Hello"), e.X + 15);
}

// Widths come from a cache by (font, text): every change of the font or the character extra
// gives that font's widths, canvases with equal fonts share one measured font, and widths stay
// right after the cache has filled up and dropped older texts.
TEST(Text, CachedWidthsFollowTheFont)
{
    auto b = TextBitmap(10, 10);
    TCanvas& c = b->Canvas();
    auto expected = [&](const char* text) {
        return QFontMetrics(c.DrawingFont()).horizontalAdvance(QString::fromUtf8(text));
    };
    const std::vector<std::function<void()>> changes = {
        [&] { c.Font().SetSize(14); },
        [&] { c.Font().SetStyle(gfx::TFontStyles(gfx::fsBold)); },
        [&] { c.Font().SetName("Courier New"); },
        [&] { c.Font().SetHeight(20); },
        [&] { c.SetTextCharacterExtra(2); },
    };
    int previous = c.TextWidth("Zażółć gęślą jaźń");
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const int width = c.TextWidth("Zażółć gęślą jaźń");
        EXPECT_EQ(width, expected("Zażółć gęślą jaźń")) << "change " << i;
        EXPECT_NE(width, previous) << "change " << i;
        EXPECT_EQ(c.TextWidth(""), 0);
        previous = width;
    }

    TCanvas other;
    other.SetFont(c.Font());
    other.SetTextCharacterExtra(2);
    EXPECT_EQ(MeasuredFontOf(other.Font(), 2), MeasuredFontOf(c.Font(), 2));
    EXPECT_EQ(other.TextWidth("Wy"), c.TextWidth("Wy"));

    const int first = c.TextWidth("w0");
    for (size_t i = 0; i < 2 * kMaxCachedWidths + 10; ++i)
        c.TextWidth("w" + std::to_string(i));
    EXPECT_EQ(c.TextWidth("w0"), first);
    EXPECT_EQ(c.TextWidth("w123456"), expected("w123456"));
}

// Two canvases in two fonts measure the same texts in turn: each gets its own font's width, on
// the first call and from the cache, for texts that are prefixes of one another, Polish, beyond
// 16 bits, not valid UTF-8, after a byte order mark, with a zero byte, empty, and far longer
// than a line (each reaching Qt as its own decoder gives it); and every one of a full cache's
// texts still has its own width (the cache's slots packed close, none mixed up).
TEST(Text, CachedWidthsOfTheSameTextsInTwoFonts)
{
    ClearTextMeasureCache();
    auto narrow = TextBitmap(10, 10);
    auto wide = TextBitmap(10, 10);
    wide->Canvas().Font().SetName("Courier New");
    wide->Canvas().Font().SetStyle(gfx::TFontStyles(gfx::fsBold));
    auto expected = [](TCanvas& c, const std::string& text) {
        return QFontMetrics(c.DrawingFont())
            .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += "Wiersz " + std::to_string(i) + (i % 7 == 0 ? " zażółć; " : "; ");
    const std::vector<std::string> texts = {
        "12",          "123",        "1 234,50",  "Zażółć gęślą jaźń", "ab\xff\xfe", "caf\xc3",
        "\xed\xa0\x80x", "\xef\xbb\xbfWy", "a😀b\xef\xbf\xbe", {"a\0b", 3},     {"a\0c", 3}, "",
        longText,      longText + "x"};
    for (int round = 0; round < 2; ++round)
        for (const std::string& text : texts)
            for (TCanvas* c : {&narrow->Canvas(), &wide->Canvas()})
                EXPECT_EQ(c->TextWidth(text), expected(*c, text))
                    << "round " << round << ", " << c->Font().Name() << ", " << text.substr(0, 20);
    EXPECT_NE(narrow->Canvas().TextWidth("123"), wide->Canvas().TextWidth("123"));

    // Letters of different widths for the digits of a number: no two neighbours alike.
    auto word = [](size_t i) {
        std::string w;
        for (const char d : std::to_string(i * 7919))
            w += "ilWmjfMtrI"[d - '0'];
        return w;
    };
    TCanvas& c = narrow->Canvas();
    const size_t count = kMaxCachedWidths - texts.size();
    for (size_t i = 0; i < count; ++i)
        c.TextWidth(word(i));
    const QFontMetrics metrics(c.DrawingFont());
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(c.TextWidth(word(i)), metrics.horizontalAdvance(QString::fromStdString(word(i)))) << word(i);
}

TEST(Text, TextOutPaintsTheCellBackgroundOnlyWhenOpaque)
{
    auto b = TextBitmap(80, 30);
    TCanvas& c = b->Canvas();
    c.TextOut(2, 2, "Wy");
    EXPECT_EQ(c.PenPos(), Point(2 + c.TextWidth("Wy"), 2));
    const TRect ink = InkBounds(*b);
    EXPECT_GE(ink.Left, 2);
    EXPECT_LE(ink.Right, 2 + c.TextWidth("Wy") + 1);
    EXPECT_LE(ink.Bottom, 2 + c.TextHeight("Wy"));

    auto o = TextBitmap(80, 30);
    o->Canvas().Brush().SetColor(clYellow);
    o->Canvas().TextOut(2, 2, "Wy");
    EXPECT_EQ(o->Canvas().Pixel(2, 2), clYellow);
    EXPECT_EQ(InkBounds(*o), Bounds(2, 2, o->Canvas().TextWidth("Wy"), o->Canvas().TextHeight("Wy")));
}

TEST(Text, EscapementRotatesTheText)
{
    auto flat = TextBitmap(120, 120);
    flat->Canvas().TextOut(20, 60, "HHHHHH");
    const TRect f = InkBounds(*flat);
    EXPECT_GT(f.Width(), 2 * f.Height());

    auto up = TextBitmap(120, 120);
    up->Canvas().Font().SetEscapement(900);
    up->Canvas().TextOut(20, 100, "HHHHHH");
    const TRect r = InkBounds(*up);
    EXPECT_GT(r.Height(), 2 * r.Width());
    EXPECT_LE(r.Bottom, 101) << "90 degrees counter-clockwise runs upwards from the origin";
    EXPECT_GE(r.Left, 20);
}

TEST(DrawText, CalcRectMeasuresLinesPrefixesAndTabs)
{
    auto b = TextBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const int h = c.TextHeight("X");
    struct Case {
        const char* text;
        unsigned flags;
        int width;
        int lines;
    };
    const std::vector<Case> cases = {
        {"File", DT_SINGLELINE, c.TextWidth("File"), 1},
        {"&File", DT_SINGLELINE, c.TextWidth("File"), 1},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, c.TextWidth("&File"), 1},
        {"A&&B", 0, c.TextWidth("A&B"), 1},
        {"one\ntwo\r\nthree", 0, c.TextWidth("three"), 3},
        {"one\ntwo", DT_SINGLELINE, c.TextWidth("onetwo"), 1},
        {"a\tb", DT_EXPANDTABS, 8 * c.TextMetrics().AveCharWidth + c.TextWidth("b"), 1},
    };
    for (const Case& k : cases) {
        TRect r = Rect(5, 7, 500, 500);
        const int height = DrawText(c, k.text, r, k.flags | DT_CALCRECT);
        EXPECT_EQ(r, Rect(5, 7, 5 + k.width, 7 + k.lines * h)) << k.text;
        EXPECT_EQ(height, k.lines * h) << k.text;
    }
    TRect empty = Rect(5, 7, 50, 50);
    EXPECT_EQ(DrawText(c, "", empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, Rect(5, 7, 5, 7));
    EXPECT_TRUE(gfxtest::InkedPixels(*b).empty()) << "measuring draws nothing";
}

TEST(DrawText, WordBreakAndEllipsesFitTheWidth)
{
    auto b = TextBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const int h = c.TextHeight("X");
    const int width = c.TextWidth("one two") + 2;
    TRect r = Rect(0, 0, width, 100);
    DrawText(c, "one two  three", r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(r.Bottom, 2 * h);
    EXPECT_LE(r.Right, width);

    // A word wider than the line stays whole.
    r = Rect(0, 0, 10, 100);
    DrawText(c, "extraordinary", r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(r, Rect(0, 0, c.TextWidth("extraordinary"), h));

    r = Rect(0, 0, 60, 20);
    DrawText(c, "A caption much too long to fit", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r.Right, 60);
    EXPECT_GT(r.Right, c.TextWidth("..."));

    const std::string path = "C:\\Program Files\\Some folder\\report.txt";
    const int pathWidth = c.TextWidth("C:...\\report.txt") + 1;
    r = Rect(0, 0, pathWidth, 20);
    DrawText(c, path, r, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(r.Right, c.TextWidth("C:...\\report.txt"));
}

TEST(DrawText, AlignsAndClipsInTheRectangle)
{
    struct Case {
        unsigned flags;
        int expectLeftMin, expectLeftMax, expectRightMin, expectRightMax;
    };
    auto probe = TextBitmap(10, 10);
    const int w = probe->Canvas().TextWidth("Hi");
    const std::vector<Case> cases = {
        {DT_LEFT, 10, 12, 0, 10 + w + 1},
        {DT_RIGHT, 110 - w - 1, 110, 105, 110},
        {DT_CENTER, 60 - w / 2 - 2, 60, 60, 60 + w / 2 + 2},
    };
    for (const Case& k : cases) {
        auto b = TextBitmap(120, 60);
        TRect r = Rect(10, 10, 110, 50);
        DrawText(b->Canvas(), "Hi", r, k.flags | DT_SINGLELINE | DT_VCENTER);
        const TRect ink = InkBounds(*b);
        EXPECT_GE(ink.Left, k.expectLeftMin) << k.flags;
        EXPECT_LE(ink.Left, k.expectLeftMax) << k.flags;
        EXPECT_GE(ink.Right, k.expectRightMin) << k.flags;
        EXPECT_LE(ink.Right, k.expectRightMax) << k.flags;
        const int middle = (ink.Top + ink.Bottom) / 2;
        EXPECT_NEAR(middle, 30, 4) << k.flags;
    }

    auto b = TextBitmap(120, 60);
    TRect r = Rect(10, 10, 110, 50);
    const int bottom = DrawText(b->Canvas(), "Hi", r, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_EQ(bottom, 40);
    EXPECT_LE(InkBounds(*b).Bottom, 50);

    // Clipped to the rectangle unless DT_NOCLIP.
    auto clipped = TextBitmap(120, 40);
    r = Rect(0, 0, 12, 30);
    DrawText(clipped->Canvas(), "WWWWWW", r, DT_SINGLELINE);
    EXPECT_LE(InkBounds(*clipped).Right, 12);
    auto unclipped = TextBitmap(120, 40);
    DrawText(unclipped->Canvas(), "WWWWWW", r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(*unclipped).Right, 30);
}

TEST(DrawText, PrefixIsUnderlined)
{
    auto plain = TextBitmap(80, 30);
    TRect r = Rect(0, 0, 80, 30);
    DrawText(plain->Canvas(), "File", r, DT_SINGLELINE);
    auto prefixed = TextBitmap(80, 30);
    DrawText(prefixed->Canvas(), "&File", r, DT_SINGLELINE);
    EXPECT_GT(gfxtest::InkedPixels(*prefixed).size(), gfxtest::InkedPixels(*plain).size());
    EXPECT_GT(InkBounds(*prefixed).Bottom, InkBounds(*plain).Bottom);
}
