#include <gtest/gtest.h>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/bitmap.h"

using namespace plat;

namespace {

std::unique_ptr<TBitmap> Filled(int w, int h, TColor c)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().Brush().SetColor(c);
    b->Canvas().FillRect(Rect(0, 0, w, h));
    return b;
}

struct RopCase {
    const char* name;
    uint32_t rop;
    TColor (*expected)(TColor p, TColor s, TColor d);
};

const std::vector<RopCase>& RopCases()
{
    static const std::vector<RopCase> cases = {
        {"SRCCOPY", SRCCOPY, [](TColor, TColor s, TColor) { return s; }},
        {"SRCAND", SRCAND, [](TColor, TColor s, TColor d) { return s & d; }},
        {"SRCPAINT", SRCPAINT, [](TColor, TColor s, TColor d) { return s | d; }},
        {"SRCINVERT", SRCINVERT, [](TColor, TColor s, TColor d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](TColor, TColor s, TColor d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](TColor, TColor s, TColor) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](TColor, TColor s, TColor d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](TColor p, TColor s, TColor) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](TColor, TColor s, TColor d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](TColor p, TColor, TColor) { return p; }},
        {"PATINVERT", PATINVERT, [](TColor p, TColor, TColor d) { return p ^ d; }},
        {"PATPAINT", PATPAINT, [](TColor p, TColor s, TColor d) { return p | ~s | d; }},
        {"DSTINVERT", DSTINVERT, [](TColor, TColor, TColor d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](TColor, TColor, TColor) { return TColor(0); }},
        {"WHITENESS", WHITENESS, [](TColor, TColor, TColor) { return TColor(0xFFFFFF); }},
        {"brush through source", 0x00E20746, [](TColor p, TColor s, TColor d) { return (s & p) | (~s & d); }},
    };
    return cases;
}

} // namespace

TEST(RasterOps, TruthTableOnSamplePixels)
{
    const std::vector<std::array<TColor, 3>> samples = {
        {RGB(0xF0, 0x0F, 0x3C), RGB(0xCC, 0xAA, 0x55), RGB(0xAA, 0x33, 0xC3)},
        {clBlack, clWhite, clRed},
        {clWhite, clNavy, clSilver},
    };
    for (const RopCase& c : RopCases()) {
        for (const auto& [p, s, d] : samples) {
            auto dest = Filled(2, 1, d);
            auto src = Filled(2, 1, s);
            dest->Canvas().Brush().SetColor(p);
            dest->Canvas().BitBlt(0, 0, 1, 1, &src->Canvas(), 0, 0, c.rop);
            EXPECT_EQ(dest->Canvas().Pixel(0, 0), c.expected(p, s, d) & 0xFFFFFF) << c.name;
            EXPECT_EQ(dest->Canvas().Pixel(1, 0), d) << c.name << " outside the block";
        }
    }
}

TEST(RasterOps, CopyRectUsesCopyModeAlsoThroughAnOutsidePainter)
{
    // A translated painter cannot be written pixel by pixel: the canvas falls back to Qt's
    // raster composition, which must agree with the pixel path for the binary operations.
    const struct {
        uint32_t rop;
        TColor expected;
    } cases[] = {
        {SRCCOPY, RGB(0xCC, 0xAA, 0x55)},
        {SRCAND, RGB(0xCC & 0xAA, 0xAA & 0x33, 0x55 & 0xC3)},
        {SRCINVERT, RGB(0xCC ^ 0xAA, 0xAA ^ 0x33, 0x55 ^ 0xC3)},
        {DSTINVERT, RGB(0xFF - 0xAA, 0xFF - 0x33, 0xFF - 0xC3)},
        {NOTSRCCOPY, RGB(0xFF - 0xCC, 0xFF - 0xAA, 0xFF - 0x55)},
    };
    auto src = Filled(4, 4, RGB(0xCC, 0xAA, 0x55));
    for (const auto& c : cases) {
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(QColor(0xAA, 0x33, 0xC3));
        {
            QPainter painter(&img);
            painter.translate(2, 2);
            TCanvas canvas(&painter);
            ASSERT_EQ(canvas.Image(), nullptr);
            canvas.SetCopyMode(c.rop);
            canvas.CopyRect(Rect(0, 0, 4, 4), src->Canvas(), Rect(0, 0, 4, 4));
        }
        EXPECT_EQ(FromPixel(img.pixel(3, 3)), c.expected) << std::hex << c.rop;
        EXPECT_EQ(FromPixel(img.pixel(1, 1)), RGB(0xAA, 0x33, 0xC3));
    }
}

TEST(RasterOps, PatternBrushIsTiledFromTheOrigin)
{
    TBitmap pattern(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.Canvas().SetPixel(x, y, (x + y) % 2 ? clWhite : clBtnFace);
    auto b = std::make_unique<TBitmap>(20, 20);
    b->Canvas().Brush().SetBitmap(&pattern);
    b->Canvas().FillRect(Rect(3, 5, 19, 17));
    for (int y = 5; y < 17; ++y)
        for (int x = 3; x < 19; ++x)
            ASSERT_EQ(b->Canvas().Pixel(x, y), (x + y) % 2 ? clWhite : RGB(192, 192, 192)) << x << "," << y;
    EXPECT_EQ(b->Canvas().Pixel(2, 5), clWhite);

    // The same through PatBlt, and a monochrome pattern drawn in text and background colours.
    TBitmap mono(8, 8);
    mono.Canvas().Brush().SetColor(clBlack);
    mono.Canvas().FillRect(Rect(0, 0, 4, 8));
    mono.Canvas().Brush().SetColor(clWhite); // pixels of the brush colour become white
    mono.SetMonochrome(true);
    auto m = std::make_unique<TBitmap>(16, 4);
    m->Canvas().Brush().SetBitmap(&mono);
    m->Canvas().SetTextColor(clRed);
    m->Canvas().SetBkColor(clBlue);
    m->Canvas().PatBlt(0, 0, 16, 4, PATCOPY);
    EXPECT_EQ(m->Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(m->Canvas().Pixel(5, 1), clBlue);
    EXPECT_EQ(m->Canvas().Pixel(9, 2), clRed);
}

TEST(RasterOps, StretchingSamplesTheNearestPixel)
{
    TBitmap src(2, 2);
    src.Canvas().SetPixel(0, 0, clRed);
    src.Canvas().SetPixel(1, 0, clLime);
    src.Canvas().SetPixel(0, 1, clBlue);
    src.Canvas().SetPixel(1, 1, clBlack);
    TBitmap dest(5, 5);
    dest.Canvas().StretchDraw(Rect(0, 0, 5, 5), src);
    const TColor expected[5][5] = {
        {clRed, clRed, clRed, clLime, clLime},   {clRed, clRed, clRed, clLime, clLime},
        {clRed, clRed, clRed, clLime, clLime},   {clBlue, clBlue, clBlue, clBlack, clBlack},
        {clBlue, clBlue, clBlue, clBlack, clBlack},
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dest.Canvas().Pixel(x, y), expected[y][x]) << x << "," << y;

    // Mirrored when the destination runs backwards.
    TBitmap mirror(2, 2);
    mirror.Canvas().CopyRect(Rect(2, 0, 0, 2), src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(mirror.Canvas().Pixel(0, 0), clLime);
    EXPECT_EQ(mirror.Canvas().Pixel(1, 1), clBlue);
}

TEST(RasterOps, MonochromeSourcesAndTargetsConvertThroughTheDeviceColours)
{
    TBitmap mono(2, 1);
    mono.Canvas().SetPixel(0, 0, clBlack);
    mono.SetMonochrome(true);
    TBitmap colour(2, 1);
    colour.Canvas().SetTextColor(clRed);
    colour.Canvas().SetBkColor(clBlue);
    colour.Canvas().Draw(0, 0, mono);
    EXPECT_EQ(colour.Canvas().Pixel(0, 0), clRed);
    EXPECT_EQ(colour.Canvas().Pixel(1, 0), clBlue);

    TBitmap source(3, 1);
    source.Canvas().SetPixel(0, 0, clLime);
    source.Canvas().SetPixel(1, 0, clRed);
    source.Canvas().SetBkColor(clLime);
    TBitmap target(3, 1);
    target.SetMonochrome(true);
    target.Canvas().CopyRect(Rect(0, 0, 3, 1), source.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(target.Canvas().Pixel(0, 0), clWhite);
    EXPECT_EQ(target.Canvas().Pixel(1, 0), clBlack);
    EXPECT_EQ(target.Canvas().Pixel(2, 0), clBlack);
}

TEST(RasterOps, TransparentBitmapsAndBrushCopyKeepOrReplaceTheKeyColour)
{
    TBitmap glyph(2, 2);
    glyph.Canvas().Brush().SetColor(clFuchsia);
    glyph.Canvas().FillRect(Rect(0, 0, 2, 2));
    glyph.Canvas().SetPixel(1, 0, clNavy);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia) << "bottom-left pixel";
    glyph.SetTransparent(true);
    auto dest = Filled(4, 4, clRed);
    dest->Canvas().Draw(1, 1, glyph);
    EXPECT_EQ(dest->Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(dest->Canvas().Pixel(2, 1), clNavy);

    auto copy = Filled(2, 2, clWhite);
    copy->Canvas().Brush().SetColor(clYellow);
    copy->Canvas().BrushCopy(Rect(0, 0, 2, 2), glyph, Rect(0, 0, 2, 2), clFuchsia);
    EXPECT_EQ(copy->Canvas().Pixel(0, 0), clYellow);
    EXPECT_EQ(copy->Canvas().Pixel(1, 0), clNavy);
}
