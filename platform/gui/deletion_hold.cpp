#include "platform/gui/deletion_hold.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace plat {

namespace {

// A window asked to hide (or to show again), asked through the holds' event filters: one that
// keeps the window shown accepts the request to hide.
class TVisibilityAsk : public QEvent {
public:
    explicit TVisibilityAsk(bool visible) : QEvent(Type()), visible(visible) { setAccepted(false); }
    static QEvent::Type Type()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    const bool visible;
};

// Whether a held object is a window, which a hold also keeps from closing and hiding: a top-level
// window, a subwindow of the MDI area or the form it holds.
bool IsWindow(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget) ||
                      qobject_cast<const QMdiSubWindow*>(widget->parentWidget()));
}

} // namespace

TDeletionHold::TDeletionHold(std::initializer_list<QObject*> objects, THoldOf of) : of_(of)
{
    for (QObject* object : objects)
        Hold(object);
    Hold(QApplication::focusWidget());
}

void TDeletionHold::Hold(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (std::find(held_.begin(), held_.end(), o) != held_.end())
            return; // the rest of the chain is held already
        held_.emplace_back(o);
        o->installEventFilter(this);
    }
}

TDeletionHold::~TDeletionHold()
{
    for (const QPointer<QObject>& o : held_)
        if (o)
            o->removeEventFilter(this);
    // New requests of their own, made when control is back in an event loop: a deletion (not
    // deleteLater, which may refuse an object it was called for once) is carried out in the event
    // loop below the one that ran the wait, once the handler that waited has returned; a close or
    // hide asked again while another hold keeps the window is kept by that hold.
    for (const TAsked& asked : asked_) {
        QObject* object = asked.object;
        if (!object)
            continue;
        switch (asked.request) {
        case TRequest::Delete:
            QCoreApplication::postEvent(object, new QDeferredDeleteEvent);
            break;
        case TRequest::Close:
            QMetaObject::invokeMethod(
                object, [object] { static_cast<QWidget*>(object)->close(); }, Qt::QueuedConnection);
            break;
        case TRequest::Hide:
            QMetaObject::invokeMethod(
                object,
                [object] {
                    auto* window = static_cast<QWidget*>(object);
                    if (MayHideNow(*window))
                        window->hide();
                },
                Qt::QueuedConnection);
            break;
        }
    }
}

void TDeletionHold::Keep(QObject* object, TRequest request)
{
    const auto same = [&](const TAsked& a) { return a.object == object && a.request == request; };
    if (std::none_of(asked_.begin(), asked_.end(), same))
        asked_.push_back({object, request});
}

bool TDeletionHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete) {
        Keep(watched, TRequest::Delete);
        return true;
    }
    if (of_ != THoldOf::Going || !IsWindow(watched))
        return false;
    if (event->type() == QEvent::Close) {
        event->ignore(); // the close is refused for now: the window stays shown
        Keep(watched, TRequest::Close);
        return true;
    }
    if (event->type() == TVisibilityAsk::Type()) {
        if (static_cast<TVisibilityAsk*>(event)->visible) {
            asked_.erase(std::remove_if(asked_.begin(), asked_.end(),
                                        [watched](const TAsked& a) {
                                            return a.object == watched && a.request == TRequest::Hide;
                                        }),
                         asked_.end());
            return false; // every hold that keeps a hide of it hears of the show
        }
        event->accept();
        Keep(watched, TRequest::Hide);
        return true;
    }
    return false;
}

bool MayHideNow(QWidget& window)
{
    TVisibilityAsk ask(false);
    QCoreApplication::sendEvent(&window, &ask);
    return !ask.isAccepted();
}

void ShownAgain(QWidget& window)
{
    TVisibilityAsk ask(true);
    QCoreApplication::sendEvent(&window, &ask);
}

} // namespace plat
