#pragma once
// A watch over all the application's events: one object of the class `Watch` (a QObject whose
// event filter does the watching), owned by the application.
#include <QApplication>
#include <QPointer>

namespace plat {

// Starts the watch of the class `Watch` over the application's events; later calls for the same
// application do nothing, and without an application there is nothing to watch.
template <class Watch>
void WatchTheApplication()
{
    static QPointer<Watch> watch;
    if (watch || !qApp)
        return;
    watch = new Watch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace plat
