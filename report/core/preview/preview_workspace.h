#pragma once
// TfrxPreviewWorkspace: the scrollable area in which a preview shows prepared pages. A preview
// owns two: the main workspace and a thumbnail strip at zoom 0.1. Pages are laid out in centred
// rows, only the pages near the top of the view are painted, the background never paints over
// a page, scrolling moves the pixels already painted, the left button drags the view, and the
// mouse over pages goes to the prepared pages' hit handling (links, hints, click events,
// drill-down). The workspace also finds text on the pages and marks the text found.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/graphics/colors.h"
#include "report/core/controls/scroll_win.h"
#include "report/core/preview/page_list.h"
#include "report/core/preview/text_recorder.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxCustomPreviewPages;
class TfrxPreview;
struct TfrxHitResult;

// The search of one workspace: what is looked for, and where it was found last (the rectangle
// of the matched text in page pixels at zoom 1; the run's index on the page and the match's
// position in the run).
struct TfrxSearchState {
    QString Text;
    bool CaseSensitive = false;
    bool Found = false;
    plat::TRect FoundRect;
    int LastMatched = -1;
    int LastOffset = -1;
};

class TfrxPreviewWorkspace : public TfrxScrollWin {
    Q_OBJECT

public:
    // The preview is told of current pages, clicks and links; none for a workspace alone.
    explicit TfrxPreviewWorkspace(TfrxPreview* preview, QWidget* parent = nullptr);
    ~TfrxPreviewWorkspace() override;

    TfrxPageList& PageList() { return pageList_; }
    TfrxCustomPreviewPages* PreviewPages() const { return previewPages_; }
    void SetPreviewPages(TfrxCustomPreviewPages* pages) { previewPages_ = pages; }
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom) { zoom_ = zoom; }
    int CurrentPage() const { return currentPage_; }
    // A new current page repaints the old frame and the new one, nothing else.
    void SetCurrentPage(int page);
    plat::TColor BackColor() const { return backColor_; }
    void SetBackColor(plat::TColor c) { backColor_ = c; }
    plat::TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(plat::TColor c) { frameColor_ = c; }
    plat::TColor ActiveFrameColor() const { return activeFrameColor_; }
    void SetActiveFrameColor(plat::TColor c) { activeFrameColor_ = c; }
    bool IsThumbnail() const { return isThumbnail_; }
    void SetIsThumbnail(bool v) { isThumbnail_ = v; }
    bool Locked() const { return locked_; }
    void SetLocked(bool v) { locked_ = v; }
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool v) { rightToLeft_ = v; }
    bool Dragging() const { return dragging_; }
    // The content offsets at which the area was last painted (kept by the scrolling).
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    void SetOffsets(int x, int y);

    void AddPageSize(int width, int height) { pageList_.AddPage(width, height, zoom_); }
    void LayoutPages(int width) { pageList_.LayoutRows(width); }
    void ClearPages() { pageList_.Clear(); }
    // Ranges: the content's size plus 10 pixels.
    void UpdateScrollRanges();
    // Scrolls the page's top (1-based) to 10 pixels below the view's top, unless the page
    // change came from scrolling.
    void ScrollToPage(int page);
    // Scrolls to a position (pixels below the page's top margin; 0 for the page's top).
    void ScrollToPosition(int page, int position);
    // Where the view's top lies on the page (1-based): 0 at 10 pixels above its top, 1 a page
    // height further down; and scrolling there again, the page staying current.
    double PagePart(int page) const;
    void ScrollToPagePart(int page, double part);
    // The page's rectangle in client coordinates.
    plat::TRect ClientPageRect(int index) const;

    // Repaints: everything, or only the current-page frame (the pages keep their pixels).
    void Repaint(bool frameOnly = false);
    // Repaints one page (0-based) where it is in view.
    void RepaintPage(int index);
    // Whether the page (0-based) waits for the run to end: the engine may still write onto it,
    // or it holds more objects than are built and drawn while the engine runs. Such a page
    // shows as a blank sheet and answers no mouse.
    bool PageWaitsForRun(int index) const;
    static constexpr int kObjectsDrawnWhileRunning = 2000;
    // Paints onto the canvas: the background around the pages, the current-page frame, and
    // unless frameOnly the pages near the view's top that meet the area.
    void PaintPages(plat::TCanvas& canvas, const QRegion& area, bool frameOnly);

    // --- search ---
    TfrxSearchState& Search() { return search_; }
    int SearchPage() const { return searchPage_; }
    void SetSearchPage(int page) { searchPage_ = page; }
    // Forgets the recorded text of the page last searched (the layout changed).
    void DropSearchCache() { searchCachePage_ = -1; }
    int SearchCachePage() const { return searchCachePage_; }
    // Looks for the next run holding the text from the search page on; scrolls it into view and
    // marks it, or says "Text not found".
    bool FindNextText();

    // The mouse at a client point: the page under it and its object (tests use these too).
    void MouseOver(QPoint point);
    void Click(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers shift);

protected:
    void PaintClientArea(QPainter& painter) override;
    void ScrollHorzTo(int value) override;
    void ScrollVertTo(int value) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int ContentX(int clientX) const;
    void DrawPageAt(plat::TCanvas& canvas, int index, const plat::TRect& r);
    void DrawHighlight(QPainter& painter, const plat::TRect& page);
    // The client pixels of a page's current-page frame.
    QRegion FrameRegion(int page) const;
    void ApplyHit(const TfrxHitResult& result);
    void RevealFound();

    TfrxPageList pageList_;
    TfrxPreview* preview_;
    TfrxCustomPreviewPages* previewPages_ = nullptr;
    double zoom_ = 1.0;
    int currentPage_ = 1;
    plat::TColor backColor_ = plat::clGray;
    plat::TColor frameColor_ = plat::clBlack;
    plat::TColor activeFrameColor_ = 0x804020;
    bool isThumbnail_ = false;
    bool locked_ = false;
    bool rightToLeft_ = false;
    bool dragging_ = false;
    bool disableUpdate_ = false;
    int offsetX_ = 0;
    int offsetY_ = 0;
    QPoint lastPoint_;
    std::uint32_t lastClickTick_ = 0;
    TfrxSearchState search_;
    int searchPage_ = 0;
    std::vector<TfrxTextRun> searchRuns_;
    int searchCachePage_ = -1;
};

} // namespace report
