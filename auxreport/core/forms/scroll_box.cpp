#include "auxreport/core/forms/scroll_box.h"

#include <QScrollBar>

namespace auxreport {

TprScrollBox::TprScrollBox(QWidget* parent) : QScrollArea(parent)
{
    // The bars move first; the notices follow once the new position is in force.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        if (OnVScroll)
            OnVScroll(*this, action);
    }, Qt::QueuedConnection);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        if (OnHScroll)
            OnHScroll(*this, action);
    }, Qt::QueuedConnection);
}

int TprScrollBox::GetVScrollPage() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar ? bar->pageStep() : -1;
}

void TprScrollBox::AutoScrollInView(QWidget* child)
{
    if (AllowAutoScroll && child)
        ensureWidgetVisible(child);
}

} // namespace auxreport
