#pragma once
// Drives a modal window the way a user does, from a timer that keeps trying until the window is
// the active modal one: each key goes through the event loop to the widget that has the focus,
// and after each the window must still be there and shown; then the closing key (Enter or
// Escape). The window driven is the first modal one opened after the sweep was armed, never one
// that was up already (the window it is opened from), however late it comes on a busy machine.
// The test main's guard ends a window nobody closes, so no test waits forever.
#include "support/focus_keys.h"
#include "support/modal_answer.h"

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct SweepKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Keys a dialog does not handle: a letter, a digit, the clipboard keys, help and Tab.
inline std::vector<SweepKey> UnhandledDialogKeys()
{
    return {{Qt::Key_X},
            {Qt::Key_5},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_F1},
            {Qt::Key_Tab}};
}

// Keys that leave a dialog's values and focus as they were: copy, select all, help.
inline std::vector<SweepKey> HarmlessDialogKeys()
{
    return {{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F1}};
}

// What the sweep saw: the window it drove, and the keys after which it was still shown.
struct SweepResult {
    QPointer<QWidget> window;
    int survived = 0;
    bool done = false;
};

// Starts the sweep of the next modal window; show the window modally after the call.
inline std::shared_ptr<SweepResult> SweepNextModal(std::vector<SweepKey> keys, SweepKey closing)
{
    auto result = std::make_shared<SweepResult>();
    AnswerFirstModal([result, keys = std::move(keys), closing](QWidget& window) {
        result->window = &window;
        for (const SweepKey& k : keys) {
            KeyToFocus(window, k.key, k.modifiers);
            if (!result->window || !window.isVisible())
                return;
            ++result->survived;
        }
        KeyToFocus(window, closing.key, closing.modifiers);
        result->done = true;
    });
    return result;
}

} // namespace testsupport
