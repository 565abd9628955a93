#include "auxreport/designer/update_region.h"

namespace auxreport {

QRegion prUnionOfRects(const std::vector<QRect>& rects)
{
    std::vector<QRegion> level;
    level.reserve(rects.size());
    for (const QRect& r : rects)
        if (!r.isEmpty())
            level.emplace_back(r);
    while (level.size() > 1) {
        std::vector<QRegion> next;
        next.reserve((level.size() + 1) / 2);
        for (size_t i = 0; i + 1 < level.size(); i += 2)
            next.push_back(level[i].united(level[i + 1]));
        if (level.size() % 2)
            next.push_back(std::move(level.back()));
        level = std::move(next);
    }
    return level.empty() ? QRegion() : level.front();
}

TprUpdateRegion& TprUpdateRegion::operator+=(const QRect& rect)
{
    if (!rect.isEmpty())
        rects_.push_back(rect);
    return *this;
}

TprUpdateRegion& TprUpdateRegion::operator+=(const QRegion& region)
{
    for (const QRect& r : region)
        rects_.push_back(r);
    return *this;
}

QRegion TprUpdateRegion::Region() const
{
    // So many rectangles seldom make a region of few pieces: they are not even united.
    QRect bounds;
    for (const QRect& r : rects_)
        bounds |= r;
    if (rects_.size() > static_cast<size_t>(kMaxPieces))
        return QRegion(bounds);
    QRegion united = prUnionOfRects(rects_);
    if (united.rectCount() > kMaxPieces)
        return QRegion(bounds);
    return united;
}

} // namespace auxreport
