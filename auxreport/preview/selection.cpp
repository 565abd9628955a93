#include "auxreport/preview/selection.h"

#include <QMetaEnum>
#include <QPainter>
#include <array>
#include <cstdlib>

namespace auxreport {

namespace {

QPixmap MakeHandlePicture(bool fill, const QColor& color)
{
    QPixmap p(5, 5);
    p.fill(fill ? color : QColor(Qt::white));
    if (!fill) {
        QPainter painter(&p);
        painter.setPen(color);
        painter.drawRect(0, 0, 4, 4);
    }
    return p;
}

// The four handle pictures: filled (resizable) or framed, black, or blue for the first object.
const QPixmap& HandlePicture(bool allowResize, bool first)
{
    static const std::array<QPixmap, 4> pictures = {
        MakeHandlePicture(true, Qt::black), MakeHandlePicture(false, Qt::black),
        MakeHandlePicture(true, Qt::blue), MakeHandlePicture(false, Qt::blue)};
    return pictures[(first ? 2 : 0) + (allowResize ? 0 : 1)];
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
    const int count = OnGetCount ? OnGetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const plat::TRect rect = OnGetRect(i);
        if (!region.isEmpty() && !region.intersects(plat::ToQRect(rect).adjusted(-2, -2, 2, 2)))
            continue;
        const uint8_t mask = OnGetResizeMask ? OnGetResizeMask(i) : kprAllHandles;
        plat::TPoint points[8];
        prGetHandlePoints(rect, points);
        const bool wide = rect.Right - 1 - rect.Left > 14, tall = rect.Bottom - 1 - rect.Top > 14;
        for (int h = 0; h < 8; ++h) {
            if (((h == 1 || h == 5) && !wide) || ((h == 3 || h == 7) && !tall))
                continue;
            painter.drawPixmap(points[h].X - 2, points[h].Y - 2, HandlePicture((mask >> h) & 1, i == 0));
        }
    }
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
