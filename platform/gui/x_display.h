#pragma once
// The X server the application talks to, for the few things of the window system Qt does not
// tell: nullptr on other platforms, and where the program is built without X11.
#include <vector>

struct _XDisplay;
class QWidget;

namespace plat {

_XDisplay* XDisplayOfApp();

// The window the root window's property `name` names (as an X window id); 0 when it names none.
unsigned long XRootWindowProperty(_XDisplay* display, const char* name);

// The 32-bit items of the window's property `name` (they come as longs), when it is set with that
// format and of the type asked (an atom; 0 for any type), at most `most`; empty otherwise.
std::vector<long> XPropertyItems(_XDisplay* display, unsigned long window, const char* name, unsigned long type,
                                 long most);

// The X window of a top-level widget as the server has it now: its platform window's. A change of
// some of its flags makes the platform window anew, and the widget's own id may still name the one
// before.
unsigned long XWindowOf(const QWidget& window);

} // namespace plat
