#pragma once
// Answers the message window as a clerk does: with Enter, once the window manager has shown it
// and given it the keyboard (header only: the tests that include it link Qt Widgets and Qt Test).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "app/windows/main/f_dialog.h"
#include "session_support.h"
#include "support/screens.h"

namespace sessiontest {

// Whether the window manager has shown the window and given it the keyboard: what a clerk waits
// for before answering a box (one answered sooner may be mapped and focused by the window
// manager after all, taking the keys typed next away from the window they were meant for).
inline bool HasTheKeyboard(const QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->isExposed() &&
           QGuiApplication::focusWindow() == window.windowHandle();
}

// Answers every modal message with Enter, sent to the widget that has the focus, and records it.
class EnterAnswerer {
public:
    EnterAnswerer()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void Poll()
    {
        app::TfDialog& d = app::fDialog();
        if (!d.isVisible() || !(d.FormState() & plat::fsModal) || answering_)
            return;
        if (!seen_.isValid())
            seen_.start();
        const bool focused = HasTheKeyboard(d);
        if (!focused && seen_.elapsed() < 10000)
            return;
        seen_.invalidate();
        answeredUnfocused_ = answeredUnfocused_ || !focused;
        answering_ = true;
        shown_.push_back({d.Caption(), d.TXT->toPlainText().toStdString()});
        testsupport::SaveShot(d.grab().toImage(), QString("box%1.png").arg(shown_.size()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &d ? focus : &d, Qt::Key_Return);
        // The answer ends the box's wait, which hides it once this timer's turn is over.
        if (d.ModalResult() == plat::mrNone)
            d.SetModalResult(plat::mrAbort); // Enter did not answer it: the test says so below
        else
            answeredByEnter_ = true;
        answering_ = false;
    }

public:
    bool answeredByEnter_ = false;
    bool answeredUnfocused_ = false; // a box never given the keyboard, answered after ten seconds

private:
    QTimer timer_;
    QElapsedTimer seen_;
    bool answering_ = false;
    std::vector<Shown> shown_;
};

} // namespace sessiontest
