// The design box: painting by region into the backing image, the handles and the inverted
// feedback over it, and the mouse.
#include "auxreport/designer/custom_designer_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cassert>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_cursors.h"
#include "auxreport/preview/edit_geometry.h"

namespace auxreport {

namespace {

using E = TprDesignerEnums;

QColor ColorOf(plat::TColor color)
{
    const plat::TColor rgb = vgrColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The link kinds a component offers: bit i = kind i (left, top, width, height).
int LinkTypesOf(const TprDesignComponent* c)
{
    if (qobject_cast<const TprObj*>(c))
        return 15;
    if (qobject_cast<const TprCustomHBand*>(c))
        return 8;
    if (qobject_cast<const TprCustomVBand*>(c))
        return 4;
    return 0;
}

// The area an inverted frame covers.
QRegion OutlineRegion(const plat::TRect& r)
{
    const QRect q = plat::ToQRect(r).adjusted(-1, -1, 1, 1);
    return QRegion(q).subtracted(QRegion(q.adjusted(3, 3, -3, -3)));
}

} // namespace

TprCustomDesignerBox::TprCustomDesignerBox(TprCustomDesignerPanel* panel) : panel_(panel)
{
    setObjectName("DesignerBox");
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    clock_.start();
    TickCount = [this] { return static_cast<uint32_t>(clock_.elapsed()); };
    selectionDraw_.OnGetCount = [this] { return panel_->GetSelectedCount(); };
    selectionDraw_.OnGetRect = [this](int i) { return panel_->GetSelectedComponentRect(i); };
    selectionDraw_.OnGetResizeMask = [this](int i) { return panel_->GetSelectedObject(i)->DsgnAllowResizeHandles(); };
}

TprCustomDesignerBox::~TprCustomDesignerBox() = default;

// ---- Painting ----

void TprCustomDesignerBox::UpdateScrollRanges()
{
    const int w = panel_->GetActivePage() ? GetPageDesignWidth() : 0;
    const int h = panel_->GetActivePage() ? GetPageDesignHeight() : 0;
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

void TprCustomDesignerBox::RepaintAll()
{
    PaintRegion(QRegion(viewport()->rect()));
}

void TprCustomDesignerBox::PaintRegion(const QRegion& region)
{
    if (panel_->DeletingPage || region.isEmpty())
        return;
    // Whatever repaints may have changed what the move run keeps, unless the run repaints.
    if (!keepRun_)
        moveRun_.reset();
    drawnCount_ = 0;
    if (backing_.size() != viewport()->size()) {
        backing_ = QImage(viewport()->size(), QImage::Format_RGB32);
        backing_.fill(Qt::white);
        QPainter painter(&backing_);
        DrawContent(painter, QRegion(backing_.rect()));
        viewport()->update();
        return;
    }
    {
        QPainter painter(&backing_);
        DrawContent(painter, region);
    }
    viewport()->update(region);
}

std::vector<TprDrawnComponent> TprCustomDesignerBox::DrawOrder(const QRegion& region) const
{
    std::vector<TprDrawnComponent> drawn;
    TprCustomPage* page = panel_->GetActivePage();
    if (!page)
        return drawn;
    std::vector<TprDrawnComponent> transparent;
    for (TprBand* band : page->Bands()) {
        const QRect r = plat::ToQRect(panel_->GetComponentRect(band));
        if (region.intersects(r.adjusted(0, 0, 1, 1)))
            drawn.push_back({band, r});
    }
    for (TprBand* band : page->Bands())
        for (TprObj* obj : band->Objects()) {
            const QRect r = plat::ToQRect(panel_->GetComponentRect(obj));
            if (region.intersects(r))
                (obj->DsgnIsTransparent() ? transparent : drawn).push_back({obj, r});
        }
    drawn.insert(drawn.end(), transparent.begin(), transparent.end());
    return drawn;
}

void TprCustomDesignerBox::DrawContent(QPainter& painter, const QRegion& requested,
                                       const std::unordered_set<const TprDesignComponent*>* leftOut)
{
    // A changed component may lie partly outside the view: only the image is painted.
    const QRegion region = requested.intersected(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    if (region.isEmpty())
        return;
    TprCustomPage* page = panel_->GetActivePage();
    painter.setClipRegion(region);
    if (!page) {
        painter.fillRect(region.boundingRect(), Qt::white);
        return;
    }
    const int sx = panel_->GetHorzScrollPos(), sy = panel_->GetVertScrollPos();
    const QRect pageRect(-sx, -sy, GetPageDesignWidth(), GetPageDesignHeight());
    const QRegion outside = QRegion(viewport()->rect()).subtracted(pageRect).intersected(region);
    for (const QRect& r : outside)
        painter.fillRect(r, ColorOf(plat::clBtnFace));
    std::vector<TprDrawnComponent> drawn = DrawOrder(region);
    if (leftOut)
        std::erase_if(drawn, [leftOut](const TprDrawnComponent& d) { return leftOut->count(d.Component) != 0; });
    // The page background, less what opaque objects cover.
    std::vector<QRect> covered;
    for (const TprDrawnComponent& d : drawn)
        if (auto* obj = qobject_cast<TprObj*>(d.Component); obj && !obj->DsgnIsTransparent())
            covered.push_back(d.Rect);
    const QRegion background = QRegion(pageRect).intersected(region).subtracted(prUnionOfRects(covered));
    if (panel_->GetShowGrid()) {
        PaintGridInRegion(painter, background);
        painter.setClipRegion(region);
    } else {
        for (const QRect& r : background)
            painter.fillRect(r, Qt::white);
    }
    const int param = GetInplaceEditorParam();
    for (const TprDrawnComponent& d : drawn) {
        painter.save();
        if (auto* obj = qobject_cast<TprObj*>(d.Component)) {
            obj->DrawDesign(&painter, param, d.Rect);
            ++drawnCount_;
        } else {
            static_cast<TprBand*>(d.Component)->DrawDesign(&painter, d.Rect);
        }
        painter.restore();
    }
    if (!leftOut)
        PaintPageBorder(painter);
    painter.setClipping(false);
}

void TprCustomDesignerBox::paintEvent(QPaintEvent* event)
{
    if (panel_->DeletingPage)
        return;
    if (backing_.size() != viewport()->size())
        RepaintAll();
    if (selectionShown_)
        PrepareMoveRun();
    const QRegion region = event->region().intersected(backing_.rect());
    const QImage& shown = selectionShown_ ? WithSelection(region) : backing_;
    QPainter painter(viewport());
    for (const QRect& r : region)
        painter.drawImage(r, shown, r);
    PaintFeedback(painter);
}

const QImage& TprCustomDesignerBox::WithSelection(const QRegion& region)
{
    if (overlay_.size() != backing_.size())
        overlay_ = QImage(backing_.size(), QImage::Format_RGB32);
    {
        QPainter painter(&overlay_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : region)
            painter.drawImage(r, backing_, r);
        // Link lines invert what lies under them.
        if (const auto lines = LinkLines(); !lines.empty()) {
            painter.setClipRegion(region);
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter.setPen(QPen(Qt::black, 1));
            for (const auto& [a, b] : lines)
                painter.drawLine(a, b);
        }
    }
    if (!inplaceEditor_)
        selectionDraw_.PaintInto(overlay_, region);
    return overlay_;
}

void TprCustomDesignerBox::resizeEvent(QResizeEvent* event)
{
    TprScrollBox::resizeEvent(event);
    UpdateScrollRanges();
    RepaintAll();
}

void TprCustomDesignerBox::scrollContentsBy(int dx, int dy)
{
    if (inplaceEditor_)
        inplaceEditor_->move(inplaceEditor_->pos() + QPoint(dx, dy));
    RepaintAll();
    if (dx != 0 && panel_->HorRuler())
        panel_->HorRuler()->update();
    if (dy != 0 && panel_->VerRuler())
        panel_->VerRuler()->update();
}

std::vector<std::pair<QPoint, QPoint>> TprCustomDesignerBox::LinkLines() const
{
    std::vector<std::pair<QPoint, QPoint>> lines;
    TprCustomPage* page = panel_->GetActivePage();
    if (!page)
        return lines;
    auto rect = [this](const TprDesignComponent* c) { return panel_->GetComponentRect(c); };
    auto bottomCentre = [](const plat::TRect& r) { return QPoint(r.Left + (r.Right - r.Left) / 2, r.Bottom); };
    auto topCentre = [](const plat::TRect& r) { return QPoint(r.Left + (r.Right - r.Left) / 2, r.Top); };
    auto rightMiddle = [](const plat::TRect& r) { return QPoint(r.Right, r.Top + (r.Bottom - r.Top) / 2); };
    auto leftMiddle = [](const plat::TRect& r) { return QPoint(r.Left, r.Top + (r.Bottom - r.Top) / 2); };
    for (TprBand* band : page->Bands()) {
        const plat::TRect b = rect(band);
        for (TprObj* o : band->ResizeObjs)
            lines.emplace_back(band->IsHorizontal() ? std::pair{bottomCentre(rect(o)), bottomCentre(b)}
                                                    : std::pair{rightMiddle(rect(o)), rightMiddle(b)});
        for (TprObj* o : band->Objects()) {
            if (o->LeftObjs.Empty() && o->TopObjs.Empty() && o->WidthObjs.Empty() && o->HeightObjs.Empty())
                continue;
            const plat::TRect r = rect(o);
            for (TprObj* l : o->LeftObjs)
                lines.emplace_back(leftMiddle(r), rightMiddle(rect(l)));
            for (TprObj* l : o->TopObjs)
                lines.emplace_back(topCentre(r), bottomCentre(rect(l)));
            for (TprObj* l : o->WidthObjs)
                lines.emplace_back(rightMiddle(r), rightMiddle(rect(l)));
            for (TprObj* l : o->HeightObjs)
                lines.emplace_back(bottomCentre(r), bottomCentre(rect(l)));
        }
    }
    return lines;
}

std::vector<plat::TRect> TprCustomDesignerBox::SelectedRects() const
{
    std::vector<plat::TRect> rects;
    const int count = panel_->GetSelectedCount();
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back(panel_->GetSelectedComponentRect(i));
    return rects;
}

void TprCustomDesignerBox::UpdateSelectionArea(const std::vector<plat::TRect>& rects)
{
    assert(static_cast<int>(rects.size()) == panel_->GetSelectedCount());
    TprUpdateRegion area;
    for (const auto& [a, b] : LinkLines())
        area += QRect(a, b).normalized().adjusted(-1, -1, 2, 2);
    // More handles than a region keeps pieces of make their bounds: the outer rectangles give the
    // same bounds without cutting each ring out.
    const bool many = rects.size() > static_cast<size_t>(TprUpdateRegion::kMaxPieces);
    for (const plat::TRect& r : rects) {
        if (many)
            area += TprSelectionDrawObject::HandlesBounds(r);
        else
            area += TprSelectionDrawObject::HandlesRegion(r);
    }
    viewport()->update(area.Region());
}

void TprCustomDesignerBox::HideSelection()
{
    HideSelection(SelectedRects());
}

void TprCustomDesignerBox::HideSelection(const std::vector<plat::TRect>& rects)
{
    UpdateSelectionArea(rects);
    selectionShown_ = false;
}

void TprCustomDesignerBox::ShowSelection()
{
    ShowSelection(SelectedRects());
}

void TprCustomDesignerBox::ShowSelection(const std::vector<plat::TRect>& rects)
{
    selectionShown_ = true;
    UpdateSelectionArea(rects);
}

void TprCustomDesignerBox::RepaintSelectedObjects()
{
    TprUpdateRegion region;
    for (TprDesignComponent* c : panel_->SelectedObjects())
        if (qobject_cast<TprObj*>(c))
            region += plat::ToQRect(panel_->GetComponentRect(c));
    PaintRegion(region.Region());
}

void TprCustomDesignerBox::BeginUpdate(TprDesignerUpdate& update)
{
    update = TprDesignerUpdate{};
    HideSelection();
}

void TprCustomDesignerBox::EndUpdate(TprDesignerUpdate& update)
{
    ShowSelection();
    if (update.Flags & kprUpdateBands) {
        if (TprCustomPage* page = panel_->GetActivePage())
            page->ArrangeBands();
        RepaintAll();
    } else if ((update.Flags & kprUpdateObjects) && !update.Region.isEmpty()) {
        PaintRegion(update.Region.Region());
    }
    TellChanges(update);
    update = TprDesignerUpdate{};
}

void TprCustomDesignerBox::TellChanges(const TprDesignerUpdate& update)
{
    if (update.TemplateChanged)
        panel_->NotifyTemplateChanged(true);
    if (update.Dragged)
        panel_->DoObjectDrag(update.Dragged);
    if (update.Resized)
        panel_->DoObjectResized(update.Resized);
}

void TprCustomDesignerBox::Changed(TprDesignerUpdate* update, TprDesignComponent* dragged,
                                   TprDesignComponent* resized)
{
    TprDesignerUpdate own;
    TprDesignerUpdate& told = update ? *update : own;
    told.TemplateChanged = true;
    if (dragged)
        told.Dragged = dragged;
    if (resized)
        told.Resized = resized;
    if (!update)
        TellChanges(own);
}

void TprCustomDesignerBox::MoveObject(TprDesignComponent* object, int dx, int dy, TprDesignerUpdate* update)
{
    plat::TRect rect = panel_->GetComponentRect(object);
    MoveObject(object, rect, dx, dy, update);
}

bool TprCustomDesignerBox::MoveObject(TprDesignComponent* object, plat::TRect& rect, int dx, int dy,
                                      TprDesignerUpdate* update)
{
    bool moved = false;
    object->DsgnMove(panel_->PixelsToUnitsX(dx), panel_->PixelsToUnitsY(dy), moved);
    if (!moved)
        return false;
    const plat::TRect old = rect;
    rect = panel_->GetComponentRect(object);
    if (update) {
        update->Region += plat::ToQRect(old);
        update->Region += plat::ToQRect(rect);
        if (qobject_cast<TprObj*>(object))
            update->Flags |= kprUpdateObjects;
    }
    if (inplaceEditor_ && object == inplaceObject_)
        inplaceEditor_->move(inplaceEditor_->pos() + QPoint(dx, dy));
    Changed(update, object, nullptr);
    return true;
}

void TprCustomDesignerBox::ResizeComponent(TprDesignComponent* component, int dTop, int dLeft, int dBottom, int dRight,
                                           TprDesignerUpdate* update)
{
    const plat::TRect old = panel_->GetComponentRect(component);
    bool resized = false;
    component->DsgnResize(panel_->PixelsToUnitsY(dTop), panel_->PixelsToUnitsX(dLeft), panel_->PixelsToUnitsY(dBottom),
                          panel_->PixelsToUnitsX(dRight), resized);
    if (!resized)
        return;
    if (update) {
        update->Region += plat::ToQRect(old);
        update->Region += plat::ToQRect(panel_->GetComponentRect(component));
        update->Flags |= qobject_cast<TprObj*>(component) ? kprUpdateObjects : kprUpdateBands;
    }
    Changed(update, nullptr, component);
}

void TprCustomDesignerBox::ScrollIntoView(TprDesignComponent* component)
{
    const plat::TRect r = panel_->UnitsRectToPixels(panel_->GetComponentPageRect(component));
    auto scroll = [](QScrollBar* bar, int lo, int hi, int client) {
        const int pos = bar->value();
        if (lo < pos || lo > pos + client || hi < pos || hi > pos + client)
            bar->setValue(client >= hi - lo && lo >= pos ? hi - client : lo);
    };
    scroll(horizontalScrollBar(), r.Left, r.Right, viewport()->width());
    scroll(verticalScrollBar(), r.Top, r.Bottom, viewport()->height());
}

// ---- Hit test and cursor ----

TprCustomDesignerBox::THit TprCustomDesignerBox::HitTest(int x, int y) const
{
    THit hit;
    for (TprDesignComponent* c : panel_->SelectedObjects()) {
        int handle = -1;
        if (prFindResizeHandle(x, y, panel_->GetComponentRect(c), handle) &&
            (c->DsgnAllowResizeHandles() & (1 << handle)))
            return THit{THitKind::Handle, handle, -1, c};
    }
    for (TprDesignComponent* c : panel_->SelectedObjects()) {
        const plat::TRect r = panel_->GetComponentRect(c);
        const plat::TRect zones[4] = {{r.Left - 2, r.Top, r.Left + 2, r.Bottom},
                                      {r.Left, r.Top - 2, r.Right, r.Top + 2},
                                      {r.Right - 2, r.Top, r.Right + 2, r.Bottom},
                                      {r.Left, r.Bottom - 2, r.Right, r.Bottom + 2}};
        const int kinds = LinkTypesOf(c);
        for (int k = 0; k < 4; ++k)
            if ((kinds & (1 << k)) && prPointInRect(x, y, zones[k]))
                return THit{THitKind::LinkZone, -1, k, c};
    }
    TprCustomPage* page = panel_->GetActivePage();
    if (!page)
        return hit;
    for (TprBand* band : page->Bands())
        for (int i = band->Objects().Count() - 1; i >= 0; --i) {
            TprObj* obj = band->Objects().GetItem(i);
            if (prPointInRect(x, y, panel_->GetComponentRect(obj)))
                return THit{THitKind::Body, -1, -1, obj};
        }
    for (bool horizontal : {true, false})
        for (TprBand* band : page->Bands())
            if (band->IsHorizontal() == horizontal && prPointInRect(x, y, panel_->GetComponentRect(band)))
                return THit{THitKind::Body, -1, -1, band};
    return hit;
}

void TprCustomDesignerBox::UpdateCursor(int x, int y)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const THit hit = HitTest(x, y);
    if (state_ == E::msLink) {
        SetBoxCursor(hit.Component && down_.Component->DsgnAllowLinkWith(hit.Component) ? prLinkAcceptedCursor()
                                                                                         : prLinkRefusedCursor());
        return;
    }
    if (state_ != E::msIdle) {
        shape = Qt::ArrowCursor;
    } else if (!panel_->InsertingObjClass.empty()) {
        shape = Qt::CrossCursor;
    } else if (panel_->GetSelectedCount() > 1 && hit.Component && panel_->IsSelected(hit.Component)) {
        shape = Qt::DragCopyCursor; // several components move
    } else if (hit.Component && hit.Component->DsgnAllowDrag() &&
               (!panel_->IsSelected(hit.Component) || hit.Kind == THitKind::Body)) {
        shape = Qt::DragMoveCursor;
    } else if (hit.Kind == THitKind::Handle) {
        static const Qt::CursorShape sizes[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                 Qt::SizeHorCursor};
        shape = sizes[hit.Handle % 4];
    } else if (hit.Kind == THitKind::LinkZone) {
        shape = Qt::PointingHandCursor;
    }
    SetBoxCursor(QCursor(shape));
}

void TprCustomDesignerBox::SetBoxCursor(const QCursor& cursor)
{
    const QCursor current = viewport()->cursor();
    const bool drawn = cursor.shape() == Qt::BitmapCursor;
    if (current.shape() != cursor.shape() || (drawn && current.pixmap().cacheKey() != cursor.pixmap().cacheKey()))
        viewport()->setCursor(cursor);
}

// ---- Feedback ----

QPoint TprCustomDesignerBox::GridPoint(QPoint point) const
{
    if (panel_->GetUseGrid()) {
        int x = point.x(), y = point.y();
        panel_->SnapBoxPointToGrid(x, y);
        point = QPoint(x, y);
    }
    return point;
}

plat::TRect TprCustomDesignerBox::ResizedRect(const QPoint& point) const
{
    int dTop, dLeft, dBottom, dRight;
    prGetResizeHandleDeltas(point.x() - startPoint_.x(), point.y() - startPoint_.y(), down_.Handle, dTop, dLeft,
                            dBottom, dRight, stuck_.x(), stuck_.y());
    const plat::TRect r = panel_->GetComponentRect(down_.Component);
    return plat::TRect{r.Left + dLeft, r.Top + dTop, r.Right + dRight, r.Bottom + dBottom};
}

QPoint TprCustomDesignerBox::DragOffset(const QPoint& point) const
{
    return point + stuck_ - startPoint_;
}

QRegion TprCustomDesignerBox::FeedbackRegion() const
{
    switch (state_) {
    case E::msSelectRect:
    case E::msInsertRect:
        return OutlineRegion(prMakeRect(startPoint_.x(), startPoint_.y(), lastPoint_.x(), lastPoint_.y()));
    case E::msResize:
        return OutlineRegion(ResizedRect(lastPoint_));
    case E::msLink:
        return QRegion(QRect(downPoint_, lastPoint_).normalized().adjusted(-1, -1, 2, 2));
    case E::msDrag: {
        // Frames of more objects than a region keeps pieces of give their bounds: one rectangle
        // each, never united one by one.
        const auto& selected = panel_->SelectedObjects();
        const bool many = selected.size() * 4 > static_cast<size_t>(TprUpdateRegion::kMaxPieces);
        TprUpdateRegion region;
        const QPoint d = DragOffset(lastPoint_);
        for (TprDesignComponent* c : selected) {
            if (!c->DsgnAllowDrag())
                continue;
            const plat::TRect r = plat::OffsetRect(panel_->GetComponentRect(c), d.x(), d.y());
            if (many)
                region += plat::ToQRect(r).adjusted(-1, -1, 1, 1);
            else
                region += OutlineRegion(r);
        }
        return region.Region();
    }
    case E::msIdle:
        break;
    }
    return {};
}

void TprCustomDesignerBox::PaintFeedback(QPainter& painter) const
{
    if (!feedbackShown_ || lastPoint_ == startPoint_)
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    auto frame = [&](const plat::TRect& r, Qt::PenStyle style) {
        painter.setPen(QPen(Qt::black, 1, style));
        painter.drawRect(plat::ToQRect(r).adjusted(0, 0, -1, -1));
    };
    switch (state_) {
    case E::msSelectRect:
    case E::msInsertRect:
        frame(prMakeRect(startPoint_.x(), startPoint_.y(), lastPoint_.x(), lastPoint_.y()), Qt::DotLine);
        break;
    case E::msResize:
        frame(ResizedRect(lastPoint_), Qt::DotLine);
        break;
    case E::msLink:
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(downPoint_, lastPoint_);
        break;
    case E::msDrag: {
        const QPoint d = DragOffset(lastPoint_);
        for (TprDesignComponent* c : panel_->SelectedObjects())
            if (c->DsgnAllowDrag())
                frame(plat::OffsetRect(panel_->GetComponentRect(c), d.x(), d.y()), Qt::SolidLine);
        break;
    }
    case E::msIdle:
        break;
    }
    painter.restore();
}

void TprCustomDesignerBox::StartLink(TprDesignComponent* component, int linkKind)
{
    const plat::TRect r = panel_->GetComponentRect(component);
    const QPoint points[4] = {QPoint(r.Left, r.Top + (r.Bottom - r.Top) / 2),
                              QPoint(r.Left + (r.Right - r.Left) / 2, r.Top),
                              QPoint(r.Right, r.Top + (r.Bottom - r.Top) / 2),
                              QPoint(r.Left + (r.Right - r.Left) / 2, r.Bottom)};
    down_ = THit{};
    down_.Component = component;
    down_.LinkKind = linkKind;
    downPoint_ = startPoint_ = points[std::clamp(linkKind, 0, 3)];
    state_ = E::msLink;
    SetFeedback(downPoint_);
    setFocus(Qt::OtherFocusReason);
}

void TprCustomDesignerBox::SetFeedback(const QPoint& point)
{
    QRegion changed = feedbackShown_ ? FeedbackRegion() : QRegion();
    lastPoint_ = point;
    feedbackShown_ = state_ != E::msIdle;
    if (feedbackShown_)
        changed += FeedbackRegion();
    viewport()->update(changed);
}

// ---- Snapping ----

bool TprCustomDesignerBox::StuckActive(Qt::KeyboardModifiers modifiers) const
{
    return panel_->StuckMode == TprSelectionEnums::prsmAlways ||
           (panel_->StuckMode == TprSelectionEnums::prsmCtrlButton && (modifiers & Qt::ControlModifier));
}

void TprCustomDesignerBox::FindStuck(const QPoint& point, int edges)
{
    stuck_ = QPoint();
    TprCustomPage* page = panel_->GetActivePage();
    if (!page || panel_->GetSelectedCount() == 0)
        return;
    const TprDesignComponent* first = panel_->GetSelectedObject(0);
    const plat::TRect moving = plat::OffsetRect(panel_->GetComponentRect(first), point.x() - startPoint_.x(),
                                                point.y() - startPoint_.y());
    std::vector<plat::TRect> candidates;
    for (TprBand* band : page->Bands())
        if (band != first && panel_->StuckOptions.testFlag(E::prsoStuckToBands))
            candidates.push_back(panel_->GetComponentRect(band));
    for (TprBand* band : page->Bands())
        for (TprObj* obj : band->Objects())
            if (obj != first && panel_->StuckOptions.testFlag(E::prsoStuckToObjects))
                candidates.push_back(panel_->GetComponentRect(obj));
    int dx = 0, dy = 0;
    prFindStuck(moving, edges, panel_->StuckOptions.testFlag(E::prsoStuckOver), panel_->StuckOffs, candidates, dx, dy);
    stuck_ = QPoint(dx, dy);
}

// ---- Mouse ----

void TprCustomDesignerBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const Qt::KeyboardModifiers mods = event->modifiers();
    bool processed = false;
    if (panel_->OnDesignerMouseDown)
        panel_->OnDesignerMouseDown(panel_, event->button(), mods, p.x(), p.y(), processed);
    if (processed)
        return;
    moveRun_.reset();
    setFocus(Qt::MouseFocusReason);
    if (!panel_->GetActivePage())
        return;
    if (state_ == E::msLink) {
        // A link begun from a menu ends with this click.
        SetFeedback(lastPoint_);
        const THit hit = HitTest(p.x(), p.y());
        if (hit.Component && hit.Component != down_.Component) {
            bool added = false;
            down_.Component->DsgnAddLink(hit.Component, down_.LinkKind, added);
            if (added)
                panel_->NotifyTemplateChanged(true);
        }
        state_ = E::msIdle;
        feedbackShown_ = false;
        return;
    }
    if (skipNextDown_) {
        skipNextDown_ = false;
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    downPoint_ = p;
    lastPoint_ = GridPoint(p);
    startPoint_ = lastPoint_;
    notMoved_ = true;
    stuck_ = QPoint();
    down_ = HitTest(p.x(), p.y());
    const bool wasSelected = down_.Component && panel_->IsSelected(down_.Component);
    const bool shift = mods & Qt::ShiftModifier;
    if (inplaceEditor_ && down_.Component != inplaceObject_) {
        panel_->SaveInplaceEdit();
        lastClickedObject_ = nullptr;
    }
    if (!panel_->InsertingObjClass.empty()) {
        if (event->button() != Qt::LeftButton)
            return;
        HideSelection();
        state_ = E::msInsertRect;
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (down_.Component && !shift)
            panel_->SelectOnly(down_.Component);
        else if (down_.Component && !wasSelected)
            panel_->AddToSelection(down_.Component);
        state_ = E::msIdle;
        panel_->PopupMenuAt(event->globalPosition().toPoint());
        return;
    }
    if (down_.Component && shift) {
        if (wasSelected)
            panel_->RemoveFromSelection(down_.Component);
        else
            panel_->AddToSelection(down_.Component);
        state_ = E::msIdle;
        return;
    }
    HideSelection();
    if (down_.Component) {
        if (wasSelected) {
            if (panel_->GetSelectedCount() == 1) {
                if (down_.Kind == THitKind::Body)
                    state_ = down_.Component->DsgnAllowDrag() ? E::msDrag : E::msSelectRect;
                else if (down_.Kind == THitKind::Handle)
                    state_ = E::msResize;
                else {
                    lastPoint_ = p;
                    state_ = E::msLink;
                }
            } else {
                state_ = E::msDrag;
            }
            return;
        }
        panel_->ClearSelectionList();
        if (down_.Component->DsgnAllowDrag()) {
            panel_->SelectionAdd(down_.Component);
            state_ = E::msDrag;
        } else {
            state_ = E::msSelectRect;
        }
    } else {
        panel_->ClearSelectionList();
        state_ = E::msSelectRect;
    }
    panel_->SelectionChanged();
}

void TprCustomDesignerBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint raw = event->position().toPoint();
    QPoint p = raw;
    notMoved_ = false;
    stuck_ = QPoint();
    const bool buttons = event->buttons() & (Qt::LeftButton | Qt::RightButton);
    switch (state_) {
    case E::msResize:
    case E::msDrag:
        if (StuckActive(event->modifiers()))
            FindStuck(p, state_ == E::msResize ? prHandleEdgeMask(down_.Handle) : 15);
        else if (buttons)
            p = GridPoint(p);
        break;
    case E::msSelectRect:
    case E::msInsertRect:
        if (buttons)
            p = GridPoint(p);
        break;
    case E::msLink:
    case E::msIdle:
        break;
    }
    if (state_ != E::msIdle)
        SetFeedback(p);
    if (state_ == E::msResize && panel_->OnWhileObjectResize)
        panel_->OnWhileObjectResize(panel_, panel_->PixelsRectToUnits(plat::OffsetRect(
                                                ResizedRect(p), panel_->GetHorzScrollPos(), panel_->GetVertScrollPos())));
    if (state_ == E::msDrag && panel_->OnWhileObjectDrag) {
        const QPoint d = DragOffset(p);
        panel_->OnWhileObjectDrag(panel_, panel_->PixelsRectToUnits(plat::OffsetRect(
                                              panel_->GetSelectionBounds(), d.x() + panel_->GetHorzScrollPos(),
                                              d.y() + panel_->GetVertScrollPos())));
    }
    lastPoint_ = p;
    UpdateCursor(raw.x(), raw.y());
    if (state_ == E::msIdle && !inplaceEditor_) {
        const THit hit = HitTest(raw.x(), raw.y());
        panel_->UpdateLinksButton(qobject_cast<TprObj*>(hit.Component));
    }
    if (panel_->OnDesignerMouseMove)
        panel_->OnDesignerMouseMove(panel_, event->modifiers(), raw.x(), raw.y());
}

void TprCustomDesignerBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (state_ == E::msIdle || !panel_->GetActivePage())
        return;
    const QPoint raw = event->position().toPoint();
    QPoint p = raw;
    if (state_ != E::msLink && stuck_.isNull())
        p = GridPoint(p);
    viewport()->update(feedbackShown_ ? FeedbackRegion() : QRegion());
    feedbackShown_ = false;
    const TprDesignerMouseState ended = state_;
    state_ = E::msIdle;
    QRegion region;
    switch (ended) {
    case E::msSelectRect:
        ReleaseSelectRect(event->modifiers(), raw);
        break;
    case E::msResize: {
        const plat::TRect old = panel_->GetComponentRect(down_.Component);
        const plat::TRect r = ResizedRect(p);
        if (r.Left < r.Right && r.Top < r.Bottom) {
            region += plat::ToQRect(old);
            ResizeComponent(down_.Component, r.Top - old.Top, r.Left - old.Left, r.Bottom - old.Bottom,
                            r.Right - old.Right, nullptr);
            region += plat::ToQRect(panel_->GetComponentRect(down_.Component));
            if (inplaceEditor_ && down_.Component == inplaceObject_)
                inplaceEditor_->setGeometry(inplaceEditor_->geometry().adjusted(
                    r.Left - old.Left, r.Top - old.Top, r.Right - old.Right, r.Bottom - old.Bottom));
            if (!qobject_cast<TprObj*>(down_.Component)) {
                if (TprCustomPage* page = panel_->GetActivePage())
                    page->ArrangeBands();
                region = QRegion(viewport()->rect());
            }
        }
        ShowSelection();
        break;
    }
    case E::msLink: {
        const THit hit = HitTest(raw.x(), raw.y());
        if (hit.Component && hit.Component != down_.Component) {
            bool added = false;
            down_.Component->DsgnAddLink(hit.Component, down_.LinkKind, added);
            if (added)
                panel_->NotifyTemplateChanged(true);
        }
        ShowSelection();
        break;
    }
    case E::msDrag: {
        const QPoint d = DragOffset(p);
        // The selection moves, then what it changed is told once.
        TprDesignerUpdate moved;
        if (!d.isNull()) {
            const std::vector<TprDesignComponent*> moving = panel_->SelectedObjects();
            for (TprDesignComponent* c : moving)
                if (c->DsgnAllowDrag())
                    MoveObject(c, d.x(), d.y(), &moved);
        }
        region = moved.Region.Region();
        ShowSelection();
        TellChanges(moved);
        break;
    }
    case E::msInsertRect:
        ReleaseInsert(p, region);
        ShowSelection();
        break;
    case E::msIdle:
        break;
    }
    PaintRegion(region);
    CheckSlowClick(event->modifiers(), ended);
    if (panel_->OnDesignerMouseUp)
        panel_->OnDesignerMouseUp(panel_, event->button(), event->modifiers(), p.x(), p.y());
}

void TprCustomDesignerBox::ReleaseSelectRect(Qt::KeyboardModifiers modifiers, const QPoint& raw)
{
    TprCustomPage* page = panel_->GetActivePage();
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ShiftModifier)
        panel_->ClearSelectionList();
    const plat::TRect frame = prMakeRect(downPoint_.x(), downPoint_.y(), raw.x(), raw.y());
    bool added = false;
    for (TprBand* band : page->Bands())
        for (TprObj* obj : band->Objects())
            if (prRectsIntersect(panel_->GetComponentRect(obj), frame)) {
                panel_->SelectionAdd(obj);
                added = true;
            }
    if (!added) {
        std::vector<TprBand*> met;
        for (TprBand* band : page->Bands())
            if (prRectsIntersect(panel_->GetComponentRect(band), frame))
                met.push_back(band);
        if (raw == downPoint_) {
            auto h = std::find_if(met.begin(), met.end(), [](TprBand* b) { return b->IsHorizontal(); });
            if (h != met.end())
                panel_->SelectionAdd(*h);
            else if (!met.empty())
                panel_->SelectionAdd(met.front());
        } else {
            for (TprBand* band : met)
                panel_->SelectionAdd(band);
        }
    }
    ShowSelection();
    panel_->SelectionChanged();
}

void TprCustomDesignerBox::ReleaseInsert(const QPoint& point, QRegion& region)
{
    plat::TRect r = notMoved_ ? plat::TRect{point.x(), point.y(), point.x() + 100, point.y() + 40}
                              : prMakeRect(startPoint_.x(), startPoint_.y(), point.x(), point.y());
    r = plat::OffsetRect(r, panel_->GetHorzScrollPos(), panel_->GetVertScrollPos());
    TprBand* band = nullptr;
    if (auto* obj = qobject_cast<TprObj*>(down_.Component))
        band = obj->Band();
    else
        band = qobject_cast<TprBand*>(down_.Component);
    TprCustomReport* report = panel_->GetReport();
    if (!band || !report)
        return;
    if (panel_->GetUseGrid()) {
        panel_->SnapToGrid(r.Left, r.Top);
        panel_->SnapToGrid(r.Right, r.Bottom);
        ++r.Right;
        ++r.Bottom;
    }
    const plat::TRect u = panel_->PixelsRectToUnits(r);
    if (u.Right <= u.Left || u.Bottom <= u.Top)
        return;
    region += plat::ToQRect(plat::OffsetRect(r, -panel_->GetHorzScrollPos(), -panel_->GetVertScrollPos()));
    auto* obj = qobject_cast<TprObj*>(prCreateObjectByClassName(panel_->InsertingObjClass, report));
    if (!obj)
        return;
    obj->SetName(prMakeUniqueComponentName(obj));
    obj->SetBand(band);
    obj->DRec()->SetRect(u.Left - band->Left, u.Top - band->Top, u.Right - band->Left, u.Bottom - band->Top);
    if (panel_->OnObjectInserted)
        panel_->OnObjectInserted(panel_, obj);
    panel_->ClearSelectionList();
    panel_->SelectionAdd(obj);
    panel_->NotifyTemplateChanged(true);
    panel_->SelectionChanged();
}

void TprCustomDesignerBox::CheckSlowClick(Qt::KeyboardModifiers modifiers, TprDesignerMouseState endedState)
{
    if (inplaceEditor_ || modifiers != Qt::NoModifier || panel_->GetSelectedCount() != 1 ||
        (endedState != E::msSelectRect && endedState != E::msDrag))
        return;
    auto* obj = qobject_cast<TprObj*>(down_.Component);
    if (startPoint_ != lastPoint_ || !obj || !obj->DsgnAllowInplaceEdit()) {
        lastClickedObject_ = nullptr;
        return;
    }
    const uint32_t now = TickCount();
    if (lastClickedObject_ == obj) {
        const uint32_t elapsed = now - clickTime_;
        if (elapsed > 700 && elapsed < 1700 && down_.Kind == THitKind::Body)
            panel_->InplaceEditObject(obj);
        else if (elapsed > 1700)
            clickTime_ = now;
    } else {
        lastClickedObject_ = obj;
        clickTime_ = now;
    }
}

void TprCustomDesignerBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    skipNextDown_ = true;
    moveRun_.reset();
    state_ = E::msIdle;
    notMoved_ = false;
    bool processed = false;
    const QPoint p = event->position().toPoint();
    if (panel_->OnDesignerDblClick)
        panel_->OnDesignerDblClick(panel_, p.x(), p.y(), event->modifiers(), processed);
    if (!processed && down_.Component)
        panel_->SetPropsFormVisible(true);
}

void TprCustomDesignerBox::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = event->modifiers() & Qt::ControlModifier ? horizontalScrollBar() : verticalScrollBar();
    const int step = event->modifiers() & Qt::ShiftModifier ? bar->pageStep() : bar->singleStep();
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    bar->setValue(bar->value() + (delta > 0 ? -step : step));
    event->accept();
}

void TprCustomDesignerBox::CancelMouseOperation()
{
    viewport()->update(feedbackShown_ ? FeedbackRegion() : QRegion());
    feedbackShown_ = false;
    state_ = E::msIdle;
    ShowSelection();
}

// ---- In-place editing ----

void TprCustomDesignerBox::StartInplaceEdit(TprObj* object)
{
    FreeInplaceEditor();
    QWidget* editor = CreateInplaceEditor(object, plat::ToQRect(panel_->GetComponentRect(object)));
    if (!editor)
        return;
    inplaceEditor_ = editor;
    inplaceObject_ = object;
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

QWidget* TprCustomDesignerBox::CreateInplaceEditor(TprObj* object, const QRect& rect)
{
    QWidget* editor = nullptr;
    object->DsgnCreateInplaceEditor(viewport(), editor, rect);
    return editor;
}

void TprCustomDesignerBox::FreeInplaceEditor()
{
    inplaceObject_ = nullptr;
    if (inplaceEditor_) {
        QWidget* editor = inplaceEditor_;
        inplaceEditor_ = nullptr;
        editor->removeEventFilter(this);
        delete editor;
        viewport()->update();
    }
}

bool TprCustomDesignerBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inplaceEditor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            panel_->EndInplaceEdit();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
            panel_->SaveInplaceEdit();
            return true;
        }
    }
    return TprScrollBox::eventFilter(watched, event);
}

} // namespace auxreport
