#pragma once
// The X server the application talks to, for the few things of the window system Qt does not
// tell: nullptr on other platforms, and where the program is built without X11.
struct _XDisplay;

namespace plat {

_XDisplay* XDisplayOfApp();

// The window the root window's property `name` names (as an X window id); 0 when it names none.
unsigned long XRootWindowProperty(_XDisplay* display, const char* name);

} // namespace plat
