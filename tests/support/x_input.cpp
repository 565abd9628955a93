#include "support/x_input.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

#include "support/x_frame_offer.h"
#include "support/x_window_props.h"

#ifdef VUSKAN_TESTS_HAVE_XTEST
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <iconv.h>
#include <xcb/xproto.h>

#include <memory>
#include <vector>

#include "support/x_connection.h"
#endif

namespace testsupport {

#ifdef VUSKAN_TESTS_HAVE_XTEST
namespace {

// A connection of the test's own to its X server with XTest; null without a server or without
// XTest there.
class TInputConnection : public XConnection {
public:
    Display* get() const
    {
        int event = 0, error = 0, major = 0, minor = 0;
        Display* display = XConnection::get();
        return display && XTestQueryExtension(display, &event, &error, &major, &minor) ? display : nullptr;
    }
};

// The key symbol of a character: Latin-1 ones are their own code, the Latin-2 letters (the
// Polish ones) 0x100 above their ISO 8859-2 byte, any other 0x1000000 above its code point.
KeySym SymbolOf(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x100))
        return KeySym(c);
    iconv_t latin2 = iconv_open("ISO-8859-2", "UTF-32LE");
    unsigned char byte = 0;
    if (latin2 != iconv_t(-1)) {
        char32_t in = c;
        char* inPtr = reinterpret_cast<char*>(&in);
        char* outPtr = reinterpret_cast<char*>(&byte);
        size_t inLeft = sizeof in, outLeft = 1;
        if (iconv(latin2, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            byte = 0;
        iconv_close(latin2);
    }
    return byte >= 0xA0 ? KeySym(0x100 + byte) : KeySym(0x1000000 + c);
}

// The key and shift level (0 plain, 1 Shift, 2 AltGr, 3 Shift+AltGr) that give the symbol on the
// server's keyboard; key 0 when none does.
struct TKeyStroke {
    KeyCode key = 0;
    int level = 0;
};

TKeyStroke StrokeOf(Display* display, KeySym symbol)
{
    int first = 0, last = 0;
    XDisplayKeycodes(display, &first, &last);
    for (int level = 0; level < 4; ++level)
        for (int key = first; key <= last; ++key)
            if (XkbKeycodeToKeysym(display, KeyCode(key), 0, level) == symbol)
                return {KeyCode(key), level};
    return {};
}

void Key(Display* display, KeyCode key, bool down)
{
    XTestFakeKeyEvent(display, key, down ? True : False, CurrentTime);
}

// Presses the key with the modifier keys held, then lets all go.
bool Stroke(Display* display, KeyCode key, const std::vector<KeySym>& modifiers)
{
    std::vector<KeyCode> held;
    for (KeySym modifier : modifiers) {
        const KeyCode code = XKeysymToKeycode(display, modifier);
        if (!code)
            return false;
        held.push_back(code);
    }
    for (KeyCode code : held)
        Key(display, code, true);
    Key(display, key, true);
    Key(display, key, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        Key(display, *it, false);
    XSync(display, False);
    return true;
}

constexpr const char* kSettleProperty = "_VUSKAN_TEST_SETTLED";

// Counts the changes of the settling property the program hears of, among its X events.
class TSettleWatch : public QAbstractNativeEventFilter {
public:
    explicit TSettleWatch(unsigned long atom) : atom_(atom) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == atom_)
            ++heard;
        return false;
    }
    int heard = 0;

private:
    unsigned long atom_;
};

// The watch, installed in the application once.
TSettleWatch& SettleWatch(Display* display)
{
    static std::unique_ptr<TSettleWatch> watch;
    if (!watch) {
        watch = std::make_unique<TSettleWatch>(XInternAtom(display, kSettleProperty, False));
        QCoreApplication::instance()->installNativeEventFilter(watch.get());
    }
    return *watch;
}

unsigned long RootWindowOf(Display* display, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0,
                                          1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    // 32-bit items come as longs.
    const unsigned long window = status == Success && format == 32 && count == 1 && data
                                     ? static_cast<unsigned long>(reinterpret_cast<const long*>(data)[0])
                                     : 0;
    if (data)
        XFree(data);
    return window;
}

// Errors of the requests made while it is held are ignored and remembered (a window of another
// program may go between two requests), instead of ending the process as Xlib's default does.
class TIgnoredErrors {
public:
    explicit TIgnoredErrors(Display* display) : display_(display)
    {
        XSync(display_, False);
        failed_ = false;
        previous_ = XSetErrorHandler([](Display*, XErrorEvent*) {
            failed_ = true;
            return 0;
        });
    }
    ~TIgnoredErrors()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    TIgnoredErrors(const TIgnoredErrors&) = delete;
    TIgnoredErrors& operator=(const TIgnoredErrors&) = delete;
    bool Failed() const
    {
        XSync(display_, False);
        return failed_;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    static inline bool failed_ = false;
};

} // namespace

bool XInputAvailable()
{
    return TInputConnection().get() != nullptr;
}

bool XType(const QString& text)
{
    TInputConnection x;
    if (!x.get())
        return false;
    for (const char32_t c : text.toUcs4()) {
        const TKeyStroke stroke = StrokeOf(x.get(), SymbolOf(c));
        if (!stroke.key)
            return false;
        std::vector<KeySym> modifiers;
        if (stroke.level & 1)
            modifiers.push_back(XK_Shift_L);
        if (stroke.level & 2)
            modifiers.push_back(XK_ISO_Level3_Shift);
        if (!Stroke(x.get(), stroke.key, modifiers))
            return false;
    }
    return true;
}

bool XPressKey(const char* keysymName, bool control, bool shift, bool alt)
{
    TInputConnection x;
    if (!x.get())
        return false;
    const KeySym symbol = XStringToKeysym(keysymName);
    const KeyCode key = symbol == NoSymbol ? 0 : XKeysymToKeycode(x.get(), symbol);
    if (!key)
        return false;
    std::vector<KeySym> modifiers;
    if (control)
        modifiers.push_back(XK_Control_L);
    if (shift)
        modifiers.push_back(XK_Shift_L);
    if (alt)
        modifiers.push_back(XK_Alt_L);
    return Stroke(x.get(), key, modifiers);
}

bool XClickAt(const QPoint& global)
{
    return XDrag(global, global);
}

bool XMovePointer(const QPoint& global)
{
    TInputConnection x;
    if (!x.get())
        return false;
    XTestFakeMotionEvent(x.get(), -1, global.x(), global.y(), CurrentTime);
    XSync(x.get(), False);
    return true;
}

bool XDrag(const QPoint& from, const QPoint& to)
{
    TInputConnection x;
    if (!x.get())
        return false;
    XTestFakeMotionEvent(x.get(), -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(x.get(), Button1, True, CurrentTime);
    if (to != from) {
        // Through a point between, as a hand moves: a drag is seen as one.
        const QPoint middle = (from + to) / 2;
        XTestFakeMotionEvent(x.get(), -1, middle.x(), middle.y(), CurrentTime);
        XTestFakeMotionEvent(x.get(), -1, to.x(), to.y(), CurrentTime);
    }
    XTestFakeButtonEvent(x.get(), Button1, False, CurrentTime);
    XSync(x.get(), False);
    return true;
}

unsigned long XActiveWindow()
{
    TInputConnection x;
    return x.get() ? RootWindowOf(x.get(), "_NET_ACTIVE_WINDOW") : 0;
}

unsigned long XKeyboardWindow()
{
    TInputConnection x;
    if (!x.get())
        return 0;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.get(), &focus, &revert);
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(x.get()) ? 0 : focus;
}

bool XShowsAt(const QWidget& widget, const QPoint& local)
{
    TInputConnection x;
    const QWidget& window = *widget.window();
    if (!x.get() || !window.isVisible() || !window.windowHandle())
        return false;
    Display* display = x.get();
    const TIgnoredErrors errors(display);
    const Window root = DefaultRootWindow(display), target = Window(XId(window));
    const QPoint inWindow = widget.mapTo(&window, local);
    int globalX = 0, globalY = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, target, root, inWindow.x(), inWindow.y(), &globalX, &globalY, &child) ||
        errors.Failed() || QPoint(globalX, globalY) != widget.mapToGlobal(local))
        return false;
    // Down from the root through the mapped window stacked uppermost at the point, to the window.
    for (Window over = root;;) {
        int overX = 0, overY = 0;
        if (!XTranslateCoordinates(display, root, over, globalX, globalY, &overX, &overY, &child) || errors.Failed() ||
            child == None)
            return false;
        if (child == target)
            return true;
        over = child;
    }
}

bool XSettle(const QWidget& window)
{
    TInputConnection x;
    if (!x.get() || !QCoreApplication::instance())
        return false;
    TSettleWatch& watch = SettleWatch(x.get());
    const int before = watch.heard;
    const long value = before;
    XChangeProperty(x.get(), Window(XId(window)), XInternAtom(x.get(), kSettleProperty, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(x.get(), False);
    return QTest::qWaitFor([&] { return watch.heard > before; }, 10000);
}

#else
bool XInputAvailable()
{
    return false;
}

bool XType(const QString&)
{
    return false;
}

bool XPressKey(const char*, bool, bool, bool)
{
    return false;
}

bool XClickAt(const QPoint&)
{
    return false;
}

bool XMovePointer(const QPoint&)
{
    return false;
}

bool XSettle(const QWidget&)
{
    return false;
}

bool XShowsAt(const QWidget&, const QPoint&)
{
    return false;
}

bool XDrag(const QPoint&, const QPoint&)
{
    return false;
}

unsigned long XActiveWindow()
{
    return 0;
}

unsigned long XKeyboardWindow()
{
    return 0;
}
#endif

bool XHasTheKeys(const QWidget& window)
{
    return XActiveWindow() == XId(window) && XKeyboardWindow() == XId(window) &&
           QApplication::activeWindow() == &window;
}

std::string XWhereTheKeysAre()
{
    const QWidget* active = QApplication::activeWindow();
    const QWidget* focus = QApplication::focusWidget();
    return "X: active " + NameOfXWindow(XActiveWindow()) + ", keyboard " + NameOfXWindow(XKeyboardWindow()) +
           "; program: active " + (active ? active->objectName().toStdString() : "none") + ", focus " +
           (focus ? std::string(focus->metaObject()->className()) + " '" + focus->objectName().toStdString() + "'"
                  : "none");
}

} // namespace testsupport
