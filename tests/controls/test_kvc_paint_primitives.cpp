// Pixel rules of the library's drawing routines and property objects.
#include "controls/kvcgraph.h"
#include "controls/kvctext.h"

#include <gtest/gtest.h>

using namespace kvc;
using namespace plat;

namespace {

struct Surface {
    explicit Surface(int w, int h, TColor fill = clWhite) : bitmap(w, h)
    {
        bitmap.Image().fill(ToPixel(fill));
    }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TColor at(int x, int y) const { return FromPixel(bitmap.Image().pixel(x, y)); }
    TBitmap bitmap;
};

std::unique_ptr<TBitmap> SolidPtr(int w, int h, TColor c)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Image().fill(ToPixel(c));
    return b;
}

} // namespace

TEST(KvcPaintBevel, RaisedWidthOneAndExtents)
{
    TKvcBevel bevel;
    EXPECT_EQ(bevel.Extent(), 0);
    bevel.SetStyleOuter(bvRaised);
    EXPECT_EQ(bevel.Extent(), 1);
    Surface s(10, 10);
    bevel.SetLightColor(clRed);
    bevel.SetShadowColor(clBlue);
    const TRect inner = bevel.PaintBevel(s.canvas(), plat::Rect(0, 0, 10, 10), false);
    EXPECT_EQ(inner, plat::Rect(1, 1, 9, 9));
    EXPECT_EQ(s.at(0, 8), clRed);  // light (0,9)-(0,0)-(9,0), end points left out
    EXPECT_EQ(s.at(8, 0), clRed);
    EXPECT_EQ(s.at(9, 0), clBlue); // dark (9,0)-(9,9)-(0,9)
    EXPECT_EQ(s.at(9, 8), clBlue);
    EXPECT_EQ(s.at(1, 9), clBlue);
    EXPECT_EQ(s.at(1, 1), clWhite);

    TKvcBevel frame;
    frame.SetStyleInner(bvFrameLowered);
    EXPECT_EQ(frame.Extent(), 2);
    // A shadow is both bevels; leaving it clears the other one.
    TKvcBevel shadow;
    shadow.SetStyleOuter(bvShadow);
    EXPECT_EQ(shadow.StyleInner(), bvShadow);
    shadow.SetStyleInner(bvLowered);
    EXPECT_EQ(shadow.StyleOuter(), bvNone);
    TKvcBevel edge;
    edge.SetMode(bmEdge);
    edge.SetBorderInnerWidth(3);
    edge.SetBorderSides({});
    EXPECT_EQ(edge.Extent(), 3);
}

TEST(KvcPaintBorders, WidthsAndRaisedExt)
{
    EXPECT_EQ(BorderStyleWidth(lsWindowBorder), 2);
    EXPECT_EQ(BorderStyleWidth(lsSingle), 1);
    EXPECT_EQ(BorderStyleWidth(lsNone), 0);
    Surface s(20, 20);
    TRect r = plat::Rect(0, 0, 20, 20);
    DrawBorderStyle(s.canvas(), r, lsRaisedExt, 0);
    EXPECT_EQ(r, plat::Rect(2, 2, 18, 18));
}

TEST(KvcPaintArrow, DownArrowRowsAndLimits)
{
    Surface s(30, 20);
    DrawArrow(s.canvas(), 10, 5, 3, clBlack, true, true);
    for (int x = 8; x < 17; ++x) {
        EXPECT_EQ(s.at(x, 5) == clBlack, x >= 10 && x <= 14) << x;
        EXPECT_EQ(s.at(x, 6) == clBlack, x >= 11 && x <= 13) << x;
        EXPECT_EQ(s.at(x, 7) == clBlack, x == 12) << x;
    }
    Surface none(40, 40);
    DrawArrow(none.canvas(), 0, 0, 1, clBlack, true, true);
    DrawArrow(none.canvas(), 0, 0, 16, clBlack, true, true);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(none.at(x, y), clWhite);
}

TEST(KvcPaintFace, LatchedFlatFaceIsPlainWhenHot)
{
    for (bool hot : {false, true}) {
        Surface s(20, 20);
        TRect r = plat::Rect(0, 0, 20, 20);
        DrawButtonFace(s.canvas(), hot, r, clRed, bsLatched, ubsFlat);
        EXPECT_EQ(r, plat::Rect(4, 4, 18, 18));
        // The checkerboard shows white where x and y have the same parity.
        EXPECT_EQ(s.at(6, 6), hot ? clRed : clWhite) << hot;
        EXPECT_EQ(s.at(6, 7), clRed);
    }
    // Explorer faces leave the background alone.
    Surface e(20, 20, clLime);
    TRect r = plat::Rect(0, 0, 20, 20);
    DrawButtonFace(e.canvas(), false, r, clRed, bsUp, ubsExplorer);
    EXPECT_EQ(e.at(10, 10), clLime);
    EXPECT_EQ(e.at(0, 0), clLime);
}

TEST(KvcPaintGradient, ColoursAndHorizontalRun)
{
    std::vector<TColor> c;
    MakeGradientColors(clRed, clBlue, 2, c);
    EXPECT_EQ(c, (std::vector<TColor>{clRed, clBlue}));
    TKvcGradient g;
    g.SetPaletteRealize(true);
    g.SetColorCount(236);
    EXPECT_EQ(g.Palette().size(), 236u);
    Surface s(40, 10);
    FillGradient(s.canvas(), plat::Rect(0, 0, 40, 10), gstHorizontal, 0, 0, {clRed, clLime, clBlue, clBlack});
    EXPECT_EQ(s.at(0, 5), clRed);
    EXPECT_EQ(s.at(9, 5), clRed);
    EXPECT_EQ(s.at(10, 5), clLime);
    EXPECT_EQ(s.at(39, 9), clBlack);
    Surface v(10, 40);
    FillGradient(v.canvas(), plat::Rect(0, 0, 10, 40), gstVertical, 0, 0x0004, {clRed, clBlue});
    EXPECT_EQ(v.at(5, 0), clRed);
    EXPECT_EQ(v.at(5, 39), clBlue);
    TKvcFxCaption fx;
    fx.SetAngle(360);
    EXPECT_EQ(fx.Angle(), 0);
}

TEST(KvcPaintBitmap, PlacementRules)
{
    auto b16Ptr = SolidPtr(16, 16, clRed); TBitmap& b16 = *b16Ptr;
    struct Case {
        TRect dest;
        uint16_t flags;
        TBitmap* bitmap;
        TRect covered;
    };
    auto b20x10Ptr = SolidPtr(20, 10, clRed); TBitmap& b20x10 = *b20x10Ptr;
    const std::vector<Case> cases = {
        {plat::Rect(0, 0, 50, 30), dbCenter, &b16, plat::Rect(17, 7, 33, 23)},
        {plat::Rect(0, 0, 100, 100), dbCenter, &b16, plat::Rect(42, 42, 58, 58)},
        {plat::Rect(0, 0, 50, 30), dbStretch | dbFitWidth | dbFitHeight, &b16, plat::Rect(0, 0, 30, 30)},
        {plat::Rect(0, 0, 50, 50), dbStretch | dbFitWidth, &b20x10, plat::Rect(0, 0, 50, 25)},
    };
    for (const Case& c : cases) {
        Surface s(120, 120);
        TRect covered;
        DrawBitmap(s.canvas(), c.dest, c.bitmap, covered, clWhite, c.flags);
        EXPECT_EQ(covered, c.covered);
        EXPECT_EQ(s.at(c.covered.Left, c.covered.Top), clRed);
        EXPECT_EQ(s.at(c.covered.Right - 1, c.covered.Bottom - 1), clRed);
        if (c.covered.Right < 120) {
            EXPECT_EQ(s.at(c.covered.Right, c.covered.Top), clWhite);
        }
    }
    // Tiles fill the whole destination; an empty source draws nothing and does not divide by 0.
    auto tilePtr = SolidPtr(10, 10, clBlue); TBitmap& tile = *tilePtr;
    Surface t(25, 25);
    TRect covered;
    DrawBitmap(t.canvas(), plat::Rect(0, 0, 25, 25), &tile, covered, clWhite, dbTile);
    EXPECT_EQ(t.at(24, 24), clBlue);
    Surface canvasOnly(10, 10);
    TRect empty;
    DrawBitmapExt(canvasOnly.canvas(), plat::Rect(0, 0, 10, 10), &tile.Canvas(), plat::Rect(0, 0, 0, 0),
                  dbStretch | dbFitWidth | dbFitHeight, 0, nullptr, nullptr, empty);
    EXPECT_EQ(empty, plat::Rect(0, 0, 10, 10));
    TRect fit;
    FitRectKeepAspect(plat::Rect(0, 0, 0, 5), plat::Rect(3, 4, 50, 50), fit);
    EXPECT_EQ(fit, plat::Rect(3, 4, 3, 4));
}

TEST(KvcPaintBitmap, TransparentCopyKeepsBackground)
{
    auto glyphPtr = SolidPtr(4, 4, clFuchsia); TBitmap& glyph = *glyphPtr;
    glyph.Image().setPixel(1, 1, ToPixel(clBlue));
    Surface s(4, 4, clLime);
    TRect covered;
    DrawBitmap(s.canvas(), plat::Rect(0, 0, 4, 4), &glyph, covered, clFuchsia, dbTransparent);
    EXPECT_EQ(s.at(0, 0), clLime);
    EXPECT_EQ(s.at(1, 1), clBlue);
    TRect aligned;
    AlignRect(agBottomRight, plat::Rect(0, 0, 10, 10), plat::Rect(0, 0, 30, 20), aligned);
    EXPECT_EQ(aligned, plat::Rect(20, 10, 30, 20));
}

TEST(KvcPaintGlyphs, GreyAndDisabledVariants)
{
    auto srcPtr = SolidPtr(4, 4, clFuchsia); TBitmap& src = *srcPtr;
    src.Image().setPixel(1, 1, ToPixel(RGB(128, 128, 128))); // brightness 384
    TBitmap grey;
    MakeGreyGlyph(grey, src);
    EXPECT_EQ(FromPixel(grey.Image().pixel(0, 0)), clFuchsia);
    EXPECT_EQ(FromPixel(grey.Image().pixel(1, 1)), ColorToRGB(clBtnShadow));

    auto blankPtr = SolidPtr(5, 5, clFuchsia);
    TBitmap& blank = *blankPtr;
    TBitmap disabled;
    MakeDisabledGlyph(disabled, blank, 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(FromPixel(disabled.Image().pixel(x, y)), clFuchsia);

    auto darkPtr = SolidPtr(5, 5, clFuchsia); TBitmap& dark = *darkPtr;
    dark.Image().setPixel(2, 2, ToPixel(clBlack));
    MakeDisabledGlyph(disabled, dark, 0, 0);
    EXPECT_EQ(FromPixel(disabled.Image().pixel(2, 2)), ColorToRGB(clBtnShadow));
    EXPECT_EQ(FromPixel(disabled.Image().pixel(3, 3)), ColorToRGB(clBtnHighlight));
}

TEST(KvcPaintText, RaisedCaptionAndMeasuring)
{
    TKvc3DCaption caption;
    caption.SetStyle(tdRaised);
    caption.SetLightColor(clRed);
    Surface s(60, 30);
    s.canvas().Font().SetName("Arial");
    s.canvas().Font().SetHeight(-16);
    s.canvas().Font().SetColor(clBlack);
    Draw3DText(s.canvas(), "I", &caption, plat::Rect(10, 5, 40, 25), DT_SINGLELINE, kTextEnabled, nullptr);
    int redLeft = 99, blackLeft = 99;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            if (s.at(x, y) == clRed) redLeft = std::min(redLeft, x);
            if (s.at(x, y) == clBlack) blackLeft = std::min(blackLeft, x);
        }
    EXPECT_EQ(blackLeft, redLeft + 1); // the main text one pixel right of the light copy

    TFont font;
    TCanvas probe;
    probe.SetFont(font);
    const TPoint blank = probe.TextExtent(" ");
    TRect r = plat::Rect(0, 0, 100, 0);
    MeasureText("&", nullptr, r, font, false, true, 0, 0);
    EXPECT_EQ(r, plat::Rect(0, 0, blank.X + 2, blank.Y + 2));
}

TEST(KvcPaintLayout, GlyphBlockPlacement)
{
    // A 16 x 16 glyph without text, centred in 100 x 30: block at (42, 7).
    auto glyphPtr = SolidPtr(16, 16, clBlue); TBitmap& glyph = *glyphPtr;
    Surface s(100, 30);
    TKvcButtonLayout layout;
    DrawGlyphTextLayout(s.canvas(), "", nullptr, 0, kTextEnabled, false, true, false, &layout, clWhite,
                        nullptr, plat::Rect(0, 0, 16, 16), &glyph.Canvas(), plat::Rect(0, 0, 100, 30));
    EXPECT_EQ(s.at(42, 7), clBlue);
    EXPECT_EQ(s.at(57, 22), clBlue);
    EXPECT_EQ(s.at(41, 7), clWhite);
    EXPECT_EQ(s.at(42, 6), clWhite);
    // The same with an arrow right of the glyph: block 16 + 5 + 3 wide.
    layout.SetArrow(true);
    layout.SetArrowPosition(apRightGlyph);
    layout.SetArrowColor(clRed);
    Surface a(100, 30);
    DrawGlyphTextLayout(a.canvas(), "", nullptr, 0, kTextEnabled, false, true, false, &layout, clWhite,
                        nullptr, plat::Rect(0, 0, 16, 16), &glyph.Canvas(), plat::Rect(0, 0, 100, 30));
    // Block 24 wide at x 38; G = (38, 7, 62, 23); arrow at x 62 - 5 = 57, y 7 + 8 - 1 = 14.
    EXPECT_EQ(a.at(38, 7), clBlue);
    EXPECT_EQ(a.at(57, 14), clRed);
    EXPECT_EQ(a.at(61, 14), clRed);
}
