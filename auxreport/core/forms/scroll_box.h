#pragma once
// The scroll box of the design and preview surfaces: after the usual scrolling it tells its
// owner through OnVScroll and OnHScroll; automatic scrolling to a child happens only while
// AllowAutoScroll is set.
#include <QScrollArea>
#include <functional>

namespace auxreport {

class TprScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TprScrollBox(QWidget* parent = nullptr);

    // The scroll action (QAbstractSlider::SliderAction) that moved the bar.
    std::function<void(TprScrollBox& sender, int action)> OnVScroll;
    std::function<void(TprScrollBox& sender, int action)> OnHScroll;
    bool AllowAutoScroll = false;

    // The page size of the vertical bar, -1 when it cannot be read.
    int GetVScrollPage() const;
    // Brings a child into view when automatic scrolling is allowed.
    void AutoScrollInView(QWidget* child);
};

} // namespace auxreport
