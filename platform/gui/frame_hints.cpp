#include "platform/gui/frame_hints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef VUSKAN_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace plat {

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
    if (QGuiApplication::platformName() != "xcb" || !window.isWindow())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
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

} // namespace plat
