#include "platform/gui/deletion_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace plat {

TDeletionHold::TDeletionHold(std::initializer_list<QObject*> objects)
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
    // A new request of its own, not deleteLater (which may refuse an object it was called for
    // once): it is carried out when control is back in the event loop below the one that ran the
    // wait, once the handler that waited has returned.
    for (const QPointer<QObject>& o : asked_)
        if (o)
            QCoreApplication::postEvent(o, new QDeferredDeleteEvent);
}

bool TDeletionHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DeferredDelete)
        return false;
    if (std::find(asked_.begin(), asked_.end(), watched) == asked_.end())
        asked_.emplace_back(watched);
    return true;
}

} // namespace plat
