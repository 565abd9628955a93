#include "platform/gui/frame_hints.h"
#include "platform/gui/x_display.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>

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
namespace {

// The Motif window manager hints: which fields are set, the functions, the decorations.
constexpr long kHintFunctions = 1, kHintDecorations = 2;
constexpr long kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8, kFunctionMaximize = 16,
               kFunctionClose = 32;
constexpr long kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
               kDecorMaximize = 64;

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
    XChangeProperty(display, static_cast<Window>(window.winId()), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
#else
    (void)window;
    (void)f;
#endif
}

#ifdef VUSKAN_HAVE_X11
namespace {

Atom FrameExtentsAtom(Display* display)
{
    return XInternAtom(display, "_NET_FRAME_EXTENTS", False);
}

// Hears the window manager's frame announcements among the X events and tells the window they
// are for; Qt itself keeps no notice of them.
class TFrameAnnouncementWatch : public QAbstractNativeEventFilter {
public:
    TFrameAnnouncementWatch(Atom atom, QEvent::Type type) : atom_(atom), type_(type) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->atom != atom_)
            return false;
        if (QWidget* widget = QWidget::find(notify->window); widget && widget->windowHandle())
            QCoreApplication::postEvent(widget->windowHandle(), new QEvent(type_));
        return false;
    }

private:
    Atom atom_;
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
    watch = std::make_unique<TFrameAnnouncementWatch>(FrameExtentsAtom(display), type);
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
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, static_cast<Window>(window.internalWinId()),
                                          FrameExtentsAtom(display), 0, 4, False, XA_CARDINAL, &type, &format,
                                          &count, &after, &data);
    std::optional<QMargins> frame;
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data) {
        // Left, right, top, bottom; 32-bit items come as longs.
        const auto* v = reinterpret_cast<const long*>(data);
        if (v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0)
            frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    if (data)
        XFree(data);
    return frame;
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
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom state = XInternAtom(display, "WM_STATE", False);
    const int status = XGetWindowProperty(display, static_cast<Window>(window.internalWinId()), state, 0, 2, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    // Its first item: 0 withdrawn, 1 normal, 3 iconic; 32-bit items come as longs.
    const bool managed =
        status == Success && type != None && format == 32 && count >= 1 && data && reinterpret_cast<const long*>(data)[0] != 0;
    if (data)
        XFree(data);
    return managed;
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
