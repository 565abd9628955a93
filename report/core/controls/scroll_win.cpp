#include "report/core/controls/scroll_win.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace report {

TfrxScrollWin::TfrxScrollWin(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation](int action) { ScrollAction(orientation, action); });
        connect(bar, &QScrollBar::valueChanged, this, [this, orientation](int value) {
            if (updatingBars_)
                return;
            if (orientation == Qt::Horizontal)
                SetHorzPosition(value);
            else
                SetVertPosition(value);
        });
    }
}

TfrxScrollWin::~TfrxScrollWin() = default;

void TfrxScrollWin::SetBorderStyle(TBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    setFrameStyle(style == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void TfrxScrollWin::SetHScrollPage(int value)
{
    hPage_ = value;
    UpdateScrollBar(horizontalScrollBar(), hRange_, hPage_, hPosition_);
}

void TfrxScrollWin::SetVScrollPage(int value)
{
    vPage_ = value;
    UpdateScrollBar(verticalScrollBar(), vRange_, vPage_, vPosition_);
}

void TfrxScrollWin::SetHScrollRange(int value)
{
    hRange_ = value;
    UpdateScrollBar(horizontalScrollBar(), hRange_, hPage_, hPosition_);
}

void TfrxScrollWin::SetVScrollRange(int value)
{
    vRange_ = value;
    UpdateScrollBar(verticalScrollBar(), vRange_, vPage_, vPosition_);
}

void TfrxScrollWin::SetHorzPosition(int value)
{
    value = std::max(std::min(value, hRange_ - hPage_), 0);
    if (value == hPosition_)
        return;
    hPosition_ = value;
    UpdateScrollBar(horizontalScrollBar(), hRange_, hPage_, hPosition_);
    ScrollHorzTo(value);
}

void TfrxScrollWin::SetVertPosition(int value)
{
    value = std::max(std::min(value, vRange_ - vPage_), 0);
    if (value == vPosition_)
        return;
    vPosition_ = value;
    UpdateScrollBar(verticalScrollBar(), vRange_, vPage_, vPosition_);
    ScrollVertTo(value);
}

void TfrxScrollWin::UpdateScrollBar(QScrollBar* bar, int range, int page, int position)
{
    // The system's bar runs to the range with a thumb of the page; Qt's to range - page.
    updatingBars_ = true;
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(smallChange_);
    bar->setRange(0, std::max(ScrollMaximum(range, page) - page, 0));
    bar->setValue(position);
    updatingBars_ = false;
}

void TfrxScrollWin::ScrollAction(Qt::Orientation orientation, int action)
{
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int position = horizontal ? hPosition_ : vPosition_;
    int value = position;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: value = position - smallChange_; break;
    case QAbstractSlider::SliderSingleStepAdd: value = position + smallChange_; break;
    case QAbstractSlider::SliderPageStepSub: value = position - largeChange_; break;
    case QAbstractSlider::SliderPageStepAdd: value = position + largeChange_; break;
    case QAbstractSlider::SliderToMinimum: value = 0; break;
    case QAbstractSlider::SliderToMaximum: value = horizontal ? hRange_ : vRange_; break;
    case QAbstractSlider::SliderMove: value = bar->sliderPosition(); break;
    default: return;
    }
    if (horizontal)
        SetHorzPosition(value);
    else
        SetVertPosition(value);
    // The bar's own step is replaced by the one taken.
    bar->setSliderPosition(horizontal ? hPosition_ : vPosition_);
}

void TfrxScrollWin::PaintClientArea(QPainter& painter)
{
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
}

void TfrxScrollWin::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    PaintClientArea(painter);
}

} // namespace report
