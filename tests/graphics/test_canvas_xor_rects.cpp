// Rectangles inverted with their colours (the designer's selection handles): whether the pixels
// are changed directly or through a painter, they come out as a painter filling each rectangle
// under the XOR raster operation gives them, bit for bit.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/rasterops.h"

using namespace plat;

namespace {

// An image whose every pixel differs from its neighbours, so that any pixel XORed once too
// often or too seldom shows.
QImage Noise(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | ((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u) & 0xFFFFFFu));
    return image;
}

// The rectangles as a painter fills them one by one under the XOR mode of the pen.
void PainterXor(TCanvas& canvas, const std::vector<TCanvas::TXorRect>& rects)
{
    canvas.Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(R2_XORPEN));
        for (const TCanvas::TXorRect& r : rects) {
            const int l = std::min(r.Rect.Left, r.Rect.Right), t = std::min(r.Rect.Top, r.Rect.Bottom);
            const int w = std::abs(r.Rect.Right - r.Rect.Left), h = std::abs(r.Rect.Bottom - r.Rect.Top);
            p.fillRect(QRect(l, t, w, h), ToQColor(r.Color));
        }
    });
}

enum class Surface { OwnImage, Painter, PainterClipped, PainterMoved };

struct Case {
    const char* name;
    Surface surface;
    QImage::Format format;
    std::optional<TRect> canvasClip;
    std::vector<TCanvas::TXorRect> rects;
};

// Draws on a fresh copy of the image with the canvas set up as the case says.
QImage Drawn(const Case& c, const QImage& start, bool direct)
{
    QImage image = start.copy();
    auto draw = [&](TCanvas& canvas) {
        if (c.canvasClip)
            canvas.SetClipRect(*c.canvasClip);
        if (direct)
            canvas.XorRects(c.rects);
        else
            PainterXor(canvas, c.rects);
    };
    if (c.surface == Surface::OwnImage) {
        TCanvas canvas(&image);
        draw(canvas);
        return image;
    }
    QPainter painter(&image);
    if (c.surface == Surface::PainterClipped)
        painter.setClipRegion(QRegion(3, 2, 20, 9) + QRegion(12, 9, 15, 14));
    if (c.surface == Surface::PainterMoved)
        painter.translate(-4, 3);
    TCanvas canvas(&painter);
    draw(canvas);
    painter.end();
    return image;
}

} // namespace

TEST(CanvasXorRects, GivesThePixelsOfAPainterFillingUnderXor)
{
    const QImage::Format rgb = QImage::Format_RGB32;
    const std::vector<TCanvas::TXorRect> handles = {
        {{0, 0, 5, 5}, clWhite},      {{10, 4, 15, 9}, clWhite}, {{12, 6, 17, 11}, 0x808000},
        {{12, 6, 17, 11}, clWhite},   {{26, 20, 31, 25}, clWhite},
    };
    const Case cases[] = {
        {"squares, two overlapping, one over the other twice", Surface::OwnImage, rgb, {}, handles},
        {"through a painter", Surface::Painter, rgb, {}, handles},
        {"over every edge of the image", Surface::OwnImage, rgb, {},
         {{{-2, -2, 3, 3}, clWhite}, {{27, -3, 32, 2}, clWhite}, {{-3, 22, 2, 27}, clWhite},
          {{28, 21, 33, 26}, clWhite}, {{-10, -10, -5, -5}, clWhite}, {{30, 24, 35, 29}, clWhite}}},
        {"colours: plain, with every bit, black, a system colour", Surface::OwnImage, rgb, {},
         {{{1, 1, 6, 6}, 0x123456}, {{3, 3, 8, 8}, 0xFFFFFF}, {{5, 5, 10, 10}, clBlack},
          {{7, 7, 12, 12}, clBtnFace}, {{9, 9, 14, 14}, clHighlight}, {{11, 11, 16, 16}, 0x0000FF}}},
        {"the canvas's clip rectangle", Surface::OwnImage, rgb, TRect{4, 5, 18, 13}, handles},
        {"a clip through a painter", Surface::Painter, rgb, TRect{11, 7, 40, 40}, handles},
        {"a clip beside the image", Surface::OwnImage, rgb, TRect{40, 40, 50, 50}, handles},
        {"a painter's own clip of two rectangles", Surface::PainterClipped, rgb, {}, handles},
        {"a painter's own clip and the canvas's", Surface::PainterClipped, rgb, TRect{0, 0, 14, 30}, handles},
        {"a painter moved", Surface::PainterMoved, rgb, {}, handles},
        {"an image with alpha", Surface::Painter, QImage::Format_ARGB32_Premultiplied, {}, handles},
        {"an image of its own with alpha", Surface::OwnImage, QImage::Format_ARGB32, {}, handles},
        {"rectangles given right to left and empty ones", Surface::OwnImage, rgb, {},
         {{{9, 9, 4, 3}, clWhite}, {{6, 6, 6, 12}, clWhite}, {{2, 8, 9, 8}, clWhite}}},
        {"many squares piled on one another", Surface::OwnImage, rgb, {},
         [] {
             std::vector<TCanvas::TXorRect> pile;
             for (int i = 0; i < 40; ++i)
                 pile.push_back({{i % 7, i % 5, i % 7 + 5, i % 5 + 5}, TColor(0x010203 * i)});
             return pile;
         }()},
        {"none", Surface::OwnImage, rgb, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage start = Noise({30, 24}, c.format);
        const QImage expected = Drawn(c, start, false), actual = Drawn(c, start, true);
        ASSERT_EQ(actual.format(), expected.format());
        for (int y = 0; y < start.height(); ++y)
            ASSERT_EQ(0, std::memcmp(actual.constScanLine(y), expected.constScanLine(y), size_t(start.width()) * 4))
                << "row " << y;
    }
}

TEST(CanvasXorRects, InvertsOnceAndTwiceGivesBack)
{
    const QImage start = Noise({8, 8}, QImage::Format_RGB32);
    QImage image = start.copy();
    TCanvas canvas(&image);
    canvas.XorRects({{{1, 1, 3, 3}, clWhite}, {{2, 2, 4, 4}, 0x808000}, {{2, 2, 4, 4}, 0x808000}});
    EXPECT_EQ(image.pixel(1, 1), start.pixel(1, 1) ^ 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(2, 2), start.pixel(2, 2) ^ 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(3, 3), start.pixel(3, 3));
    EXPECT_EQ(image.pixel(0, 0), start.pixel(0, 0));
}

TEST(CanvasXorRects, TellsTheChangeOnceAndLeavesThePainterAsItWas)
{
    QImage image = Noise({20, 20}, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(Qt::red);
    TCanvas canvas(&painter);
    int changes = 0;
    canvas.OnChange = [&] { ++changes; };
    canvas.XorRects({{{1, 1, 4, 4}, clWhite}, {{2, 2, 6, 6}, clWhite}});
    EXPECT_EQ(changes, 1);
    canvas.XorRects({});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
    EXPECT_FALSE(painter.hasClipping());
}

// Solid rectangles written straight into an image's pixels give what a painter clipped to the
// same area gives filling them one by one: over one another, over the area's edges, within an
// area of several rectangles, in system colours and on an image with alpha.
TEST(FillRectsOnImage, GivesThePixelsOfAPainterFillingOneByOne)
{
    struct Case {
        const char* name;
        QImage::Format format;
        QRegion area; // empty: the whole image
        std::vector<TSolidRect> rects;
    };
    const std::vector<TSolidRect> squares = {
        {{0, 0, 5, 5}, clBlack}, {{1, 1, 4, 4}, clWhite}, {{3, 2, 8, 7}, clBlue},
        {{4, 3, 7, 6}, clWhite}, {{20, 14, 25, 19}, 0x123456}, {{-3, 18, 2, 23}, clBtnFace},
        {{27, -2, 32, 3}, clHighlight}, {{12, 8, 12, 14}, clRed}, {{40, 40, 45, 45}, clRed},
    };
    const Case cases[] = {
        {"the whole image", QImage::Format_RGB32, {}, squares},
        {"a rectangle of it", QImage::Format_RGB32, QRegion(2, 1, 20, 15), squares},
        {"a region of several rectangles", QImage::Format_RGB32,
         QRegion(0, 0, 4, 30) + QRegion(5, 3, 3, 3) + QRegion(18, 12, 20, 4) + QRegion(26, 0, 4, 2), squares},
        {"an image with alpha", QImage::Format_ARGB32_Premultiplied, QRegion(1, 1, 10, 10), squares},
        {"nothing", QImage::Format_RGB32, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage start = Noise({30, 24}, c.format);
        QImage expected = start.copy();
        {
            QPainter painter(&expected);
            if (!c.area.isEmpty())
                painter.setClipRegion(c.area);
            for (const TSolidRect& r : c.rects)
                painter.fillRect(ToQRect(r.Rect), ToQColor(r.Color));
        }
        QImage written = start.copy();
        const TRect bounds{0, 0, written.width(), written.height()};
        FillRectsOnImage(written, c.area.isEmpty() ? TClipArea(bounds) : TClipArea(c.area, bounds), c.rects);
        EXPECT_EQ(written, expected);
    }
}
