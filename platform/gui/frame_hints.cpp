#include "platform/gui/frame_hints.h"
#include "platform/gui/x_display.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#ifdef VUSKAN_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xproto.h>
#else
using Display = _XDisplay;
#endif

namespace plat {

Display* XDisplayOfApp()
{
#ifdef VUSKAN_HAVE_X11
    if (QGuiApplication::platformName() != "xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

#ifdef VUSKAN_HAVE_X11
std::vector<long> XPropertyItems(Display* display, unsigned long window, const char* name, unsigned long type,
                                 long most)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, most, False, type,
                                          &actual, &format, &count, &after, &data);
    std::vector<long> items;
    if (status == Success && actual != None && (type == AnyPropertyType || actual == type) && format == 32 && data) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

unsigned long XWindowOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && handle->handle())
        return static_cast<Window>(handle->winId());
    return static_cast<Window>(window.internalWinId());
}

unsigned long XRootWindowProperty(Display* display, const char* name)
{
    const std::vector<long> items = XPropertyItems(display, DefaultRootWindow(display), name, XA_WINDOW, 1);
    return items.size() == 1 ? static_cast<unsigned long>(items[0]) : None;
}

namespace {

// The Motif window manager hints: which fields are set, the functions, the decorations.
constexpr long kHintFunctions = 1, kHintDecorations = 2;
constexpr long kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8, kFunctionMaximize = 16,
               kFunctionClose = 32;
constexpr long kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
               kDecorMaximize = 64;

// Whether openbox manages the screen: the name its check window carries.
bool OpenboxManages(Display* display)
{
    const Window check = XRootWindowProperty(display, "_NET_SUPPORTING_WM_CHECK");
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, check, XInternAtom(display, "_NET_WM_NAME", False), 0, 64, False,
                                          XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                                          &data);
    const bool openbox = status == Success && format == 8 && data &&
                         std::string_view(reinterpret_cast<const char*>(data), count) == "Openbox";
    if (data)
        XFree(data);
    return openbox;
}

// The window's kinds (_NET_WM_WINDOW_TYPE), most wanted first: those written for it, with the
// toolbar kind first when it is to offer no minimising, and without it otherwise. True when it is
// announced as a toolbar in place of a window openbox gives the keyboard when it maps (an
// ordinary window or a dialog, not a tool window).
bool AnnounceKind(Display* display, Window window, bool noMinimise)
{
    const long toolbar = long(XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False));
    const long utility = long(XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False));
    std::vector<long> kinds = XPropertyItems(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16);
    const bool announced = !kinds.empty() && kinds.front() == toolbar;
    if (announced != noMinimise) {
        if (noMinimise)
            kinds.insert(kinds.begin(), toolbar);
        else
            kinds.erase(kinds.begin());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(kinds.data()), int(kinds.size()));
    }
    return noMinimise && std::find(kinds.begin(), kinds.end(), utility) == kinds.end();
}

} // namespace
#endif

void AdvertiseFrameFunctions(QWidget& window, const TFrameFunctions& f)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display || !window.isWindow())
        return;
    long functions = kFunctionMove | kFunctionClose; // the system's close command stays
    long decorations = kDecorBorder | kDecorTitle;
    if (f.sizeable) {
        functions |= kFunctionResize;
        decorations |= kDecorResizeHandle;
    }
    if (f.systemMenu)
        decorations |= kDecorMenu;
    if (f.minimize) {
        functions |= kFunctionMinimize;
        decorations |= kDecorMinimize;
    }
    if (f.maximize) {
        functions |= kFunctionMaximize;
        decorations |= kDecorMaximize;
    }
    long hints[5] = {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    (void)window.winId(); // made now, when it is not yet
    // The kind goes first: openbox reads it again only when the Motif hints change, so a window
    // already mapped (its platform window made anew as it showed) is told after all.
    const bool toolbarInstead = OpenboxManages(display) && AnnounceKind(display, XWindowOf(window), !f.minimize);
    XChangeProperty(display, XWindowOf(window), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    // openbox gives the keyboard to a new window when it maps, but not to a toolbar: one in place
    // of such a window asks for it.
    if (toolbarInstead && !window.testAttribute(Qt::WA_ShowWithoutActivating))
        window.activateWindow();
    XFlush(display);
#else
    (void)window;
    (void)f;
#endif
}

void AnnounceModal(QWidget& window)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display || !window.isWindow())
        return;
    const Window id = static_cast<Window>(window.winId());
    const long modal = long(XInternAtom(display, "_NET_WM_STATE_MODAL", False));
    // A window not yet shown carries its states itself; the window manager reads them when it
    // takes the window.
    std::vector<long> states = XPropertyItems(display, id, "_NET_WM_STATE", XA_ATOM, 32);
    if (std::find(states.begin(), states.end(), modal) == states.end()) {
        states.push_back(modal);
        XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
    }
    XFlush(display);
#else
    (void)window;
#endif
}

#ifdef VUSKAN_HAVE_X11
namespace {

Atom FrameExtentsAtom(Display* display)
{
    return XInternAtom(display, "_NET_FRAME_EXTENTS", False);
}

// Hears the window manager's frame announcements among the X events and tells the window they
// are for; Qt itself keeps no notice of them. A change of the window's WM_STATE is told too: a
// frame announced before the window manager took the window is taken only once it has.
class TFrameAnnouncementWatch : public QAbstractNativeEventFilter {
public:
    TFrameAnnouncementWatch(Atom frameExtents, Atom wmState, QEvent::Type type)
        : frameExtents_(frameExtents), wmState_(wmState), type_(type)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->atom != frameExtents_ && notify->atom != wmState_)
            return false;
        // The window by its platform window: a widget's own id may name one made before.
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle() && window->winId() == notify->window)
                QCoreApplication::postEvent(window, new QEvent(type_));
        return false;
    }

private:
    Atom frameExtents_;
    Atom wmState_;
    QEvent::Type type_;
};

void WatchFrameAnnouncements(QEvent::Type type)
{
    static QPointer<QCoreApplication> watched;
    static std::unique_ptr<TFrameAnnouncementWatch> watch;
    Display* display = XDisplayOfApp();
    if (!display || watched == QCoreApplication::instance())
        return;
    watched = QCoreApplication::instance();
    watch = std::make_unique<TFrameAnnouncementWatch>(FrameExtentsAtom(display),
                                                     XInternAtom(display, "WM_STATE", False), type);
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
}

} // namespace
#endif

bool FramesAreAnnounced()
{
#ifdef VUSKAN_HAVE_X11
    return XDisplayOfApp() != nullptr;
#else
    return false;
#endif
}

std::optional<QMargins> AnnouncedFrame(const QWidget& window)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    // Left, right, top, bottom.
    const std::vector<long> v = XPropertyItems(display, XWindowOf(window), "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4 || std::any_of(v.begin(), v.end(), [](long width) { return width < 0; }))
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
#else
    (void)window;
    return std::nullopt;
#endif
}

bool StillManaged(const QWidget& window)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    // Its first item: 0 withdrawn, 1 normal, 3 iconic.
    const std::vector<long> state = XPropertyItems(display, XWindowOf(window), "WM_STATE", AnyPropertyType, 2);
    return !state.empty() && state[0] != 0;
#else
    (void)window;
    return false;
#endif
}

QEvent::Type FrameAnnouncedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
#ifdef VUSKAN_HAVE_X11
    WatchFrameAnnouncements(type);
#endif
    return type;
}

} // namespace plat
