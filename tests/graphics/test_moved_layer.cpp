// TMovedLayer: content drawn once over black and white (content that only covers or leaves each
// pixel: plain fills in black and white among others, unsmoothed text and lines) or over each
// colour of a still image (smoothed text and lines, translucent fills, XOR pens), composed at
// whole-pixel offsets, equals the content drawn at the moved place over the still image, bit for
// bit; still images of too many colours under such content and offsets past the margin are
// refused.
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

// Fills in white, black and a colour, a frame, a line and text, none smoothed: each pixel
// either covered or left.
void DrawCoveringContent(QPainter& p, QPoint at)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(at.x() + 2, at.y() + 2, 40, 20), Qt::white);
    p.fillRect(QRect(at.x() + 30, at.y() + 10, 30, 25), QColor(0xC0, 0xE0, 0xFF));
    p.fillRect(QRect(at.x() + 50, at.y() + 30, 12, 6), Qt::black);
    p.setPen(Qt::black);
    p.drawRect(at.x() + 2, at.y() + 2, 60, 34);
    p.drawLine(at.x() + 5, at.y() + 40, at.x() + 70, at.y() + 55);
    QFont font("Arial", 9);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.drawText(QPointF(at.x() + 4, at.y() + 16), QString::fromUtf8("Zażółć gęślą"));
}

using TContent = void (*)(QPainter&, QPoint);

QImage DrawnAt(const QImage& still, QPoint at, TContent content)
{
    QImage frame = still;
    QPainter p(&frame);
    content(p, at);
    return frame;
}

} // namespace

TEST(MovedLayer, ComposedFramesEqualTheContentDrawnAtItsNewPlace)
{
  // Covering content is drawn twice (over black and white), other content twice and then once
  // over each of the still image's colours but white (drawn already); content the caller says
  // may not cover, once over each of the three colours, whatever it is.
  struct Case { TContent content; bool mayCover; int draws; const char* what; };
  for (const Case& c : {Case{DrawContent, true, 4, "smoothed, translucent, inverting"},
                        Case{DrawContent, false, 3, "smoothed, said not to cover"},
                        Case{DrawCoveringContent, true, 2, "covering"},
                        Case{DrawCoveringContent, false, 3, "covering, said not to cover"}}) {
    SCOPED_TRACE(c.what);
    const TContent content = c.content;
    const QImage still = Still(QSize(160, 120));
    const QPoint place(30, 25);
    TMovedLayer layer;
    int draws = 0;
    ASSERT_TRUE(layer.Build(still, [&](QImage& image) {
        ++draws;
        QPainter p(&image);
        content(p, place + QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }, c.mayCover));
    EXPECT_EQ(draws, c.draws);
    for (QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(-3, 7), QPoint(TMovedLayer::kMargin - 20, -20)}) {
        QImage frame(still.size(), QImage::Format_RGB32);
        ASSERT_TRUE(layer.Compose(offset, frame)) << offset.x() << "," << offset.y();
        const QImage expected = DrawnAt(still, place + offset, content);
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
}

// Content that cuts cleanly at an edge (fills, unsmoothed level and upright lines drawn one by
// one; a closed outline cut at an edge loses a corner pixel) composed across the frame's edges,
// when the caller says so, equals the content drawn there.
TEST(MovedLayer, ContentThatCutsCleanlyIsComposedAcrossTheEdges)
{
    const QImage still = Still(QSize(160, 120));
    auto content = [](QPainter& p, QPoint at) {
        p.fillRect(QRect(at.x(), at.y(), 50, 20), QColor(0xC0, 0xE0, 0xFF));
        p.setPen(Qt::black);
        const int l = at.x(), t = at.y(), r = at.x() + 50, b = at.y() + 20;
        p.drawLine(l, t, r, t);
        p.drawLine(r, t, r, b);
        p.drawLine(l, b, r, b);
        p.drawLine(l, t, l, b);
        p.drawLine(l + 3, t + 25, l + 45, t + 25);
    };
    const QPoint place(2, 3);
    TMovedLayer layer;
    ASSERT_TRUE(layer.Build(still, [&](QImage& image) {
        QPainter p(&image);
        content(p, place + QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }));
    for (QPoint offset : {QPoint(-5, 0), QPoint(-30, -10), QPoint(0, -26), QPoint(140, 100)}) {
        QImage frame(still.size(), QImage::Format_RGB32);
        if (!layer.Reaches(offset)) {
            EXPECT_FALSE(layer.Compose(offset, frame, true));
            continue;
        }
        EXPECT_FALSE(layer.Compose(offset, frame)) << "cut at the edge";
        ASSERT_TRUE(layer.Compose(offset, frame, true)) << offset.x() << "," << offset.y();
        QImage expected = still;
        {
            QPainter p(&expected);
            content(p, place + offset);
        }
        EXPECT_EQ(frame, expected) << offset.x() << "," << offset.y();
    }
}

TEST(MovedLayer, AStillImageOfTooManyColoursIsRefusedUnderContentThatDoesNotOnlyCover)
{
    QImage still(40, 30, QImage::Format_RGB32);
    for (int x = 0; x < still.width(); ++x)
        for (int y = 0; y < still.height(); ++y)
            still.setPixel(x, y, qRgb(x % (TMovedLayer::kMaxColours + 1), 0, 0));
    TMovedLayer layer;
    int draws = 0;
    EXPECT_FALSE(layer.Build(still, [&](QImage& image) {
        ++draws;
        QPainter p(&image);
        DrawContent(p, QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }));
    EXPECT_FALSE(layer.Built());
    EXPECT_EQ(draws, 2) << "drawn over black and white only";
    // Said not to cover: refused before anything is drawn.
    draws = 0;
    EXPECT_FALSE(layer.Build(still, [&](QImage& image) {
        ++draws;
        QPainter p(&image);
        DrawContent(p, QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }, false));
    EXPECT_FALSE(layer.Built());
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(layer.Build(still, [&](QImage& image) {
        QPainter p(&image);
        DrawCoveringContent(p, QPoint(TMovedLayer::kMargin, TMovedLayer::kMargin));
    }));
}
