#include "platform/gui/modal_keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/gui/application_watch.h"
#include "platform/gui/x_display.h"

#ifdef VUSKAN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace plat {

namespace {

// How long the watch goes on after a modal window has gone, and how often the window asks for a
// keyboard that stays nobody's.
constexpr int kWatchMs = 3000;
constexpr int kAskEveryMs = 100;
constexpr int kLookEveryMs = 10;

// Where the keyboard is, as far as the window system tells.
struct TKeyboardPlace {
    enum { Unknown, Nobody, Program, OtherProgram } where = Unknown;
    QWidget* window = nullptr; // the program's window that holds it (Program)
};

#ifdef VUSKAN_HAVE_X11
// The window the window manager gives the keyboard to when it gives it to no client.
Window WindowManagerWindow(Display* display)
{
    return XRootWindowProperty(display, "_NET_SUPPORTING_WM_CHECK");
}
#endif

TKeyboardPlace WhereTheKeyboardIs()
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display)
        return {};
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display))
        return {TKeyboardPlace::Nobody};
    if (QWidget* widget = QWidget::find(WId(focus))) {
        QWidget* window = widget->window();
        if (!window->isVisible())
            return {TKeyboardPlace::Nobody}; // a window of the program on its way out
        return {TKeyboardPlace::Program, window};
    }
    if (focus == WindowManagerWindow(display))
        return {TKeyboardPlace::Nobody};
    return {TKeyboardPlace::OtherProgram};
#else
    return {};
#endif
}

// Asks for the keyboard for the program's window where nobody has it. A window manager that holds
// the window active already does not move the keyboard again when asked, so the window takes it
// itself then.
void AskForKeyboard(QWidget& window)
{
#ifdef VUSKAN_HAVE_X11
    if (Display* display = XDisplayOfApp()) {
        const bool held = XRootWindowProperty(display, "_NET_ACTIVE_WINDOW") == Window(window.winId());
        if (held) {
            XSetInputFocus(display, Window(window.winId()), RevertToParent, CurrentTime);
            XFlush(display);
            return;
        }
    }
#endif
    window.activateWindow();
}

#ifdef VUSKAN_HAVE_X11
// The time of the user's last action in the window (its _NET_WM_USER_TIME, kept on the window or on
// the one its _NET_WM_USER_TIME_WINDOW names); 0 (CurrentTime) when none is known.
Time LastActionTime(Display* display, const QWidget& window)
{
    Window holder = XWindowOf(window);
    if (const std::vector<long> named = XPropertyItems(display, holder, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW, 1);
        named.size() == 1)
        holder = Window(named[0]);
    const std::vector<long> time = XPropertyItems(display, holder, "_NET_WM_USER_TIME", XA_CARDINAL, 1);
    return time.size() == 1 ? Time(time[0]) : CurrentTime;
}
#endif

// Asks for the keyboard for the window as the modal window `answered` goes, at once: through the
// window manager where one runs, which hears the request after the modal window's going (on which
// it gives the keyboard to a window of its own choice: openbox to the last ordinary window it
// focused, never to a tool window), and before anything the program or the user does next. The
// request carries the time of the answer. Without a window manager the window takes the keyboard.
void AskBackAtOnce(QWidget& window, const QWidget& answered)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (display && WindowManagerWindow(display) != None) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = XWindowOf(window);
        event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // from an application
        event.xclient.data.l[1] = long(LastActionTime(display, answered));
        event.xclient.data.l[2] = long(XWindowOf(answered)); // its window active until now
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(display);
        return;
    }
#else
    (void)answered;
#endif
    window.activateWindow();
}

// Tells the program that its window has the keyboard, as the X server tells it when the keyboard
// moves there: for a window that has it while the program missed its coming.
void SayKeyboardCame(QWidget& window)
{
#ifdef VUSKAN_HAVE_X11
    Display* display = XDisplayOfApp();
    if (!display)
        return;
    XEvent event{};
    event.xfocus.type = FocusIn;
    event.xfocus.display = display;
    event.xfocus.window = Window(window.winId());
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    XSendEvent(display, event.xfocus.window, False, FocusChangeMask, &event);
    XFlush(display);
#else
    (void)window;
#endif
}

// Gives the keyboard back to `before` once the modal window that was over it has gone (see the
// header); deletes itself when done.
class TKeysBack : public QObject {
public:
    TKeysBack(QObject* parent, QWidget* before) : QObject(parent), before_(before)
    {
        Q_ASSERT(before);
        clock_.start();
        // The first look as soon as the program is back in its event loop, so that the window is
        // active again before anything is drawn or typed there; then every few milliseconds.
        connect(&timer_, &QTimer::timeout, this, [this] {
            timer_.setInterval(kLookEveryMs);
            if (Done()) {
                timer_.stop();
                deleteLater();
            }
        });
        timer_.start(0);
    }

private:
    bool Done()
    {
        if (!before_ || !before_->isVisible() || clock_.elapsed() > kWatchMs)
            return true;
        // Another modal window is up (the next box): the keyboard is its own.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != before_->window())
            return true;
        if (const QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible()) {
            // The program has the keyboard. The watch goes on while it is the window's: a window
            // manager late with the box may still move the keyboard away after giving it back.
            return focus != before_->window()->windowHandle();
        }
        const TKeyboardPlace place = WhereTheKeyboardIs();
        switch (place.where) {
        case TKeyboardPlace::Unknown:
            before_->activateWindow();
            return true;
        case TKeyboardPlace::Program:
            // Another window of the program that has it was given it by the window manager, which
            // tells the program so itself; the window asked back goes on waiting for its turn.
            if (place.window == before_->window())
                SayKeyboardCame(*place.window);
            return false;
        case TKeyboardPlace::Nobody:
            if (!asked_.isValid() || asked_.elapsed() >= kAskEveryMs) {
                asked_.start();
                AskForKeyboard(*before_->window());
            }
            return false;
        case TKeyboardPlace::OtherProgram:
            return true;
        }
        return true;
    }

    QPointer<QWidget> before_;
    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer asked_; // since the window last asked for the keyboard
};

// A window kept until the program is back in its event loop: a posted call forgets it, and the
// program takes that in only there (or in the wait of a modal window shown meanwhile, once it has
// been shown).
class TUntilTheEventLoop {
public:
    void Keep(QWidget* window)
    {
        window_ = window;
        const unsigned long long serial = ++serial_;
        QMetaObject::invokeMethod(
            qApp,
            [this, serial] {
                if (serial_ == serial)
                    window_ = nullptr;
            },
            Qt::QueuedConnection);
    }
    // The window, while it is kept and shown.
    QWidget* Window() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }

private:
    QPointer<QWidget> window_;
    unsigned long long serial_ = 0; // of the keeping, so that only the latest ends
};

// The window the modal window that has just gone was raised from (see WindowRaisingModals).
TUntilTheEventLoop& PreviousRaisedFrom()
{
    static TUntilTheEventLoop window;
    return window;
}

// The window that the user's key or click being handled reached (see WindowRaisingModals).
TUntilTheEventLoop& InputHandledIn()
{
    static TUntilTheEventLoop window;
    return window;
}

// Whether the event is the user's pressing or letting go of a key or a mouse button.
bool IsUserAction(const QEvent& event)
{
    if (!event.spontaneous() || !event.isInputEvent())
        return false;
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(&event))
        return mouse->type() != QEvent::MouseMove;
    const auto* key = dynamic_cast<const QKeyEvent*>(&event);
    return key && key->type() != QEvent::ShortcutOverride;
}

// The window a user's action in the widget acts for: the widget's window, or for a menu, the
// window the menu belongs to.
QWidget* WindowActedIn(QWidget& widget)
{
    QWidget* window = widget.window();
    if (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The shown window of the widget, when it is neither missing nor the modal window itself.
QWidget* ShownWindowOf(QWidget* widget, const QWidget& modal)
{
    QWidget* window = widget ? widget->window() : nullptr;
    return window && window != &modal && window->isVisible() ? window : nullptr;
}

// The window the modal window was made a dialog of (its transient parent), as a widget.
QWidget* OwnerOf(const QWidget& modal)
{
    const QWindow* handle = modal.windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto it =
        std::find_if(windows.begin(), windows.end(), [owner](QWidget* w) { return w->windowHandle() == owner; });
    return it == windows.end() ? nullptr : *it;
}

// The window the modal window, being shown, is raised from (see the header): its parent's window,
// else its owner, else the window modal windows are raised from now.
QWidget* RaisedFrom(const QWidget& modal)
{
    for (QWidget* candidate : {modal.parentWidget(), OwnerOf(modal), WindowRaisingModals()})
        if (QWidget* window = ShownWindowOf(candidate, modal))
            return window;
    return nullptr;
}

// Watches the application's modal windows open and close.
class TModalKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (IsUserAction(*event)) {
            InputHandledIn().Keep(WindowActedIn(*static_cast<QWidget*>(watched)));
            return false;
        }
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        if (type == QEvent::Show)
            Opened(window);
        else
            Closed(window);
        return false;
    }

private:
    struct TOpened {
        QPointer<QWidget> modal;
        QPointer<QWidget> before;
    };

    void Forget(QWidget* modal)
    {
        opened_.erase(std::remove_if(opened_.begin(), opened_.end(),
                                     [modal](const TOpened& o) { return !o.modal || o.modal == modal; }),
                      opened_.end());
    }

    void Opened(QWidget* window)
    {
        Forget(window);
        if (!window->isModal())
            return;
        if (QWidget* from = RaisedFrom(*window))
            opened_.push_back({window, from});
    }

    void Closed(QWidget* window)
    {
        const auto it = std::find_if(opened_.begin(), opened_.end(), [window](const TOpened& o) { return o.modal == window; });
        if (it == opened_.end())
            return;
        QWidget* before = it->before;
        Forget(window);
        if (!before)
            return;
        PreviousRaisedFrom().Keep(before);
        // While the program has the keyboard (the modal window had it, or never took it from the
        // window), it asks for it back at once.
        QWidget* back = before->window();
        QWidget* modal = QApplication::activeModalWidget();
        if (QGuiApplication::focusWindow() && back->isVisible() && !back->isMinimized() &&
            (!modal || modal->window() == back))
            AskBackAtOnce(*back, *window);
        new TKeysBack(this, before);
    }

    std::vector<TOpened> opened_;
};

} // namespace

void KeepKeysAfterModalWindows()
{
    WatchTheApplication<TModalKeys>();
}

QWidget* WindowRaisingModals()
{
    if (QWidget* window = PreviousRaisedFrom().Window())
        return window;
    if (QWidget* window = InputHandledIn().Window())
        return window;
    return QApplication::activeWindow();
}

} // namespace plat
