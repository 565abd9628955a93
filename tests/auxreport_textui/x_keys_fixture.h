#pragma once
// What the tests of the text windows driven through the X server (x_input.h) share: a window
// waited for until it has the keys, the middle of a control on the screen, and a place for the
// pointer away from every window.
#include <QPoint>
#include <QTest>
#include <QWidget>

#include "support/x_input.h"

namespace testsupport {

// Waits until the shown window has the keys (as a window manager gives them to a new window).
inline bool WaitForTheKeys(QWidget& window)
{
    return QTest::qWaitForWindowExposed(&window, 10000) && QTest::qWaitFor([&] { return XHasTheKeys(window); }, 10000);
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
