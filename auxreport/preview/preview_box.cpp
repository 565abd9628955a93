// The banded preview box: painting of the visible pages, the hit test, the mouse over the view
// (highlighting, view dragging, the editing gestures) and the keyboard.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <climits>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/preview/preview_panel.h"
#include "platform/graphics/canvas.h"

namespace auxreport {

namespace {

void InvertRect(QPainter& painter, const QRect& r)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(r, Qt::black);
    painter.restore();
}

} // namespace

TprPreviewBox::TprPreviewBox(TprPreviewPanel* panel) : TprCustomPreviewBox(panel)
{
    selectionDrawer_.OnGetCount = [this] { return Panel()->GetSelCount(); };
    selectionDrawer_.OnGetRect = [this](int i) { return Panel()->GetObjectClientRect(Panel()->GetSelected(i)); };
    selectionDrawer_.OnGetResizeMask = [](int) { return kprAllHandles; };
}

TprPreviewPanel* TprPreviewBox::Panel() const
{
    return static_cast<TprPreviewPanel*>(GetPreviewPanel());
}

// ---- Painting ----

void TprPreviewBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintRegion(painter, event->region());
}

void TprPreviewBox::PaintRegion(QPainter& painter, const QRegion& paintRegion)
{
    const QRegion region = paintRegion.isEmpty() ? QRegion(viewport()->rect()) : paintRegion;
    TprPreviewPanel* panel = Panel();
    if (!panel->Report()) {
        painter.fillRect(region.boundingRect(), Qt::white);
        return;
    }
    painter.save();
    painter.setClipRegion(region);
    const plat::TRect update = plat::FromQRect(region.boundingRect());
    const int hx = HorzPosition(), vy = VertPosition();
    const plat::TRect viewUpdate = plat::OffsetRect(update, hx, vy);
    // Background: the update area less the pages and their outlines.
    QRegion background = region;
    std::vector<int> visible;
    for (int i = 0; i < panel->LaidOutCount(); ++i) {
        const plat::TRect pageRect = panel->PreviewPage(i)->PageRect;
        if (!prRectsIntersect(pageRect, viewUpdate))
            continue;
        visible.push_back(i);
        background -= plat::ToQRect(plat::InflateRect(plat::OffsetRect(pageRect, -hx, -vy), 1, 1));
    }
    for (const QRect& r : background)
        painter.fillRect(r, palette().color(QPalette::Button));
    for (int i : visible)
        PaintPage(painter, region, update, i);
    painter.restore();
    // Overlays: selection handles and the feedback of a gesture.
    selectionDrawer_.Paint(painter, region);
    if (feedbackShown_)
        PaintFeedback(painter);
}

void TprPreviewBox::PaintPage(QPainter& painter, const QRegion& region, const plat::TRect& update, int index)
{
    TprPreviewPanel* panel = Panel();
    TprEndPage* page = panel->EndPage(index);
    TprPreviewPage& record = *panel->PreviewPage(index);
    const plat::TRect client = panel->GetPageClientRect(record);
    // The page paper: grid in edit mode, else white.
    const QRegion paper = region.intersected(plat::ToQRect(client));
    if (panel->IsEditMode() && panel->ShowGrid() && panel->GridSize() > 1)
        prPaintGrid(painter, paper, panel->GridBitmap(), client.Left, client.Top);
    else
        for (const QRect& r : paper)
            painter.fillRect(r, Qt::white);
    painter.save();
    painter.setPen(page == panel->CurrentPage() ? Qt::blue : Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plat::ToQRect(client).adjusted(-1, -1, 0, 0));
    painter.restore();

    painter.save();
    painter.setClipRegion(paper);
    painter.translate(client.Left, client.Top);
    plat::TCanvas canvas(&painter);
    const plat::TRect local = plat::OffsetRect(update, -client.Left, -client.Top);
    for (const auto& object : page->Objects) {
        const plat::TRect r = object->GetScaledDrawRect(record.DrawInfo);
        if (!prRectsIntersect(r, local))
            continue;
        object->Draw(canvas, record.DrawInfo);
        if (object.get() == HighlightedObject)
            InvertRect(painter, plat::ToQRect(r));
    }
    painter.restore();
}

void TprPreviewBox::InvalidateClientRect(const plat::TRect& clientRect)
{
    viewport()->update(QRegion(plat::ToQRect(plat::InflateRect(clientRect, 3, 3))));
}

void TprPreviewBox::BeginUpdateRegion()
{
    if (updateDepth_++ == 0)
        updateRegion_ = QRegion();
}

void TprPreviewBox::AddToUpdateRegion(const plat::TRect& clientRect)
{
    const QRegion area(plat::ToQRect(plat::InflateRect(clientRect, 3, 3)));
    if (updateDepth_ > 0)
        updateRegion_ += area;
    else
        viewport()->update(area);
}

void TprPreviewBox::EndUpdateRegion()
{
    Q_ASSERT(updateDepth_ > 0);
    if (--updateDepth_ == 0 && !updateRegion_.isEmpty())
        viewport()->update(updateRegion_);
}

// ---- Hit test ----

TprPreviewBox::THit TprPreviewBox::HitTest(int x, int y) const
{
    THit hit;
    TprPreviewPanel* panel = Panel();
    if (!panel->Report())
        return hit;
    auto tryObject = [&](TprExObjRecVersion* object, const plat::TRect& r) {
        int handle = 0;
        if (prFindResizeHandle(x, y, r, handle)) {
            hit.Kind = 2;
            hit.Handle = handle;
        } else if (prPointInRect(x, y, r)) {
            hit.Kind = 1;
        } else {
            return false;
        }
        hit.Object = object;
        return true;
    };
    for (TprExObjRecVersion* object : panel->Selection()) {
        TprEndPage* page;
        TprPreviewPage* record;
        if (panel->FindObjectPage(object, page, record) && tryObject(object, panel->ObjectClientRect(object, *record))) {
            hit.Page = page;
            hit.PreviewPage = record;
            return hit;
        }
    }
    for (int i = 0; i < panel->LaidOutCount(); ++i) {
        TprPreviewPage* record = panel->PreviewPage(i);
        if (!prPointInRect(x, y, panel->GetPageClientRect(*record)))
            continue;
        hit.Page = panel->EndPage(i);
        hit.PreviewPage = record;
        const auto& objects = hit.Page->Objects;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (tryObject(it->get(), panel->ObjectClientRect(it->get(), *record)))
                return hit;
        return hit;
    }
    return hit;
}

// ---- Mouse ----

void TprPreviewBox::UpdateHighlight(const THit& hit, bool highlight)
{
    if (hit.Object == HighlightedObject)
        return;
    TprPreviewPanel* panel = Panel();
    if (HighlightedObject && HighlightedPage)
        AddToUpdateRegion(panel->GetObjectClientRect(HighlightedObject));
    if (hit.Object && highlight) {
        HighlightedObject = hit.Object;
        HighlightedPage = hit.Page;
        AddToUpdateRegion(panel->ObjectClientRect(hit.Object, *hit.PreviewPage));
    } else {
        HighlightedObject = nullptr;
        HighlightedPage = nullptr;
    }
}

void TprPreviewBox::mousePressEvent(QMouseEvent* event)
{
    if (ignoreNextMouseDown_) {
        ignoreNextMouseDown_ = false;
        return;
    }
    setFocus();
    TprPreviewPanel* panel = Panel();
    if (!panel->Report())
        return;
    const QPoint p = event->position().toPoint();
    const THit hit = HitTest(p.x(), p.y());
    if (panel->OnMouseDown)
        panel->OnMouseDown(panel, hit.Object ? hit.Object->PreviewUserData : nullptr, p.x(), p.y(),
                           event->modifiers());
    const bool viewDrag = event->button() == Qt::LeftButton &&
                          (!panel->IsEditMode() || ((event->modifiers() & Qt::ShiftModifier) &&
                                                    (event->modifiers() & Qt::ControlModifier)));
    if (viewDrag) {
        viewDragging_ = true;
        dragPoint_ = p;
        viewport()->setCursor(crPRScrollDrag());
        return;
    }
    if (panel->IsEditMode())
        EditMouseDown(event, hit);
}

void TprPreviewBox::mouseMoveEvent(QMouseEvent* event)
{
    TprPreviewPanel* panel = Panel();
    if (!panel->Report())
        return;
    const QPoint p = event->position().toPoint();
    const THit hit = HitTest(p.x(), p.y());
    std::optional<QCursor> cursor;
    bool highlight = false;
    if (panel->OnMouseMove)
        panel->OnMouseMove(panel, hit.Object ? hit.Object->PreviewUserData : nullptr, p.x(), p.y(), cursor, highlight);
    UpdateHighlight(hit, highlight);
    const bool shiftCtrl = (event->modifiers() & Qt::ShiftModifier) && (event->modifiers() & Qt::ControlModifier);
    if (!panel->IsEditMode() || shiftCtrl || viewDragging_) {
        if (cursor) {
            viewport()->setCursor(*cursor);
        } else if (viewDragging_ && (event->buttons() & Qt::LeftButton)) {
            viewport()->setCursor(crPRScrollDrag());
            if (p != dragPoint_) {
                SetHorzPosition(HorzPosition() - (p.x() - dragPoint_.x()));
                SetVertPosition(VertPosition() - (p.y() - dragPoint_.y()));
                dragPoint_ = p;
            }
        } else {
            viewport()->setCursor(crPRScroll());
        }
        return;
    }
    EditMouseMove(event);
    if (State == pbsNone) {
        if (!panel->InsertObjectClass().empty())
            viewport()->setCursor(Qt::CrossCursor);
        else if (hit.Object && panel->IsSelected(hit.Object) && panel->GetSelCount() > 1)
            viewport()->setCursor(Qt::DragCopyCursor);
        else if (hit.Object && (!panel->IsSelected(hit.Object) || hit.Kind == 1))
            viewport()->setCursor(Qt::DragMoveCursor);
        else if (hit.Object && hit.Kind == 2) {
            static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                      Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                      Qt::SizeBDiagCursor, Qt::SizeHorCursor};
            viewport()->setCursor(shapes[hit.Handle]);
        } else
            viewport()->setCursor(cursor ? *cursor : QCursor(Qt::ArrowCursor));
    }
}

void TprPreviewBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (viewDragging_) {
        viewDragging_ = false;
        viewport()->setCursor(crPRScroll());
        return;
    }
    if (Panel()->IsEditMode())
        EditMouseUp(event);
    State = pbsNone;
}

void TprPreviewBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    ignoreNextMouseDown_ = true;
    TprPreviewPanel* panel = Panel();
    if (!panel->Report())
        return;
    notMoved_ = false;
    const QPoint p = event->position().toPoint();
    const THit hit = HitTest(p.x(), p.y());
    if (hit.Object && panel->IsEditMode() && !panel->IsObjectsPropsFormVisible())
        panel->ShowObjectsPropsForm(true);
    if (panel->OnDblClick)
        panel->OnDblClick(panel, hit.Object ? hit.Object->PreviewUserData : nullptr, p.x(), p.y());
}

void TprPreviewBox::wheelEvent(QWheelEvent* event)
{
    const bool up = event->angleDelta().y() > 0;
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? horizontalScrollBar() : verticalScrollBar();
    const int step = (event->modifiers() & Qt::ShiftModifier) ? bar->pageStep() : bar->singleStep();
    bar->setValue(bar->value() + (up ? -step : step));
    event->accept();
}

void TprPreviewBox::contextMenuEvent(QContextMenuEvent* event)
{
    Panel()->PopupAt(event->globalPos());
}

void TprPreviewBox::resizeEvent(QResizeEvent* event)
{
    TprCustomPreviewBox::resizeEvent(event);
    // A new size is a new layout (page width follows the box).
    Panel()->ArrangePages();
}

bool TprPreviewBox::event(QEvent* event)
{
    // Tab and the arrows stay with the box.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return TprCustomPreviewBox::event(event);
}

// ---- Keyboard ----

void TprPreviewBox::keyPressEvent(QKeyEvent* event)
{
    prRunCommand([this, event] { HandleKey(event); });
}

void TprPreviewBox::HandleKey(QKeyEvent* event)
{
    TprPreviewPanel* panel = Panel();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    const bool ctrl = mods == Qt::ControlModifier, shift = mods == Qt::ShiftModifier, none = mods == Qt::NoModifier;
    auto scroll = [](QScrollBar* bar, int delta) { bar->setValue(bar->value() + delta); };
    if (panel->Report()) {
        // The editing keys act in edit mode only.
        const bool edit = panel->IsEditMode();
        if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
            if (panel->CanCopy())
                panel->CopySelection();
        } else if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
            if (edit)
                panel->PasteFromClipboard();
        } else if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete)) {
            if (panel->CanCut())
                panel->CutSelection();
        } else if ((none || ctrl) && key == Qt::Key_Delete) {
            if (edit)
                panel->DeleteSelection();
        } else if (ctrl && key == Qt::Key_G) {
            panel->SetShowGrid(!panel->ShowGrid());
        } else if ((ctrl && key == Qt::Key_F) || (ctrl && key == Qt::Key_F3)) {
            panel->ShowFindDialog();
        } else if (none && key == Qt::Key_F3) {
            panel->FindNext();
        } else if (shift && key == Qt::Key_F3) {
            panel->FindPrior();
        } else if (ctrl && key == Qt::Key_E) {
            if (edit)
                panel->EditCurrentPageParams();
        } else if (mods == Qt::AltModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            panel->ShowObjectsPropsForm(true);
        } else if (none && key == Qt::Key_Left) {
            scroll(horizontalScrollBar(), -horizontalScrollBar()->singleStep());
        } else if (none && key == Qt::Key_Right) {
            scroll(horizontalScrollBar(), horizontalScrollBar()->singleStep());
        } else if (none && key == Qt::Key_Up) {
            scroll(verticalScrollBar(), -verticalScrollBar()->singleStep());
        } else if (none && key == Qt::Key_Down) {
            scroll(verticalScrollBar(), verticalScrollBar()->singleStep());
        } else if (none && key == Qt::Key_PageUp) {
            scroll(verticalScrollBar(), -verticalScrollBar()->pageStep());
        } else if (none && key == Qt::Key_PageDown) {
            scroll(verticalScrollBar(), verticalScrollBar()->pageStep());
        } else if (ctrl && key == Qt::Key_PageUp) {
            verticalScrollBar()->setValue(0);
        } else if (ctrl && key == Qt::Key_PageDown) {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        } else if (none || key == Qt::Key_Backtab) {
            // Shift+Tab moves the focus back as Tab moves it on.
            TprCustomPreviewBox::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    }
    if (none)
        TprCustomPreviewBox::keyPressEvent(event);
}

} // namespace auxreport
