#pragma once
// The view of the text preview: prepared lines as a grid of fixed-pitch cells, with a caret
// drawn as an inverted cell, stream and block selections, the found text, a blue rule above
// the first line of every page after the first, and the report's regions under the mouse.
#include <optional>

#include "auxreport/preview/custom_preview.h"
#include "platform/graphics/types.h"

namespace auxreport {

class TprTxPreviewPanel;
struct TprTxRegion;

class TprTxPreviewBox : public TprCustomPreviewBox {
    Q_OBJECT
public:
    explicit TprTxPreviewBox(TprTxPreviewPanel* panel);
    TprTxPreviewPanel* Panel() const;

    static constexpr plat::TRect kNoRect{-1, -1, -1, -1};

    int CharWidth = 0, CharHeight = 0;
    plat::TPoint CursorPos;
    plat::TPoint TopLeftCell;
    plat::TPoint DragStartCell{-1, -1};
    plat::TPoint SelectionAnchor;
    const TprTxRegion* HighlightedRegion = nullptr;
    bool SkipNextMouseDown = false;
    bool CaretCreated = false;

    int VisibleRows() const;
    int VisibleCols() const;
    const plat::TRect& SelectionRect() const { return selectionRect_; }
    bool BlockSelection() const { return blockSelection_; }
    const plat::TRect& FoundRect() const { return foundRect_; }
    bool IsSelectionEmpty() const;
    bool IsFoundEmpty() const;

    // Cell metrics from the panel's font, scroll ranges and the caret.
    void UpdateFontMetrics();
    // The caret is drawn on the cell of CursorPos while the box has the focus.
    void UpdateCaret();
    void ScrollToCursor(bool showCaret);
    // The selection between two cells (a block with Alt in the modifiers).
    void SelectToCell(Qt::KeyboardModifiers shift, plat::TPoint anchor, plat::TPoint current);
    void SetSelectionRect(bool block, plat::TRect rect);
    void SetSelection(bool block, const plat::TRect& rect);
    void ClearSelection() { SetSelection(blockSelection_, kNoRect); }
    void SetFoundRect(const plat::TRect& rect);
    void ClearFoundRect() { SetFoundRect(kNoRect); }

    // The cell under a client point, and the first region of the device holding it.
    plat::TPoint CellAt(const QPoint& point) const;
    const TprTxRegion* RegionAtPoint(const QPoint& point) const;
    // Client pixels of cells (right and bottom exclusive).
    QRect CellsToClientRect(const plat::TRect& cells) const;
    // Paints the part of the client area (the whole of it for an empty region).
    void PaintRegion(QPainter& painter, const QRegion& region) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRegion SelectionRegion(bool block, const plat::TRect& rect) const;
    QRegion FoundRegion(const plat::TRect& rect) const;
    void PaintLine(QPainter& painter, int line, int y) const;
    bool MoveCaretByKey(int key, Qt::KeyboardModifiers mods, plat::TPoint& pos, plat::TPoint& topLeft) const;
    void AfterCaretKey(plat::TPoint oldPos, plat::TPoint oldTopLeft, Qt::KeyboardModifiers mods);
    bool RunCommandKey(int key, Qt::KeyboardModifiers mods);
    void SyncTopLeftFromBars();
    void SetScrollToTopLeft();

    plat::TRect selectionRect_ = kNoRect;
    bool blockSelection_ = false;
    plat::TRect foundRect_ = kNoRect;
};

} // namespace auxreport
