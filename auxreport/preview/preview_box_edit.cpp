// The editing gestures of the banded preview box: the mouse state machine with the grid and
// sticking, and its feedback, drawn as an overlay of the paint event.
#include <QMouseEvent>
#include <QPainter>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/preview/edit_geometry.h"
#include "auxreport/preview/preview_panel.h"

namespace auxreport {

namespace {

QPoint OnGrid(const QPoint& p, int step)
{
    return QPoint(prTruncToStep(p.x(), step), prTruncToStep(p.y(), step));
}

} // namespace

bool TprPreviewBox::StickActive(Qt::KeyboardModifiers modifiers) const
{
    const TprPreviewPanel* panel = Panel();
    return panel->StuckMode == TprSelectionEnums::prsmAlways ||
           (panel->StuckMode == TprSelectionEnums::prsmCtrlButton && (modifiers & Qt::ControlModifier));
}

void TprPreviewBox::EditMouseDown(QMouseEvent* event, const THit& hit)
{
    TprPreviewPanel* panel = Panel();
    panel->SetCurrentPage(hit.Page);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QPoint p = event->position().toPoint();
    startPoint_ = panel->UseGrid() ? OnGrid(p, panel->GridSize()) : p;
    lastPoint_ = startPoint_;
    rawStartPoint_ = p;
    notMoved_ = true;
    pressHit_ = hit;
    stickDX_ = stickDY_ = 0;
    const bool wasSelected = hit.Object && panel->IsSelected(hit.Object);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!panel->InsertObjectClass().empty()) {
        if (event->button() == Qt::LeftButton)
            State = pbsInsertObject;
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (hit.Object && shift) {
            if (!wasSelected)
                panel->AddSelection(hit.Object);
        } else if (hit.Object && !wasSelected) {
            panel->SelectOnly(hit.Object);
        }
        State = pbsNone;
        return;
    }
    if (!hit.Object) {
        // With Shift the rubber band adds to the selection, so it is kept.
        if (!shift)
            panel->ClearSelection();
        State = pbsSelectRect;
    } else if (shift) {
        if (wasSelected)
            panel->Deselect(hit.Object);
        else
            panel->AddSelection(hit.Object);
        State = pbsNone;
    } else if (wasSelected) {
        State = panel->GetSelCount() == 1 && hit.Kind == 2 ? pbsResize : pbsMove;
    } else {
        panel->SelectOnly(hit.Object);
        State = pbsMove;
    }
}

plat::TRect TprPreviewBox::ResizedRect(const QPoint& point) const
{
    int dTop, dLeft, dBottom, dRight;
    prGetResizeHandleDeltas(point.x() - startPoint_.x(), point.y() - startPoint_.y(), pressHit_.Handle, dTop, dLeft,
                            dBottom, dRight, stickDX_, stickDY_);
    const plat::TRect r = Panel()->GetObjectClientRect(pressHit_.Object);
    return plat::TRect{r.Left + dLeft, r.Top + dTop, r.Right + dRight, r.Bottom + dBottom};
}

void TprPreviewBox::ComputeStick(const QPoint& point, int handle)
{
    TprPreviewPanel* panel = Panel();
    stickDX_ = stickDY_ = 0;
    if (panel->GetSelCount() == 0)
        return;
    const TprExObjRecVersion* first = panel->GetSelected(0);
    const plat::TRect m = plat::OffsetRect(panel->GetObjectClientRect(first), point.x() - startPoint_.x(),
                                           point.y() - startPoint_.y());
    const bool over = panel->StuckOptions.testFlag(TprSelectionEnums::prpsoStuckOver);
    const plat::TRect visible{HorzPosition(), VertPosition(), HorzPosition() + ClientWidth(),
                              VertPosition() + ClientHeight()};
    std::vector<plat::TRect> candidates;
    for (int i = 0; i < panel->LaidOutCount(); ++i) {
        const TprPreviewPage& record = *panel->PreviewPage(i);
        if (!prRectsIntersect(record.PageRect, visible))
            continue;
        for (const auto& object : panel->EndPage(i)->Objects)
            if (object.get() != first)
                candidates.push_back(panel->ObjectClientRect(object.get(), record));
    }
    prFindStuck(m, prHandleEdgeMask(handle), over, panel->StuckOffs, candidates, stickDX_, stickDY_);
}

void TprPreviewBox::EditMouseMove(QMouseEvent* event)
{
    if (State == pbsNone)
        return;
    TprPreviewPanel* panel = Panel();
    QPoint p = event->position().toPoint();
    notMoved_ = false;
    stickDX_ = stickDY_ = 0;
    if ((State == pbsResize || State == pbsMove) && StickActive(event->modifiers()))
        ComputeStick(p, State == pbsResize ? pressHit_.Handle : -1);
    else if (panel->UseGrid() && event->buttons() != Qt::NoButton)
        p = OnGrid(p, panel->GridSize());
    SetFeedback(p, true);
    if (State == pbsResize && panel->OnWhileObjectResize)
        panel->OnWhileObjectResize(panel, ResizedRect(p));
    if (State == pbsMove && panel->OnWhileObjectDrag) {
        const int dx = p.x() - startPoint_.x() + stickDX_, dy = p.y() - startPoint_.y() + stickDY_;
        panel->OnWhileObjectDrag(panel, plat::OffsetRect(panel->GetSelectionBounds(), dx, dy));
    }
}

void TprPreviewBox::EditMouseUp(QMouseEvent* event)
{
    TprPreviewPanel* panel = Panel();
    QPoint p = event->position().toPoint();
    const QPoint raw = p;
    if (panel->UseGrid() && stickDX_ == 0 && stickDY_ == 0)
        p = OnGrid(p, panel->GridSize());
    SetFeedback(p, false);
    BeginUpdateRegion();
    switch (State) {
    case pbsSelectRect: {
        if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ShiftModifier)
            panel->ClearSelectionSilently();
        const plat::TRect band = prMakeRect(rawStartPoint_.x(), rawStartPoint_.y(), raw.x(), raw.y());
        for (int i = 0; i < panel->LaidOutCount(); ++i) {
            const TprPreviewPage& record = *panel->PreviewPage(i);
            if (!prRectsIntersect(panel->GetPageClientRect(record), band))
                continue;
            for (const auto& object : panel->EndPage(i)->Objects)
                if (prRectsIntersect(panel->ObjectClientRect(object.get(), record), band))
                    panel->AddToSelection(object.get());
        }
        panel->RepaintSelection();
        panel->DoSelectionChanged();
        break;
    }
    case pbsResize: {
        const plat::TRect r = ResizedRect(p);
        const plat::TRect old = panel->GetObjectClientRect(pressHit_.Object);
        if (r.Left < r.Right && r.Top < r.Bottom)
            panel->ResizeObjectBy(pressHit_.Object, r.Top - old.Top, r.Right - old.Right, r.Bottom - old.Bottom,
                                  r.Left - old.Left);
        break;
    }
    case pbsMove: {
        const int dx = p.x() + stickDX_ - startPoint_.x(), dy = p.y() + stickDY_ - startPoint_.y();
        if (dx != 0 || dy != 0) {
            const std::vector<TprExObjRecVersion*> moving = panel->Selection();
            for (TprExObjRecVersion* object : moving)
                panel->MoveObject(object, dx, dy);
        }
        break;
    }
    case pbsInsertObject: {
        plat::TRect r = notMoved_ ? plat::TRect{p.x(), p.y(), p.x() + 100, p.y() + 40}
                                  : prMakeRect(startPoint_.x(), startPoint_.y(), p.x(), p.y());
        if (panel->UseGrid()) {
            const int step = panel->GridSize();
            r = plat::TRect{prTruncToStep(r.Left, step), prTruncToStep(r.Top, step),
                            prTruncToStep(r.Right, step) + 1, prTruncToStep(r.Bottom, step) + 1};
        }
        panel->InsertObject(panel->InsertObjectClass(), r);
        break;
    }
    case pbsNone:
        break;
    }
    EndUpdateRegion();
    State = pbsNone;
}

// ---- Feedback ----

void TprPreviewBox::SetFeedback(const QPoint& point, bool show)
{
    const QRegion old = feedbackShown_ ? FeedbackRegion() : QRegion();
    lastPoint_ = point;
    feedbackShown_ = show;
    viewport()->update(old + (show ? FeedbackRegion() : QRegion()));
}

QRegion TprPreviewBox::FeedbackRegion() const
{
    auto outline = [](const plat::TRect& r) {
        const QRect q = plat::ToQRect(r).adjusted(-1, -1, 1, 1);
        return QRegion(q).subtracted(QRegion(q.adjusted(3, 3, -3, -3)));
    };
    const TprPreviewPanel* panel = Panel();
    switch (State) {
    case pbsSelectRect:
    case pbsInsertObject:
        return outline(prMakeRect(startPoint_.x(), startPoint_.y(), lastPoint_.x(), lastPoint_.y()));
    case pbsResize:
        return outline(ResizedRect(lastPoint_));
    case pbsMove: {
        QRegion region;
        const int dx = lastPoint_.x() - startPoint_.x() + stickDX_, dy = lastPoint_.y() - startPoint_.y() + stickDY_;
        for (const TprExObjRecVersion* object : panel->Selection())
            region += outline(plat::OffsetRect(panel->GetObjectClientRect(object), dx, dy));
        return region;
    }
    case pbsNone:
        break;
    }
    return {};
}

void TprPreviewBox::PaintFeedback(QPainter& painter) const
{
    const TprPreviewPanel* panel = Panel();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    auto frame = [&](const plat::TRect& r, bool dotted) {
        QPen pen(Qt::black, 1, dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.drawRect(plat::ToQRect(r).adjusted(0, 0, -1, -1));
    };
    switch (State) {
    case pbsSelectRect:
    case pbsInsertObject:
        if (lastPoint_ != startPoint_)
            frame(prMakeRect(startPoint_.x(), startPoint_.y(), lastPoint_.x(), lastPoint_.y()), true);
        break;
    case pbsResize:
        frame(ResizedRect(lastPoint_), true);
        break;
    case pbsMove: {
        const int dx = lastPoint_.x() - startPoint_.x() + stickDX_, dy = lastPoint_.y() - startPoint_.y() + stickDY_;
        if (dx != 0 || dy != 0)
            for (const TprExObjRecVersion* object : panel->Selection())
                frame(plat::OffsetRect(panel->GetObjectClientRect(object), dx, dy), false);
        break;
    }
    case pbsNone:
        break;
    }
    painter.restore();
}

} // namespace auxreport
