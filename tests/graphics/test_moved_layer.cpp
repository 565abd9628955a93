// TMovedLayer: content drawn once over each colour of a still image, composed at whole-pixel
// offsets, equals the content drawn at the moved place over the still image, bit for bit
// (smoothed text and lines, translucent fills, XOR pens); still images of too many colours and
// offsets past the margin are refused.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <functional>

#include "platform/graphics/moved_layer.h"

namespace {

using plat::TMovedLayer;

// White with grid dots and a guide line: three colours.
QImage Still(QSize size)
{
    QImage still(size, QImage::Format_RGB32);
    still.fill(0xFFFFFFFF);
    for (int y = 0; y < size.height(); y += 10)
        for (int x = 0; x < size.width(); x += 10)
            still.setPixel(x, y, 0xFFE8E8E8);
    for (int y = 0; y < size.height(); ++y)
        still.setPixel(37, y, 0xFF00C0C0);
    return still;
}

// Text, a smoothed diagonal, a translucent fill and an XOR rectangle, at the origin given.
void DrawContent(QPainter& p, QPoint at)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(at.x() + 10.3, at.y() + 5.6), QPointF(at.x() + 70.8, at.y() + 40.1));
    p.fillRect(QRectF(at.x() + 20, at.y() + 20, 50.5, 14.25), QColor(0, 128, 0, 100));
    p.setFont(QFont("Arial", 9));
    p.drawText(QPointF(at.x() + 4.5, at.y() + 30.25), QString::fromUtf8("Zażółć gęślą"));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    p.drawRect(at.x() + 2, at.y() + 2, 60, 30);
}

QImage DrawnAt(const QImage& still, QPoint at)
{
    QImage frame = still;
    QPainter p(&frame);
    DrawContent(p, at);
    return frame;
}

} // namespace

TEST(MovedLayer, ComposedFramesEqualTheContentDrawnAtItsNewPlace)
{
    const QImage still = Still(QSize(160, 120));
    const QPoint place(30, 25);
    TMovedLayer layer;
    ASSERT_TRUE(layer.Build(still, [&](QImage& image) {
        QPainter p(&image);
        DrawContent(p, place + QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }));
    for (QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(-3, 7), QPoint(TMovedLayer::kMargin - 20, -20)}) {
        QImage frame(still.size(), QImage::Format_RGB32);
        ASSERT_TRUE(layer.Compose(offset, frame)) << offset.x() << "," << offset.y();
        const QImage expected = DrawnAt(still, place + offset);
        int differing = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                differing += frame.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << offset.x() << "," << offset.y();
    }
    // Past the margin, and across the frame's edge (where a cut line is drawn otherwise): refused,
    // the frame untouched.
    for (QPoint offset : {QPoint(TMovedLayer::kMargin + 1, 0), QPoint(-40, -30), QPoint(0, TMovedLayer::kMargin)}) {
        QImage frame(still.size(), QImage::Format_RGB32);
        frame.fill(0xFF123456);
        const QImage untouched = frame;
        EXPECT_FALSE(layer.Compose(offset, frame)) << offset.x() << "," << offset.y();
        EXPECT_EQ(frame, untouched);
    }
    EXPECT_TRUE(layer.Reaches(QPoint(-40, -30)));
    EXPECT_FALSE(layer.Reaches(QPoint(0, TMovedLayer::kMargin + 1)));
}

TEST(MovedLayer, AStillImageOfTooManyColoursIsRefused)
{
    QImage still(40, 30, QImage::Format_RGB32);
    for (int x = 0; x < still.width(); ++x)
        for (int y = 0; y < still.height(); ++y)
            still.setPixel(x, y, qRgb(x % (TMovedLayer::kMaxColours + 1), 0, 0));
    TMovedLayer layer;
    int draws = 0;
    EXPECT_FALSE(layer.Build(still, [&](QImage&) { ++draws; }));
    EXPECT_FALSE(layer.Built());
    EXPECT_EQ(draws, 0);
}
