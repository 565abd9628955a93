#pragma once
// The application object: title, message pumping, termination, the main form and the
// application-wide exception hook.
//
// VuskanApplication is the QApplication of the program. Its notify() catches every exception
// that escapes an event handler (timers, paint, input, queued calls) and hands it to
// Application().HandleExceptionLater, so no exception ever crosses Qt's event loop, and the
// message about it comes once Qt's own handling of the event has returned.
// HandleException ignores EAbort (the silent exception), then calls the handler set with
// SetOnException, or, when none is set, shows the message (ShowException: a message box, or
// standard error on the offscreen platform). It also drops a paste of clipboard data without
// any format into a Qt text box, on which Qt's boxes crash.
#include <QApplication>
#include <QPointer>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

class QMdiArea;

namespace plat {

class TForm;

using TExceptionHandler = std::function<void(const std::exception& error, QObject* sender)>;

class VuskanApplication : public QApplication {
    Q_OBJECT
public:
    VuskanApplication(int& argc, char** argv);
    ~VuskanApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

class TApplication {
public:
    // The application's title; by default the executable's name.
    std::string Title() const;
    void SetTitle(const std::string& title);

    // Processes all pending events once (does not wait for new ones).
    void ProcessMessages();
    // Runs the event loop until Terminate() (returns at once when already terminated).
    int Run();
    // Asks the application to end: leaves every running event loop, modal ones included.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The main form: closing it terminates the application. CreateForm makes the first form
    // it creates the main form.
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form);
    template <class T, class... Args>
    T* CreateForm(Args&&... args)
    {
        T* form = new T(std::forward<Args>(args)...);
        if (!mainForm_)
            SetMainForm(form);
        return form;
    }

    // The area of the main window that holds its child windows. A form whose style becomes
    // fsMDIChild is placed in it as a subwindow; with none registered (or once it is gone) such
    // a form stays a top-level window.
    void SetMDIArea(QMdiArea* area);
    QMdiArea* MDIArea() const;

    void SetOnException(TExceptionHandler handler) { onException_ = std::move(handler); }
    const TExceptionHandler& OnException() const { return onException_; }
    // Routes an exception to the handler (see the header comment). Never throws.
    void HandleException(const std::exception& error, QObject* sender = nullptr);
    // Routes an exception caught inside the handling of an event: HandleException gets it once
    // control is back in an event loop. A message box shown at once would run its modal wait
    // under the widget still handling the event (the menu bar in the middle of an Alt shortcut),
    // which that widget does not survive. Off the GUI thread or without an application object
    // the exception is routed at once.
    void HandleExceptionLater(std::exception_ptr error, QObject* sender = nullptr);
    // Routes an exception caught by a handler the program runs itself (a guarded click, the exit
    // of a field): at once, unless Qt is in the middle of a pop-up of its own (the menu bar opening
    // a menu for an Alt shortcut takes the focus from the field): then as HandleExceptionLater.
    void HandleGuardedException(std::exception_ptr error, QObject* sender = nullptr);
    // The default presentation of an exception's message.
    void ShowException(const std::exception& error);

private:
    friend class TForm;
    void FormDestroyed(TForm* form);

    std::string title_;
    bool titleSet_ = false;
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    QPointer<QMdiArea> mdiArea_;
    TExceptionHandler onException_;
};

// The one application object of the process.
TApplication& Application();

// Milliseconds since an arbitrary start, as a 32-bit counter that wraps around.
std::uint32_t GetTickCount();

// Waits at least `milliseconds` while processing the application's pending events; the events
// are processed at least once, so Delay(0) handles what is pending and returns. The elapsed
// time is taken as a signed 32-bit difference of tick counts. Never fails.
void Delay(int milliseconds);

} // namespace plat
