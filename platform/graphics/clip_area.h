#pragma once
// TClipArea: the pixels a drawing step that writes an image's pixels itself may change. Mostly a
// rectangle; where a painter clips to a region of several rectangles (a box repainting only what
// changed), exactly that region, so that pixels the painter would not touch stay as they are.
#include <QRegion>
#include <vector>

#include "platform/graphics/types.h"

namespace plat {

class TClipArea {
public:
    // The whole rectangle.
    explicit TClipArea(const TRect& bounds);
    // The part of the region within the rectangle.
    TClipArea(const QRegion& region, const TRect& bounds);

    // The rectangle that holds the area (empty when the area is).
    const TRect& Bounds() const { return bounds_; }
    bool IsEmpty() const { return IsRectEmpty(bounds_); }
    // Whether the area is all of its bounds.
    bool IsRectangle() const { return rects_.empty(); }
    bool Contains(int x, int y) const;
    // The rectangles of the area that meet r, each cut to r, top to bottom and left to right.
    std::vector<TRect> Within(const TRect& r) const;

private:
    TRect bounds_;
    // The region's rectangles in bands of rows, top to bottom, each band left to right; empty
    // when the area is all of bounds_.
    std::vector<TRect> rects_;
};

} // namespace plat
