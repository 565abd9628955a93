// Alignment, nudge and size commands of the banded preview, on the selection's client
// rectangles; every change goes through MoveObject or ResizeObjectBy.
#include <algorithm>
#include <climits>
#include <cmath>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/preview/preview_panel.h"

namespace auxreport {

namespace {

using E = TprSelectionEnums;

// Sorted by an edge, ascending; the earlier of equal values first.
std::vector<TprExObjRecVersion*> SortedBy(std::vector<TprExObjRecVersion*> items,
                                          const std::function<int(TprExObjRecVersion*)>& key)
{
    std::stable_sort(items.begin(), items.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    return items;
}

} // namespace

bool TprPreviewPanel::AlignActionAllowed(int code) const
{
    if (!IsEditMode())
        return false;
    const int n = GetSelCount();
    switch (code) {
    case E::aacHToLeft: case E::aacHToRight: case E::aacVToTop: case E::aacVToBottom:
    case E::aacHCenters: case E::aacVCenters:
    case E::aacWToSmall: case E::aacWToLarge: case E::aacHToSmall: case E::aacHToLarge:
        return n >= 2;
    case E::aacHCenterInWindow: case E::aacVCenterInWindow: case E::aacAlignToGridLeftTop: case E::aacAlignToGridAll:
        return n >= 1;
    case E::aacHSpaceEqually: case E::aacVSpaceEqually:
        return n >= 3;
    default:
        return false;
    }
}

void TprPreviewPanel::AlignSelection(int code)
{
    if (!AlignActionAllowed(code))
        return;
    const std::vector<TprExObjRecVersion*> items = selection_;
    auto rect = [this](TprExObjRecVersion* o) { return GetObjectClientRect(o); };
    const plat::TRect r0 = rect(items[0]);
    box_->BeginUpdateRegion();
    auto others = [&](const std::function<void(TprExObjRecVersion*, const plat::TRect&)>& f) {
        for (size_t i = 1; i < items.size(); ++i)
            f(items[i], rect(items[i]));
    };
    auto pageClient = [this](TprExObjRecVersion* o) {
        TprEndPage* page;
        TprPreviewPage* record;
        FindObjectPage(o, page, record);
        return GetPageClientRect(*record);
    };
    switch (code) {
    case E::aacHToLeft: others([&](auto* o, auto& r) { MoveObject(o, r0.Left - r.Left, 0); }); break;
    case E::aacHToRight: others([&](auto* o, auto& r) { MoveObject(o, r0.Right - r.Right, 0); }); break;
    case E::aacVToTop: others([&](auto* o, auto& r) { MoveObject(o, 0, r0.Top - r.Top); }); break;
    case E::aacVToBottom: others([&](auto* o, auto& r) { MoveObject(o, 0, r0.Bottom - r.Bottom); }); break;
    case E::aacHCenters:
        others([&](auto* o, auto& r) { MoveObject(o, 0, r0.Height() / 2 + r0.Top - r.Top - r.Height() / 2); });
        break;
    case E::aacVCenters:
        others([&](auto* o, auto& r) { MoveObject(o, r0.Width() / 2 + r0.Left - r.Left - r.Width() / 2, 0); });
        break;
    case E::aacHCenterInWindow:
    case E::aacVCenterInWindow:
        for (auto* o : items) {
            const plat::TRect r = rect(o), p = pageClient(o);
            if (code == E::aacHCenterInWindow)
                MoveObject(o, p.Left + (p.Width() - r.Width()) / 2 - r.Left, 0);
            else
                MoveObject(o, 0, p.Top + (p.Height() - r.Height()) / 2 - r.Top);
        }
        break;
    case E::aacWToSmall: case E::aacWToLarge: case E::aacHToSmall: case E::aacHToLarge: {
        const bool width = code == E::aacWToSmall || code == E::aacWToLarge;
        const bool small = code == E::aacWToSmall || code == E::aacHToSmall;
        int target = small ? INT_MAX : INT_MIN;
        for (auto* o : items) {
            const int size = width ? rect(o).Width() : rect(o).Height();
            target = small ? std::min(target, size) : std::max(target, size);
        }
        for (auto* o : items) {
            const plat::TRect r = rect(o);
            if (width)
                ResizeObjectBy(o, 0, target - r.Width(), 0, 0);
            else
                ResizeObjectBy(o, 0, 0, target - r.Height(), 0);
        }
        break;
    }
    case E::aacAlignToGridLeftTop:
    case E::aacAlignToGridAll:
        for (auto* o : items) {
            plat::TRect r = rect(o);
            MoveObject(o, prTruncToStep(r.Left, gridSize_) - r.Left, prTruncToStep(r.Top, gridSize_) - r.Top);
            if (code == E::aacAlignToGridAll) {
                r = rect(o);
                ResizeObjectBy(o, 0, prTruncToStep(r.Right, gridSize_) + 1 - r.Right, prTruncToStep(r.Bottom, gridSize_) + 1 - r.Bottom, 0);
            }
        }
        break;
    case E::aacHSpaceEqually:
    case E::aacVSpaceEqually: {
        const bool horz = code == E::aacHSpaceEqually;
        auto lo = [&](auto* o) { return horz ? rect(o).Left : rect(o).Top; };
        auto hi = [&](auto* o) { return horz ? rect(o).Right : rect(o).Bottom; };
        const std::vector<TprExObjRecVersion*> s = SortedBy(items, lo);
        TprExObjRecVersion* first = s[0];
        TprExObjRecVersion* last = s[0];
        for (auto* o : s)
            if (hi(o) > hi(last))
                last = o;
        int sizes = 0;
        for (size_t k = 1; k < s.size(); ++k)
            if (hi(s[k]) < hi(last))
                sizes += hi(s[k]) - lo(s[k]);
        const int gap = (lo(last) - hi(first) - sizes) / static_cast<int>(s.size() - 1);
        int pos = hi(first);
        for (size_t k = 1; k < s.size(); ++k) {
            if (s[k] == last)
                continue;
            const int size = hi(s[k]) - lo(s[k]);
            const int delta = pos + gap - lo(s[k]);
            MoveObject(s[k], horz ? delta : 0, horz ? 0 : delta);
            pos += gap + size;
        }
        break;
    }
    default:
        break;
    }
    box_->EndUpdateRegion();
}

void TprPreviewPanel::NudgeSelection(int dx, int dy)
{
    if (!IsEditMode())
        return;
    box_->BeginUpdateRegion();
    for (auto* o : std::vector<TprExObjRecVersion*>(selection_))
        MoveObject(o, dx, dy);
    box_->EndUpdateRegion();
}

void TprPreviewPanel::SizeSelection(int dw, int dh)
{
    if (!IsEditMode())
        return;
    box_->BeginUpdateRegion();
    for (auto* o : selection_)
        ResizeObjectBy(o, 0, dw, dh, 0);
    box_->EndUpdateRegion();
}

void TprPreviewPanel::SetSelectionBounds(int what, int value)
{
    if (!IsEditMode())
        return;
    box_->BeginUpdateRegion();
    for (auto* o : std::vector<TprExObjRecVersion*>(selection_)) {
        TprEndPage* page;
        TprPreviewPage* record;
        if (!FindObjectPage(o, page, record))
            continue;
        const bool horizontal = what == 0 || what == 1 || what == 4;
        const int c = static_cast<int>(std::nearbyint(value * (horizontal ? record->ScaleX() : record->ScaleY())));
        const plat::TRect z = o->GetScaledDrawRect(record->DrawInfo);
        switch (what) {
        case 0: MoveObject(o, c - z.Left, 0); break;
        case 1: MoveObject(o, c - z.Right, 0); break;
        case 2: MoveObject(o, 0, c - z.Top); break;
        case 3: MoveObject(o, 0, c - z.Bottom); break;
        case 4: ResizeObjectBy(o, 0, c + z.Left - z.Right, 0, 0); break;
        case 5: ResizeObjectBy(o, 0, 0, c + z.Top - z.Bottom, 0); break;
        default: break;
        }
    }
    box_->EndUpdateRegion();
}

} // namespace auxreport
