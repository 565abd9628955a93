#include "support/x_requests.h"

#ifdef VUSKAN_TESTS_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef VUSKAN_TESTS_HAVE_XTEST
#include <X11/extensions/XTest.h>
#endif
#endif

namespace testsupport {

#ifdef VUSKAN_TESTS_HAVE_X11
namespace {

// A connection of the test's own to its X server, closed with the object.
class TXConnection {
public:
    TXConnection() : display_(XOpenDisplay(nullptr)) {}
    ~TXConnection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_;
};

// Sends a client message about the window to the root window, where window managers hear them.
bool AskWindowManager(unsigned long window, const char* type, long first, long second)
{
    TXConnection x;
    if (!x.get() || !window)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(x.get(), type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    const Status sent = XSendEvent(x.get(), DefaultRootWindow(x.get()), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(x.get(), False);
    return sent != 0;
}

} // namespace

bool XAskToMinimise(unsigned long window)
{
    return AskWindowManager(window, "WM_CHANGE_STATE", IconicState, 0);
}

bool XAskToActivate(unsigned long window)
{
    return AskWindowManager(window, "_NET_ACTIVE_WINDOW", 2 /* from a pager */, CurrentTime);
}

bool XAskToClose(unsigned long window)
{
    return AskWindowManager(window, "_NET_CLOSE_WINDOW", CurrentTime, 2 /* from a pager */);
}

bool XAskToShowDesktop(bool showing)
{
    TXConnection x;
    return x.get() && AskWindowManager(DefaultRootWindow(x.get()), "_NET_SHOWING_DESKTOP", showing ? 1 : 0, 0);
}

bool XMinimised(unsigned long window)
{
    TXConnection x;
    if (!x.get() || !window)
        return false;
    const Atom state = XInternAtom(x.get(), "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(x.get(), Window(window), state, 0, 2, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    // Its first item: 0 withdrawn, 1 normal, 3 iconic; 32-bit items come as longs.
    const bool iconic = status == Success && format == 32 && count >= 1 && data &&
                        reinterpret_cast<const long*>(data)[0] == IconicState;
    if (data)
        XFree(data);
    return iconic;
}
bool XPressKey(unsigned long keysym)
{
#ifdef VUSKAN_TESTS_HAVE_XTEST
    TXConnection x;
    if (!x.get())
        return false;
    const KeyCode code = XKeysymToKeycode(x.get(), KeySym(keysym));
    if (!code || !XTestFakeKeyEvent(x.get(), code, True, CurrentTime) ||
        !XTestFakeKeyEvent(x.get(), code, False, CurrentTime))
        return false;
    XSync(x.get(), False);
    return true;
#else
    (void)keysym;
    return false;
#endif
}

bool XClickAt(int x, int y)
{
#ifdef VUSKAN_TESTS_HAVE_XTEST
    TXConnection x11;
    if (!x11.get())
        return false;
    if (!XTestFakeMotionEvent(x11.get(), -1, x, y, CurrentTime) || !XTestFakeButtonEvent(x11.get(), 1, True, CurrentTime) ||
        !XTestFakeButtonEvent(x11.get(), 1, False, CurrentTime))
        return false;
    XSync(x11.get(), False);
    return true;
#else
    (void)x;
    (void)y;
    return false;
#endif
}
#else
bool XAskToMinimise(unsigned long)
{
    return false;
}

bool XPressKey(unsigned long)
{
    return false;
}

bool XClickAt(int, int)
{
    return false;
}

bool XAskToActivate(unsigned long)
{
    return false;
}

bool XAskToClose(unsigned long)
{
    return false;
}

bool XAskToShowDesktop(bool)
{
    return false;
}

bool XMinimised(unsigned long)
{
    return false;
}
#endif

} // namespace testsupport
