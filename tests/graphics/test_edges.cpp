#include <gtest/gtest.h>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/edges.h"

using namespace plat;

namespace {
const TColor kLight = RGB(223, 223, 223), kHighlight = clWhite, kShadow = RGB(128, 128, 128),
             kDark = clBlack, kFace = RGB(192, 192, 192);
}

TEST(DrawEdge, ClassicColoursAtTheCorners)
{
    struct Case {
        const char* name;
        unsigned edge, flags;
        // outer top-left, outer bottom-right, inner top-left, inner bottom-right
        TColor outerTL, outerBR, innerTL, innerBR;
    };
    const std::vector<Case> cases = {
        {"raised", EDGE_RAISED, BF_RECT, kLight, kDark, kHighlight, kShadow},
        {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT, kHighlight, kDark, kLight, kShadow},
        {"sunken", EDGE_SUNKEN, BF_RECT, kShadow, kHighlight, kDark, kLight},
        {"sunken soft", EDGE_SUNKEN, BF_RECT | BF_SOFT, kDark, kHighlight, kShadow, kLight},
        {"etched", EDGE_ETCHED, BF_RECT, kShadow, kHighlight, kHighlight, kShadow},
        {"bump", EDGE_BUMP, BF_RECT, kLight, kDark, kDark, kLight},
        {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, kShadow, kShadow, kFace, kFace},
        {"mono", EDGE_RAISED, BF_RECT | BF_MONO, kDark, kDark, clWhite, clWhite},
    };
    for (const Case& c : cases) {
        TBitmap b(10, 10);
        b.Canvas().Brush().SetColor(clRed);
        b.Canvas().FillRect(Rect(0, 0, 10, 10));
        TRect r = Rect(0, 0, 10, 10);
        EXPECT_TRUE(DrawEdge(b.Canvas(), r, c.edge, c.flags));
        TCanvas& cv = b.Canvas();
        EXPECT_EQ(r, Rect(0, 0, 10, 10)) << c.name << ": no BF_ADJUST";
        EXPECT_EQ(cv.Pixel(0, 0), c.outerTL) << c.name;
        EXPECT_EQ(cv.Pixel(0, 8), c.outerTL) << c.name;
        EXPECT_EQ(cv.Pixel(9, 9), c.outerBR) << c.name;
        EXPECT_EQ(cv.Pixel(9, 0), c.outerBR) << c.name << ": top-right corner";
        EXPECT_EQ(cv.Pixel(0, 9), c.outerBR) << c.name << ": bottom-left corner";
        EXPECT_EQ(cv.Pixel(1, 1), c.innerTL) << c.name;
        EXPECT_EQ(cv.Pixel(8, 8), c.innerBR) << c.name;
        EXPECT_EQ(cv.Pixel(8, 1), c.innerBR) << c.name;
        EXPECT_EQ(cv.Pixel(5, 5), clRed) << c.name << ": inside untouched";
    }
}

TEST(DrawEdge, AdjustShrinksTheFlaggedSidesPerLine)
{
    TBitmap b(20, 20);
    TRect r = Rect(0, 0, 20, 20);
    DrawEdge(b.Canvas(), r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 18, 18));

    // An outer edge all round, then an inner edge on the right and bottom only.
    r = Rect(0, 0, 20, 20);
    DrawEdge(b.Canvas(), r, BDR_RAISEDOUTER, BF_RECT | BF_SOFT | BF_ADJUST);
    DrawEdge(b.Canvas(), r, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(r, Rect(1, 1, 18, 18));

    r = Rect(0, 0, 20, 20);
    DrawEdge(b.Canvas(), r, BDR_SUNKENOUTER, BF_LEFT | BF_TOP);
    EXPECT_EQ(r, Rect(0, 0, 20, 20));
}

TEST(DrawEdge, SoftSunkenLeftTopAndRaisedRightBottomMakeADarkOutline)
{
    TBitmap b(6, 6);
    TRect r = Rect(0, 0, 6, 6);
    DrawEdge(b.Canvas(), r, BDR_SUNKENOUTER, BF_SOFT | BF_LEFT | BF_TOP | BF_ADJUST);
    DrawEdge(b.Canvas(), r, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b.Canvas().Pixel(i, 0), clBlack);
        EXPECT_EQ(b.Canvas().Pixel(0, i), clBlack);
        EXPECT_EQ(b.Canvas().Pixel(i, 5), clBlack);
        EXPECT_EQ(b.Canvas().Pixel(5, i), clBlack);
    }
    EXPECT_EQ(gfxtest::InkedPixels(b).size(), 20u);
}

TEST(DrawEdge, MiddleFillsTheInside)
{
    TBitmap b(10, 10);
    TRect r = Rect(0, 0, 10, 10);
    DrawEdge(b.Canvas(), r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(b.Canvas().Pixel(2, 2), kFace);
    EXPECT_EQ(b.Canvas().Pixel(7, 7), kFace);
}

TEST(DrawFocusRect, InvertsEveryOtherPixelAndUndoesItself)
{
    TBitmap b(8, 6);
    DrawFocusRect(b.Canvas(), Rect(0, 0, 8, 6));
    EXPECT_EQ(b.Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(1, 0), clWhite);
    EXPECT_EQ(b.Canvas().Pixel(2, 0), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(0, 2), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(3, 3), clWhite);
    DrawFocusRect(b.Canvas(), Rect(0, 0, 8, 6));
    EXPECT_TRUE(gfxtest::InkedPixels(b).empty());
}
