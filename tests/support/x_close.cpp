#include "support/x_close.h"

#include <QGuiApplication>
#include <QWidget>

#include "support/xvfb_rerun.h"

#ifdef VUSKAN_TESTS_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace testsupport {

bool XCloseByWindowManager(const QWidget& window)
{
#ifdef VUSKAN_TESTS_HAVE_X11
    if (QGuiApplication::platformName() != "xcb" || WindowManagerOfThisRun().empty())
        return false;
    // A connection of its own, kept for the process: the request goes to the window manager
    // through the root window, as a pager or a task bar sends it.
    static Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window.winId());
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager: the user's own request
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}

} // namespace testsupport
