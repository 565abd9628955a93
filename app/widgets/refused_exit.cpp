#include "app/widgets/refused_exit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

// The rest of the click that took the focus from a control that refused to be left. The window
// system gives the focus to the control under a press before it hands the press over, so the
// press is still on its way when the refusal comes: it is dropped, and so are the moves with its
// button held and its release. The first event of the window that cannot belong to that click (a
// move without a button held, a press of its own, a key) ends the watch and goes through, so a
// focus taken otherwise (by the wheel) or a release lost while the message was up drops nothing
// the clerk does later.
class TDroppedClick : public QObject {
public:
    explicit TDroppedClick(QWidget& control) : QObject(&control), window_(control.window())
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (ended_ || !widget || widget->window() != window_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (dropping_ && mouse->buttons() == mouse->button())
                return End(false); // a new click, the one that took the focus being over
            dropping_ = true;
            return true;
        }
        case QEvent::MouseMove:
            return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton && dropping_ ? true : End(false);
        case QEvent::MouseButtonRelease:
            if (!dropping_)
                return End(false);
            return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton ? End(true) : true;
        case QEvent::Wheel:
            return End(!dropping_);
        case QEvent::KeyPress:
            return End(false);
        default:
            return false;
        }
    }

private:
    bool End(bool drop)
    {
        ended_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
        return drop;
    }

    QPointer<QWidget> window_;
    bool dropping_ = false;
    bool ended_ = false;
};

bool ClerksMove(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

void KeepFocusAfterRefusal(QWidget& control, Qt::FocusReason reason)
{
    if (!ClerksMove(reason))
        return;
    if (reason == Qt::MouseFocusReason)
        new TDroppedClick(control);
    // Once the move that took the focus is over: the control that lost it has been told so
    // first, as for any other move of the focus.
    QMetaObject::invokeMethod(&control, [&control] { control.setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

} // namespace app
