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
        // A clerk answers the box once the window manager has shown it and given it the keyboard;
        // an answer sooner would close a box the window manager then maps and focuses after all,
        // taking the keys typed next away from the main window.
        if (!seen_.isValid())
            seen_.start();
        const bool focused = d.windowHandle() && d.windowHandle()->isExposed() &&
                             QGuiApplication::focusWindow() == d.windowHandle();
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
