#pragma once
// The window manager's close of a top-level window under a real X server: what its close button
// and Alt+F4 do (openbox's Close action), asked of the window manager with _NET_CLOSE_WINDOW.
class QWidget;

namespace testsupport {

// Asks the window manager to close the shown window. False when the program does not run under
// X with a window manager (offscreen, a bare X server) or the test support was built without
// X11: the caller then closes the window as
// the platform does without a window manager.
bool XCloseByWindowManager(const QWidget& window);

} // namespace testsupport
