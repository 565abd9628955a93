#pragma once
// Answers a modal dialog of the class from a timer that keeps trying: the handler gets the
// dialog each time it is the active modal window and says when it is done with it.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace exportfixture {

template <class Dialog>
void AnswerDialog(std::function<bool(Dialog& dialog)> handle)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !handle(*dialog))
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(20);
}

} // namespace exportfixture
