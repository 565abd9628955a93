#include "auxreport/preview/edit_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace auxreport {

void prFindStuck(const plat::TRect& m, int edges, bool over, int limit, const std::vector<plat::TRect>& candidates,
                 int& dx, int& dy)
{
    const int g = over ? 0 : -1;
    int bestX = INT_MAX, bestY = INT_MAX;
    auto offer = [&](int& best, int candidate) {
        if (std::abs(candidate) < limit && std::abs(candidate) < std::abs(best))
            best = candidate;
    };
    for (const plat::TRect& o : candidates) {
        if (o.Top <= m.Bottom && m.Top <= o.Bottom) {
            if (edges & 1) {
                offer(bestX, o.Left - m.Left - g);
                offer(bestX, o.Right - m.Left - g - 1);
            }
            if (edges & 4) {
                offer(bestX, over ? o.Left - m.Right + 1 : o.Left - m.Right);
                offer(bestX, o.Right - m.Right + g);
            }
        }
        if (o.Left <= m.Right && m.Left <= o.Right) {
            if (edges & 2) {
                offer(bestY, o.Top - m.Top - g);
                offer(bestY, o.Bottom - m.Top - g - 1);
            }
            if (edges & 8) {
                offer(bestY, over ? o.Top - m.Bottom + 1 : o.Top - m.Bottom);
                offer(bestY, o.Bottom - m.Bottom + g);
            }
        }
    }
    dx = bestX == INT_MAX ? 0 : bestX;
    dy = bestY == INT_MAX ? 0 : bestY;
}

namespace {

using E = TprSelectionEnums;

void MoveOthers(const std::vector<TprAlignItem>& items, std::vector<TprAlignDelta>& out,
                const std::function<TprAlignDelta(const plat::TRect&)>& delta)
{
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].Movable)
            out[i] = delta(items[i].Rect);
}

void AlignSizes(TprAlignActionCode code, const std::vector<TprAlignItem>& items, std::vector<TprAlignDelta>& out)
{
    const bool width = code == E::aacWToSmall || code == E::aacWToLarge;
    const bool small = code == E::aacWToSmall || code == E::aacHToSmall;
    int target = small ? INT_MAX : INT_MIN;
    for (const TprAlignItem& item : items) {
        const int size = width ? item.Rect.Width() : item.Rect.Height();
        target = small ? std::min(target, size) : std::max(target, size);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (width)
            out[i].DRight = target - items[i].Rect.Width();
        else
            out[i].DBottom = target - items[i].Rect.Height();
    }
}

void AlignToGrid(bool all, const std::vector<TprAlignItem>& items, std::vector<TprAlignDelta>& out,
                 const std::function<plat::TPoint(plat::TPoint)>& snap)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const plat::TRect& r = items[i].Rect;
        TprAlignDelta& d = out[i];
        if (items[i].Movable) {
            const plat::TPoint p = snap(plat::TPoint{r.Left, r.Top});
            d.DX = p.X - r.Left;
            d.DY = p.Y - r.Top;
        }
        if (all && items[i].Resizable) {
            const int right = r.Right + d.DX, bottom = r.Bottom + d.DY;
            const plat::TPoint p = snap(plat::TPoint{right, bottom});
            d.DRight = p.X - right + 1;
            d.DBottom = p.Y - bottom + 1;
        }
    }
}

void SpaceEqually(bool horz, const std::vector<TprAlignItem>& items, std::vector<TprAlignDelta>& out)
{
    std::vector<size_t> s;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Movable)
            s.push_back(i);
    if (s.size() < 2)
        return;
    auto lo = [&](size_t i) { return horz ? items[i].Rect.Left : items[i].Rect.Top; };
    auto hi = [&](size_t i) { return horz ? items[i].Rect.Right : items[i].Rect.Bottom; };
    std::stable_sort(s.begin(), s.end(), [&](size_t a, size_t b) { return lo(a) < lo(b); });
    const size_t first = s[0];
    size_t last = s[0];
    for (size_t i : s)
        if (hi(i) > hi(last))
            last = i;
    int sizes = 0;
    for (size_t k = 1; k < s.size(); ++k)
        if (hi(s[k]) < hi(last))
            sizes += hi(s[k]) - lo(s[k]);
    const int gap = (lo(last) - hi(first) - sizes) / static_cast<int>(s.size() - 1);
    int pos = hi(first);
    for (size_t k = 1; k < s.size(); ++k) {
        if (s[k] == last)
            continue;
        const int delta = pos + gap - lo(s[k]);
        (horz ? out[s[k]].DX : out[s[k]].DY) = delta;
        pos += gap + hi(s[k]) - lo(s[k]);
    }
}

} // namespace

std::vector<TprAlignDelta> prAlignRects(TprAlignActionCode code, const std::vector<TprAlignItem>& items,
                                        const std::function<plat::TPoint(plat::TPoint)>& snap)
{
    std::vector<TprAlignDelta> out(items.size());
    if (items.empty())
        return out;
    const plat::TRect r0 = items[0].Rect;
    switch (code) {
    case E::aacHToLeft: MoveOthers(items, out, [&](auto& r) { return TprAlignDelta{r0.Left - r.Left, 0}; }); break;
    case E::aacHToRight: MoveOthers(items, out, [&](auto& r) { return TprAlignDelta{r0.Right - r.Right, 0}; }); break;
    case E::aacVToTop: MoveOthers(items, out, [&](auto& r) { return TprAlignDelta{0, r0.Top - r.Top}; }); break;
    case E::aacVToBottom: MoveOthers(items, out, [&](auto& r) { return TprAlignDelta{0, r0.Bottom - r.Bottom}; }); break;
    case E::aacHCenters:
        MoveOthers(items, out,
                   [&](auto& r) { return TprAlignDelta{0, r0.Height() / 2 + r0.Top - r.Top - r.Height() / 2}; });
        break;
    case E::aacVCenters:
        MoveOthers(items, out,
                   [&](auto& r) { return TprAlignDelta{r0.Width() / 2 + r0.Left - r.Left - r.Width() / 2, 0}; });
        break;
    case E::aacHCenterInWindow:
    case E::aacVCenterInWindow:
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].Movable)
                continue;
            const plat::TRect &r = items[i].Rect, &p = items[i].Container;
            if (code == E::aacHCenterInWindow)
                out[i].DX = p.Left + (p.Width() - r.Width()) / 2 - r.Left;
            else
                out[i].DY = p.Top + (p.Height() - r.Height()) / 2 - r.Top;
        }
        break;
    case E::aacWToSmall: case E::aacWToLarge: case E::aacHToSmall: case E::aacHToLarge:
        AlignSizes(code, items, out);
        break;
    case E::aacAlignToGridLeftTop:
    case E::aacAlignToGridAll:
        AlignToGrid(code == E::aacAlignToGridAll, items, out, snap);
        break;
    case E::aacHSpaceEqually:
    case E::aacVSpaceEqually:
        SpaceEqually(code == E::aacHSpaceEqually, items, out);
        break;
    }
    return out;
}

} // namespace auxreport
