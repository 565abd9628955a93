// Editing prepared pages in the banded preview: the selection, the two basic changes (move and
// resize), insertion, the clipboard, the drawing order and the page commands.
#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cmath>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/page_params_form.h"
#include "auxreport/preview/preview_clipboard.h"
#include "auxreport/preview/preview_options.h"
#include "auxreport/preview/preview_panel.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// A page-space rectangle from a zoomed one, rounded.
plat::TRect Unscale(const plat::TRect& r, const TprPreviewPage& record)
{
    auto x = [&](int v) { return static_cast<int>(std::lround(v / record.ScaleX())); };
    auto y = [&](int v) { return static_cast<int>(std::lround(v / record.ScaleY())); };
    return plat::TRect{x(r.Left), y(r.Top), x(r.Right), y(r.Bottom)};
}

std::unique_ptr<TprExObjRecVersion> TakeObject(TprEndPage& page, const TprExObjRecVersion* object)
{
    auto& list = page.Objects;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.Holds(object); });
    Q_ASSERT(it != list.end());
    std::unique_ptr<TprExObjRecVersion> taken = std::move(*it);
    list.erase(it);
    return taken;
}

} // namespace

bool TprPreviewPanel::IsEditMode() const
{
    return Report() && Report()->CanUserEdit;
}

// ---- Selection ----

bool TprPreviewPanel::IsSelected(const TprExObjRecVersion* object) const
{
    return std::find(selection_.begin(), selection_.end(), object) != selection_.end();
}

void TprPreviewPanel::AddToSelection(TprExObjRecVersion* object)
{
    if (object && !IsSelected(object))
        selection_.push_back(object);
}

void TprPreviewPanel::RepaintSelection()
{
    for (TprExObjRecVersion* object : selection_)
        box_->AddToUpdateRegion(GetObjectClientRect(object));
}

void TprPreviewPanel::SelectOnly(TprExObjRecVersion* object)
{
    RepaintSelection();
    selection_.clear();
    AddToSelection(object);
    RepaintSelection();
    DoSelectionChanged();
}

void TprPreviewPanel::AddSelection(TprExObjRecVersion* object)
{
    AddToSelection(object);
    RepaintSelection();
    DoSelectionChanged();
}

void TprPreviewPanel::Deselect(TprExObjRecVersion* object)
{
    RepaintSelection();
    selection_.erase(std::remove(selection_.begin(), selection_.end(), object), selection_.end());
    DoSelectionChanged();
}

void TprPreviewPanel::ClearSelection()
{
    RepaintSelection();
    selection_.clear();
    DoSelectionChanged();
}

void TprPreviewPanel::ClearSelectionSilently()
{
    selection_.clear();
}

plat::TRect TprPreviewPanel::GetSelectionBounds() const
{
    plat::TRect bounds{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    for (const TprExObjRecVersion* object : selection_) {
        const plat::TRect r = GetObjectClientRect(object);
        bounds = plat::TRect{std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                             std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)};
    }
    return bounds;
}

void TprPreviewPanel::DoSelectionChanged()
{
    if (objectsPropsForm_)
        prUpdateObjectsPropsForm(objectsPropsForm_);
    if (OnSelectionChanged)
        OnSelectionChanged(this, GetSelCount());
}

void TprPreviewPanel::ApplyObjectsProps()
{
    RepaintSelection();
    if (OnApplyObjectsProps)
        OnApplyObjectsProps(this);
}

void TprPreviewPanel::SetInsertObjectClass(const std::string& className)
{
    insertObjectClass_ = !className.empty() && plat::IsClassRegistered(className + "RecVersion") ? className : "";
}

bool TprPreviewPanel::CanCopy() const
{
    return IsEditMode() && !selection_.empty();
}

bool TprPreviewPanel::CanPaste() const
{
    return IsEditMode() && prClipboardHasObjects();
}

// ---- The basic changes ----

bool TprPreviewPanel::MoveObject(TprExObjRecVersion* object, int dx, int dy)
{
    TprEndPage* page;
    TprPreviewPage* record;
    if (!FindObjectPage(object, page, record))
        return false;
    const plat::TRect zoomed = object->GetScaledDrawRect(record->DrawInfo);
    const plat::TRect candidate =
        plat::OffsetRect(zoomed, record->PageRect.Left + dx, record->PageRect.Top + dy);
    int target = -1;
    for (int i = 0; i < LaidOutCount(); ++i) {
        if (prRectInRect(candidate, PreviewPage(i)->PageRect)) {
            target = i;
            break;
        }
    }
    if (target < 0)
        return false;
    const plat::TRect oldClient = ObjectClientRect(object, *record);
    plat::TRect moved = plat::OffsetRect(zoomed, dx, dy);
    TprEndPage* targetPage = EndPage(target);
    const TprPreviewPage& targetRecord = *PreviewPage(target);
    if (targetPage != page) {
        targetPage->Objects.push_back(TakeObject(*page, object));
        moved = plat::OffsetRect(moved, record->PageRect.Left - targetRecord.PageRect.Left,
                                 record->PageRect.Top - targetRecord.PageRect.Top);
    }
    // The zoomed rectangle back to page pixels, with the scales of the page left.
    object->DrawRect = Unscale(moved, *record);
    box_->AddToUpdateRegion(oldClient);
    box_->AddToUpdateRegion(ObjectClientRect(object, targetRecord));
    if (objectsPropsForm_)
        prUpdateObjectsPropsForm(objectsPropsForm_);
    NotifyReportChanged();
    if (OnObjectDrag)
        OnObjectDrag(this, object);
    return true;
}

bool TprPreviewPanel::ResizeObjectBy(TprExObjRecVersion* object, int dTop, int dRight, int dBottom, int dLeft)
{
    TprEndPage* page;
    TprPreviewPage* record;
    if (!FindObjectPage(object, page, record))
        return false;
    const plat::TRect zoomed = object->GetScaledDrawRect(record->DrawInfo);
    const plat::TRect resized{zoomed.Left + dLeft, zoomed.Top + dTop, zoomed.Right + dRight, zoomed.Bottom + dBottom};
    // A rectangle turned inside out is refused; an empty one is allowed.
    if (resized.Right < resized.Left || resized.Bottom < resized.Top)
        return false;
    if (!prRectInRect(plat::OffsetRect(resized, record->PageRect.Left, record->PageRect.Top), record->PageRect))
        return false;
    box_->AddToUpdateRegion(ObjectClientRect(object, *record));
    object->DrawRect = Unscale(resized, *record);
    box_->AddToUpdateRegion(ObjectClientRect(object, *record));
    if (objectsPropsForm_)
        prUpdateObjectsPropsForm(objectsPropsForm_);
    NotifyReportChanged();
    if (OnObjectResized)
        OnObjectResized(this, object);
    return true;
}

TprExObjRecVersion* TprPreviewPanel::InsertObject(const std::string& objClassName, const plat::TRect& clientRect)
{
    const std::string versionClass = objClassName + "RecVersion";
    if (objClassName.empty() || !plat::IsClassRegistered(versionClass))
        return nullptr;
    for (int i = 0; i < LaidOutCount(); ++i) {
        const TprPreviewPage& record = *PreviewPage(i);
        const plat::TRect page = GetPageClientRect(record);
        if (!prRectInRect(clientRect, page))
            continue;
        plat::TCollection owner(
            [&versionClass](plat::TCollection* c) { return plat::CreateCollectionItem(versionClass, c); });
        auto* made = dynamic_cast<TprExObjRecVersion*>(plat::CreateCollectionItem(versionClass, &owner));
        if (!made)
            return nullptr;
        made->SetCollection(nullptr);
        std::unique_ptr<TprExObjRecVersion> object(made);
        object->InitDefaults();
        object->DrawRect = Unscale(plat::OffsetRect(clientRect, -page.Left, -page.Top), record);
        EndPage(i)->Objects.push_back(std::move(object));
        RepaintSelection();
        selection_.assign(1, made);
        box_->AddToUpdateRegion(clientRect);
        NotifyReportChanged();
        DoSelectionChanged();
        return made;
    }
    return nullptr;
}

// ---- Clipboard ----

void TprPreviewPanel::CopySelection()
{
    if (CanCopy())
        prPutObjectsOnClipboard(selection_);
}

void TprPreviewPanel::CutSelection()
{
    if (!CanCut())
        return;
    CopySelection();
    DeleteSelection();
}

void TprPreviewPanel::PasteFromClipboard()
{
    if (!IsEditMode())
        return;
    if (!currentPage_) {
        prShowInfo(prLoadStr(-406), prLoadStr(-38));
        return;
    }
    if (!prClipboardHasObjects())
        return;
    std::vector<std::unique_ptr<TprExObjRecVersion>> pasted;
    try {
        plat::TStringStream stream(prClipboardObjectsData());
        pasted = prReadItemListFromStream(stream);
    } catch (const plat::Exception& e) {
        // The clipboard is foreign input: nothing is pasted.
        prShowError("The clipboard does not hold objects that can be pasted: " + e.Message());
        return;
    }
    RepaintSelection();
    selection_.clear();
    const int right = prEndPagePrintableRight(*currentPage_), bottom = prEndPagePrintableBottom(*currentPage_);
    for (auto& object : pasted) {
        plat::TRect r = plat::OffsetRect(object->DrawRect, gridSize_, gridSize_);
        if (r.Right > right)
            r = plat::OffsetRect(r, right - r.Right, 0);
        if (r.Bottom > bottom)
            r = plat::OffsetRect(r, 0, bottom - r.Bottom);
        object->DrawRect = r;
        Report()->AddPreviewUserData(object->TakeLoadedUserData());
        selection_.push_back(object.get());
        currentPage_->Objects.push_back(std::move(object));
    }
    RepaintSelection();
    NotifyReportChanged();
    DoSelectionChanged();
}

void TprPreviewPanel::DeleteSelection()
{
    if (selection_.empty())
        return;
    RepaintSelection();
    for (TprExObjRecVersion* object : selection_) {
        TprEndPage* page;
        TprPreviewPage* record;
        if (FindObjectPage(object, page, record)) {
            if (box_->HighlightedObject == object)
                box_->HighlightedObject = nullptr, box_->HighlightedPage = nullptr;
            TakeObject(*page, object);
        }
    }
    selection_.clear();
    NotifyReportChanged();
    DoSelectionChanged();
}

void TprPreviewPanel::BringToFront()
{
    for (TprExObjRecVersion* object : selection_) {
        TprEndPage* page;
        TprPreviewPage* record;
        if (FindObjectPage(object, page, record))
            page->Objects.push_back(TakeObject(*page, object));
    }
    RepaintSelection();
}

void TprPreviewPanel::SendToBack()
{
    for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
        TprEndPage* page;
        TprPreviewPage* record;
        if (FindObjectPage(*it, page, record))
            page->Objects.insert(page->Objects.begin(), TakeObject(*page, *it));
    }
    RepaintSelection();
}

// ---- Pages ----

TprEndPage* TprPreviewPanel::InsertPage(int afterIndex)
{
    if (!Report())
        return nullptr;
    auto page = std::make_unique<TprEndPage>(Report());
    if (currentPage_)
        page->PageInfo().Assign(currentPage_->PageInfo());
    else if (EndPageCount() > 0)
        page->PageInfo().Assign(EndPage(0)->PageInfo());
    TprEndPage* made = page.get();
    Report()->InsertEndPage(std::move(page), std::clamp(afterIndex + 1, 0, EndPageCount()));
    ResetLayout();
    NotifyReportChanged();
    if (OnPageInserted)
        OnPageInserted(this, made);
    return made;
}

void TprPreviewPanel::NewPage()
{
    const int after = currentPage_ ? Report()->IndexOfEndPage(currentPage_) : EndPageCount() - 1;
    TprEndPage* page = InsertPage(after);
    if (const TprPreviewPage* record = page ? GetPreviewPage(page) : nullptr) {
        box_->SetHorzPosition(record->PageRect.Left);
        box_->SetVertPosition(record->PageRect.Top);
    }
}

void TprPreviewPanel::PageRemoved(TprEndPage* page)
{
    // The selection never keeps objects of a page that goes.
    selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                    [&](TprExObjRecVersion* o) {
                                        return std::any_of(page->Objects.begin(), page->Objects.end(),
                                                           [o](const auto& p) { return p.Holds(o); });
                                    }),
                     selection_.end());
    if (page == currentPage_)
        currentPage_ = nullptr;
    if (page == shownPage_)
        shownPage_ = nullptr;
    if (page == box_->HighlightedPage)
        box_->HighlightedObject = nullptr, box_->HighlightedPage = nullptr;
}

void TprPreviewPanel::DeletePageAt(int index)
{
    if (!Report() || index < 0 || index >= EndPageCount())
        return;
    TprEndPage* page = EndPage(index);
    const int selected = GetSelCount();
    PageRemoved(page);
    Report()->DeleteEndPage(index);
    ResetLayout();
    NotifyReportChanged();
    if (selected != GetSelCount())
        DoSelectionChanged();
    if (OnPageDeleted)
        OnPageDeleted(this, page);
}

void TprPreviewPanel::DeleteCurrentPage()
{
    if (currentPage_)
        DeletePageAt(Report()->IndexOfEndPage(currentPage_));
}

bool TprPreviewPanel::EditPageParams(int index)
{
    if (!Report() || index < 0 || index >= EndPageCount())
        return false;
    TprEndPage* page = EndPage(index);
    const bool ok = PageParamsDialogHook ? PageParamsDialogHook(*page) : prEditPageParams(*page, this);
    if (ok) {
        ResetLayout();
        NotifyReportChanged();
        if (OnPageParamsChanged)
            OnPageParamsChanged(this, page);
    }
    return ok;
}

bool TprPreviewPanel::EditCurrentPageParams()
{
    return currentPage_ && EditPageParams(Report()->IndexOfEndPage(currentPage_));
}

} // namespace auxreport
