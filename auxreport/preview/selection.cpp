#include "auxreport/preview/selection.h"

#include <QMetaEnum>
#include <QPainter>
#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/graphics/canvas.h"

namespace auxreport {

namespace {

// A handle as drawn: the 5x5 square around its point (X, Y its top-left corner), filled when
// the object may be resized by it and else white in a frame, blue for the first selected object
// and black for the others.
constexpr int kHandleSize = 5;
struct THandleSquare {
    int X, Y;
    bool Filled;
    bool First;
};

// The squares that land in a layer, by what is drawn of them. No two squares of a layer meet, so
// drawing them in any order gives what drawing them one by one in their own order gives.
struct THandleLayer {
    std::vector<QRect> Black, Blue; // whole squares
    std::vector<QRect> White;       // the inside of the framed ones, drawn after
};

// The pixels within the bounds that the painter reaches, in its own coordinates.
plat::TRect ReachOf(const QPainter& painter, const plat::TRect& bounds)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return bounds;
    const QTransform& t = painter.deviceTransform();
    const int dx = qRound(t.dx()), dy = qRound(t.dy());
    plat::TRect reach = plat::IntersectRect(bounds, {-dx, -dy, device->width() - dx, device->height() - dy});
    if (painter.hasClipping())
        reach = plat::IntersectRect(reach, plat::FromQRect(painter.clipBoundingRect().toAlignedRect()));
    return reach;
}

// Sorts the squares, in the order they are to be drawn, into layers: a square goes into the
// layer after the last one holding a square it may meet, so a square drawn later than one it
// meets is still drawn over it. Squares are told apart by the 4x4 cells of the reach they touch;
// what lies outside the reach is never seen and left out.
std::vector<THandleLayer> LayersOf(const std::vector<THandleSquare>& squares, const plat::TRect& reach)
{
    std::vector<THandleLayer> layers;
    if (plat::IsRectEmpty(reach))
        return layers;
    const int left = reach.Left >> 2, top = reach.Top >> 2;
    const int columns = ((reach.Right - 1) >> 2) - left + 1, rows = ((reach.Bottom - 1) >> 2) - top + 1;
    std::vector<int> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1);
    for (const THandleSquare& s : squares) {
        const int l = std::max(s.X, reach.Left), r = std::min(s.X + kHandleSize, reach.Right);
        const int t = std::max(s.Y, reach.Top), b = std::min(s.Y + kHandleSize, reach.Bottom);
        if (l >= r || t >= b)
            continue;
        const int x0 = (l >> 2) - left, x1 = ((r - 1) >> 2) - left;
        const int y0 = (t >> 2) - top, y1 = ((b - 1) >> 2) - top;
        int layer = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                layer = std::max(layer, cells[static_cast<size_t>(y * columns + x)] + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells[static_cast<size_t>(y * columns + x)] = layer;
        if (layer == static_cast<int>(layers.size()))
            layers.emplace_back();
        THandleLayer& into = layers[static_cast<size_t>(layer)];
        (s.First ? into.Blue : into.Black).emplace_back(s.X, s.Y, kHandleSize, kHandleSize);
        if (!s.Filled)
            into.White.emplace_back(s.X + 1, s.Y + 1, kHandleSize - 2, kHandleSize - 2);
    }
    return layers;
}

void FillRects(QPainter& painter, const std::vector<QRect>& rects, const QColor& color)
{
    if (rects.empty())
        return;
    painter.setBrush(color);
    painter.drawRects(rects.data(), static_cast<int>(rects.size()));
}

// The squares of the rectangles that meet the region (all when it is empty), in the order they
// are drawn, and the bounds they cover.
std::vector<THandleSquare> SquaresOf(const TprSelectionDrawObject& selection, const QRegion& region,
                                     plat::TRect& bounds)
{
    const int count = selection.OnGetCount ? selection.OnGetCount() : 0;
    std::vector<THandleSquare> squares;
    squares.reserve(static_cast<size_t>(count) * 8);
    bounds = plat::TRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < count; ++i) {
        const plat::TRect rect = selection.OnGetRect(i);
        if (!region.isEmpty() && !region.intersects(plat::ToQRect(rect).adjusted(-2, -2, 2, 2)))
            continue;
        const uint8_t mask = selection.OnGetResizeMask ? selection.OnGetResizeMask(i) : kprAllHandles;
        plat::TPoint points[8];
        prGetHandlePoints(rect, points);
        const bool wide = rect.Right - 1 - rect.Left > 14, tall = rect.Bottom - 1 - rect.Top > 14;
        for (int h = 0; h < 8; ++h) {
            if (((h == 1 || h == 5) && !wide) || ((h == 3 || h == 7) && !tall))
                continue;
            const int x = points[h].X - 2, y = points[h].Y - 2;
            squares.push_back({x, y, ((mask >> h) & 1) != 0, i == 0});
            bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x + kHandleSize),
                      std::max(bounds.Bottom, y + kHandleSize)};
        }
    }
    return squares;
}

} // namespace

int prAlignActionCodeByName(const std::string& actionName)
{
    if (actionName.size() < 2)
        return -1;
    const std::string key = "aac" + actionName.substr(1);
    const QMetaEnum e = QMetaEnum::fromType<TprSelectionEnums::TprAlignActionCode>();
    bool ok = false;
    const int value = e.keyToValue(key.c_str(), &ok);
    return ok ? value : -1;
}

void prGetHandlePoints(const plat::TRect& rect, plat::TPoint points[8])
{
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    const int hw = (r - l) / 2, hh = (b - t) / 2;
    const plat::TPoint p[8] = {{l, t}, {l + hw, t}, {r, t}, {r, t + hh}, {r, b}, {l + hw, b}, {l, b}, {l, t + hh}};
    std::copy(p, p + 8, points);
}

void TprSelectionDrawObject::Paint(QPainter& painter, const QRegion& region) const
{
    // Squares are drawn at whole pixels.
    assert(painter.deviceTransform().type() <= QTransform::TxTranslate);
    plat::TRect bounds;
    const std::vector<THandleSquare> squares = SquaresOf(*this, region, bounds);
    if (squares.empty())
        return;
    const std::vector<THandleLayer> layers = LayersOf(squares, ReachOf(painter, bounds));
    if (layers.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (const THandleLayer& layer : layers) {
        FillRects(painter, layer.Black, Qt::black);
        FillRects(painter, layer.Blue, Qt::blue);
        FillRects(painter, layer.White, Qt::white);
    }
    painter.restore();
}

void TprSelectionDrawObject::PaintInto(QImage& image, const QRegion& region) const
{
    plat::TRect bounds;
    const std::vector<THandleSquare> squares = SquaresOf(*this, region, bounds);
    if (squares.empty())
        return;
    bounds = plat::IntersectRect(bounds, {0, 0, image.width(), image.height()});
    const plat::TClipArea area = region.isEmpty() ? plat::TClipArea(bounds) : plat::TClipArea(region, bounds);
    if (area.IsEmpty())
        return;
    // Each square one after another, the white inside of a framed one right after its frame.
    std::vector<plat::TSolidRect> fills;
    fills.reserve(squares.size() * 2);
    for (const THandleSquare& s : squares) {
        fills.push_back({{s.X, s.Y, s.X + kHandleSize, s.Y + kHandleSize}, s.First ? plat::clBlue : plat::clBlack});
        if (!s.Filled)
            fills.push_back({{s.X + 1, s.Y + 1, s.X + kHandleSize - 1, s.Y + kHandleSize - 1}, plat::clWhite});
    }
    plat::FillRectsOnImage(image, area, fills);
}

QRect TprSelectionDrawObject::HandlesBounds(const plat::TRect& rect)
{
    return plat::ToQRect(rect).adjusted(-3, -3, 3, 3);
}

QRegion TprSelectionDrawObject::HandlesRegion(const plat::TRect& rect)
{
    const QRect r = HandlesBounds(rect);
    return QRegion(r).subtracted(QRegion(r.adjusted(6, 6, -6, -6)));
}

bool prIsPointInHandle(int px, int py, int hx, int hy)
{
    return px >= hx - 2 && px <= hx + 2 && py >= hy - 2 && py <= hy + 2;
}

bool prFindResizeHandle(int x, int y, const plat::TRect& rect, int& handle)
{
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    const int hw = (r - l) / 2, hh = (b - t) / 2;
    const plat::TPoint p[8] = {{l, t}, {l + hw, t}, {r, t}, {r, t + hh}, {r, b}, {l + hw, b}, {l, b}, {l, t + hh}};
    for (int h = 0; h < 8; ++h) {
        if (prIsPointInHandle(x, y, p[h].X, p[h].Y)) {
            handle = h;
            return true;
        }
    }
    return false;
}

int prHandleEdgeMask(int handle)
{
    static const int masks[8] = {3, 2, 6, 4, 12, 8, 9, 1};
    return handle >= 0 && handle < 8 ? masks[handle] : 15;
}

void prGetResizeHandleDeltas(int dx, int dy, int handle, int& dTop, int& dLeft, int& dBottom, int& dRight,
                             int correctionX, int correctionY)
{
    dTop = dLeft = dBottom = dRight = 0;
    if (handle < 0 || handle > 7)
        return;
    const int ex = dx + correctionX, ey = dy + correctionY;
    const int edges = prHandleEdgeMask(handle);
    if (edges & 1)
        dLeft = ex;
    if (edges & 2)
        dTop = ey;
    if (edges & 4)
        dRight = ex;
    if (edges & 8)
        dBottom = ey;
}

int prTruncToStep(int value, int step)
{
    return step == 0 ? value : (value / step) * step;
}

QPixmap prCreateGridBitmap(int stepX, int stepY)
{
    if (stepX < 1 || stepY < 1)
        return {};
    QImage image(stepX, stepY, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    return QPixmap::fromImage(image);
}

void prPaintGrid(QPainter& painter, const QRegion& region, const QPixmap& bitmap, int orgX, int orgY)
{
    painter.save();
    painter.setClipRegion(region, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (bitmap.isNull()) {
        painter.fillRect(region.boundingRect(), Qt::white);
    } else {
        QBrush brush(bitmap);
        // The tile's top-left corner falls on the origin.
        brush.setTransform(QTransform::fromTranslate(orgX, orgY));
        painter.fillRect(region.boundingRect(), brush);
    }
    painter.restore();
}

} // namespace auxreport
