#pragma once
// A seeded random sequence of a user's keys, clicks and drags over a window, each sent through
// the event loop (keys to the widget that has the focus, the mouse to the widget under a random
// point): menus that pop up and modal dialogs that open are closed again, as a user would close
// them, so no sequence waits on one. The number of events comes from VUSKAN_MONKEY_EVENTS when
// set (runs of some minutes), else from the test; the seed from VUSKAN_MONKEY_SEED, else from the
// test. A sequence that ends the program is kept as a test with its seed. Header only: the test
// folders that use it link Qt Widgets and Qt Test.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <random>

namespace testsupport {

struct MonkeyRun {
    int Events = 0;          // sent
    bool WindowClosed = false; // the window went away (a key or button of its own closed it)
};

inline int MonkeyEvents(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VUSKAN_MONKEY_EVENTS", &ok);
    return ok && n > 0 ? n : fallback;
}

inline unsigned MonkeySeed(unsigned fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SEED", &ok);
    return ok ? static_cast<unsigned>(n) : fallback;
}

// Sends the events to the window; after each, check (when given) looks at the window.
inline MonkeyRun RunMonkey(QWidget& window, unsigned seed, int events, const std::function<void()>& check = {})
{
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
        {Qt::Key_A, Qt::NoModifier},       {Qt::Key_Z, Qt::NoModifier},        {Qt::Key_5, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},      {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::NoModifier},    {Qt::Key_Right, Qt::NoModifier},    {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},    {Qt::Key_Left, Qt::ShiftModifier},  {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_Home, Qt::NoModifier},    {Qt::Key_End, Qt::NoModifier},      {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier},  {Qt::Key_F1, Qt::NoModifier},       {Qt::Key_F2, Qt::NoModifier},
        {Qt::Key_C, Qt::ControlModifier},  {Qt::Key_A, Qt::ControlModifier},   {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_X, Qt::ControlModifier},   {Qt::Key_Plus, Qt::NoModifier},
    };
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; };
    QPointer<QWidget> alive(&window);
    // Whatever pops up or opens modally over the window is closed again.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&alive] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != alive.data()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    closer.start(20);
    MonkeyRun run;
    for (; run.Events < events && alive && alive->isVisible(); ++run.Events) {
        QApplication::setActiveWindow(alive);
        const int kind = below(10);
        if (kind < 5) {
            const auto [key, modifiers] = kKeys[below(static_cast<int>(std::size(kKeys)))];
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target && target->window() == alive->window() ? target : alive.data(), key, modifiers);
        } else {
            const QPoint from(below(alive->width()), below(alive->height()));
            QPointer<QWidget> target = alive->childAt(from);
            if (!target)
                target = alive.data();
            const QPoint at = target->mapFrom(alive, from);
            if (kind < 8) {
                QTest::mouseClick(target, Qt::LeftButton, kind == 7 ? Qt::ShiftModifier : Qt::NoModifier, at);
            } else if (kind == 8) {
                QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            } else {
                // A drag: pressed, moved in steps, released.
                const QPoint to = at + QPoint(below(120) - 60, below(120) - 60);
                QTest::mousePress(target, Qt::LeftButton, {}, at);
                for (int step = 1; step <= 4 && target; ++step)
                    QTest::mouseMove(target, at + (to - at) * step / 4);
                if (target)
                    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
            }
        }
        QApplication::processEvents();
        if (alive && check)
            check();
    }
    closer.stop();
    run.WindowClosed = !alive || !alive->isVisible();
    return run;
}

} // namespace testsupport
