#pragma once
// Answering modal dialogs as a person does: a timer keeps looking at the active modal window
// until one the test waits for is shown, makes it the active window and runs the answer on it.
// Nothing waits for the dialog: a dialog that never comes leaves the answer unrun (the test's
// own checks then fail), and a dialog nobody answers is closed by the test main's ModalGuard.
// Dialog controls are reached by their object names (findChild), as the system names them.
//
// An answer takes the dialog by reference or by pointer, as the test finds handier.
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace testsupport {

// The general form: `wanted` picks the modal windows meant (every one when empty); the answer
// runs on each picked window, every 10 ms while it stays up, until it returns true (done).
void AnswerModals(std::function<bool(QWidget& dialog)> answer, std::function<bool(const QWidget&)> wanted = {});

namespace detail {

template <class Answer, class Dialog>
void Give(Answer& answer, Dialog& dialog)
{
    if constexpr (std::is_invocable_v<Answer&, Dialog&>)
        answer(dialog);
    else
        answer(&dialog);
}

template <class Dialog>
bool IsA(const QWidget& dialog)
{
    return qobject_cast<const Dialog*>(&dialog) != nullptr;
}

} // namespace detail

// Runs the answer once, on the next shown modal window (other than `other`, when given).
template <class Answer>
void AnswerNextModal(Answer answer, const QWidget* other = nullptr)
{
    AnswerModals(
        [answer = std::move(answer)](QWidget& dialog) mutable {
            detail::Give(answer, dialog);
            return true;
        },
        [other](const QWidget& dialog) { return &dialog != other; });
}

// The same for the next one whose objectName is `name`.
template <class Answer>
void AnswerNextModal(const QString& name, Answer answer)
{
    AnswerModals(
        [answer = std::move(answer)](QWidget& dialog) mutable {
            detail::Give(answer, dialog);
            return true;
        },
        [name](const QWidget& dialog) { return dialog.objectName() == name; });
}

// The same for the next one of the class.
template <class Dialog, class Answer>
void AnswerNextModalOf(Answer answer)
{
    AnswerModals(
        [answer = std::move(answer)](QWidget& dialog) mutable {
            detail::Give(answer, static_cast<Dialog&>(dialog));
            return true;
        },
        detail::IsA<Dialog>);
}

// Answers the modal windows of the class, every 10 ms while one is up, until the answer returns
// true (an answer the dialog refuses leaves it up and is given again).
template <class Dialog, class Answer>
void AnswerModalsOf(Answer answer)
{
    AnswerModals([answer = std::move(answer)](QWidget& dialog) mutable { return answer(static_cast<Dialog&>(dialog)); },
                 detail::IsA<Dialog>);
}

} // namespace testsupport
