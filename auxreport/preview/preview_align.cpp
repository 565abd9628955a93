// Alignment, nudge and size commands of the banded preview, on the selection's client
// rectangles; every change goes through MoveObject or ResizeObjectBy.
#include <algorithm>
#include <climits>
#include <cmath>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/preview/edit_geometry.h"
#include "auxreport/preview/preview_panel.h"

namespace auxreport {

namespace {

using E = TprSelectionEnums;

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
    std::vector<TprAlignItem> rects;
    for (TprExObjRecVersion* o : items) {
        TprEndPage* page;
        TprPreviewPage* record;
        FindObjectPage(o, page, record);
        rects.push_back(TprAlignItem{GetObjectClientRect(o), GetPageClientRect(*record)});
    }
    const int step = gridSize_;
    const std::vector<TprAlignDelta> deltas =
        prAlignRects(static_cast<TprAlignActionCode>(code), rects, [step](plat::TPoint p) {
            return plat::TPoint{prTruncToStep(p.X, step), prTruncToStep(p.Y, step)};
        });
    box_->BeginUpdateRegion();
    for (size_t i = 0; i < items.size(); ++i) {
        const TprAlignDelta& d = deltas[i];
        if (d.DX != 0 || d.DY != 0)
            MoveObject(items[i], d.DX, d.DY);
        if (d.DRight != 0 || d.DBottom != 0)
            ResizeObjectBy(items[i], 0, d.DRight, d.DBottom, 0);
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
