#pragma once
// What the tests of the text windows driven through the X server (x_input.h) share: a window
// waited for until the window manager has placed it and given it the keys, the middle of a control
// on the screen, and a place for the pointer away from every window.
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>

#include "support/x_input.h"

namespace testsupport {

// Waits until the shown window stands where the window manager placed it: its place on the
// screen the same at five looks, each once the program has taken in what the X server sent. A
// click aimed at one of its controls then lands there.
inline bool WaitUntilPlaced(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return false;
    QRect last = window.frameGeometry();
    int same = 0;
    return QTest::qWaitFor(
        [&] {
            (void)XSettle(window);
            const QRect now = window.frameGeometry();
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= 5;
        },
        10000);
}

// Waits until the shown window is placed and has the keys (as a window manager gives them to a
// new window).
inline bool WaitForTheKeys(QWidget& window)
{
    return WaitUntilPlaced(window) && QTest::qWaitFor([&] { return XHasTheKeys(window); }, 10000);
}

// The point of the screen at the middle of the widget.
inline QPoint MiddleOf(const QWidget& widget)
{
    return widget.mapToGlobal(widget.rect().center());
}

// A corner of the screen (of the Xvfb's 1280 x 1024) that no window covers: the pointer rests
// there while screenshots are taken.
inline constexpr QPoint kAwayFromWindows{2, 1020};

} // namespace testsupport
