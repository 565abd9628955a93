#pragma once
// TfrxScrollWin: a control with its own horizontal and vertical scroll state (page = visible
// size, position, range, in pixels) shown on two scroll bars, the base of the preview workspace.
// Positions only change through the clamping setters; after a change the control is told
// through ScrollHorzTo / ScrollVertTo, so it can move its pixels.
#include <QAbstractScrollArea>

class QScrollBar;

namespace report {

class TfrxScrollWin : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum TBorderStyle { bsNone, bsSingle };

    explicit TfrxScrollWin(QWidget* parent = nullptr);
    ~TfrxScrollWin() override;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    int HorzPage() const { return hPage_; }
    int HorzPosition() const { return hPosition_; }
    int HorzRange() const { return hRange_; }
    int VertPage() const { return vPage_; }
    int VertPosition() const { return vPosition_; }
    int VertRange() const { return vRange_; }
    int LargeChange() const { return largeChange_; }
    int SmallChange() const { return smallChange_; }
    void SetLargeChange(int v) { largeChange_ = v; }
    void SetSmallChange(int v) { smallChange_ = v; }

    void SetHScrollPage(int value);
    void SetVScrollPage(int value);
    void SetHScrollRange(int value);
    void SetVScrollRange(int value);
    // value := min(value, range - page), then at least 0; nothing when unchanged.
    void SetHorzPosition(int value);
    void SetVertPosition(int value);

    // The scroll bar's maximum as the system keeps it: the range, or 0 when the range is
    // smaller than the page (the bar then has nothing to scroll).
    int HorzScrollMaximum() const { return ScrollMaximum(hRange_, hPage_); }
    int VertScrollMaximum() const { return ScrollMaximum(vRange_, vPage_); }

protected:
    // Paints the client area (the viewport): filled with the control's colour here.
    virtual void PaintClientArea(QPainter& painter);
    // After the position of an axis changed; nothing here.
    virtual void ScrollHorzTo(int value) {}
    virtual void ScrollVertTo(int value) {}

    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override {}

private:
    static int ScrollMaximum(int range, int page) { return range < page ? 0 : range; }
    void UpdateScrollBar(QScrollBar* bar, int range, int page, int position);
    // A scroll bar's action (arrows, paging, dragging, top and bottom) as a new position.
    void ScrollAction(Qt::Orientation orientation, int action);

    TBorderStyle borderStyle_ = bsNone;
    int hPage_ = 0, hPosition_ = 0, hRange_ = 0;
    int largeChange_ = 10, smallChange_ = 1;
    int vPage_ = 0, vPosition_ = 0, vRange_ = 0;
    bool updatingBars_ = false;
};

} // namespace report
