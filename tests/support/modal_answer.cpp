#include "modal_answer.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace testsupport {

namespace {

constexpr int kLookEveryMs = 10;

} // namespace

void AnswerModals(std::function<bool(QWidget& dialog)> answer, std::function<bool(const QWidget&)> wanted)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer), wanted = std::move(wanted)] {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || (wanted && !wanted(*dialog)))
            return;
        // Keys go where a person's would: to the dialog that has just come up.
        QApplication::setActiveWindow(dialog);
        QApplication::processEvents();
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        if (answer(*dialog))
            timer->deleteLater();
        else
            timer->start();
    });
    timer->start(kLookEveryMs);
}

} // namespace testsupport
