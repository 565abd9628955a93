#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <memory>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/bitmap.h"

using namespace plat;
using gfxtest::InkBounds;
using gfxtest::InkedPixels;
using gfxtest::WhiteBitmap;

TEST(Lines, LeaveOutTheirEndPoint)
{
    struct Case {
        TPoint from, to;
        std::vector<std::string> pixels;
    };
    const std::vector<Case> cases = {
        {{1, 1}, {4, 1}, {"1,1", "2,1", "3,1"}},
        {{2, 4}, {2, 1}, {"2,2", "2,3", "2,4"}},
        {{0, 0}, {3, 3}, {"0,0", "1,1", "2,2"}},
        {{5, 0}, {2, 3}, {"4,1", "3,2", "5,0"}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        auto b = WhiteBitmap(8, 8);
        b->Canvas().MoveTo(c.from.X, c.from.Y);
        b->Canvas().LineTo(c.to.X, c.to.Y);
        auto got = InkedPixels(*b);
        auto want = c.pixels;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
        EXPECT_EQ(b->Canvas().PenPos(), c.to);
    }
}

TEST(Lines, PolylineJoinsWithoutDoublingAndXorPenInvertsOnce)
{
    auto b = WhiteBitmap(10, 10);
    TCanvas& c = b->Canvas();
    c.Pen().SetMode(pmXor);
    c.Pen().SetColor(clWhite);
    // A closed square drawn as polyline: every corner is met by two segments, yet XOR leaves
    // each pixel inverted exactly once (black); the last point itself is not drawn.
    c.Polyline({{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}});
    EXPECT_EQ(c.Pixel(1, 1), clBlack);
    EXPECT_EQ(c.Pixel(5, 1), clBlack);
    EXPECT_EQ(c.Pixel(5, 5), clBlack);
    EXPECT_EQ(c.Pixel(1, 5), clBlack);
    EXPECT_EQ(c.Pixel(3, 3), clWhite);
    EXPECT_EQ(InkedPixels(*b).size(), 16u);

    c.Pen().SetMode(pmNot);
    c.MoveTo(0, 8);
    c.LineTo(3, 8);
    EXPECT_EQ(c.Pixel(0, 8), clBlack);
    EXPECT_EQ(c.Pixel(3, 8), clWhite);
}

// Lines drawn together leave what the same lines drawn one by one leave, with every kind of pen
// (crossing and touching lines, reversed ones, points, a dashed, an inverting, a wide pen), on a
// bitmap and through a painter, and the pen ends at the last end point.
TEST(Lines, ManyAtOnceDrawWhatEachDrawsInTurn)
{
    const std::vector<std::pair<TPoint, TPoint>> lines = {
        {{1, 1}, {1, 5}}, {{1, 1}, {6, 1}}, {{9, 9}, {9, 5}}, {{9, 9}, {4, 9}},
        {{0, 7}, {7, 0}}, {{2, 2}, {2, 2}}, {{12, 3}, {3, 12}}, {{5, 5}, {13, 6}},
    };
    struct Pen {
        const char* what;
        TPenStyle style;
        TPenMode mode;
        int width;
    };
    for (const Pen& pen : {Pen{"solid", psSolid, pmCopy, 1}, Pen{"dotted", psDot, pmCopy, 1},
                           Pen{"inverting", psSolid, pmXor, 1}, Pen{"not", psSolid, pmNot, 1},
                           Pen{"wide", psSolid, pmCopy, 3}, Pen{"clear", psClear, pmCopy, 1}}) {
        for (bool throughPainter : {false, true}) {
            auto together = WhiteBitmap(16, 16), inTurn = WhiteBitmap(16, 16);
            auto draw = [&](TBitmap& target, bool atOnce) {
                QImage& image = target.Image();
                QPainter painter;
                std::unique_ptr<TCanvas> own;
                if (throughPainter) {
                    painter.begin(&image);
                    own = std::make_unique<TCanvas>(&painter);
                }
                TCanvas& c = throughPainter ? *own : target.Canvas();
                c.Pen().SetStyle(pen.style);
                c.Pen().SetMode(pen.mode);
                c.Pen().SetWidth(pen.width);
                c.Pen().SetColor(clRed);
                c.Brush().SetColor(clBlue);
                if (atOnce) {
                    c.Lines(lines);
                } else {
                    for (const auto& [a, b] : lines) {
                        c.MoveTo(a.X, a.Y);
                        c.LineTo(b.X, b.Y);
                    }
                }
                EXPECT_EQ(c.PenPos(), lines.back().second) << pen.what;
            };
            draw(*together, true);
            draw(*inTurn, false);
            EXPECT_EQ(together->Image(), inTurn->Image()) << pen.what << (throughPainter ? " through a painter" : "");
        }
    }
}

TEST(Lines, DashedPenLeavesGapsInTheBackgroundColour)
{
    auto b = WhiteBitmap(40, 3);
    TCanvas& c = b->Canvas();
    c.Pen().SetStyle(psDot);
    c.Brush().SetStyle(bsClear); // transparent background: gaps untouched
    c.MoveTo(0, 1);
    c.LineTo(12, 1);
    EXPECT_EQ(c.Pixel(0, 1), clBlack);
    EXPECT_EQ(c.Pixel(2, 1), clBlack);
    EXPECT_EQ(c.Pixel(3, 1), clWhite);
    EXPECT_EQ(c.Pixel(6, 1), clBlack);

    c.Brush().SetColor(clRed); // opaque background in red
    c.MoveTo(0, 2);
    c.LineTo(12, 2);
    EXPECT_EQ(c.Pixel(3, 2), clRed);
    EXPECT_EQ(c.Pixel(6, 2), clBlack);
}

// A line far longer than any image (a page zoomed twenty times): the part on the image lies on
// the line, one pixel a column.
TEST(Lines, AVeryLongLineKeepsItsCourseToItsEnd)
{
    auto b = WhiteBitmap(12, 12);
    TCanvas& c = b->Canvas();
    c.MoveTo(-69990, -29990);
    c.LineTo(10, 10);
    for (int x = 0; x < 10; ++x) {
        int black = 0;
        for (int y = 0; y < 12; ++y)
            if (c.Pixel(x, y) == clBlack) {
                ++black;
                EXPECT_LE(std::abs(y - (10 - 3.0 * (10 - x) / 7)), 1.0) << x << "," << y;
            }
        EXPECT_EQ(black, 1) << x;
    }
}

TEST(Rectangle, CoversItsBoundsWithoutRightAndBottomEdge)
{
    auto b = WhiteBitmap(12, 12);
    TCanvas& c = b->Canvas();
    c.Brush().SetColor(clRed);
    c.Rectangle(2, 3, 8, 9);
    EXPECT_EQ(InkBounds(*b), Rect(2, 3, 8, 9));
    EXPECT_EQ(c.Pixel(2, 3), clBlack);
    EXPECT_EQ(c.Pixel(7, 8), clBlack);
    EXPECT_EQ(c.Pixel(3, 4), clRed);
    EXPECT_EQ(c.Pixel(6, 7), clRed);

    // Without a pen the fill loses one more pixel at the right and bottom.
    auto n = WhiteBitmap(12, 12);
    n->Canvas().Pen().SetStyle(psClear);
    n->Canvas().Brush().SetColor(clBlue);
    n->Canvas().Rectangle(2, 3, 8, 9);
    EXPECT_EQ(InkBounds(*n), Rect(2, 3, 7, 8));

    // A clear brush leaves the inside alone.
    auto o = WhiteBitmap(12, 12);
    o->Canvas().Brush().SetStyle(bsClear);
    o->Canvas().Rectangle(1, 1, 5, 5);
    EXPECT_EQ(o->Canvas().Pixel(2, 2), clWhite);
    EXPECT_EQ(InkedPixels(*o).size(), 12u);

    // A wide pen kept inside the frame.
    auto w = WhiteBitmap(12, 12);
    w->Canvas().Pen().SetWidth(3);
    w->Canvas().Pen().SetStyle(psInsideFrame);
    w->Canvas().Brush().SetColor(clLime);
    w->Canvas().Rectangle(1, 1, 11, 11);
    EXPECT_EQ(InkBounds(*w), Rect(1, 1, 11, 11));
    EXPECT_EQ(w->Canvas().Pixel(3, 5), clBlack);
    EXPECT_EQ(w->Canvas().Pixel(4, 5), clLime);
}

TEST(Rectangle, FillRectAndFrameRectUseTheBrushAndIgnoreThePenMode)
{
    auto b = WhiteBitmap(10, 10);
    TCanvas& c = b->Canvas();
    c.Pen().SetMode(pmNop);
    c.Brush().SetColor(clGreen);
    c.FillRect(Rect(1, 1, 4, 3));
    EXPECT_EQ(InkBounds(*b), Rect(1, 1, 4, 3));
    c.Brush().SetColor(clNavy);
    c.FrameRect(Rect(5, 5, 9, 9));
    EXPECT_EQ(c.Pixel(5, 5), clNavy);
    EXPECT_EQ(c.Pixel(8, 8), clNavy);
    EXPECT_EQ(c.Pixel(6, 6), clWhite);
    EXPECT_EQ(c.Pixel(9, 9), clWhite);
}

TEST(Shapes, EllipseAndPolygonStayInsideTheirBounds)
{
    auto b = WhiteBitmap(20, 20);
    b->Canvas().Brush().SetColor(clYellow);
    b->Canvas().Ellipse(2, 3, 14, 11);
    EXPECT_EQ(InkBounds(*b), Rect(2, 3, 14, 11));
    EXPECT_EQ(b->Canvas().Pixel(8, 7), clYellow);

    auto p = WhiteBitmap(20, 20);
    p->Canvas().Brush().SetColor(clRed);
    p->Canvas().Polygon({{2, 2}, {12, 2}, {12, 10}});
    EXPECT_EQ(InkBounds(*p), Rect(2, 2, 13, 11));
    EXPECT_EQ(p->Canvas().Pixel(10, 5), clRed);
    EXPECT_EQ(p->Canvas().Pixel(3, 8), clWhite);
}

TEST(Canvas, ClipRectAndPixels)
{
    auto b = WhiteBitmap(10, 10);
    TCanvas& c = b->Canvas();
    c.SetClipRect(Rect(2, 2, 5, 5));
    EXPECT_EQ(c.ClipRect(), Rect(2, 2, 5, 5));
    c.Brush().SetColor(clBlack);
    c.FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(InkBounds(*b), Rect(2, 2, 5, 5));
    c.SetPixel(8, 8, clRed); // outside the clip
    EXPECT_EQ(c.Pixel(8, 8), clWhite);
    c.ClearClipRect();
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 10, 10));
    c.SetPixel(8, 8, clRed);
    EXPECT_EQ(c.Pixel(8, 8), clRed);
    c.SetPixel(3, 3, clBtnFace);
    EXPECT_EQ(c.Pixel(3, 3), RGB(192, 192, 192));
    EXPECT_EQ(c.Pixel(10, 0), clNone);
}

TEST(Canvas, ChangesReachTheBitmap)
{
    TBitmap b(4, 4);
    int changes = 0;
    b.OnChange = [&](TGraphicsObject&) { ++changes; };
    b.Canvas().SetPixel(1, 1, clRed);
    b.Canvas().FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changes, 2);
}
