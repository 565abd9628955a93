#include "report/designer/workspace/scroll_box.h"

#include <QKeyEvent>

namespace report {

TfrxScrollBox::TfrxScrollBox(QWidget* parent) : QScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setWidgetResizable(false);
}

template <class F> void TfrxScrollBox::ForEachReceiver(F&& f)
{
    if (!widget())
        return;
    for (QObject* child : widget()->children())
        if (auto* receiver = dynamic_cast<TfrxKeyReceiver*>(child))
            f(*receiver);
}

void TfrxScrollBox::keyPressEvent(QKeyEvent* event)
{
    // The box itself does nothing with keys (no scrolling by arrows or pages).
    event->accept();
    ForEachReceiver([event](TfrxKeyReceiver& r) { r.KeyDown(*event); });
}

void TfrxScrollBox::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    ForEachReceiver([event](TfrxKeyReceiver& r) { r.KeyUp(*event); });
}

bool TfrxScrollBox::focusNextPrevChild(bool)
{
    return false;
}

} // namespace report
