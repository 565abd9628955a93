#pragma once
// Requests to the window manager of a test's X server (the private Xvfb of xvfb_rerun.h), sent
// from a connection of their own, as a panel, a pager or the window manager's own keys send them:
// minimise a window, bring it back; and what the window manager made of them. Keys pressed at
// the X server itself are x_input.h's.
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

} // namespace testsupport
