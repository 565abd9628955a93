#pragma once
// Answering modal dialogs as a person does: a timer keeps looking at the active modal window
// until one the test waits for is shown, makes it the active window and runs the answer on it.
// Nothing waits for the dialog: a dialog that never comes leaves the answer unrun (the test's
// own checks then fail), and a dialog nobody answers is closed by the test main's ModalGuard.
// Dialog controls are reached by their object names (findChild), as the system names them.
#include <QString>
#include <QWidget>
#include <functional>

namespace testsupport {

// The general form: `wanted` picks the modal windows meant (every one when empty); the answer
// runs on each picked window, every 10 ms while it stays up, until it returns true (done).
void AnswerModals(std::function<bool(QWidget& dialog)> answer, std::function<bool(const QWidget&)> wanted = {});

// Runs the answer once, on the next shown modal window (other than `other`, when given).
void AnswerNextModal(std::function<void(QWidget& dialog)> answer, const QWidget* other = nullptr);
// The same for the next one whose objectName is `name`.
void AnswerNextModal(const QString& name, std::function<void(QWidget& dialog)> answer);

// The same for the next one of the class.
template <class Dialog>
void AnswerNextModalOf(std::function<void(Dialog& dialog)> answer)
{
    AnswerModals(
        [answer](QWidget& dialog) {
            answer(static_cast<Dialog&>(dialog));
            return true;
        },
        [](const QWidget& dialog) { return qobject_cast<const Dialog*>(&dialog) != nullptr; });
}

// Answers the modal windows of the class, every 10 ms while one is up, until the answer returns
// true (an answer the dialog refuses leaves it up and is given again).
template <class Dialog>
void AnswerModalsOf(std::function<bool(Dialog& dialog)> answer)
{
    AnswerModals([answer](QWidget& dialog) { return answer(static_cast<Dialog&>(dialog)); },
                 [](const QWidget& dialog) { return qobject_cast<const Dialog*>(&dialog) != nullptr; });
}

} // namespace testsupport
