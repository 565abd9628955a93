#include "auxreport/textui/tx_preview_box.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_preview_panel.h"

namespace auxreport {

namespace {

QColor ScreenColor(plat::TColor color)
{
    return plat::ToQColor(vgrColorToRGB(color));
}

bool Outside(int value, int first, int count)
{
    return value < first || value >= first + count;
}

} // namespace

TprTxPreviewBox::TprTxPreviewBox(TprTxPreviewPanel* panel) : TprCustomPreviewBox(panel)
{
    setObjectName("PreviewBox");
    SelectionAnchor = {-1, -1};
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SyncTopLeftFromBars(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { SyncTopLeftFromBars(); });
}

TprTxPreviewPanel* TprTxPreviewBox::Panel() const
{
    return static_cast<TprTxPreviewPanel*>(GetPreviewPanel());
}

int TprTxPreviewBox::VisibleRows() const
{
    return CharHeight > 0 ? ClientHeight() / CharHeight : 0;
}

int TprTxPreviewBox::VisibleCols() const
{
    return CharWidth > 0 ? ClientWidth() / CharWidth : 0;
}

bool TprTxPreviewBox::IsFoundEmpty() const
{
    const plat::TRect& r = foundRect_;
    return r.Left == -1 || r.Top == -1 || r.Right == -1 || r.Bottom == -1 || r.Left == r.Right || r.Top == r.Bottom;
}

bool TprTxPreviewBox::IsSelectionEmpty() const
{
    const plat::TRect& r = selectionRect_;
    if (r.Left == -1 || r.Top == -1 || r.Right == -1 || r.Bottom == -1)
        return true;
    if (blockSelection_)
        return r.Left == r.Right || r.Top == r.Bottom;
    return r.Top == r.Bottom || (r.Bottom - r.Top == 1 && r.Left == r.Right);
}

// ---- Metrics and scrolling ----

void TprTxPreviewBox::UpdateFontMetrics()
{
    TprTxPreviewPanel* panel = Panel();
    const plat::TPoint size = prGetFontCharSize(panel->Font().Name(), panel->Font().Size());
    CharWidth = std::max(1, size.X);
    CharHeight = std::max(1, size.Y);
    panel->UpdateCellFont(CharWidth);
    SetScrollRanges((panel->MaxLineLength() + 1) * CharWidth, (panel->GetLineCount() + 1) * CharHeight);
    verticalScrollBar()->setSingleStep(CharHeight);
    horizontalScrollBar()->setSingleStep(CharWidth);
    SetScrollToTopLeft();
    UpdateCaret();
    viewport()->update();
}

void TprTxPreviewBox::SetScrollToTopLeft()
{
    const plat::TPoint wanted = TopLeftCell;
    SetVertPosition(wanted.Y * CharHeight);
    SetHorzPosition(wanted.X * CharWidth);
    TopLeftCell = wanted;
}

void TprTxPreviewBox::SyncTopLeftFromBars()
{
    if (CharWidth > 0 && CharHeight > 0)
        TopLeftCell = {HorzPosition() / CharWidth, VertPosition() / CharHeight};
}

void TprTxPreviewBox::UpdateCaret()
{
    CaretCreated = CharWidth > 0 && CharHeight > 0;
    viewport()->update();
}

void TprTxPreviewBox::ScrollToCursor(bool showCaret)
{
    if (Outside(CursorPos.Y, TopLeftCell.Y, VisibleRows()) || Outside(CursorPos.X, TopLeftCell.X, VisibleCols())) {
        TopLeftCell = {std::max(0, CursorPos.X - VisibleCols() + 1), std::max(0, CursorPos.Y - VisibleRows() + 1)};
        SetScrollToTopLeft();
    }
    if (showCaret)
        UpdateCaret();
}

void TprTxPreviewBox::resizeEvent(QResizeEvent* event)
{
    TprCustomPreviewBox::resizeEvent(event);
    if (CharWidth > 0)
        UpdateFontMetrics();
}

// ---- Cells ----

plat::TPoint TprTxPreviewBox::CellAt(const QPoint& point) const
{
    if (CharWidth <= 0 || CharHeight <= 0)
        return {0, 0};
    return {(point.x() + HorzPosition()) / CharWidth, (point.y() + VertPosition()) / CharHeight};
}

QRect TprTxPreviewBox::CellsToClientRect(const plat::TRect& cells) const
{
    const plat::TRect r = prMulDivRect(cells, CharWidth, 1, CharHeight, 1);
    return QRect(QPoint(r.Left - HorzPosition(), r.Top - VertPosition()),
                 QPoint(r.Right - HorzPosition() - 1, r.Bottom - VertPosition() - 1));
}

const TprTxRegion* TprTxPreviewBox::RegionAtPoint(const QPoint& point) const
{
    const TprTxReport* report = Panel()->TxReport();
    if (!report)
        return nullptr;
    const plat::TPoint cell = CellAt(point);
    if (cell.Y >= Panel()->GetLineCount() || cell.X >= Panel()->MaxLineLength())
        return nullptr;
    for (const TprTxRegion& region : report->Device().Regions())
        if (prPointInRect(cell.X, cell.Y, plat::TRect{region.Left, region.Top, region.Right, region.Bottom}))
            return &region;
    return nullptr;
}

QRegion TprTxPreviewBox::FoundRegion(const plat::TRect& rect) const
{
    const plat::TRect& r = rect;
    if (r.Left == -1 || r.Top == -1 || r.Right == -1 || r.Bottom == -1 || r.Left == r.Right || r.Top == r.Bottom)
        return {};
    return QRegion(CellsToClientRect(rect));
}

QRegion TprTxPreviewBox::SelectionRegion(bool block, const plat::TRect& r) const
{
    if (r.Left == -1 || r.Top == -1 || r.Right == -1 || r.Bottom == -1)
        return {};
    if (block || r.Bottom - r.Top <= 1)
        return QRegion(CellsToClientRect(r));
    const int width = ClientWidth();
    const QRect first = CellsToClientRect({r.Left, r.Top, r.Left + 1, r.Top + 1});
    QRegion region(QRect(first.left(), first.top(), std::max(0, width - first.left()), first.height()));
    if (r.Bottom - r.Top > 2) {
        const QRect middle = CellsToClientRect({0, r.Top + 1, 1, r.Bottom - 1});
        region += QRect(0, middle.top(), width, middle.height());
    }
    const QRect last = CellsToClientRect({0, r.Bottom - 1, r.Right, r.Bottom});
    region += QRect(0, last.top(), std::max(0, last.right() + 1), last.height());
    return region;
}

// ---- Selection and found text ----

void TprTxPreviewBox::SelectToCell(Qt::KeyboardModifiers shift, plat::TPoint anchor, plat::TPoint current)
{
    plat::TRect r;
    const bool block = shift & Qt::AltModifier;
    if (block) {
        r = {std::min(anchor.X, current.X), std::min(anchor.Y, current.Y), std::max(anchor.X, current.X) + 1,
             std::max(anchor.Y, current.Y) + 1};
    } else if (anchor.Y < current.Y) {
        r = {anchor.X, anchor.Y, current.X, current.Y + 1};
    } else if (anchor.Y > current.Y) {
        r = {current.X, current.Y, anchor.X, anchor.Y + 1};
    } else if (current.X >= anchor.X) {
        r = {anchor.X, anchor.Y, current.X, anchor.Y + 1};
    } else {
        r = {current.X, anchor.Y, anchor.X + 1, anchor.Y + 1};
    }
    SetSelectionRect(block, r);
}

void TprTxPreviewBox::SetSelectionRect(bool block, plat::TRect r)
{
    if (block) {
        r = prMakeRect(std::max(0, r.Left), std::max(0, r.Top), std::min(r.Right, Panel()->MaxLineLength()),
                       std::min(r.Bottom, Panel()->GetLineCount()));
    } else {
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        if (r.Bottom - r.Top == 1 && r.Left > r.Right)
            std::swap(r.Left, r.Right);
    }
    SetSelection(block, r);
}

void TprTxPreviewBox::SetSelection(bool block, const plat::TRect& rect)
{
    const QRegion old = SelectionRegion(blockSelection_, selectionRect_);
    blockSelection_ = block;
    selectionRect_ = rect;
    viewport()->update(old + SelectionRegion(blockSelection_, selectionRect_));
}

void TprTxPreviewBox::SetFoundRect(const plat::TRect& rect)
{
    const QRect client = viewport()->rect();
    QRegion dirty;
    for (const QRegion& cells : {FoundRegion(foundRect_), FoundRegion(rect)})
        if (cells.intersects(client))
            dirty += cells;
    foundRect_ = rect;
    if (!dirty.isEmpty())
        viewport()->update(dirty);
}

// ---- Painting ----

void TprTxPreviewBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintRegion(painter, event->region());
}

void TprTxPreviewBox::PaintRegion(QPainter& painter, const QRegion& region) const
{
    const TprTxPreviewPanel* panel = Panel();
    const QRegion update = region.isEmpty() ? QRegion(viewport()->rect()) : region;
    painter.setClipRegion(update);
    if (!panel->TxReport() || CharHeight <= 0) {
        painter.fillRect(update.boundingRect(), ScreenColor(panel->Color()));
        return;
    }
    const QRegion found = FoundRegion(foundRect_);
    const QRegion selection = IsSelectionEmpty() ? QRegion() : SelectionRegion(blockSelection_, selectionRect_);
    for (const QRect& r : update - selection - found)
        painter.fillRect(r, ScreenColor(panel->Color()));
    for (const QRect& r : found & update)
        painter.fillRect(r, ScreenColor(panel->FindedBackColor()));
    for (const QRect& r : selection & update)
        painter.fillRect(r, ScreenColor(panel->SelectionBackColor()));

    const int lineCount = panel->GetLineCount();
    const int vy = VertPosition();
    const int first = std::max(0, vy / CharHeight);
    const int last = std::min(first + VisibleRows() + 1, lineCount - 1);
    painter.setFont(panel->CellFont());
    const std::vector<int>& starts = panel->PageStarts();
    auto nextRule = std::lower_bound(starts.begin() + std::min<size_t>(1, starts.size()), starts.end(), first);
    const QPen rulePen(QColor(0, 0, 255), 2);
    for (int line = first; line <= last; ++line) {
        const int y = line * CharHeight - vy;
        PaintLine(painter, line, y);
        if (nextRule != starts.end() && *nextRule == line) {
            ++nextRule;
            painter.setPen(rulePen);
            painter.drawLine(-2, y - 1, ClientWidth(), y - 1);
        }
    }
    // The highlighted region and the caret are shown inverted.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (HighlightedRegion) {
        const TprTxRegion& r = *HighlightedRegion;
        painter.fillRect(CellsToClientRect({r.Left, r.Top, r.Right + 1, r.Bottom + 1}), Qt::white);
    }
    if (CaretCreated && hasFocus())
        painter.fillRect(CellsToClientRect({CursorPos.X, CursorPos.Y, CursorPos.X + 1, CursorPos.Y + 1}), Qt::white);
}

void TprTxPreviewBox::PaintLine(QPainter& painter, int line, int y) const
{
    const TprTxPreviewPanel* panel = Panel();
    const QString& text = panel->ScreenLine(line);
    if (text.isEmpty())
        return;
    const int baseline = y + panel->CellAscent();
    const int hx = HorzPosition();
    const int length = static_cast<int>(text.size());
    auto part = [&](int from, int to, plat::TColor color) {
        from = std::clamp(from, 0, length);
        to = std::clamp(to, 0, length);
        if (from >= to)
            return;
        painter.setPen(ScreenColor(color));
        painter.drawText(QPoint(from * CharWidth - hx, baseline), text.mid(from, to - from));
    };
    const plat::TRect& s = selectionRect_;
    const bool selected = !IsSelectionEmpty() && line >= s.Top && line < s.Bottom;
    if (!selected) {
        const plat::TRect& f = foundRect_;
        if (!IsFoundEmpty() && line >= f.Top && line < f.Bottom) {
            part(0, f.Left, panel->TextColor());
            part(f.Left, f.Right, panel->FindedTextColor());
            part(f.Right, length, panel->TextColor());
        } else {
            part(0, length, panel->TextColor());
        }
        return;
    }
    int from = 0, to = length;
    if (blockSelection_) {
        from = s.Left;
        to = s.Right;
    } else {
        if (line == s.Top)
            from = s.Left;
        if (line == s.Bottom - 1)
            to = s.Right;
    }
    part(0, from, panel->TextColor());
    part(from, to, panel->SelectionTextColor());
    part(to, length, panel->TextColor());
}

// ---- Keyboard ----

bool TprTxPreviewBox::MoveCaretByKey(int key, Qt::KeyboardModifiers mods, plat::TPoint& pos,
                                     plat::TPoint& topLeft) const
{
    const TprTxPreviewPanel* panel = Panel();
    const int lineCount = panel->GetLineCount();
    const int rows = VisibleRows(), cols = VisibleCols();
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
        if (ctrl || pos.Y - rows < 0) {
            pos.Y = 0;
            topLeft.Y = 0;
        } else {
            pos.Y -= rows;
            topLeft.Y = std::max(0, topLeft.Y - rows);
        }
        return true;
    case Qt::Key_PageDown:
        if (ctrl || pos.Y + rows > lineCount) {
            pos.Y = lineCount;
            topLeft.Y = std::max(0, lineCount - rows);
        } else {
            pos.Y += rows;
            topLeft.Y += rows;
        }
        return true;
    case Qt::Key_End:
        pos.X = std::max(0, panel->GetLineVisibleLength(pos.Y));
        if (pos.X >= cols)
            topLeft.X = pos.X - cols + 1;
        return true;
    case Qt::Key_Home:
        pos.X = 0;
        topLeft.X = 0;
        return true;
    case Qt::Key_Left:
        if (pos.X > 0)
            --pos.X;
        if (Outside(pos.X, topLeft.X, cols))
            topLeft.X = std::max(0, topLeft.X - 1);
        return true;
    case Qt::Key_Right:
        if (pos.X < panel->MaxLineLength())
            ++pos.X;
        if (Outside(pos.X, topLeft.X, cols))
            ++topLeft.X;
        return true;
    case Qt::Key_Up:
        if (pos.Y > 0)
            --pos.Y;
        if (Outside(pos.Y, topLeft.Y, rows))
            topLeft.Y = std::max(0, topLeft.Y - 1);
        return true;
    case Qt::Key_Down:
        if (pos.Y < lineCount)
            ++pos.Y;
        if (Outside(pos.Y, topLeft.Y, rows))
            ++topLeft.Y;
        return true;
    default:
        return false;
    }
}

void TprTxPreviewBox::AfterCaretKey(plat::TPoint oldPos, plat::TPoint oldTopLeft, Qt::KeyboardModifiers mods)
{
    ClearFoundRect();
    if (Outside(CursorPos.Y, TopLeftCell.Y, VisibleRows()) || Outside(CursorPos.X, TopLeftCell.X, VisibleCols()))
        TopLeftCell = {std::max(0, CursorPos.X - VisibleCols() + 1), std::max(0, CursorPos.Y - VisibleRows() + 1)};
    if (!(TopLeftCell == oldTopLeft))
        SetScrollToTopLeft();
    UpdateCaret();
    Panel()->FireCursorPosChanged();
    if (mods & Qt::ShiftModifier) {
        if (SelectionAnchor.X < 0)
            SelectionAnchor = oldPos;
        SelectToCell(mods, SelectionAnchor, CursorPos);
    } else {
        ClearSelection();
        SelectionAnchor = {-1, -1};
    }
}

bool TprTxPreviewBox::RunCommandKey(int key, Qt::KeyboardModifiers mods)
{
    TprTxPreviewPanel* panel = Panel();
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    std::function<void()> command;
    if (key == Qt::Key_F3 && m == Qt::NoModifier)
        command = [panel] { panel->FindNext(); };
    else if (key == Qt::Key_F3 && m == Qt::ShiftModifier)
        command = [panel] { panel->FindPrior(); };
    else if (key == Qt::Key_F && m == Qt::ControlModifier)
        command = [panel] { panel->Find(); };
    else if ((key == Qt::Key_C || key == Qt::Key_Insert) && m == Qt::ControlModifier)
        command = [panel] { panel->CopyToClipboard(); };
    else if (key == Qt::Key_O && m == Qt::ControlModifier)
        command = [panel] { panel->OpenPreparedReportFile(); };
    else if (key == Qt::Key_S && m == Qt::ControlModifier)
        command = [panel] { panel->SavePreparedReportFile(); };
    else if (key == Qt::Key_F9 && m == Qt::NoModifier)
        command = [panel] { panel->Print(); };
    if (!command)
        return false;
    prRunCommand(command);
    return true;
}

void TprTxPreviewBox::keyPressEvent(QKeyEvent* event)
{
    if (!Panel()->TxReport()) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    plat::TPoint pos = CursorPos, topLeft = TopLeftCell;
    if (MoveCaretByKey(event->key(), mods, pos, topLeft)) {
        event->accept();
        if (pos == CursorPos)
            return;
        const plat::TPoint oldPos = CursorPos, oldTopLeft = TopLeftCell;
        CursorPos = pos;
        TopLeftCell = topLeft;
        AfterCaretKey(oldPos, oldTopLeft, mods);
        return;
    }
    if (RunCommandKey(event->key(), mods)) {
        event->accept();
        return;
    }
    event->ignore();
}

void TprTxPreviewBox::focusInEvent(QFocusEvent* event)
{
    TprCustomPreviewBox::focusInEvent(event);
    UpdateCaret();
}

void TprTxPreviewBox::focusOutEvent(QFocusEvent* event)
{
    TprCustomPreviewBox::focusOutEvent(event);
    viewport()->update();
}

// ---- Mouse ----

void TprTxPreviewBox::mousePressEvent(QMouseEvent* event)
{
    if (SkipNextMouseDown) {
        SkipNextMouseDown = false;
        return;
    }
    setFocus(Qt::MouseFocusReason);
    TprTxPreviewPanel* panel = Panel();
    if (!panel->TxReport())
        return;
    const QPoint point = event->position().toPoint();
    const plat::TPoint cell = CellAt(point);
    DragStartCell = cell;
    if (event->button() == Qt::LeftButton && cell.Y <= panel->GetLineCount() && cell.X <= panel->MaxLineLength()) {
        ClearFoundRect();
        ClearSelection();
        CursorPos = cell;
        SelectionAnchor = cell;
        UpdateCaret();
        panel->FireCursorPosChanged();
        if (panel->OnMouseDown) {
            const TprTxRegion* region = RegionAtPoint(point);
            panel->OnMouseDown(panel, region ? region->UserData : nullptr, point.x(), point.y(), event->modifiers());
        }
        return;
    }
    DragStartCell = {-1, -1};
}

void TprTxPreviewBox::mouseMoveEvent(QMouseEvent* event)
{
    TprTxPreviewPanel* panel = Panel();
    const QPoint point = event->position().toPoint();
    if (DragStartCell.X >= 0) {
        plat::TPoint cell = CellAt(point);
        cell.X = std::clamp(cell.X, 0, panel->MaxLineLength());
        cell.Y = std::clamp(cell.Y, 0, panel->GetLineCount());
        SelectToCell(event->modifiers(), DragStartCell, cell);
        CursorPos = cell;
        UpdateCaret();
        panel->FireCursorPosChanged();
        return;
    }
    if (!panel->TxReport())
        return;
    const TprTxRegion* region = RegionAtPoint(point);
    std::optional<QCursor> cursor;
    bool highlight = false;
    if (panel->OnMouseMove)
        panel->OnMouseMove(panel, region ? region->UserData : nullptr, point.x(), point.y(), cursor, highlight);
    const Qt::CursorShape shape = cursor ? cursor->shape() : Qt::ArrowCursor;
    if (viewport()->cursor().shape() != shape)
        viewport()->setCursor(cursor ? *cursor : QCursor(Qt::ArrowCursor));
    if (region == HighlightedRegion)
        return;
    auto repaintRegion = [this](const TprTxRegion* r) {
        if (r)
            viewport()->update(CellsToClientRect({r->Left, r->Top, r->Right + 1, r->Bottom + 1}));
    };
    repaintRegion(HighlightedRegion);
    HighlightedRegion = region && highlight ? region : nullptr;
    repaintRegion(HighlightedRegion);
}

void TprTxPreviewBox::mouseReleaseEvent(QMouseEvent* event)
{
    (void)event;
    DragStartCell = {-1, -1};
}

void TprTxPreviewBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click comes in place of the second press here: nothing is left to skip.
    TprTxPreviewPanel* panel = Panel();
    if (!panel->TxReport() || !panel->OnDblClick)
        return;
    const QPoint point = event->position().toPoint();
    const TprTxRegion* region = RegionAtPoint(point);
    panel->OnDblClick(panel, region ? region->UserData : nullptr, point.x(), point.y());
}

void TprTxPreviewBox::wheelEvent(QWheelEvent* event)
{
    const bool up = event->angleDelta().y() > 0;
    const bool page = event->modifiers() & Qt::ShiftModifier;
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? horizontalScrollBar() : verticalScrollBar();
    if (page)
        bar->triggerAction(up ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
    else
        bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

void TprTxPreviewBox::contextMenuEvent(QContextMenuEvent* event)
{
    Panel()->PopupAt(event->globalPos());
}

} // namespace auxreport
