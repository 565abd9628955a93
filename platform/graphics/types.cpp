#include "platform/graphics/types.h"

#include <algorithm>

namespace plat {

TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    return IsRectEmpty(r) ? TRect{} : r;
}

TRect UnionRect(const TRect& a, const TRect& b)
{
    if (IsRectEmpty(a)) return IsRectEmpty(b) ? TRect{} : b;
    if (IsRectEmpty(b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect SubtractRect(const TRect& a, const TRect& b)
{
    if (IsRectEmpty(a)) return {};
    TRect common = IntersectRect(a, b);
    if (IsRectEmpty(common)) return a;
    const bool spansWidth = common.Left == a.Left && common.Right == a.Right;
    const bool spansHeight = common.Top == a.Top && common.Bottom == a.Bottom;
    if (spansWidth && spansHeight) return {};
    TRect r = a;
    if (spansWidth) {
        if (common.Top == a.Top) r.Top = common.Bottom;
        else if (common.Bottom == a.Bottom) r.Bottom = common.Top;
    } else if (spansHeight) {
        if (common.Left == a.Left) r.Left = common.Right;
        else if (common.Right == a.Right) r.Right = common.Left;
    }
    return r;
}

} // namespace plat
