#pragma once
// The area a design box repaints after a change of many components, gathered rectangle by
// rectangle. Uniting thousands of rectangles one by one costs the square of their number, and so
// does painting and testing against the region they make; the rectangles are united pairwise
// instead, and a region that would hold many of them stands as its bounding rectangle (the box
// draws the same pixels again there, which costs less than a region of thousands of pieces).
#include <QRect>
#include <QRegion>
#include <vector>

namespace auxreport {

// The union of the rectangles, merged in pairs, then pairs of pairs.
QRegion prUnionOfRects(const std::vector<QRect>& rects);

class TprUpdateRegion {
public:
    // More rectangles than this, or a region of more pieces, are taken whole by their bounding
    // rectangle.
    static constexpr int kMaxPieces = 64;

    TprUpdateRegion& operator+=(const QRect& rect);
    TprUpdateRegion& operator+=(const QRegion& region);
    bool isEmpty() const { return rects_.empty(); }
    QRegion Region() const;

private:
    std::vector<QRect> rects_;
};

} // namespace auxreport
