#include "report/core/preview/page_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace report {

namespace {

int ListRound(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void TfrxPageList::AddPage(int width, int height, double zoom)
{
    items_.push_back({ListRound(zoom * height), ListRound(zoom * width), 0, 0});
}

void TfrxPageList::LayoutRows(int availableWidth)
{
    maxWidth_ = 0;
    int y = kGap;
    size_t i = 0;
    while (i < items_.size()) {
        int sum = 0;
        int rowHeight = 0;
        size_t j = i;
        while (j < items_.size() && (sum == 0 || sum + items_[j].Width <= availableWidth)) {
            items_[j].Left = sum;
            items_[j].Top = y;
            sum += items_[j].Width + kGap;
            rowHeight = std::max(rowHeight, items_[j].Height);
            ++j;
        }
        assert(j > i);
        maxWidth_ = std::max(maxWidth_, sum);
        // Centred; integer division truncates toward zero as the layout always has.
        const int indent = std::max((availableWidth - sum + kGap) / 2, 0) + kGap;
        for (size_t k = i; k < j; ++k)
            items_[k].Left += indent;
        y += rowHeight + kGap;
        i = j;
    }
}

int TfrxPageList::PageAt(int y, int x) const
{
    int lo = 0, hi = Count() - 1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        const int allowance = x != 0 ? 0 : ListRound(items_[static_cast<size_t>(mid)].Height / 5.0);
        if (items_[static_cast<size_t>(mid)].Top > y + allowance)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    const int candidate = hi;
    if (x == 0)
        return candidate;
    for (int i = std::max(candidate - 20, 0); i <= std::min(candidate + 20, Count() - 1); ++i) {
        const TfrxPageItem& item = items_[static_cast<size_t>(i)];
        if (x >= item.Left && x < item.Left + item.Width && y >= item.Top && y < item.Top + item.Height)
            return i;
    }
    return candidate;
}

plat::TRect TfrxPageList::PageRect(int index, int clientWidth, double zoom, bool rightToLeft) const
{
    if (index < 0 || index >= Count()) {
        const int width = ListRound(zoom * kDefaultWidth);
        const int left = clientWidth >= zoom * kDefaultWidth ? ListRound((clientWidth - zoom * kDefaultWidth) / 2) : kGap;
        const int top = ListRound(zoom * kGap);
        return plat::Rect(left, top, left + width, top + ListRound(zoom * kDefaultHeight));
    }
    const TfrxPageItem& item = items_[static_cast<size_t>(index)];
    const int left = rightToLeft ? clientWidth - item.Width - item.Left : item.Left;
    return plat::Rect(left, item.Top, left + item.Width, item.Top + item.Height);
}

plat::TPoint TfrxPageList::TotalSize() const
{
    if (items_.empty())
        return {0, 0};
    const TfrxPageItem& last = items_.back();
    return {maxWidth_, last.Top + last.Height};
}

} // namespace report
