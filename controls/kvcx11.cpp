#include "controls/kvcx11.h"

#include "controls/kvchotkey.h"

#ifdef KVC_HAVE_X11

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <map>
#include <memory>
#include <vector>

namespace kvc {

namespace {

// An own connection to the X server, opened on first use and kept for the process.
Display* SharedDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// The X key symbol of a virtual-key code, or NoSymbol.
KeySym KeySymOf(uint16_t Key)
{
    if (Key >= 'A' && Key <= 'Z')
        return XK_a + (Key - 'A');
    if (Key >= '0' && Key <= '9')
        return XK_0 + (Key - '0');
    if (Key >= 0x70 && Key <= 0x87)
        return XK_F1 + (Key - 0x70);
    if (Key >= 0x60 && Key <= 0x69)
        return XK_KP_0 + (Key - 0x60);
    static const std::map<uint16_t, KeySym> keys = {
        {0x08, XK_BackSpace}, {0x09, XK_Tab},      {0x0D, XK_Return},      {0x13, XK_Pause},
        {0x1B, XK_Escape},    {0x20, XK_space},    {0x21, XK_Prior},       {0x22, XK_Next},
        {0x23, XK_End},       {0x24, XK_Home},     {0x25, XK_Left},        {0x26, XK_Up},
        {0x27, XK_Right},     {0x28, XK_Down},     {0x2C, XK_Print},       {0x2D, XK_Insert},
        {0x2E, XK_Delete},    {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},   {0x6D, XK_KP_Subtract},
        {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide},
    };
    auto it = keys.find(Key);
    return it == keys.end() ? NoSymbol : it->second;
}

unsigned XModifiers(unsigned Modifiers)
{
    unsigned mask = 0;
    if (Modifiers & MOD_CONTROL)
        mask |= ControlMask;
    if (Modifiers & MOD_ALT)
        mask |= Mod1Mask;
    if (Modifiers & MOD_SHIFT)
        mask |= ShiftMask;
    return mask;
}

// The lock modifiers must not stop a hot key: each grab is made with every combination of them.
const unsigned kLockMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool grabFailed = false;
int RecordError(Display*, XErrorEvent*)
{
    grabFailed = true;
    return 0;
}

class TX11HotKeys;

class TX11HotKeyBackend : public TKvcHotKeyBackend {
public:
    explicit TX11HotKeyBackend(TX11HotKeys& Keys) : keys_(Keys) {}
    ~TX11HotKeyBackend() override;
    bool Register(int Id, unsigned Modifiers, uint16_t Key) override;
    void Unregister(int Id) override;

private:
    TX11HotKeys& keys_;
};

// The grabs of the process and the reader of their key presses.
class TX11HotKeys {
public:
    explicit TX11HotKeys(Display* display) : display_(display)
    {
        notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    }

    bool Grab(TX11HotKeyBackend* Backend, int Id, unsigned Modifiers, uint16_t Key)
    {
        const KeySym sym = KeySymOf(Key);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
        if (code == 0)
            return false;
        const unsigned mask = XModifiers(Modifiers);
        const Window root = DefaultRootWindow(display_);
        XSync(display_, False);
        grabFailed = false;
        auto previous = XSetErrorHandler(RecordError);
        for (unsigned lock : kLockMasks)
            XGrabKey(display_, code, mask | lock, root, False, GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(previous);
        if (grabFailed) {
            Ungrab(code, mask);
            return false;
        }
        grabs_[Id] = {code, mask, Backend};
        return true;
    }

    void Release(int Id)
    {
        auto it = grabs_.find(Id);
        if (it == grabs_.end())
            return;
        Ungrab(it->second.code, it->second.mask);
        grabs_.erase(it);
    }

private:
    struct Grab_ {
        KeyCode code;
        unsigned mask;
        TX11HotKeyBackend* backend;
    };

    void Ungrab(KeyCode Code, unsigned Mask)
    {
        const Window root = DefaultRootWindow(display_);
        auto previous = XSetErrorHandler(RecordError);
        for (unsigned lock : kLockMasks)
            XUngrabKey(display_, Code, Mask | lock, root);
        XSync(display_, False);
        XSetErrorHandler(previous);
    }

    void ReadEvents()
    {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != KeyPress)
                continue;
            const unsigned state = event.xkey.state & (ControlMask | Mod1Mask | ShiftMask);
            std::vector<std::pair<int, TX11HotKeyBackend*>> hits;
            for (const auto& [id, grab] : grabs_)
                if (grab.code == event.xkey.keycode && grab.mask == state)
                    hits.emplace_back(id, grab.backend);
            for (const auto& [id, backend] : hits)
                if (grabs_.count(id) && backend->OnHotKey)
                    backend->OnHotKey(id);
        }
    }

    Display* display_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, Grab_> grabs_;
};

TX11HotKeys* SharedHotKeys()
{
    static TX11HotKeys* keys = SharedDisplay() ? new TX11HotKeys(SharedDisplay()) : nullptr;
    return keys;
}

TX11HotKeyBackend::~TX11HotKeyBackend() = default;

bool TX11HotKeyBackend::Register(int Id, unsigned Modifiers, uint16_t Key)
{
    keys_.Release(Id);
    return keys_.Grab(this, Id, Modifiers, Key);
}

void TX11HotKeyBackend::Unregister(int Id)
{
    keys_.Release(Id);
}

} // namespace

bool KvcX11LockStates(TKvcLockStates& States)
{
    // Only a program shown on an X server asks it (a test on the offscreen platform does not).
    if (QGuiApplication::platformName() != "xcb")
        return false;
    Display* display = SharedDisplay();
    unsigned indicators = 0;
    if (!display || XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success)
        return false;
    // The core keyboard's usual indicator order: Caps Lock, Num Lock, Scroll Lock.
    States.CapsLock = indicators & 0x01;
    States.NumLock = indicators & 0x02;
    States.ScrollLock = indicators & 0x04;
    return true;
}

std::unique_ptr<TKvcHotKeyBackend> CreateX11HotKeyBackend()
{
    TX11HotKeys* keys = SharedHotKeys();
    if (!keys)
        return nullptr;
    return std::make_unique<TX11HotKeyBackend>(*keys);
}

} // namespace kvc

#else // no X11 in this build

namespace kvc {

bool KvcX11LockStates(TKvcLockStates&)
{
    return false;
}

std::unique_ptr<TKvcHotKeyBackend> CreateX11HotKeyBackend()
{
    return nullptr;
}

} // namespace kvc

#endif
