// A canvas drawing through an outside painter: the painter's own clip, the canvas's clip
// rectangle and a step's extra clip all narrow the drawing, and the painter is left as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/graphics/canvas.h"
#include "platform/graphics/rasterops.h"

using namespace plat;

namespace {

// Bounding box of the black pixels of a white image; Left > Right when none.
TRect Ink(const QImage& image)
{
    TRect r{10000, 10000, -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                r.Left = std::min(r.Left, x), r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1), r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(CanvasPaint, ClipsNarrowOneAnotherAndThePainterIsLeftAsItWas)
{
    struct Case {
        const char* name;
        std::optional<QRect> painterClip;
        std::optional<TRect> canvasClip, extraClip;
        TRect expected; // Left > Right: nothing drawn
    };
    const TRect none{10000, 10000, -1, -1};
    const Case cases[] = {
        {"no clip at all", {}, {}, {}, Rect(0, 0, 60, 40)},
        {"the page only", {}, Rect(5, 5, 50, 30), {}, Rect(5, 5, 50, 30)},
        {"text only", {}, {}, Rect(10, 8, 70, 20), Rect(10, 8, 60, 20)},
        // A text object reaching over the page's right edge.
        {"text at the page edge", {}, Rect(5, 5, 50, 30), Rect(40, 10, 70, 20), Rect(40, 10, 50, 20)},
        {"text beside the page", {}, Rect(5, 5, 50, 30), Rect(52, 10, 70, 20), none},
        {"text given right to left", {}, Rect(5, 5, 50, 30), Rect(70, 20, 40, 10), Rect(40, 10, 50, 20)},
        {"within the painter's own clip", QRect(0, 0, 45, 15), Rect(5, 5, 50, 30), Rect(40, 10, 70, 20),
         Rect(40, 10, 45, 15)},
    };
    for (const Case& c : cases) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (c.painterClip) painter.setClipRect(*c.painterClip);
        const QPen pen(Qt::red, 3);
        painter.setPen(pen);
        const QBrush brush(Qt::yellow, Qt::Dense4Pattern);
        painter.setBrush(brush);
        QFont font("Arial");
        font.setPixelSize(17);
        painter.setFont(font);
        painter.setRenderHint(QPainter::Antialiasing);
        const Qt::LayoutDirection direction = painter.layoutDirection();
        {
            TCanvas canvas(&painter);
            if (c.canvasClip) canvas.SetClipRect(*c.canvasClip);
            canvas.Paint([](QPainter& p) {
                p.setPen(Qt::green);
                p.setBrush(Qt::blue);
                p.setFont(QFont("Courier New"));
                p.setLayoutDirection(Qt::RightToLeft);
                p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.translate(1, 1);
                p.fillRect(-1, -1, 100, 100, Qt::black);
            }, c.extraClip ? &*c.extraClip : nullptr);
            // A second step sees the painter's clip, not the first step's.
            canvas.ClearClipRect();
            canvas.Paint([](QPainter& p) { p.fillRect(0, 39, 1, 1, Qt::blue); });
        }
        EXPECT_EQ(painter.pen(), pen) << c.name;
        EXPECT_EQ(painter.brush(), brush) << c.name;
        EXPECT_EQ(painter.font(), font) << c.name;
        EXPECT_EQ(painter.layoutDirection(), direction) << c.name;
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing)) << c.name;
        EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver) << c.name;
        EXPECT_TRUE(painter.transform().isIdentity()) << c.name;
        EXPECT_EQ(painter.hasClipping(), c.painterClip.has_value()) << c.name;
        painter.end();
        EXPECT_EQ(Ink(image), c.expected) << c.name;
        EXPECT_EQ(image.pixel(0, 39), c.painterClip ? qRgb(255, 255, 255) : qRgb(0, 0, 255)) << c.name;
    }
}

// A painter's clip may reach past its image (a region of a scrolled view, say): pixels the canvas
// writes itself (lines of pen width 1, pattern blits) stay within the image, and the canvas's
// clip rectangle is never larger than the image.
TEST(CanvasPaint, PixelsWrittenDirectlyStayInTheImageWhateverThePaintersClip)
{
    constexpr int kWidth = 40, kHeight = 30, kGuard = 8;
    constexpr uint32_t kSentinel = 0xFF123456u;
    // The image lies in the middle of a buffer with guard rows before and after it.
    std::vector<uint32_t> buffer(static_cast<size_t>(kWidth * (kHeight + 2 * kGuard)), kSentinel);
    QImage image(reinterpret_cast<uchar*>(buffer.data() + kWidth * kGuard), kWidth, kHeight, kWidth * 4,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setClipRegion(QRegion(-50, -60, kWidth + 120, kHeight + 140));
        TCanvas canvas(&painter);
        EXPECT_TRUE(IsRectEmpty(IntersectRect(canvas.ClipRect(), Rect(kWidth, 0, kWidth + 100, kHeight))));
        EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, kWidth, kHeight));
        canvas.Pen().SetColor(clBlack);
        canvas.MoveTo(-30, -40);
        canvas.LineTo(kWidth + 30, kHeight + 40);
        canvas.MoveTo(kWidth + 30, -40);
        canvas.LineTo(-30, kHeight + 40);
        canvas.MoveTo(-30, kHeight - 1);
        canvas.LineTo(kWidth + 30, kHeight - 1);
        canvas.Pen().SetMode(pmNot);
        canvas.MoveTo(5, -40);
        canvas.LineTo(5, kHeight + 40);
        canvas.Brush().SetColor(clRed);
        canvas.PatBlt(-20, kHeight - 4, kWidth + 40, 60, PATCOPY);
        canvas.PatBlt(kWidth - 3, -20, 50, kHeight + 40, PATINVERT);
    }
    for (int i = 0; i < kWidth * kGuard; ++i) {
        ASSERT_EQ(buffer[static_cast<size_t>(i)], kSentinel) << "before the image, pixel " << i;
        ASSERT_EQ(buffer[buffer.size() - 1 - static_cast<size_t>(i)], kSentinel) << "after the image, pixel " << i;
    }
    // What lies inside the image was drawn.
    int black = 0;
    for (int y = 0; y < kHeight - 4; ++y)
        for (int x = 0; x < kWidth - 3; ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 40);
    EXPECT_EQ(image.pixel(20, kHeight - 2), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(5, 10), qRgb(255, 255, 255));
}

// A painter clipped to a region of several rectangles (a box repainting what changed): pixels the
// canvas writes itself land only inside the region, exactly where the same drawing without a
// clip lands there; pixels between the region's rectangles keep what they showed.
TEST(CanvasPaint, PixelsWrittenDirectlyKeepToAPaintersClipRegion)
{
    constexpr int kWidth = 48, kHeight = 36;
    auto draw = [](TCanvas& canvas) {
        canvas.Pen().SetColor(clBlue);
        canvas.Pen().SetStyle(psDot);
        canvas.Brush().SetStyle(bsClear);
        canvas.Polyline({{2, 3}, {45, 3}, {45, 33}, {2, 33}, {2, 3}});
        canvas.Pen().SetStyle(psSolid);
        canvas.MoveTo(0, 0);
        canvas.LineTo(kWidth, kHeight);
        canvas.Pen().SetMode(pmNot);
        canvas.MoveTo(kWidth - 1, 0);
        canvas.LineTo(-1, kHeight);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(clRed);
        canvas.PatBlt(10, 20, 30, 8, PATINVERT);
        canvas.PatBlt(30, 6, 14, 5, PATCOPY);
    };
    QRegion checks;
    for (int y = 0; y < kHeight; y += 6)
        for (int x = (y / 6) % 2 * 6; x < kWidth; x += 12)
            checks += QRect(x, y, 6, 6);
    const struct {
        const char* name;
        QRegion region;
    } cases[] = {
        {"one rectangle", QRegion(5, 2, 30, 20)},
        {"two apart in a row", QRegion(0, 0, 10, kHeight) + QRegion(20, 0, 10, kHeight)},
        {"an L", QRegion(0, 0, kWidth, 4) + QRegion(0, 0, 4, kHeight)},
        {"a chequer board", checks},
        {"reaching past the image", QRegion(-10, -10, 20, 20) + QRegion(40, 30, 50, 50)},
        {"empty", QRegion()},
    };
    QImage unclipped(kWidth, kHeight, QImage::Format_RGB32);
    unclipped.fill(Qt::green);
    {
        TCanvas canvas(&unclipped);
        draw(canvas);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::green);
        {
            QPainter painter(&image);
            painter.setClipRegion(c.region);
            TCanvas canvas(&painter);
            draw(canvas);
        }
        int inside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool in = c.region.contains(QPoint(x, y));
                inside += in;
                ASSERT_EQ(image.pixel(x, y), in ? unclipped.pixel(x, y) : qRgb(0, 255, 0)) << x << "," << y;
            }
        EXPECT_EQ(inside == 0, c.region.isEmpty());
    }
}
