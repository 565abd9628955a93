#pragma once
// A connection of a test's own to its X server (the one DISPLAY names), closed with the object:
// for requests a window manager, a pager or a user's hands would send. Include it after Qt's
// headers (X11's names clash with theirs), and only where X11 is there.
#include <X11/Xlib.h>

namespace testsupport {

class XConnection {
public:
    XConnection() : display_(XOpenDisplay(nullptr)) {}
    ~XConnection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    // Null when no X server could be reached.
    Display* get() const { return display_; }

private:
    Display* display_;
};

} // namespace testsupport
