#pragma once
// Answering modal dialogs as a person does: a timer keeps looking at the active modal window
// until one the test waits for is shown, makes it the active window and runs the answer on it.
// Nothing waits for the dialog: a dialog that never comes leaves the answer unrun (the test's
// own checks then fail), and a dialog nobody answers is closed by the test main's ModalGuard.
// Dialog controls are reached by their object names (findChild), as the system names them.
//
// An answer is given only to a window opened after it was armed: one armed while a modal window
// is up (the designer a dialog is opened from) never takes that window for the dialog, however
// long the dialog takes to come on a busy machine.
//
// An answer takes the dialog by reference or by pointer, as the test finds handier.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

namespace testsupport {

using ModalPick = std::function<bool(const QWidget&)>;

// The windows shown from its making on, in the order they came up.
class WindowsShownFromNow : public QObject {
public:
    WindowsShownFromNow();
    // The first of them still shown and modal that `wanted` picks (every one when empty), or
    // nullptr.
    QWidget* FirstModal(const ModalPick& wanted) const;
    // Whether the window is one of them.
    bool Holds(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> shown_;
};

// The general form: `wanted` picks the modal windows meant (every one when empty) among those
// opened after the call; the answer runs on the active modal window when it is one of them, every
// 10 ms while one is up, until it returns true (done).
void AnswerModals(std::function<bool(QWidget& dialog)> answer, ModalPick wanted = {});

// Runs the answer once, on the first modal window opened after the call that `wanted` picks (every
// one when empty), once that window is the active modal one: never on a window under it, nor on
// one opened over it.
void AnswerFirstModal(std::function<void(QWidget& dialog)> answer, ModalPick wanted = {});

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

// Runs the answer once, on the next modal window opened (other than `other`, when given).
template <class Answer>
void AnswerNextModal(Answer answer, const QWidget* other = nullptr)
{
    AnswerFirstModal([answer = std::move(answer)](QWidget& dialog) mutable { detail::Give(answer, dialog); },
                     [other](const QWidget& dialog) { return &dialog != other; });
}

// The same for the next one whose objectName is `name`.
template <class Answer>
void AnswerNextModal(const QString& name, Answer answer)
{
    AnswerFirstModal([answer = std::move(answer)](QWidget& dialog) mutable { detail::Give(answer, dialog); },
                     [name](const QWidget& dialog) { return dialog.objectName() == name; });
}

// The same for the next one of the class.
template <class Dialog, class Answer>
void AnswerNextModalOf(Answer answer)
{
    AnswerFirstModal(
        [answer = std::move(answer)](QWidget& dialog) mutable { detail::Give(answer, static_cast<Dialog&>(dialog)); },
        detail::IsA<Dialog>);
}

// Answers the modal windows of the class opened after the call, every 10 ms while one is up, until
// the answer returns true (an answer the dialog refuses leaves it up and is given again).
template <class Dialog, class Answer>
void AnswerModalsOf(Answer answer)
{
    AnswerModals([answer = std::move(answer)](QWidget& dialog) mutable { return answer(static_cast<Dialog&>(dialog)); },
                 detail::IsA<Dialog>);
}

} // namespace testsupport
