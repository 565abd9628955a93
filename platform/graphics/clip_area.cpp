#include "platform/graphics/clip_area.h"

#include <algorithm>

namespace plat {

TClipArea::TClipArea(const TRect& bounds) : bounds_(IsRectEmpty(bounds) ? TRect{} : bounds) {}

TClipArea::TClipArea(const QRegion& region, const TRect& bounds)
{
    const QRegion part = region.intersected(QRect(bounds.Left, bounds.Top, bounds.Width(), bounds.Height()));
    if (part.isEmpty() || IsRectEmpty(bounds))
        return;
    const QRect b = part.boundingRect();
    bounds_ = Rect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    if (part.rectCount() == 1)
        return;
    // A region keeps its rectangles in bands of rows sorted top to bottom, each band sorted
    // left to right; the search in Contains relies on it.
    rects_.reserve(static_cast<size_t>(part.rectCount()));
    for (const QRect& r : part)
        rects_.push_back(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

bool TClipArea::Contains(int x, int y) const
{
    if (!PtInRect(bounds_, {x, y}))
        return false;
    if (rects_.empty())
        return true;
    // The first band that reaches below the row, then its rectangles that span the row.
    auto it = std::partition_point(rects_.begin(), rects_.end(), [y](const TRect& r) { return r.Bottom <= y; });
    for (; it != rects_.end() && it->Top <= y; ++it)
        if (x >= it->Left && x < it->Right)
            return true;
    return false;
}

std::vector<TRect> TClipArea::Within(const TRect& r) const
{
    std::vector<TRect> parts;
    if (rects_.empty()) {
        const TRect part = IntersectRect(bounds_, r);
        if (!IsRectEmpty(part))
            parts.push_back(part);
        return parts;
    }
    auto it = std::partition_point(rects_.begin(), rects_.end(), [&r](const TRect& c) { return c.Bottom <= r.Top; });
    for (; it != rects_.end() && it->Top < r.Bottom; ++it) {
        const TRect part = IntersectRect(*it, r);
        if (!IsRectEmpty(part))
            parts.push_back(part);
    }
    return parts;
}

} // namespace plat
