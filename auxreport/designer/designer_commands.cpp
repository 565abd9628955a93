// The editing commands of the designer panel on its selection: clipboard, delete, drawing
// order, moves and sizes by units, position values, alignment and inserting bands. Each works
// through the design box's update record, so the handles come off before anything moves and
// the changed area is painted once at the end.
#include <cassert>
#include <climits>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_clipboard.h"
#include "auxreport/designer/update_region.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/edit_geometry.h"
#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"

namespace auxreport {

namespace {

using SE = TprSelectionEnums;

// Moves an object within its band's drawing order.
void MoveInBand(TprObj* obj, bool toFront)
{
    TprObjs& list = obj->Band()->Objects();
    if (!list.Contains(obj))
        return;
    std::vector<TprObj*> items(list.begin(), list.end());
    std::erase(items, obj);
    if (toFront)
        items.push_back(obj);
    else
        items.insert(items.begin(), obj);
    list.Clear();
    for (TprObj* item : items)
        list.Add(item);
}

} // namespace

// ---- Tests ----

bool TprCustomDesignerPanel::CanCopy() const
{
    return !IsInplaceEditing() && SelectionHasObjects();
}

bool TprCustomDesignerPanel::CanPaste() const
{
    return !IsInplaceEditing() && prClipboardHasDesignerObjects();
}

bool TprCustomDesignerPanel::CanDelete() const
{
    return !IsInplaceEditing() && !selected_.empty();
}

int TprCustomDesignerPanel::GetMovableSelectedCount() const
{
    return static_cast<int>(std::count_if(selected_.begin(), selected_.end(), [](auto* c) { return c->DsgnAllowDrag(); }));
}

int TprCustomDesignerPanel::GetResizableSelectedCount(uint8_t mask) const
{
    return static_cast<int>(
        std::count_if(selected_.begin(), selected_.end(), [mask](auto* c) { return c->DsgnAllowResizeHandles() & mask; }));
}

bool TprCustomDesignerPanel::CanAlignToGridAll() const
{
    return GetMovableSelectedCount() > 0 || GetResizableSelectedCount(kprRightHandles) > 0 ||
           GetResizableSelectedCount(kprBottomHandles) > 0;
}

bool TprCustomDesignerPanel::AlignActionAllowed(TprAlignActionCode code) const
{
    if (IsInplaceEditing())
        return false;
    const int n = GetSelectedCount();
    switch (code) {
    case SE::aacHToLeft: case SE::aacHToRight: case SE::aacVToTop: case SE::aacVToBottom:
    case SE::aacHCenters: case SE::aacVCenters:
        return n >= 2 && GetMovableSelectedCount() >= 1;
    case SE::aacWToSmall: case SE::aacWToLarge:
        return n >= 2 && GetResizableSelectedCount(kprRightHandles) >= 2;
    case SE::aacHToSmall: case SE::aacHToLarge:
        return n >= 2 && GetResizableSelectedCount(kprBottomHandles) >= 2;
    case SE::aacHCenterInWindow: case SE::aacVCenterInWindow: case SE::aacAlignToGridLeftTop:
        return GetMovableSelectedCount() >= 1;
    case SE::aacAlignToGridAll:
        return CanAlignToGridAll();
    case SE::aacHSpaceEqually: case SE::aacVSpaceEqually:
        return GetMovableSelectedCount() >= 3;
    }
    return false;
}

// ---- Clipboard ----

void TprCustomDesignerPanel::CopyToClipboard()
{
    if (!CanCopy())
        return;
    std::vector<TprObj*> objects;
    for (TprDesignComponent* c : selected_)
        if (auto* obj = qobject_cast<TprObj*>(c))
            objects.push_back(obj);
    const std::string block = prWriteDesignerObjects(objects);
    prPutDesignerObjectsOnClipboard(block, prWriteDesignerLinks(objects, block));
}

void TprCustomDesignerPanel::CutToClipboard()
{
    if (!CanCut())
        return;
    CopyToClipboard();
    // Only what went to the clipboard goes: selected bands stay.
    selected_.RemoveIf([](auto* c) { return !qobject_cast<TprObj*>(c); });
    DeleteSelectedObjects();
}

TprBand* TprCustomDesignerPanel::PasteTargetBand() const
{
    if (selected_.empty())
        return nullptr;
    if (auto* band = qobject_cast<TprBand*>(selected_[0]))
        return band;
    if (auto* obj = qobject_cast<TprObj*>(selected_[0]))
        return obj->Band();
    return nullptr;
}

void TprCustomDesignerPanel::PasteFromClipboard()
{
    if (IsInplaceEditing())
        return;
    TprBand* band = PasteTargetBand();
    TprCustomReport* report = GetReport();
    if (!band || !report) {
        prShowError(prLoadStr(-41));
        return;
    }
    if (!prClipboardHasDesignerObjects())
        return;
    const std::string block = prClipboardDesignerObjects();
    std::vector<std::unique_ptr<TprObj>> objects;
    try {
        objects = prReadDesignerObjects(block);
    } catch (const std::exception& e) {
        prShowError(std::string("Schowek zawiera uszkodzone obiekty raportu, nic nie wklejono.\n") + e.what());
        return;
    }
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    selected_.clear();
    selected_.reserve(objects.size());
    std::vector<TprObj*> pasted;
    for (std::unique_ptr<TprObj>& made : objects) {
        TprObj* obj = made.release();
        report->InsertComponent(obj);
        obj->SetName(prMakeUniqueComponentName(obj));
        obj->SetBand(band);
        obj->DRec()->OffsetRect(1, 1);
        update.Region += plat::ToQRect(GetComponentRect(obj));
        update.Flags |= kprUpdateObjects;
        selected_.Add(obj);
        pasted.push_back(obj);
    }
    // Linked once all are placed: a link to an object copied with them finds its copy, whatever
    // the order.
    prLinkPastedObjects(pasted, block, prClipboardDesignerLinks());
    box_->EndUpdate(update);
    NotifyTemplateChanged(true);
    SelectionChanged();
}

// ---- Delete and order ----

void TprCustomDesignerPanel::DeleteSelectedObjects()
{
    if (selected_.empty())
        return;
    box_->FreeInplaceEditor();
    box_->HideSelection();
    // The objects go together, then the bands with whatever they still hold.
    std::vector<TprBand*> bands;
    std::vector<TprObj*> objects;
    TprUpdateRegion area;
    for (TprDesignComponent* c : selected_.Items()) {
        if (auto* band = qobject_cast<TprBand*>(c)) {
            bands.push_back(band);
        } else {
            auto* obj = qobject_cast<TprObj*>(c);
            assert(obj);
            area += plat::ToQRect(GetComponentRect(obj));
            objects.push_back(obj);
        }
    }
    TprObj::DeleteTogether(objects);
    for (TprBand* band : bands)
        band->DsgnDelete();
    selected_.clear();
    box_->ShowSelection();
    if (!bands.empty()) {
        if (TprCustomPage* page = GetActivePage())
            page->ArrangeBands();
        box_->RepaintAll();
    } else {
        box_->PaintRegion(area.Region());
    }
    NotifyTemplateChanged(true);
    SelectionChanged();
}

void TprCustomDesignerPanel::ReorderSelected(bool toFront)
{
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    bool changed = false;
    for (TprDesignComponent* c : selected_)
        if (auto* obj = qobject_cast<TprObj*>(c); obj && obj->Band()) {
            MoveInBand(obj, toFront);
            update.Region += plat::ToQRect(GetComponentRect(obj));
            update.Flags |= kprUpdateObjects;
            changed = true;
        }
    box_->EndUpdate(update);
    if (changed)
        NotifyTemplateChanged(true);
}

// ---- Moves and sizes ----

void TprCustomDesignerPanel::MoveSelectedObjects(int dx, int dy)
{
    const int px = UnitsToPixelsX(dx), py = UnitsToPixelsY(dy);
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    const std::vector<TprDesignComponent*> list = selected_.Items();
    for (TprDesignComponent* c : list)
        if (c->DsgnAllowDrag())
            box_->MoveObject(c, px, py, &update);
    box_->EndUpdate(update);
}

void TprCustomDesignerPanel::ResizeSelectedObjects(int dx, int dy)
{
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    const std::vector<TprDesignComponent*> list = selected_.Items();
    for (TprDesignComponent* c : list) {
        const plat::TRect r = GetComponentRect(c);
        const uint8_t mask = c->DsgnAllowResizeHandles();
        if ((dx == 0 || (mask & kprRightHandles)) && (dy == 0 || (mask & kprBottomHandles)) &&
            r.Bottom - r.Top + dy > 0 && r.Right - r.Left + dx > 0)
            box_->ResizeComponent(c, 0, 0, UnitsToPixelsY(dy), UnitsToPixelsX(dx), &update);
    }
    box_->EndUpdate(update);
}

void TprCustomDesignerPanel::SetSelectedObjectsPosSize(int kind, int64_t value)
{
    if (value < INT_MIN || value > INT_MAX) {
        prShowError("Wartość " + std::to_string(value) + " jest poza dozwolonym zakresem (od " +
                    std::to_string(INT_MIN) + " do " + std::to_string(INT_MAX) + ").");
        return;
    }
    const bool horizontal = kind == 0 || kind == 1 || kind == 4;
    const int v = horizontal ? UnitsToPixelsX(static_cast<int>(value)) : UnitsToPixelsY(static_cast<int>(value));
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    const std::vector<TprDesignComponent*> list = selected_.Items();
    for (TprDesignComponent* c : list) {
        const plat::TRect r = UnitsRectToPixels(GetComponentPageRect(c));
        if (kind <= 3 && !c->DsgnAllowDrag())
            continue;
        switch (kind) {
        case 0: box_->MoveObject(c, v - r.Left, 0, &update); break;
        case 1: box_->MoveObject(c, v - r.Right, 0, &update); break;
        case 2: box_->MoveObject(c, 0, v - r.Top, &update); break;
        case 3: box_->MoveObject(c, 0, v - r.Bottom, &update); break;
        case 4: box_->ResizeComponent(c, 0, 0, 0, v - (r.Right - r.Left), &update); break;
        case 5: box_->ResizeComponent(c, 0, 0, v - (r.Bottom - r.Top), 0, &update); break;
        default: break;
        }
    }
    box_->EndUpdate(update);
}

void TprCustomDesignerPanel::AlignSelectedObjects(TprAlignActionCode code)
{
    if (selected_.empty())
        return;
    const std::vector<TprDesignComponent*> list = selected_.Items();
    std::vector<TprAlignItem> items;
    for (TprDesignComponent* c : list) {
        auto* obj = qobject_cast<TprObj*>(c);
        const plat::TRect container = obj && obj->Band() ? GetComponentRect(obj->Band()) : plat::TRect{};
        const uint8_t mask = c->DsgnAllowResizeHandles();
        items.push_back(TprAlignItem{GetComponentRect(c), container, c->DsgnAllowDrag(),
                                     (mask & (kprRightHandles | kprBottomHandles)) != 0});
    }
    const std::vector<TprAlignDelta> deltas = prAlignRects(code, items, [this](plat::TPoint p) {
        SnapBoxPointToGrid(p.X, p.Y);
        return p;
    });
    TprDesignerUpdate update;
    box_->BeginUpdate(update);
    for (size_t i = 0; i < list.size(); ++i) {
        const TprAlignDelta& d = deltas[i];
        if (d.DX != 0 || d.DY != 0)
            box_->MoveObject(list[i], d.DX, d.DY, &update);
        if (d.DRight != 0 || d.DBottom != 0)
            box_->ResizeComponent(list[i], 0, 0, d.DBottom, d.DRight, &update);
    }
    box_->EndUpdate(update);
}

// ---- Insert band ----

void TprCustomDesignerPanel::FillInsertBandMenu(QMenu* menu)
{
    prFillInsertBandMenu(
        menu, [this](TprBandType type) { return GetReport() && !GetBandClassName(type).empty(); },
        [this](TprBandType type) { InsertBand(type); });
}

TprBand* TprCustomDesignerPanel::InsertBand(TprBandType bandType)
{
    TprCustomReport* report = GetReport();
    TprCustomPage* page = GetActivePage();
    if (!report || !page) {
        prShowError("Nie można wstawić pasma: szablon nie ma żadnej strony. Najpierw dodaj stronę.");
        return nullptr;
    }
    const std::string className = GetBandClassName(bandType);
    if (className.empty() || !plat::IsClassRegistered(className))
        return nullptr;
    std::unique_ptr<TprBand> band(qobject_cast<TprBand*>(plat::CreateComponent(className, report)));
    if (!band)
        return nullptr;
    band->SetName(prMakeUniqueComponentName(band.get()));
    try {
        if (auto* h = qobject_cast<TprCustomHBand*>(band.get()))
            h->Height = GetNewHBandHeight();
        else if (auto* v = qobject_cast<TprCustomVBand*>(band.get()))
            v->Width = GetNewVBandWidth();
        band->CheckUnique(page);
    } catch (const plat::Exception& e) {
        band.reset();
        prShowError(e.Message());
        return nullptr;
    }
    TprBand* made = band.release();
    made->SetPage(page);
    UpdateDesigner();
    if (OnBandInserted)
        OnBandInserted(this, made);
    SelectOnly(made);
    NotifyTemplateChanged(true);
    return made;
}

} // namespace auxreport
