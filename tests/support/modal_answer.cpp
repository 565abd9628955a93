#include "modal_answer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace testsupport {

namespace {

constexpr int kLookEveryMs = 10;

// Makes the dialog the active window, as a person's click on it would, and tells whether it is
// still up afterwards.
bool Activated(QPointer<QWidget>& dialog)
{
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    return dialog && dialog->isVisible();
}

} // namespace

WindowsShownFromNow::WindowsShownFromNow()
{
    qApp->installEventFilter(this);
}

bool WindowsShownFromNow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !Holds(widget))
            shown_.emplace_back(widget);
    }
    return false;
}

QWidget* WindowsShownFromNow::FirstModal(const ModalPick& wanted) const
{
    for (const QPointer<QWidget>& window : shown_)
        if (window && window->isVisible() && window->isModal() && (!wanted || wanted(*window)))
            return window;
    return nullptr;
}

bool WindowsShownFromNow::Holds(const QWidget* window) const
{
    return window && std::any_of(shown_.begin(), shown_.end(), [window](const auto& w) { return w == window; });
}

void AnswerModals(std::function<bool(QWidget& dialog)> answer, ModalPick wanted)
{
    auto* timer = new QTimer;
    auto* opened = new WindowsShownFromNow;
    opened->setParent(timer);
    QObject::connect(timer, &QTimer::timeout, [timer, opened, answer = std::move(answer), wanted = std::move(wanted)] {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !opened->Holds(dialog) || (wanted && !wanted(*dialog)))
            return;
        // Keys go where a person's would: to the dialog that has just come up.
        if (!Activated(dialog))
            return;
        timer->stop();
        if (answer(*dialog))
            timer->deleteLater();
        else
            timer->start();
    });
    timer->start(kLookEveryMs);
}

void AnswerFirstModal(std::function<void(QWidget& dialog)> answer, ModalPick wanted)
{
    auto* timer = new QTimer;
    auto* opened = new WindowsShownFromNow;
    opened->setParent(timer);
    QObject::connect(timer, &QTimer::timeout, [timer, opened, answer = std::move(answer), wanted = std::move(wanted)] {
        QPointer<QWidget> dialog = opened->FirstModal(wanted);
        if (!dialog || dialog != QApplication::activeModalWidget() || !Activated(dialog))
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start(kLookEveryMs);
}

} // namespace testsupport
