#include "auxreport/preview/selection.h"

#include <QMetaEnum>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/graphics/canvas.h"

namespace auxreport {

namespace {

// A handle as drawn: the 5x5 square around its point, filled when the object may be resized by
// it and else white in a frame, blue for the first selected object and black for the others.
constexpr int kHandleSize = 5;

// The fills that draw the handles of the rectangles meeting the region (all when it is empty),
// in drawing order: each square whole in its colour, a framed one's white inside right after
// it; and the bounds they cover.
std::vector<plat::TSolidRect> HandleFills(const TprSelectionDrawObject& selection, const QRegion& region,
                                          plat::TRect& bounds)
{
    const int count = selection.OnGetCount ? selection.OnGetCount() : 0;
    std::vector<plat::TSolidRect> fills;
    fills.reserve(static_cast<size_t>(count) * 8);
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
            fills.push_back({{x, y, x + kHandleSize, y + kHandleSize}, i == 0 ? plat::clBlue : plat::clBlack});
            if (((mask >> h) & 1) == 0)
                fills.push_back({{x + 1, y + 1, x + kHandleSize - 1, y + kHandleSize - 1}, plat::clWhite});
            bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x + kHandleSize),
                      std::max(bounds.Bottom, y + kHandleSize)};
        }
    }
    return fills;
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
    plat::TRect bounds;
    for (const plat::TSolidRect& fill : HandleFills(*this, region, bounds))
        painter.fillRect(plat::ToQRect(fill.Rect), plat::ToQColor(fill.Color));
}

void TprSelectionDrawObject::PaintInto(QImage& image, const QRegion& region) const
{
    plat::TRect bounds;
    const std::vector<plat::TSolidRect> fills = HandleFills(*this, region, bounds);
    if (fills.empty())
        return;
    bounds = plat::IntersectRect(bounds, {0, 0, image.width(), image.height()});
    const plat::TClipArea area = region.isEmpty() ? plat::TClipArea(bounds) : plat::TClipArea(region, bounds);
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
