#include "report/core/util/geometry.h"

#include <algorithm>

namespace report {

TfrxFloatRect frxMakeRect(double left, double top, double right, double bottom)
{
    return {left, top, right, bottom};
}

TfrxFloatPoint frxMakePoint(double x, double y)
{
    return {x, y};
}

bool TfrxRectArea::OverlapsX(const TfrxRectArea& other) const
{
    return other.Left < Right - Tolerance && other.Right > Left + Tolerance;
}

bool TfrxRectArea::OverlapsY(const TfrxRectArea& other) const
{
    return other.Top < Bottom - Tolerance && other.Bottom > Top + Tolerance;
}

std::unique_ptr<TfrxRectArea> TfrxRectArea::IntersectX(const TfrxRectArea& other) const
{
    if (!OverlapsX(other))
        return nullptr;
    return std::make_unique<TfrxRectArea>(std::max(Left, other.Left), 0, std::min(Right, other.Right), 0);
}

} // namespace report
