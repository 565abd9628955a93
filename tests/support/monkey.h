#pragma once
// A seeded random sequence of keys, clicks and drags over a window, sent the way the window
// system sends them (through the window's handle, so an open pop-up gets what falls on it): keys
// to the widget that has the focus, clicks and drags at random places of the window or of its
// open pop-up. Dialogs the window opens on the way are closed by a timer, as a user would close
// them. The sequence runs `steps` actions, or as long as VUSKAN_MONKEY_SECONDS says; after each,
// the caller's check looks at the window. Header only: the tests that include it link Qt Widgets
// and Qt Test.
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace testsupport {

// A key pressed and released as the window system sends it: the release goes to the widget the
// press went to only while that widget is there (the press's work may have freed it, and the
// window system sends no key to a widget that is gone).
inline void KeyClickWhileThere(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const QPointer<QWidget> to(widget);
    QTest::keyPress(widget, key, modifiers);
    if (to)
        QTest::keyRelease(widget, key, modifiers);
}

class Monkey {
public:
    // check: after each action, with the action's number; it returns false to stop.
    Monkey(unsigned seed, std::function<bool(int)> check) : random_(seed), check_(std::move(check)) {}

    // The numeric keypad's keys join those pressed: its digits, its decimal key (with the text
    // "." the Polish layout gives it), Enter and the operators, each with the keypad modifier.
    // Off, a seed gives the same sequence as before the keypad was there.
    void UseKeypad() { keypad_ = true; }

    // Actions over the window while it is shown; `reopen` shows it (or a new one) again when an
    // action closed it, for windows whose own keys and buttons close them, and returns the window
    // to go on with. Returns the actions done.
    int Run(QWidget& window, int steps, const std::function<QWidget*()>& reopen = {})
    {
        QPointer<QWidget> target(&window);
        QTimer closer;
        const int ownLevel = QThread::currentThread()->loopLevel();
        QObject::connect(&closer, &QTimer::timeout, [&target, ownLevel] {
            // A dialog or menu the window runs in a loop of its own: closed as a user closes it.
            if (QThread::currentThread()->loopLevel() <= ownLevel)
                return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != target)
                modal->close();
            else if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (target && !target->findChildren<QDrag*>().isEmpty())
                // A drag and drop the window system runs (the button is never released there):
                // Escape cancels it, as a user's does.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target.data(), Qt::Key_Escape);
        });
        closer.start(20);
        QElapsedTimer clock;
        clock.start();
        const qint64 budget = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") * 1000LL;
        int done = 0, reopened = 0;
        while (budget > 0 ? clock.elapsed() < budget : done < steps) {
            if (!target || !target->isVisible()) {
                if (!reopen)
                    break;
                target = reopen();
                ++reopened;
                if (!target)
                    break;
            }
            Act(*target);
            QApplication::processEvents();
            ++done;
            if (!check_(done))
                break;
        }
        if (budget > 0)
            std::fprintf(stderr, "monkey: %d actions in %lld ms, the window shown again %d times\n", done,
                         static_cast<long long>(clock.elapsed()), reopened);
        return done;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // The window the mouse falls on: the open pop-up, else the window itself.
    QWidget* MouseTarget(QWidget& window)
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && Pick(4) != 0 ? popup : &window;
    }

    QPoint Anywhere(const QWidget& w) { return QPoint(Pick(std::max(1, w.width())), Pick(std::max(1, w.height()))); }

    void Act(QWidget& window)
    {
        static const Qt::Key keys[] = {Qt::Key_A, Qt::Key_Z, Qt::Key_5,    Qt::Key_Space, Qt::Key_Tab,
                                       Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown,
                                       Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_F1, Qt::Key_Return,
                                       Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_F4,
                                       Qt::Key_Escape};
        static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier,
                                                          Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};
        static const Qt::Key keypadKeys[] = {Qt::Key_0,     Qt::Key_1,    Qt::Key_5,     Qt::Key_9,
                                             Qt::Key_Period, Qt::Key_Enter, Qt::Key_Plus, Qt::Key_Minus,
                                             Qt::Key_Asterisk, Qt::Key_Slash};
        // Each event lets the event loop run: the window may close and go away on the way.
        QPointer<QWidget> mouse = MouseTarget(window);
        QPointer<QWindow> handle = mouse->windowHandle();
        switch (Pick(4)) {
        case 0:
        case 1: {
            QWidget* focus = QApplication::focusWidget();
            const int key = Pick(int(std::size(keys)) + (keypad_ ? int(std::size(keypadKeys)) : 0));
            const Qt::Key pressed = key < int(std::size(keys)) ? keys[key] : keypadKeys[key - int(std::size(keys))];
            const Qt::KeyboardModifiers held =
                key < int(std::size(keys)) ? modifiers[Pick(int(std::size(modifiers)))] : Qt::KeypadModifier;
            KeyClickWhileThere(focus ? focus : &window, pressed, held);
            break;
        }
        case 2:
            if (handle) {
                // In the order the one call that did both took them, so that a seed goes on giving
                // the sequence it gave.
                const QPoint at = Anywhere(*mouse);
                const Qt::MouseButton button = Pick(5) == 0 ? Qt::RightButton : Qt::LeftButton;
                QTest::mousePress(handle, button, Qt::NoModifier, at);
                if (handle)
                    QTest::mouseRelease(handle, button, Qt::NoModifier, at);
            }
            break;
        default:
            if (handle) {
                const QPoint from = Anywhere(*mouse), to = Anywhere(*mouse);
                QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
                if (handle)
                    QTest::mouseMove(handle, (from + to) / 2);
                if (handle)
                    QTest::mouseMove(handle, to);
                if (QWindow* still = mouse ? mouse->windowHandle() : nullptr)
                    QTest::mouseRelease(still, Qt::LeftButton, Qt::NoModifier, to);
            }
            break;
        }
    }

    std::mt19937 random_;
    std::function<bool(int)> check_;
    bool keypad_ = false;
};

// The seed of a run: VUSKAN_MONKEY_SEED when set, else the one given.
inline unsigned MonkeySeed(unsigned fallback)
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("VUSKAN_MONKEY_SEED").toUInt(&ok);
    return ok ? seed : fallback;
}

} // namespace testsupport
