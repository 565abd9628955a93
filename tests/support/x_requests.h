#pragma once
// Requests to the window manager of a test's X server (the private Xvfb of xvfb_rerun.h), sent
// from a connection of their own, as a panel, a pager or the window manager's own keys send them:
// minimise a window, bring it back; and what the window manager made of them. And a key pressed
// at the X server itself.
namespace testsupport {

// Asks the window manager to minimise the window (WM_CHANGE_STATE to the iconic state); false when
// no request could be sent (no X server, or built without X11).
bool XAskToMinimise(unsigned long window);

// Asks the window manager to make the window the active one, bringing it back when it is
// minimised (_NET_ACTIVE_WINDOW, as a pager asks); false when no request could be sent.
bool XAskToActivate(unsigned long window);

// Asks the window manager to close the window, as its close button does (_NET_CLOSE_WINDOW);
// false when no request could be sent.
bool XAskToClose(unsigned long window);

// Asks the window manager to show the desktop (every window out of the way) or to stop showing it,
// as its key for it or a panel's button does (_NET_SHOWING_DESKTOP); false when no request could
// be sent.
bool XAskToShowDesktop(bool showing);

// Whether the window manager holds the window minimised (its WM_STATE iconic).
bool XMinimised(unsigned long window);

// Presses and releases the key of the keysym at the X server (the XTest extension), as the
// keyboard does: it goes to the window that has the keyboard there. False when it could not be
// sent (no X server, or built without XTest).
bool XPressKey(unsigned long keysym);

// Moves the pointer to the point of the screen and clicks the left button there at the X server
// (the XTest extension), as the mouse does: the click goes to the window the X server shows
// there, through the window manager. False when it could not be sent.
bool XClickAt(int x, int y);
inline constexpr unsigned long kXKeyReturn = 0xff0d;

} // namespace testsupport
