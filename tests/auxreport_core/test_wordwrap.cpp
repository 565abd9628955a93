#include <gtest/gtest.h>

#include <numeric>

#include "auxreport/core/text/draw_graphic.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/text/wordwrap.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/text_advances.h"
#include "platform/rtl/strings.h"

using namespace auxreport;

namespace auxreport {
void PrintTo(const TvgrWrapLine& l, std::ostream* os)
{
    *os << "{" << l.Start << ", " << l.Length << ", " << (l.EndsWithLineBreak ? "break" : "-") << "}";
}
} // namespace auxreport

namespace {

// The lines as texts, "|" after a line that ends with a line break.
std::vector<std::string> Texts(std::string_view text, const TvgrWrapLineDynArray& lines)
{
    const std::u32string chars = [&] {
        std::u32string s;
        size_t pos = 0;
        char32_t ch;
        while (pos < text.size()) {
            plat::Utf8Next(text, pos, ch);
            s += ch;
        }
        return s;
    }();
    std::vector<std::string> out;
    for (const TvgrWrapLine& l : lines) {
        std::string line;
        for (char32_t c : chars.substr(size_t(l.Start - 1), size_t(l.Length))) plat::Utf8Append(line, c);
        out.push_back(line + (l.EndsWithLineBreak ? "|" : ""));
    }
    return out;
}

using Lines = std::vector<std::string>;

std::vector<std::string> ByChars(std::string_view text, int max, bool wrap = true,
                                 bool deleteEmpty = false, bool deleteAtEnd = false)
{
    TvgrWrapLineDynArray lines{{7, 7, true}}; // emptied first
    vgrWrapTextByCharCount(text, max, lines, wrap, deleteEmpty, deleteAtEnd);
    return Texts(text, lines);
}

TEST(WordWrap, ByCharacterCount)
{
    struct Case {
        const char* Text;
        int Max;
        Lines Expected;
    } cases[] = {
        {"abc def ghi", 7, {"abc def", "ghi"}},
        {"abc def ghi", 5, {"abc", "def", "ghi"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"abc    def", 4, {"abc", "def"}},        // blanks after the wrap are skipped
        {"ab cdefgh", 4, {"ab", "cdef", "gh"}},
        {" abcdef", 3, {" ab", "cde", "f"}},      // a leading blank is not a wrap point
        {"abc\r", 10, {"abc|"}},                  // the break ends the line: flag on
        {"a\r\rb", 10, {"a|", "|", "b"}},         // CR CR is two breaks
        {"a\n\rb", 10, {"a|", "b"}},              // LF CR is one
        {"żółw żaba", 5, {"żółw", "żaba"}},      // characters, not bytes
        {"", 5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ByChars(c.Text, c.Max), c.Expected) << c.Text << " / " << c.Max;
}

TEST(WordWrap, LinePositionsAndTrailingBlanks)
{
    TvgrWrapLineDynArray lines;
    vgrWrapByCharCount("ab   cd", 4, lines, false);
    EXPECT_EQ(lines, (TvgrWrapLineDynArray{{1, 2, false}, {6, 2, false}}));
    vgrSplitLines("ab  \r\ncd", lines, false);
    EXPECT_EQ(lines, (TvgrWrapLineDynArray{{1, 2, true}, {7, 2, false}}));
}

TEST(WordWrap, SplitAtLineBreaksOnly)
{
    const std::string text = "a\r\n\r\nb";
    EXPECT_EQ(ByChars(text, 0), (Lines{"a|", "|", "b"}));
    EXPECT_EQ(ByChars(text, 5, false), (Lines{"a|", "|", "b"}));
    EXPECT_EQ(ByChars(text, 0, false, true), (Lines{"a|", "b"}));
    EXPECT_EQ(ByChars("abc\r", 0), (Lines{"abc"})); // a break that ends the text: flag off
    EXPECT_EQ(ByChars("abc defgh", 0), (Lines{"abc defgh"}));
}

// A text without line breaks is its one line, counted in characters (a byte that is not UTF-8
// counts as one) with its trailing blanks left out: the same line as that text followed by a
// line break that ends it.
TEST(WordWrap, OneLineTextsAsTheSameTextEndedByABreak)
{
    const std::string texts[] = {"abc", "ab  ", "   ", " a b ", "żółw ", "caf\xc3", "a\xff\xfe ", {"a\0 ", 3}, "x"};
    for (const bool deleteEmpty : {false, true})
        for (const std::string& text : texts) {
            TvgrWrapLineDynArray one{{7, 7, true}}, ended; // the first emptied
            vgrSplitLines(text, one, deleteEmpty);
            vgrSplitLines(text + "\n", ended, deleteEmpty);
            EXPECT_EQ(one, ended) << text << (deleteEmpty ? " deleting empty lines" : "");
        }
    TvgrWrapLineDynArray none{{7, 7, true}};
    vgrSplitLines("", none, false);
    EXPECT_TRUE(none.empty());
}

TEST(WordWrap, EmptyLinesAtTheEnd)
{
    const std::string text = "a\r\n\r\n   \r\n";
    EXPECT_EQ(ByChars(text, 0), (Lines{"a|", "|", "|"}));
    EXPECT_EQ(ByChars(text, 0, false, false, true), (Lines{"a|"}));
    EXPECT_EQ(ByChars("\r\n\r\n", 0, false, false, true), (Lines{"|"})); // the first line stays
    EXPECT_EQ(ByChars("x\r\n\r\ny", 5, true, false, true), (Lines{"x|", "|", "y"}));
}

TEST(WordWrap, ByPixelWidth)
{
    plat::TCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(10);
    const std::string text = "abc def ghi";
    const std::vector<int> a = plat::CharAdvances(canvas, text);
    const int seven = std::accumulate(a.begin(), a.begin() + 7, 0);
    TvgrWrapLineDynArray lines;
    vgrWrapTextByWidth(canvas, text, seven + 1, lines, true, false, false);
    EXPECT_EQ(Texts(text, lines), (Lines{"abc def", "ghi"}));
    // A character whose advance reaches the width is not taken.
    vgrWrapTextByWidth(canvas, text, seven, lines, true, false, false);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Texts(text, lines)[0], "abc");
    vgrWrapTextByWidth(canvas, "abcdefgh", 1, lines, true, false, false);
    EXPECT_EQ(lines.size(), 8u); // one character a line when none fits
    vgrWrapTextByWidth(canvas, text, 0, lines, true, false, false);
    EXPECT_EQ(Texts(text, lines), (Lines{text}));
    vgrWrapTextByWidth(canvas, "ab\r\n\r\ncd\r\n", 1000, lines, true, true, false);
    EXPECT_EQ(Texts("ab\r\n\r\ncd\r\n", lines), (Lines{"ab|", "cd|"}));
}

// A line that fits as a whole is taken whole, measured or not character by character: at its
// exact width its last character no longer fits, one pixel more and it is one line.
TEST(WordWrap, ByPixelWidthAtTheWidthOfTheWholeLine)
{
    plat::TCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(10);
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "Zażółć gęślą ";
    longText += "jaźń";
    for (const std::string& text : {std::string("Krzesło biurowe nr 12"), std::string("AVAWAy"), std::string("xy"),
                                    std::string("  odstępy  na początku"),
                                    std::string("a\tb"), longText}) {
        const std::vector<int> a = plat::CharAdvances(canvas, text);
        const int width = std::accumulate(a.begin(), a.end(), 0);
        TvgrWrapLineDynArray lines;
        vgrWrapTextByWidth(canvas, text, width + 1, lines, true, false, false);
        EXPECT_EQ(Texts(text, lines), (Lines{text})) << text;
        vgrWrapTextByWidth(canvas, text, width, lines, true, false, false);
        EXPECT_NE(Texts(text, lines), (Lines{text})) << text;
    }
}

TEST(SpreadCharWidths, JustifiedOverTheBlanks)
{
    std::vector<int> w(5, 10); // "a b c"
    vgrSpreadCharWidths(w, 55, 50, true, "a b c");
    EXPECT_EQ(w, (std::vector<int>{10, 13, 10, 12, 10}));
    std::vector<int> one(3, 10);
    vgrSpreadCharWidths(one, 31, 30, true, "a b");
    EXPECT_EQ(one, (std::vector<int>{10, 11, 10}));
    std::vector<int> none(3, 10);
    vgrSpreadCharWidths(none, 40, 30, true, "abc"); // no blanks: unchanged
    EXPECT_EQ(none, (std::vector<int>{10, 10, 10}));
}

TEST(SpreadCharWidths, EvenlyOverTheCharacters)
{
    struct Case {
        int Target, Current;
        bool Justify;
        std::vector<int> Expected;
    } cases[] = {
        {47, 40, false, {12, 12, 12, 11}},  // 7 = 4 * 1, then 3 at step 4 div 3 = 1
        {42, 40, false, {11, 10, 11, 10}},  // step 2
        {41, 40, false, {11, 10, 10, 10}},
        {33, 40, false, {8, 8, 8, 9}},      // -7 = 4 * -1, then -3 at 0, 1, 2
        {38, 40, true, {9, 10, 9, 10}},     // narrower: justified spreads like the others
        {40, 40, false, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        std::vector<int> w(4, 10);
        vgrSpreadCharWidths(w, c.Target, c.Current, c.Justify, "ab c");
        EXPECT_EQ(w, c.Expected) << c.Target;
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), c.Target);
    }
}

TEST(SpreadCharWidths, EmptyTextChangesNothing)
{
    std::vector<int> w{5, 5};
    vgrSpreadCharWidths(w, 100, 10, false, "");
    vgrSpreadCharWidths(w, 100, 10, true, "");
    EXPECT_EQ(w, (std::vector<int>{5, 5}));
    std::vector<int> empty;
    vgrSpreadCharWidths(empty, 100, 10, false, "abc");
    EXPECT_TRUE(empty.empty());
}

TEST(TextMeasure, ColoursFontsAndRectangles)
{
    EXPECT_EQ(vgrColorToRGB(plat::clWindow), plat::GetSysColor(plat::COLOR_WINDOW));
    EXPECT_EQ(vgrColorToRGB(255), 255);
    EXPECT_EQ(vgrColorToRGB(0x10000008), plat::GetSysColor(plat::COLOR_WINDOWTEXT));

    plat::TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    EXPECT_EQ(prCreateRotatedFont(font)->Escapement(), 900);
    EXPECT_EQ(prCreateFontHandle(font)->Name(), "Arial");
    EXPECT_GT(vgrGetTextWidth("WW", font), vgrGetTextWidth("W", font));
    EXPECT_GE(vgrGetFontHeight(font), 13);
    const plat::TPoint w = prGetFontCharSize("Arial", 10);
    EXPECT_EQ(w.X, vgrGetTextWidth("W", font));

    plat::TCanvas canvas;
    auto arial = prCreateRotatedArialFont(canvas, 12, plat::clRed);
    EXPECT_EQ(arial->Name(), "Arial");
    EXPECT_EQ(arial->Height(), -16);
    EXPECT_EQ(arial->Escapement(), 900);
    EXPECT_EQ(canvas.TextColor(), plat::clRed);

    EXPECT_EQ(prMakeRect(10, 20, 0, 5), plat::Rect(0, 5, 10, 20));
}

TEST(TextMeasure, ClipRegions)
{
    plat::TBitmap bitmap(100, 100);
    plat::TCanvas& canvas = bitmap.Canvas();
    EXPECT_FALSE(vgrGetClipRegion(canvas).has_value());
    std::optional<QRegion> region;
    prAddRectToRegion(region, plat::Rect(0, 0, 10, 10), RGN_OR);
    prAddRectToRegion(region, plat::Rect(20, 0, 30, 10), RGN_OR);
    EXPECT_EQ(region->rectCount(), 2);
    prAddRectToRegion(region, plat::Rect(5, 0, 25, 10), RGN_AND);
    EXPECT_EQ(region->boundingRect(), QRect(5, 0, 20, 10));
    vgrSetClipRegion(canvas, region);
    EXPECT_EQ(canvas.ClipRect(), plat::Rect(5, 0, 25, 10));
    EXPECT_EQ(vgrGetClipRegion(canvas)->boundingRect(), QRect(5, 0, 20, 10));
    vgrSetClipRegion(canvas, std::nullopt);
    EXPECT_FALSE(canvas.HasClipRect());
}

TEST(DrawGraphic, StretchFitAndCentre)
{
    plat::TBitmap picture(20, 10);
    picture.Canvas().Brush().SetColor(plat::clRed);
    picture.Canvas().FillRect(plat::Rect(0, 0, 20, 10));
    auto ink = [&](double sx, double sy, int mode) {
        plat::TBitmap target(100, 100);
        target.Canvas().SetClipRect(plat::Rect(0, 0, 100, 100));
        vgrDrawGraphic(target.Canvas(), picture, plat::Rect(10, 10, 50, 90), sx, sy, mode);
        EXPECT_EQ(target.Canvas().ClipRect(), plat::Rect(0, 0, 100, 100));
        plat::TRect r{100, 100, 0, 0};
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (target.Canvas().Pixel(x, y) == plat::clRed)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
        return r;
    };
    EXPECT_EQ(ink(1, 1, vgrDrawStretch), plat::Rect(10, 10, 50, 90));
    EXPECT_EQ(ink(1, 1, vgrDrawFit), plat::Rect(10, 40, 50, 60));      // 40 x 20 centred
    EXPECT_EQ(ink(1, 1, vgrDrawCenter), plat::Rect(20, 45, 40, 55));   // own size centred
    EXPECT_EQ(ink(4, 1, vgrDrawCenter), plat::Rect(10, 45, 50, 55));   // 80 wide, clipped
    EXPECT_EQ(ink(0.01, 1, vgrDrawStretch), plat::Rect(100, 100, 0, 0)); // scaled to 0: nothing
    EXPECT_EQ(ink(1, 1, 7), plat::Rect(100, 100, 0, 0));
}

} // namespace
