#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <climits>
#include <cmath>
#include <numeric>
#include <random>

#include "graphics/clip_counting_device.h"
#include "graphics/pixel_fixture.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "platform/graphics/text_advances.h"
#include "platform/graphics/text_measure.h"
#include "platform/graphics/unwrapped_line.h"
#include "platform/rtl/strings.h"

using namespace plat;
using gfxtest::InkBounds;

namespace {

std::unique_ptr<TBitmap> AdvancesBitmap(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().Font().SetName("Arial");
    b->Canvas().Font().SetSize(12);
    return b;
}

int Sum(const std::vector<int>& v)
{
    return std::accumulate(v.begin(), v.end(), 0);
}

// A font the canvas measures in: name, height, style and character extra.
struct FontCase {
    const char* name;
    int height;
    gfx::TFontStyles style;
    int extra;
};

void UseFont(TCanvas& c, const FontCase& f)
{
    c.Font().SetName(f.name);
    c.Font().SetHeight(f.height);
    c.Font().SetStyle(f.style);
    c.SetTextCharacterExtra(f.extra);
}

TEST(TextAdvances, OnePerCharacterAddingUpToTheTextWidth)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    for (const char* text : {"Hello, world", "Zażółć gęślą jaźń", "AVAWAY", "i", ""}) {
        const std::vector<int> a = CharAdvances(c, text);
        EXPECT_EQ(a.size(), Utf8Length(text)) << text;
        EXPECT_EQ(Sum(a), c.TextWidth(text)) << text;
    }
    const std::vector<int> a = CharAdvances(c, "MiM");
    EXPECT_GT(a[0], a[1]);
    EXPECT_EQ(a[0], a[2]);
}

// Lines that wrapping takes whole when their width fits: their advances add up to their width
// in every font, and a text measured again in the same font (from the cache) or in another one
// gets its own font's advances.
TEST(TextAdvances, AddUpToTheWidthInEveryFontAndStayPerFont)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const FontCase fonts[] = {{"Arial", -11, {}, 0},           {"Arial", -67, {}, 0},        {"Arial", -67, gfx::fsBold, 0},
                 {"Times New Roman", -33, gfx::fsItalic, 0}, {"Courier New", -20, {}, 0}, {"Arial", -15, {}, 3}};
    const char* texts[] = {"Krzesło biurowe obrotowe nr 12345", "110.97", "S000123", "AVAWAy ffi fl Tę",
                           "  Razem grupa 001  "};
    std::vector<std::vector<int>> first;
    for (int turn = 0; turn < 2; ++turn) {
        size_t k = 0;
        for (const auto& f : fonts) {
            UseFont(c, f);
            for (const char* text : texts) {
                const std::vector<int> a = CharAdvances(c, text);
                EXPECT_EQ(Sum(a), c.TextWidth(text)) << f.name << " " << f.height << " " << text;
                if (turn == 0)
                    first.push_back(a);
                else
                    EXPECT_EQ(a, first[k]) << f.name << " " << f.height << " " << text;
                ++k;
            }
        }
        ClearTextMeasureCache();
    }
    EXPECT_NE(first[0], first[std::size(texts)]); // the same text in a larger font
}

TEST(TextAdvances, LongTextsAddUpToTheirWidth)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    std::string text;
    for (int i = 0; i < 500; ++i) text += "Łódź, zażółć gęślą jaźń. ";
    const std::vector<int> a = CharAdvances(c, text);
    ASSERT_EQ(a.size(), Utf8Length(text));
    EXPECT_NEAR(Sum(a), c.TextWidth(text), 2);
    // Every repetition of the sentence measures the same, give or take a rounding pixel.
    const std::vector<int> one = CharAdvances(c, "Łódź, zażółć gęślą jaźń. ");
    const size_t n = one.size();
    for (size_t rep = 0; rep < 500; rep += 97)
        EXPECT_NEAR(std::accumulate(a.begin() + long(rep * n), a.begin() + long((rep + 1) * n), 0), Sum(one), 1);
}

// A line is shaped once for its width and its advances: where their sum stands for the width,
// it is the width TextWidth measures, at screen and printer sizes, in every style, with a
// character extra, for Polish letters, marks, kerned pairs and a character the font lacks;
// texts it cannot stand for (control characters, right-to-left, too long to shape whole) are
// measured.
TEST(TextAdvances, TheirSumIsTheWidthOfEveryLineShapedWhole)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "Łódź, zażółć gęślą jaźń. ";
    const std::string texts[] = {"Krzesło biurowe obrotowe nr 12345", "110.97", "1 234 567,89", "S000123",
                                 "AVAWAy ffi fl Tę, r. y; \"L'Ave\"", "  Razem grupa 001  ", "e\u0301x yz",
                                 "Łódź 中 gęś", "str. 12 z 53", "a\tb", "abc \u05d0\u05d1", longText};
    const FontCase fonts[] = {{"Arial", -11, {}, 0},          {"Arial", -83, {}, 0},          {"Arial", -69, gfx::fsBold, 0},
                 {"Times New Roman", -13, gfx::fsItalic, 0}, {"Times New Roman", -100, {}, 0},
                 {"Courier New", -67, {}, 0},    {"Tahoma", -15, gfx::fsBold, 0}, {"Arial", -67, {}, 3}};
    for (const auto& f : fonts) {
        UseFont(c, f);
        for (const std::string& text : texts)
            EXPECT_EQ(WidthOfAdvances(c, text, CharAdvances(c, text)), c.TextWidth(text))
                << f.name << " " << f.height << " " << text;
    }
}

// The advances a shaped line gives by its cursor: the differences of the rounded cursor
// positions after every character (a text shorter than a piece, without control characters).
std::vector<int> CursorAdvances(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    const QTextLine line = plat::LayOutUnwrapped(layout);
    std::vector<int> advances;
    int placed = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) continue;
        const int position = int(std::lround(line.cursorToX(i + 1)));
        advances.push_back(position - placed);
        placed = position;
    }
    return advances;
}

// Every character gets the advance the shaped line's cursor gives it, whether the line's glyph
// run shows one glyph per character (Latin and Polish letters, digits, kerned pairs, blanks at
// either end, a character extra) or not (ligatures, marks, a character from another font,
// right-to-left letters, a surrogate pair), in every font and size.
TEST(TextAdvances, EveryCharacterAdvancesAsTheCursorMoves)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const char* texts[] = {"Krzesło biurowe obrotowe nr 12345", "1 234 567,89", "AVAWAy To Ty, r. y; \"L'Ave\"",
                           "  Razem grupa 001  ", "Zażółć GĘŚLĄ jaźń", "ffi fl office", "e\u0301x yz",
                           "Łódź 中 gęś", "abc \u05d0\u05d1 12", "x\U0001D400y", "a\u00adb\u00a0c", "W", "1 234,57", "77,7.7 r. 7;", "  11,50", "111 211,11 AVA"};
    const FontCase fonts[] = {{"Arial", -11, {}, 0},           {"Arial", -83, {}, 0},
                              {"Arial", -69, gfx::fsBold, 0},  {"Times New Roman", -13, gfx::fsItalic, 0},
                              {"Times New Roman", -100, {}, 0}, {"Courier New", -67, {}, 0},
                              {"Tahoma", -15, gfx::fsBold, 0}, {"Arial", -67, {}, 3},
                              {"Arial", -137, {}, 0},          {"Arial", -137, gfx::fsBold, 0}};
    for (const auto& f : fonts) {
        UseFont(c, f);
        for (const char* text : texts)
            EXPECT_EQ(CharAdvances(c, text), CursorAdvances(c.Measured().Font(), QString::fromUtf8(text)))
                << f.name << " " << f.height << " " << text;
    }
}

// Plain lines and lines that are not (kerned pairs, ligatures, a sign past the Latin letters):
// their advances are those of the shaped line's cursor, in every font and size.
TEST(TextAdvances, PlainAndOtherLinesAdvanceAsTheCursorSteps)
{
    std::vector<std::string> texts = {"Krzesło biurowe obrotowe nr 12345", "1 234 567,89", "  Razem grupa 001  ",
                                      "Zażółć GĘŚLĄ jaźń", "AVAWAy To Ty, r. y; \"L'Ave\"", "Te 11 Yo LT",
                                      "ffi fl office", "Strona 3 z 53", "x \u2013 y", "-+=/*()[]{}<>?!@#$%^&_|~`",
                                      "ĄĄąą ŁŁ łł ŻŻ żż", ""};
    const std::u32string pool = U" 0123456789,.-:;/()%AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUVWYZŹŻaąbcćdeęfghijklłmnńoóprsśtuvwxyzźż";
    std::mt19937 random(41);
    for (int i = 0; i < 60; ++i) {
        std::u32string line;
        const size_t length = 1 + random() % 60;
        for (size_t k = 0; k < length; ++k)
            line += pool[random() % pool.size()];
        texts.push_back(QString::fromStdU32String(line).toStdString());
    }
    const FontCase fonts[] = {{"Arial", -11, {}, 0},           {"Arial", -67, gfx::fsBold, 0},
                              {"Arial", -13, gfx::fsItalic, 0}, {"Times New Roman", -100, gfx::fsItalic, 0},
                              {"Courier New", -67, {}, 0},     {"Tahoma", -15, {}, 0},
                              {"Verdana", -11, gfx::fsBold, 0}, {"Terminal", -16, {}, 0}};
    for (const FontCase& f : fonts) {
        auto b = AdvancesBitmap(10, 10);
        TCanvas& c = b->Canvas();
        UseFont(c, f);
        for (const std::string& text : texts)
            EXPECT_EQ(CharAdvances(c, text), CursorAdvances(c.Measured().Font(), QString::fromStdString(text)))
                << f.name << " " << f.height << " \"" << text << "\"";
    }
}

TEST(TextAdvances, ControlCharactersTakeNoRoomAndCharacterExtraIsCounted)
{
    auto b = AdvancesBitmap(10, 10);
    TCanvas& c = b->Canvas();
    const std::vector<int> plain = CharAdvances(c, "ab");
    const std::vector<int> broken = CharAdvances(c, "a\r\nb");
    ASSERT_EQ(broken.size(), 4u);
    EXPECT_EQ(broken[1], 0);
    EXPECT_EQ(broken[2], 0);
    EXPECT_EQ(Sum(broken), Sum(plain));
    c.SetTextCharacterExtra(2);
    const std::vector<int> spaced = CharAdvances(c, "ab");
    EXPECT_EQ(Sum(spaced), Sum(plain) + 4);
}

TEST(TextAdvances, OutputAtNaturalAdvancesMatchesTextOut)
{
    auto a = AdvancesBitmap(200, 40);
    auto b = AdvancesBitmap(200, 40);
    a->Canvas().TextOut(5, 5, "Wąwóz 12");
    b->Canvas().Brush().SetColor(clWhite);
    TextOutAdvances(b->Canvas(), 5, 5, "Wąwóz 12", CharAdvances(b->Canvas(), "Wąwóz 12"));
    // Whole pixels per character against the shaped line: the same cell, give or take a pixel.
    const TRect ia = InkBounds(*a), ib = InkBounds(*b);
    EXPECT_EQ(ia.Left, ib.Left);
    EXPECT_EQ(ia.Top, ib.Top);
    EXPECT_EQ(ia.Bottom, ib.Bottom);
    EXPECT_NEAR(ia.Right, ib.Right, 1);
}

TEST(TextAdvances, WiderAdvancesSpreadTheCharactersAndTheBackground)
{
    auto b = AdvancesBitmap(300, 40);
    TCanvas& c = b->Canvas();
    c.Brush().SetColor(clYellow);
    std::vector<int> a = CharAdvances(c, "a b");
    const int natural = Sum(a);
    a[1] += 100;
    TextOutAdvances(c, 10, 5, "a b", a);
    const TRect ink = InkBounds(*b);
    EXPECT_EQ(ink.Left, 10);
    EXPECT_EQ(ink.Right, 10 + natural + 100);
    // The "b" sits after the widened blank.
    bool inkAfterGap = false;
    for (int x = 10 + natural + 100 - a[2]; x < ink.Right; ++x)
        for (int y = 5; y < 25; ++y)
            inkAfterGap = inkAfterGap || c.Pixel(x, y) == clBlack;
    EXPECT_TRUE(inkAfterGap);
    EXPECT_EQ(c.PenPos(), Point(0, 0));
}

TEST(TextAdvances, RespectsTheClipRectangle)
{
    auto b = AdvancesBitmap(200, 40);
    TCanvas& c = b->Canvas();
    c.SetClipRect(Rect(0, 0, 20, 40));
    c.Brush().SetStyle(bsClear);
    TextOutAdvances(c, 5, 5, "WWWWWW", CharAdvances(c, "WWWWWW"));
    EXPECT_LE(InkBounds(*b).Right, 20);
}

// A line goes out in one call with every glyph at its place: the pixels are those of each
// character drawn alone at the sum of the advances before it, for Polish letters, a character
// the font lacks (found in another font), a combining mark, a control character, underlined and
// small fonts, and advances spread wider and narrower than the font's own.
TEST(TextAdvances, OneCallDrawsWhatCharacterByCharacterDrew)
{
    const char* texts[] = {"Krzesło razem użytkownik", "Łódź 中 gęś", "e\u0301x\tyz", "AVAWAY lilił"};
    for (const char* text : texts)
        for (int variant = 0; variant < 4; ++variant) {
            auto placed = AdvancesBitmap(420, 60), alone = AdvancesBitmap(420, 60);
            for (TBitmap* b : {placed.get(), alone.get()}) {
                b->Canvas().Brush().SetStyle(bsClear);
                if (variant == 1) b->Canvas().Font().SetStyle(fsUnderline);
                if (variant == 2) b->Canvas().Font().SetSize(7);
            }
            std::vector<int> advances = CharAdvances(placed->Canvas(), text);
            for (size_t i = 0; i < advances.size(); ++i)
                advances[i] += variant == 3 ? int(i % 3) - 1 : int(i % 2);
            TextOutAdvances(placed->Canvas(), 5, 10, text, advances);
            int x = 5;
            std::string_view rest = text;
            size_t i = 0, pos = 0;
            char32_t ch = 0;
            while (pos < rest.size()) {
                const size_t start = pos;
                Utf8Next(rest, pos, ch);
                if (ch >= 0x20) alone->Canvas().TextOut(x, 10, std::string(rest.substr(start, pos - start)));
                x += advances[i++];
            }
            int differing = 0;
            for (int y = 0; y < 60; ++y)
                for (int px = 0; px < 420; ++px)
                    differing += placed->Canvas().Pixel(px, y) != alone->Canvas().Pixel(px, y);
            EXPECT_EQ(differing, 0) << text << " variant " << variant;
        }
}

} // namespace

// A line whose glyphs (and background) stay inside the clip rectangle goes to the device
// without a clip; one that reaches out of it, or is underlined, keeps its clip.
TEST(TextAdvances, OnlyLinesReachingOutOfTheClipAreClipped)
{
    const struct {
        const char* name;
        TRect clip;
        bool underline, opaque;
        bool clipped;
    } cases[] = {
        {"inside", Rect(0, 0, 300, 40), false, false, false},
        {"past the right edge", Rect(0, 0, 40, 40), false, false, true},
        {"through the capitals", Rect(0, 16, 300, 40), false, false, true},
        {"underlined", Rect(0, 0, 300, 40), true, false, true},
        {"background past the bottom", Rect(0, 0, 300, 22), false, true, true},
    };
    for (const auto& c : cases) {
        gfxtest::ClipCountingDevice device;
        QPainter painter(&device);
        TCanvas canvas(&painter);
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(10);
        canvas.Font().SetStyle(c.underline ? gfx::TFontStyles(gfx::fsUnderline) : gfx::TFontStyles());
        canvas.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
        canvas.SetClipRect(c.clip);
        TextOutAdvances(canvas, 10, 10, "Krzesło ŻÓŁW", CharAdvances(canvas, "Krzesło ŻÓŁW"));
        painter.end();
        EXPECT_GT(device.Engine.Texts, 0) << c.name;
        EXPECT_EQ(device.Engine.Clips > 0, c.clipped) << c.name;
    }
}

namespace {

// Lines TextOutGlyphs must draw as TextOut does: plain lines, and lines it leaves to TextOut
// (kerned pairs, ligatures, a mark, a control character, underlined), in several fonts, on a
// background or not, inside a clip or cut by it.
struct GlyphLineCase {
    const char* text;
    const char* font;
    int height;
    gfx::TFontStyles style;
    bool opaque;
    bool cut; // the clip cuts through the line
};

const GlyphLineCase kGlyphLines[] = {
    {"Krzesło biurowe obrotowe nr 12345", "Arial", -11, {}, false, false},
    {"Zażółć gęślą jaźń, 1 234,56 zł", "Arial", -13, gfx::fsItalic, true, false},
    {"Razem grupa 001:  110,97", "Times New Roman", -15, gfx::fsBold, false, true},
    {"Strona 3 z 53", "Tahoma", -12, {}, true, true},
    {"S000123 [szt.] 17%", "Courier New", -13, {}, false, false},
    {"x", "Arial", -20, {}, true, false},
    {"AVAWAY To Ty 11", "Arial", -14, {}, false, false},
    {"ffi fl office", "Tahoma", -14, {}, false, false},
    {"e\u0301x yz\tq", "Arial", -14, {}, false, false},
    {"Podkreślony tekst", "Arial", -14, gfx::fsUnderline, false, true},
};

// Draws every case on its own row, with TextOut or with TextOutGlyphs; the pens' ends.
std::vector<TPoint> DrawGlyphLines(TCanvas& c, bool glyphs)
{
    std::vector<TPoint> ends;
    int y = 4;
    for (const GlyphLineCase& g : kGlyphLines) {
        c.Font().SetName(g.font);
        c.Font().SetHeight(g.height);
        c.Font().SetStyle(g.style);
        c.Font().SetColor(clBlack);
        c.SetBkColor(clYellow);
        c.SetBkMode(g.opaque ? OPAQUE : TRANSPARENT);
        c.SetClipRect(g.cut ? Rect(0, y + 3, 60, y + 20) : Rect(0, 0, 400, 400));
        if (glyphs)
            TextOutGlyphs(c, 7, y, g.text);
        else
            c.TextOut(7, y, g.text);
        ends.push_back(c.PenPos());
        y += 26;
    }
    return ends;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The first page of the PDF as an image (pdftoppm at 300 dpi).
QImage PdfPage(const QString& pdf, int page)
{
    const QString png = pdf + QString::number(page);
    const std::string number = std::to_string(page);
    const testsupport::ToolResult run = testsupport::RunTool(
        "pdftoppm", {"-r", "300", "-f", number, "-l", number, "-singlefile", "-png", pdf.toStdString(), png.toStdString()});
    if (run.exitCode != 0) return {};
    return QImage(png + ".png");
}

} // namespace

// Lines drawn by TextOutGlyphs are those TextOut draws: the same pixels on an image and in a PDF
// (its pages of 72 dpi drawn at 300), and the pen at the same end.
TEST(TextAdvances, TextOutGlyphsDrawsWhatTextOutDraws)
{
    VUSKAN_NEEDS_TOOLS("pdftoppm");
    auto byText = AdvancesBitmap(400, 270), byGlyphs = AdvancesBitmap(400, 270);
    const std::vector<TPoint> ends = DrawGlyphLines(byText->Canvas(), false);
    EXPECT_EQ(DrawGlyphLines(byGlyphs->Canvas(), true), ends);
    const QImage textImage = byText->Canvas().Image()->copy(), glyphImage = byGlyphs->Canvas().Image()->copy();
    EXPECT_GT(DifferingPixels(textImage, QImage(textImage.size(), textImage.format())), 0);
    EXPECT_EQ(DifferingPixels(textImage, glyphImage), 0);

    testsupport::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("lines.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        QPainter painter(&writer);
        TCanvas canvas(&painter);
        DrawGlyphLines(canvas, false);
        writer.newPage();
        DrawGlyphLines(canvas, true);
    }
    const QImage textPage = PdfPage(pdf, 1), glyphPage = PdfPage(pdf, 2);
    ASSERT_FALSE(textPage.isNull());
    EXPECT_EQ(DifferingPixels(textPage, glyphPage), 0);
}
