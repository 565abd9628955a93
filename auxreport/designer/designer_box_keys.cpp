// The keyboard of the design box: Esc cancels a mouse operation, the command keys, step moves
// and resizes of the selection, and arrows walking from component to component.
#include <QKeyEvent>
#include <QScopeGuard>
#include <cassert>
#include <climits>

#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"

namespace auxreport {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// A modifier pressed alone changes nothing.
bool IsModifier(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

} // namespace

void TprCustomDesignerBox::keyPressEvent(QKeyEvent* event)
{
    if (!panel_->GetActivePage() || inplaceEditor_)
        return;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (kShift | kCtrl | kAlt);
    // Any key but the steps of a move run ends the run.
    if (!(IsArrow(key) && mods == kCtrl) && !IsModifier(key))
        moveRun_.reset();
    if (key == Qt::Key_Escape && mods == kNone) {
        if (state_ != TprDesignerEnums::msIdle) {
            CancelMouseOperation();
        } else {
            for (TprDesignComponent* c : panel_->SelectedObjects())
                if (auto* obj = qobject_cast<TprObj*>(c)) {
                    panel_->SelectOnly(obj->Band());
                    break;
                }
        }
        return;
    }
    if (state_ != TprDesignerEnums::msIdle)
        return;
    if (HandleCommandKey(key, mods))
        return;
    if (IsArrow(key) && (mods == kShift || mods == kCtrl)) {
        StepSelection(key, mods);
        return;
    }
    if (IsArrow(key) && mods == kNone) {
        NavigateSelection(key);
        return;
    }
    event->ignore();
}

bool TprCustomDesignerBox::HandleCommandKey(int key, Qt::KeyboardModifiers mods)
{
    TprCustomDesignerPanel* p = panel_;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && mods == kCtrl) {
        if (TprObj* obj = p->GetSingleSelectedObject(); obj && p->CanInplaceEdit())
            p->InplaceEditObject(obj);
    } else if (key == Qt::Key_N && mods == kCtrl) {
        p->NewTemplate();
    } else if (key == Qt::Key_O && mods == kCtrl) {
        p->OpenTemplate();
    } else if (key == Qt::Key_S && mods == kCtrl) {
        p->SaveTemplate();
    } else if ((key == Qt::Key_Insert || key == Qt::Key_C) && mods == kCtrl) {
        p->CopyToClipboard();
    } else if ((key == Qt::Key_V && mods == kCtrl) || (key == Qt::Key_Insert && mods == kShift)) {
        p->PasteFromClipboard();
    } else if ((key == Qt::Key_X && mods == kCtrl) || (key == Qt::Key_Delete && mods == kShift)) {
        p->CutToClipboard();
    } else if (key == Qt::Key_Delete && (mods == kCtrl || mods == kNone)) {
        p->DeleteSelectedObjects();
    } else if (enter && mods == kAlt) {
        p->SetPropsFormVisible(true);
    } else if (key == Qt::Key_G && mods == kCtrl) {
        p->SetShowGrid(!p->GetShowGrid());
    } else if (key == Qt::Key_G && mods == (kShift | kAlt | kCtrl)) {
        p->AlignSelectedObjects(TprSelectionEnums::aacAlignToGridLeftTop);
    } else if (key == Qt::Key_G && mods == (kAlt | kCtrl)) {
        p->AlignSelectedObjects(TprSelectionEnums::aacAlignToGridAll);
    } else if (key == Qt::Key_F && mods == kCtrl) {
        p->SetFindFormVisible(true);
    } else if (key == Qt::Key_PageUp && mods == kCtrl) {
        p->PriorPage();
    } else if (key == Qt::Key_PageDown && mods == kCtrl) {
        p->NextPage();
    } else if (key == Qt::Key_E && mods == kCtrl) {
        p->EditPageParams(p->ActivePageIndex());
    } else {
        return false;
    }
    return true;
}

void TprCustomDesignerBox::StepSelection(int key, Qt::KeyboardModifiers mods)
{
    TprCustomDesignerPanel* p = panel_;
    const int stepX = p->GetUseGrid() ? p->GetGridStepX() : p->UnitsToPixelsX(1);
    const int stepY = p->GetUseGrid() ? p->GetGridStepY() : p->UnitsToPixelsY(1);
    const std::vector<TprDesignComponent*> selected = p->SelectedObjects();
    TprDesignerUpdate update;
    if (mods == Qt::ShiftModifier) {
        BeginUpdate(update);
        for (TprDesignComponent* c : selected) {
            const uint8_t mask = c->DsgnAllowResizeHandles();
            if (key == Qt::Key_Left && (mask & kprLeftHandles))
                ResizeComponent(c, 0, 0, 0, -stepX, &update);
            else if (key == Qt::Key_Right && (mask & kprRightHandles))
                ResizeComponent(c, 0, 0, 0, stepX, &update);
            else if (key == Qt::Key_Up && (mask & kprTopHandles))
                ResizeComponent(c, 0, 0, -stepY, 0, &update);
            else if (key == Qt::Key_Down && (mask & kprBottomHandles))
                ResizeComponent(c, 0, 0, stepY, 0, &update);
        }
        EndUpdate(update);
        return;
    }
    // A step of the same selection at the same place of the view goes on with the move run.
    const QPoint scroll(p->GetHorzScrollPos(), p->GetVertScrollPos());
    if (moveRun_ && !moveRun_->Continues(selected, scroll, viewport()->size()))
        moveRun_.reset();
    if (!moveRun_)
        moveRun_ = std::make_unique<TprMoveRun>(selected, scroll, viewport()->size());
    ++moveRun_->Steps;
    const int dx = key == Qt::Key_Left ? -stepX : key == Qt::Key_Right ? stepX : 0;
    const int dy = key == Qt::Key_Up ? -stepY : key == Qt::Key_Down ? stepY : 0;
    // Each rectangle of the selection is found once before the step and once after it.
    std::vector<plat::TRect> rects = SelectedRects();
    assert(rects.size() == selected.size());
    HideSelection(rects);
    for (size_t i = 0; i < selected.size(); ++i)
        if (selected[i]->DsgnAllowDrag())
            MoveObject(selected[i], rects[i], dx, dy, &update);
    if (update.Flags & kprUpdateBands) {
        moveRun_.reset();
        EndUpdate(update);
        return;
    }
    ShowSelection(rects);
    {
        // The run's own repaint leaves the run be; what the change told may end it.
        ++keepRun_;
        const auto kept = qScopeGuard([this] { --keepRun_; });
        if ((update.Flags & kprUpdateObjects) && !PaintMoveStep() && !update.Region.isEmpty())
            PaintRegion(update.Region.Region());
    }
    TellChanges(update);
}

void TprCustomDesignerBox::NavigateSelection(int key)
{
    TprCustomDesignerPanel* p = panel_;
    TprCustomPage* page = p->GetActivePage();
    auto rect = [p](const TprDesignComponent* c) { return p->GetComponentRect(c); };
    TprDesignComponent* chosen = nullptr;
    if (p->GetSelectedCount() == 0) {
        int top = INT_MAX;
        for (TprBand* band : page->Bands())
            if (rect(band).Top < top) {
                top = rect(band).Top;
                chosen = band;
            }
    } else if (p->GetSelectedCount() > 1) {
        chosen = p->GetSelectedObject(0);
    } else if (auto* o = qobject_cast<TprObj*>(p->GetSelectedObject(0))) {
        const bool horz = key == Qt::Key_Left || key == Qt::Key_Right;
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        const plat::TRect ro = rect(o);
        auto pos = [&](TprObj* j) { return horz ? rect(j).Left : rect(j).Top; };
        auto cross = [&](TprObj* j) { return horz ? rect(j).Top : rect(j).Left; };
        const int own = horz ? ro.Left : ro.Top, ownCross = horz ? ro.Top : ro.Left;
        TprObj* best = nullptr;
        for (TprObj* j : o->Band()->Objects()) {
            const int v = pos(j);
            if ((back && v < own && (!best || v > pos(best))) || (!back && v > own && (!best || v < pos(best))))
                best = j;
        }
        if (best)
            for (TprObj* j : o->Band()->Objects())
                if (j != best && j != o && pos(j) == pos(best) &&
                    std::abs(cross(j) - ownCross) < std::abs(cross(j) - cross(best)))
                    best = j;
        chosen = best ? static_cast<TprDesignComponent*>(best) : o->Band();
    } else if (auto* b = qobject_cast<TprBand*>(p->GetSelectedObject(0))) {
        const plat::TRect rb = rect(b);
        if (!b->IsHorizontal() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            for (TprBand* v : page->Bands()) {
                if (v == b || v->IsHorizontal())
                    continue;
                const int l = rect(v).Left;
                if (key == Qt::Key_Left ? l < rb.Left && (!chosen || l > rect(chosen).Left)
                                        : l > rb.Left && (!chosen || l < rect(chosen).Left))
                    chosen = v;
            }
        } else if (!b->IsHorizontal()) {
            for (TprBand* band : page->Bands())
                for (TprObj* j : band->Objects())
                    if (prRectInRect(rect(j), rb) && (!chosen || rect(j).Top < rect(chosen).Top))
                        chosen = j;
        } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
            for (TprObj* j : b->Objects())
                if (!chosen || rect(j).Left < rect(chosen).Left)
                    chosen = j;
        } else {
            for (TprBand* h : page->Bands()) {
                if (h == b || !h->IsHorizontal())
                    continue;
                const int t = rect(h).Top;
                if (key == Qt::Key_Up ? t < rb.Top && (!chosen || t > rect(chosen).Top)
                                      : t > rb.Top && (!chosen || t < rect(chosen).Top))
                    chosen = h;
            }
        }
    }
    if (!chosen)
        return;
    ScrollIntoView(chosen);
    p->SelectOnly(chosen);
}

} // namespace auxreport
