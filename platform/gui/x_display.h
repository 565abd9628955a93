#pragma once
// The X server the application talks to, for the few things of the window system Qt does not
// tell: nullptr on other platforms, and where the program is built without X11.
struct _XDisplay;

namespace plat {

_XDisplay* XDisplayOfApp();

} // namespace plat
