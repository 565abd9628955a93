#include "report/core/preview/preview_workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "platform/graphics/canvas.h"
#include "platform/gui/application.h"
#include "platform/gui/deletion_hold.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/services.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/preview/preview.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/messages.h"

namespace report {

namespace {

// Pages considered on either side of the page at the top of the view.
constexpr int kPaintReach = 40;

int WorkspaceRound(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

plat::TRect Scaled(const plat::TRect& r, double zoom)
{
    return plat::Rect(WorkspaceRound(r.Left * zoom), WorkspaceRound(r.Top * zoom), WorkspaceRound(r.Right * zoom), WorkspaceRound(r.Bottom * zoom));
}

// The cursor of a report object's Cursor value: the library's own cursors, else the standard
// ones by their usual numbers.
QCursor CursorOf(int id)
{
    if (frxHasCursor(id))
        return frxCursor(id);
    switch (id) {
    case -1: return QCursor(Qt::BlankCursor);
    case -3: return QCursor(Qt::CrossCursor);
    case -4: return QCursor(Qt::IBeamCursor);
    case -11: return QCursor(Qt::WaitCursor);
    case -12:
    case -13: return QCursor(Qt::DragMoveCursor);
    case -21: return QCursor(Qt::PointingHandCursor);
    case -22: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

TfrxPreviewWorkspace::TfrxPreviewWorkspace(TfrxPreview* preview, QWidget* parent)
    : TfrxScrollWin(parent), preview_(preview)
{
    SetSmallChange(8);
    SetLargeChange(300);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(frxCursor(crHand));
}

TfrxPreviewWorkspace::~TfrxPreviewWorkspace() = default;

void TfrxPreviewWorkspace::SetOffsets(int x, int y)
{
    offsetX_ = x;
    offsetY_ = y;
}

void TfrxPreviewWorkspace::UpdateScrollRanges()
{
    const plat::TPoint size = pageList_.TotalSize();
    SetHScrollRange(size.X + 10);
    SetVScrollRange(size.Y + 10);
}

void TfrxPreviewWorkspace::ScrollToPage(int page)
{
    if (disableUpdate_)
        return;
    // The page the preview named stays current, wherever the scrolling stops (the last pages
    // cannot reach the view's top; pages of one row share their top).
    disableUpdate_ = true;
    SetVertPosition(pageList_.PageRect(page - 1, viewport()->width(), zoom_, rightToLeft_).Top - 10);
    disableUpdate_ = false;
}

void TfrxPreviewWorkspace::ScrollToPosition(int page, int position)
{
    if (!previewPages_)
        return;
    const std::shared_ptr<TfrxReportPage> sheet = previewPages_->GetPage(page - 1);
    if (!sheet)
        return;
    const int offset = position == 0 ? 0 : WorkspaceRound((sheet->TopMargin() * kFrxMMToPixels + position) * zoom_);
    disableUpdate_ = true;
    SetVertPosition(pageList_.PageRect(page - 1, viewport()->width(), zoom_, rightToLeft_).Top + offset - 10);
    if (preview_ && !isThumbnail_)
        preview_->GoToPage(page);
    disableUpdate_ = false;
}

double TfrxPreviewWorkspace::PagePart(int page) const
{
    if (page < 1 || page > pageList_.Count() || pageList_.Item(page - 1).Height <= 0)
        return 0;
    const TfrxPageItem& item = pageList_.Item(page - 1);
    return static_cast<double>(VertPosition() - (item.Top - 10)) / item.Height;
}

void TfrxPreviewWorkspace::ScrollToPagePart(int page, double part)
{
    if (page < 1 || page > pageList_.Count()) {
        SetVertPosition(VertPosition());
        return;
    }
    const TfrxPageItem& item = pageList_.Item(page - 1);
    disableUpdate_ = true;
    SetVertPosition(item.Top - 10 + WorkspaceRound(part * item.Height));
    disableUpdate_ = false;
}

plat::TRect TfrxPreviewWorkspace::ClientPageRect(int index) const
{
    return plat::OffsetRect(pageList_.PageRect(index, viewport()->width(), zoom_, rightToLeft_), -offsetX_, -offsetY_);
}

int TfrxPreviewWorkspace::ContentX(int clientX) const
{
    return rightToLeft_ ? viewport()->width() - (offsetX_ + clientX) : offsetX_ + clientX;
}

// --- painting ---------------------------------------------------------------------------------------

void TfrxPreviewWorkspace::Repaint(bool frameOnly)
{
    if (frameOnly)
        viewport()->update(FrameRegion(currentPage_));
    else
        viewport()->update();
}

bool TfrxPreviewWorkspace::PageWaitsForRun(int index) const
{
    // While the engine runs it writes its current page, and may go back to a page it left.
    const TfrxCustomEngine* engine = previewPages_ ? previewPages_->Engine() : nullptr;
    if (!engine || !engine->Running())
        return false;
    if (index >= previewPages_->CurPage())
        return true;
    // A page of thousands of objects takes a second or more to build and draw on a busy
    // machine, and a stop (Escape, the close) waits for the paint: drawn once the run has ended.
    auto* pages = dynamic_cast<TfrxPreviewPages*>(previewPages_);
    return pages && pages->PageObjectCount(index) > kObjectsDrawnWhileRunning;
}

void TfrxPreviewWorkspace::RepaintPage(int index)
{
    if (index >= 0 && index < pageList_.Count())
        viewport()->update(plat::ToQRect(ClientPageRect(index)).adjusted(0, 0, 2, 2));
}

void TfrxPreviewWorkspace::SetCurrentPage(int page)
{
    if (page == currentPage_)
        return;
    // The old frame goes with the background under it; the pages keep their pixels.
    viewport()->update(FrameRegion(currentPage_));
    currentPage_ = page;
}

QRegion TfrxPreviewWorkspace::FrameRegion(int page) const
{
    // The outline a 2-pixel pen draws round the page, closing one pixel above the top-left corner.
    const plat::TRect current = ClientPageRect(page - 1);
    const QRect outer(QPoint(current.Left - 2, current.Top - 2), QPoint(current.Right + 1, current.Bottom + 1));
    QRegion frame = QRegion(outer) - QRegion(outer.adjusted(2, 2, -2, -2));
    frame += QRect(outer.left(), outer.top() - 1, 2, 1);
    return frame;
}

void TfrxPreviewWorkspace::paintEvent(QPaintEvent* event)
{
    if (!isVisible())
        return;
    // Whatever the window system asks for is painted whole: pages that meet the region too, or
    // pixels moved by scrolling would stay in place of the pages now there.
    // The window system already keeps the painting inside the event's region; a clip of the
    // painter's own would make the canvas save and restore the painter around every step.
    QPainter painter(viewport());
    plat::TCanvas canvas(&painter);
    PaintPages(canvas, event->region(), false);
}

void TfrxPreviewWorkspace::PaintClientArea(QPainter& painter)
{
    plat::TCanvas canvas(&painter);
    PaintPages(canvas, QRegion(viewport()->rect()), false);
}

void TfrxPreviewWorkspace::PaintPages(plat::TCanvas& canvas, const QRegion& area, bool frameOnly)
{
    const QColor background = plat::ToQColor(backColor_);
    if (locked_ || pageList_.Count() == 0) {
        canvas.Paint([&](QPainter& p) {
            for (const QRect& r : area)
                p.fillRect(r, background);
        });
        return;
    }
    if (!previewPages_)
        return;

    const int clientHeight = viewport()->height();
    const int top = pageList_.PageAt(offsetY_, 0);
    const int first = std::max(top - kPaintReach, 0);
    const int last = std::min(top + kPaintReach, pageList_.Count() - 1);
    auto visible = [&](const plat::TRect& r) {
        return r.Top <= clientHeight && r.Bottom >= 0 && area.intersects(plat::ToQRect(r));
    };

    // The background goes around the pages, never over them.
    QRegion around = area;
    for (int i = first; i <= last; ++i)
        if (const plat::TRect r = ClientPageRect(i); visible(r))
            around -= plat::ToQRect(r);
    canvas.Paint([&](QPainter& p) {
        for (const QRect& r : around)
            p.fillRect(r, background);
    });

    // The current page's frame lies on the background, so a new current page needs no page drawn.
    const QRegion frame = FrameRegion(currentPage_);
    canvas.Paint([&](QPainter& p) {
        const QColor color = plat::ToQColor(activeFrameColor_);
        for (const QRect& r : frame)
            p.fillRect(r, color);
    });
    if (frameOnly)
        return;

    for (int i = first; i <= last; ++i) {
        plat::TRect r = ClientPageRect(i);
        r.Bottom += 1;
        if (visible(r))
            DrawPageAt(canvas, i, r);
    }
}

void TfrxPreviewWorkspace::DrawPageAt(plat::TCanvas& canvas, int index, const plat::TRect& r)
{
    canvas.Pen().SetColor(frameColor_);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.Pen().SetStyle(plat::psSolid);
    canvas.Brush().SetColor(plat::clWhite);
    canvas.Brush().SetStyle(plat::bsSolid);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom - 1);
    // A page the engine is still writing shows as a blank sheet until it is finished: drawing
    // it would build all its objects again at every paint while the run waits. So does a page
    // of many objects until the run has ended.
    if (!PageWaitsForRun(index))
        previewPages_->DrawPage(index, canvas, zoom_, zoom_, r.Left, r.Top);

    if (isThumbnail_) {
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(8);
        canvas.Font().SetStyle({});
        canvas.Font().SetColor(plat::clWhite);
        canvas.Brush().SetColor(backColor_);
        canvas.Brush().SetStyle(plat::bsSolid);
        canvas.TextOut(r.Left + 1, r.Top + 1, " " + std::to_string(index + 1) + " ");
    }
    if (search_.Found && index == searchPage_)
        canvas.Paint([&](QPainter& p) { DrawHighlight(p, r); });
}

void TfrxPreviewWorkspace::DrawHighlight(QPainter& painter, const plat::TRect& page)
{
    const plat::TRect f = Scaled(search_.FoundRect, zoom_);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    for (int row = f.Top; row <= f.Bottom; ++row)
        painter.drawLine(page.Left + f.Left - 1, page.Top + row, page.Left + f.Right, page.Top + row);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// --- scrolling -----------------------------------------------------------------------------------------

void TfrxPreviewWorkspace::ScrollHorzTo(int value)
{
    const int old = offsetX_;
    offsetX_ = value;
    viewport()->scroll(old - value, 0);
}

void TfrxPreviewWorkspace::ScrollVertTo(int value)
{
    const int old = offsetY_;
    offsetY_ = value;
    viewport()->scroll(0, old - value);
    if (isThumbnail_ || !preview_ || disableUpdate_)
        return;
    // The page at the view's top becomes current, unless the current page shares its row.
    const int top = pageList_.PageAt(offsetY_, 0);
    if (top >= 0 && currentPage_ >= 1 && currentPage_ <= pageList_.Count() &&
        pageList_.Item(currentPage_ - 1).Top == pageList_.Item(top).Top)
        return;
    disableUpdate_ = true;
    preview_->GoToPage(top + 1);
    disableUpdate_ = false;
}

void TfrxPreviewWorkspace::resizeEvent(QResizeEvent* event)
{
    TfrxScrollWin::resizeEvent(event);
    SetHScrollPage(viewport()->width());
    SetVScrollPage(viewport()->height());
}

// --- mouse and keys --------------------------------------------------------------------------------------

void TfrxPreviewWorkspace::mousePressEvent(QMouseEvent* event)
{
    if (preview_ && preview_->OnMouseDown)
        preview_->OnMouseDown(*preview_, event->button(), event->modifiers(), event->position().toPoint());
    if (pageList_.Count() > 0 && !locked_ && event->button() == Qt::LeftButton) {
        dragging_ = true;
        lastPoint_ = event->position().toPoint();
    }
}

void TfrxPreviewWorkspace::mouseMoveEvent(QMouseEvent* event)
{
    if (pageList_.Count() == 0 || locked_ || isThumbnail_)
        return;
    const QPoint point = event->position().toPoint();
    if (dragging_) {
        SetHorzPosition(HorzPosition() - (point.x() - lastPoint_.x()));
        SetVertPosition(VertPosition() - (point.y() - lastPoint_.y()));
        lastPoint_ = point;
        return;
    }
    MouseOver(point);
}

void TfrxPreviewWorkspace::MouseOver(QPoint point)
{
    if (!previewPages_)
        return;
    const int index = pageList_.PageAt(point.y() + offsetY_, ContentX(point.x()));
    if (PageWaitsForRun(index))
        return;
    // The hint and the status texts let the window system in: a close of the window meanwhile
    // waits until this call is done with it.
    const plat::TDeletionHold hold({this});
    const plat::TRect r = pageList_.PageRect(index, viewport()->width(), zoom_, rightToLeft_);
    TfrxHitResult result;
    result.cursor = crHand;
    previewPages_->HandleObjectAtPoint(index, point.x(), point.y(), Qt::LeftButton, Qt::NoModifier, zoom_,
                                       r.Left - offsetX_, r.Top - offsetY_, false, result);
    ApplyHit(result);
}

void TfrxPreviewWorkspace::mouseReleaseEvent(QMouseEvent* event)
{
    Click(event->position().toPoint(), event->button(), event->modifiers());
}

void TfrxPreviewWorkspace::Click(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // The preview's and the object's click handlers and the status texts let the window system
    // in: a close of the window meanwhile (the user's, or a timer's) waits until this call is done
    // with it.
    const plat::TDeletionHold hold({this});
    if (!isThumbnail_ && preview_ && preview_->OnClick)
        preview_->OnClick(*preview_);
    if (pageList_.Count() == 0 || locked_)
        return;
    dragging_ = false;
    const int index = pageList_.PageAt(offsetY_ + point.y(), ContentX(point.x()));
    if (preview_) {
        disableUpdate_ = true;
        preview_->GoToPage(index + 1);
        disableUpdate_ = false;
    }
    if (isThumbnail_ || button == Qt::RightButton || !previewPages_ || PageWaitsForRun(index))
        return;
    const plat::TRect r = pageList_.PageRect(index, viewport()->width(), zoom_, rightToLeft_);
    const std::uint32_t now = plat::GetTickCount();
    const bool doubleClick = lastClickTick_ != 0 &&
                             now - lastClickTick_ <= static_cast<std::uint32_t>(QApplication::doubleClickInterval());
    lastClickTick_ = doubleClick ? 0 : now;
    TfrxHitResult result;
    result.cursor = crHand;
    previewPages_->HandleObjectAtPoint(index, point.x(), point.y(), button, shift, zoom_, r.Left - offsetX_,
                                       r.Top - offsetY_, true, result, doubleClick);
    ApplyHit(result);
}

void TfrxPreviewWorkspace::ApplyHit(const TfrxHitResult& result)
{
    viewport()->setCursor(CursorOf(result.cursor));
    if (preview_)
        preview_->ShowStatusTexts(result.url, result.longHint);
    if (result.hintChanged) {
        if (result.showHint)
            QToolTip::showText(QCursor::pos(), QString::fromStdString(result.hint), viewport());
        else
            QToolTip::hideText();
    }
    if (!preview_)
        return;
    if (result.goToPage > 0)
        preview_->GoToPage(result.goToPage);
    if (result.scrollToAnchor)
        preview_->ScrollToOutlinePos(result.anchorPage + 1, result.anchorTop);
    if (result.repaint)
        Repaint();
    if (result.rebuild)
        preview_->RebuildReport();
}

void TfrxPreviewWorkspace::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!isThumbnail_ && preview_ && preview_->OnDblClick)
        preview_->OnDblClick(*preview_);
    event->accept();
}

void TfrxPreviewWorkspace::keyPressEvent(QKeyEvent* event)
{
    // Keys belong to the preview.
    event->ignore();
}

void TfrxPreviewWorkspace::wheelEvent(QWheelEvent* event)
{
    if (!preview_) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.y() == 0 && delta.x() != 0;
    preview_->MouseWheelScroll(horizontal ? delta.x() : delta.y(), horizontal,
                               event->modifiers() & Qt::ControlModifier);
    event->accept();
}

// --- search ----------------------------------------------------------------------------------------------

bool TfrxPreviewWorkspace::FindNextText()
{
    search_.Found = false;
    const int count = previewPages_ ? previewPages_->GetCount() : 0;
    while (searchPage_ < count) {
        if (searchCachePage_ != searchPage_) {
            searchRuns_ = frxPageTextRuns(*previewPages_, searchPage_);
            searchCachePage_ = searchPage_;
        }
        // A run may hold the text more than once: the search goes on after the last match.
        for (int record = std::max(search_.LastMatched, 0); record < static_cast<int>(searchRuns_.size()); ++record) {
            const TfrxTextRun& run = searchRuns_[static_cast<size_t>(record)];
            const int from = record == search_.LastMatched ? search_.LastOffset + 1 : 0;
            const int at = frxRunFind(run.Text, search_.Text, search_.CaseSensitive, from);
            if (at >= 0) {
                search_.Found = true;
                search_.FoundRect = frxRunPartBounds(run, at, static_cast<int>(search_.Text.size()));
                search_.LastMatched = record;
                search_.LastOffset = at;
                RevealFound();
                return true;
            }
        }
        search_.LastMatched = -1;
        ++searchPage_;
    }
    Repaint();
    frxMessageBox(frxGetResources().Get("clStrNotFound"), plat::Application().Title(), MB_OK);
    return false;
}

void TfrxPreviewWorkspace::RevealFound()
{
    const plat::TRect page = pageList_.PageRect(searchPage_, viewport()->width(), zoom_, rightToLeft_);
    const plat::TRect f = Scaled(search_.FoundRect, zoom_);
    const int clientWidth = viewport()->width(), clientHeight = viewport()->height();
    if (page.Top + f.Top < offsetY_ || clientHeight + offsetY_ < page.Top + f.Bottom)
        SetVertPosition(page.Top + f.Bottom - clientHeight + 20);
    if (page.Left + f.Left < offsetX_ || clientWidth + offsetX_ < page.Left + f.Right)
        SetHorzPosition(page.Left + f.Right - clientWidth + 20);
    Repaint();
}

} // namespace report
