#pragma once
// The page layout of a preview workspace: one item per prepared page with its size at the
// workspace's zoom and its place in the scrollable content, laid out in centred rows with
// 10-pixel gaps; and the page at a content position.
#include <vector>

#include "platform/graphics/types.h"

namespace report {

// One page: size at the zoom and top-left corner in content coordinates (pixels).
struct TfrxPageItem {
    int Height = 0;
    int Width = 0;
    int Left = 0;
    int Top = 0;
};

class TfrxPageList {
public:
    // The sheet shown where there is no page: A4 at 96 pixels per inch.
    static constexpr int kDefaultWidth = 794;
    static constexpr int kDefaultHeight = 1123;
    static constexpr int kGap = 10;

    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxPageItem& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Clear() { items_.clear(); maxWidth_ = 0; }
    // Appends a page of the given size in pixels at zoom 1, scaled by the zoom and rounded.
    void AddPage(int width, int height, double zoom);
    // Lays the pages out in rows no wider than the available width (a row always takes at
    // least one page), each row centred with at least 10 pixels on its left.
    void LayoutRows(int availableWidth);
    // Index of the page at a content position; x = 0 looks by the vertical position alone (a
    // page counts from a fifth of its height above its top); -1 when there is none above.
    int PageAt(int y, int x) const;
    // The page's rectangle in content coordinates (mirrored when right-to-left); for an index
    // outside the list a default A4 sheet at the zoom.
    plat::TRect PageRect(int index, int clientWidth, double zoom, bool rightToLeft) const;
    // (widest row, bottom of the last page); (0, 0) when empty.
    plat::TPoint TotalSize() const;
    int MaxWidth() const { return maxWidth_; }

private:
    std::vector<TfrxPageItem> items_;
    int maxWidth_ = 0;
};

} // namespace report
