#include "platform/gui/application.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <iostream>

#include "platform/gui/alt_letters.h"
#include "platform/gui/form.h"
#include "platform/gui/modal_keys.h"
#include "platform/gui/modal_window.h"
#include "platform/rtl/exceptions.h"

namespace plat {

namespace {

bool OnGuiThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

// Platforms without a screen a person looks at (tests, headless runs).
bool IsHeadless()
{
    const QString name = QGuiApplication::platformName();
    return name == "offscreen" || name == "minimal";
}

bool IsTextBox(QObject* object)
{
    return qobject_cast<QTextEdit*>(object) || qobject_cast<QPlainTextEdit*>(object);
}

// Qt's text boxes crash when they paste data without any format, which is what an X11
// clipboard hands out once the program that copied has exited. Such a paste (the paste keys,
// or the middle button's paste of the selection) is dropped before the box sees it.
bool IsPasteOfNothing(QObject* receiver, QEvent* event)
{
    QClipboard::Mode mode = QClipboard::Clipboard;
    if (event->type() == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) || !IsTextBox(receiver))
            return false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The middle button lands on the box's viewport.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !receiver->parent() ||
            !IsTextBox(receiver->parent()))
            return false;
        mode = QClipboard::Selection;
    } else {
        return false;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->formats().isEmpty();
}

} // namespace

VuskanApplication::VuskanApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The program ends when its main form closes (or on Terminate), not when the last window
    // goes: the splash window may be the only one for a moment.
    setQuitOnLastWindowClosed(false);
    KeepKeysAfterModalWindows();
    GiveEachAltLetterOneAction();
}

VuskanApplication::~VuskanApplication() = default;

bool VuskanApplication::notify(QObject* receiver, QEvent* event)
{
    if (IsPasteOfNothing(receiver, event))
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Application().HandleExceptionLater(std::current_exception(), receiver);
    }
    return false;
}

std::string TApplication::Title() const
{
    if (titleSet_)
        return title_;
    return QCoreApplication::instance() ? QCoreApplication::applicationName().toStdString() : std::string();
}

void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
    titleSet_ = true;
}

void TApplication::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::Run()
{
    if (terminated_ || !QCoreApplication::instance())
        return 0;
    return QCoreApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(0); // leaves every running event loop of the thread
}

void TApplication::SetMainForm(TForm* form)
{
    mainForm_ = form;
}

void TApplication::SetMDIArea(QMdiArea* area)
{
    mdiArea_ = area;
}

QMdiArea* TApplication::MDIArea() const
{
    return mdiArea_.data();
}

void TApplication::FormDestroyed(TForm* form)
{
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::HandleException(const std::exception& error, QObject* sender)
{
    try {
        if (auto* e = dynamic_cast<const Exception*>(&error); e && e->InheritsFrom("EAbort"))
            return;
        if (onException_)
            onException_(error, sender);
        else
            ShowException(error);
    } catch (const std::exception& nested) {
        std::cerr << Title() << ": " << error.what() << " (" << nested.what() << ")\n";
    } catch (...) {
        std::cerr << Title() << ": " << error.what() << "\n";
    }
}

void TApplication::HandleExceptionLater(std::exception_ptr error, QObject* sender)
{
    auto handle = [error, from = QPointer<QObject>(sender)] {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Application().HandleException(e, from.data());
        } catch (...) {
            Application().HandleException(Exception("Unknown exception"), from.data());
        }
    };
    if (!OnGuiThread()) {
        handle();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), handle, Qt::QueuedConnection);
}

void TApplication::HandleGuardedException(std::exception_ptr error, QObject* sender)
{
    if (OnGuiThread() && QApplication::activePopupWidget()) {
        HandleExceptionLater(error, sender);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        HandleException(e, sender);
    } catch (...) {
        HandleException(Exception("Unknown exception"), sender);
    }
}

void TApplication::ShowException(const std::exception& error)
{
    const std::string message = error.what();
    if (!OnGuiThread() || IsHeadless() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << Title() << ": " << message << "\n";
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()), QString::fromStdString(message),
                    QMessageBox::Ok);
    ExecBox(box);
}

TApplication& Application()
{
    static TApplication application;
    return application;
}

std::uint32_t GetTickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

void Delay(int milliseconds)
{
    const std::uint32_t start = GetTickCount();
    for (;;) {
        try {
            Application().ProcessMessages();
        } catch (...) {
            Application().HandleExceptionLater(std::current_exception());
        }
        if (static_cast<std::int32_t>(GetTickCount() - start) >= milliseconds)
            return;
        QThread::msleep(1);
    }
}

} // namespace plat
