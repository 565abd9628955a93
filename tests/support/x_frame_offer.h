#pragma once
// What a window offers its window manager and what becomes of it there, under a real X server (the
// private Xvfb of xvfb_rerun.h): no minimising or maximising for a window that shows no such
// border icon, a box transient for the window it is over, a window minimised through the window
// manager that comes back, and a window that hears clicks and keys through the window system again
// once the box over it is answered. Header only: the tests that include it link Qt Widgets, Qt Test
// and GoogleTest.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/x_requests.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

namespace testsupport {

// Expects the shown window to offer neither minimising nor maximising: its Motif hints name
// neither function nor button, and the window manager (when one runs) allows neither.
inline void ExpectNoMinimiseOffered(const QWidget& window, const std::string& what)
{
    const std::string motif = XProperty(XId(window), "_MOTIF_WM_HINTS");
    const std::vector<unsigned long> hints = XNumbers(motif); // fields, functions, decorations, ...
    ASSERT_GE(hints.size(), 3u) << what << ": no Motif hints: " << motif;
    EXPECT_EQ(hints[0] & 3, 3u) << what << ": functions or decorations left to the window manager: " << motif;
    EXPECT_EQ(hints[1] & (1 | 8 | 16), 0u) << what << ": minimise or maximise among the functions: " << motif;
    EXPECT_EQ(hints[2] & (1 | 32 | 64), 0u) << what << ": minimise or maximise among the buttons: " << motif;
    if (WindowManagerOfThisRun().empty())
        return;
    std::string allowed;
    (void)QTest::qWaitFor(
        [&] {
            allowed = XProperty(XId(window), "_NET_WM_ALLOWED_ACTIONS");
            return !allowed.empty();
        },
        10000);
    EXPECT_NE(allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << what << ": " << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << what << ": " << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << what << ": " << allowed;
}

// Whether the window stands on the screen: mapped by the window manager and not minimised.
inline bool XStandsOnScreen(const QWidget& window)
{
    return window.isVisible() && !XMinimised(XId(window)) &&
           XProperty(XId(window), "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN") == std::string::npos &&
           window.windowHandle() && window.windowHandle()->isExposed();
}

// Minimises `window` through the window manager, as a panel or its keys do: true when it stands
// on the screen again, with `owner` (or was never minimised). A window of the test's own,
// minimised the same way next, shows when the window manager has handled the request.
inline bool ComesBackAfterMinimising(const QWidget& window, const QWidget& owner)
{
    QWidget sentinel(nullptr, Qt::Window);
    sentinel.setWindowTitle("sentinel");
    sentinel.setGeometry(0, 0, 40, 30);
    sentinel.show();
    if (!QTest::qWaitForWindowExposed(&sentinel, 10000) || !XAskToMinimise(XId(window)) ||
        !XAskToMinimise(XId(sentinel)) || !QTest::qWaitFor([&] { return XMinimised(XId(sentinel)); }, 10000))
        return false;
    return QTest::qWaitFor([&] { return XStandsOnScreen(owner) && XStandsOnScreen(window); }, 10000);
}

// Clicks the widget and types a key into the window's focused widget through the window system,
// as the X server hands them on (a window blocked by a modal one gets neither); true when both
// reached the window.
inline bool HearsAClickAndAKey(QWidget& window, QWidget& clicked)
{
    class Heard : public QObject {
    public:
        explicit Heard(QWidget& window) : window_(window) {}
        bool click = false, key = false;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == &window_) {
                click = click || event->type() == QEvent::MouseButtonPress;
                key = key || event->type() == QEvent::KeyPress;
            }
            return false;
        }

    private:
        QWidget& window_;
    } heard(window);
    qApp->installEventFilter(&heard);
    QWindow* handle = window.windowHandle();
    if (handle) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, clicked.mapTo(&window, clicked.rect().center()));
        QTest::keyClick(handle, Qt::Key_Shift);
    }
    QApplication::processEvents();
    qApp->removeEventFilter(&heard);
    return heard.click && heard.key;
}

// The screen once it has stopped changing (windows moved into place and painted there).
inline QImage SteadyScreen()
{
    const SteadyCursor steady;
    // What the program has still to paint reaches the screen first: the first two grabs are
    // compared before any event is handled.
    QApplication::processEvents();
    QImage last = QApplication::primaryScreen()->grabWindow(0).toImage();
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = QApplication::primaryScreen()->grabWindow(0).toImage();
            const bool same = now == last;
            last = now;
            return same;
        },
        10000);
    return last;
}

// The program's window of an X window id, as a failure names it.
inline std::string NameOfXWindow(unsigned long id)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && XId(*w) == id)
            return std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() + "'" +
                   (w->isVisible() ? "" : " (hidden)");
    return "a window not the program's own";
}

// What a user finds of a modal window (a box, a dialog) while it waits over `owner`: a window
// transient for the owner's window and above it, offering no minimising, and standing on the
// screen again after the window manager minimised it. The screen is kept as `what`_screen.png.
inline void ExpectKeptOverItsWindow(QWidget& modal, const QWidget& owner, const std::string& what)
{
    const QWidget& window = *owner.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal, 10000)) << what;
    EXPECT_EQ(XTransientFor(modal), XId(window)) << what << ": transient for " << NameOfXWindow(XTransientFor(modal));
    (void)QTest::qWaitFor([&] { return XAbove(modal, window); }, 10000);
    EXPECT_TRUE(XAbove(modal, window)) << what << ": under its window";
    ExpectNoMinimiseOffered(modal, what);
    EXPECT_TRUE(SaveShot(SteadyScreen(), QString::fromStdString(what + "_screen.png")));
    EXPECT_TRUE(ComesBackAfterMinimising(modal, window)) << what << ": minimised, it stays away";
}

// The same for a box, which also keeps showing its text under keys it does not handle
// (SweepKeysOnBox; the box kept as `what`.png).
inline void ExpectBoxKeptOverItsWindow(QWidget& box, QWidget& text, const QWidget& owner, const std::string& what)
{
    ExpectKeptOverItsWindow(box, owner, what);
    SweepKeysOnBox(box, text, QString::fromStdString(what + ".png"));
}

// Runs `trigger`, which is to bring up a message box saying `text` over `owner`, checks the box
// while it waits (ExpectBoxKeptOverItsWindow, the shots named `what`) and answers it with the
// key `answer`; true when the box came (a trigger that only asks for it is waited on).
inline bool MessageBoxKeptOver(const QWidget& owner, const std::string& text, const std::string& what,
                               const std::function<void()>& trigger, Qt::Key answer = Qt::Key_Return)
{
    bool checked = false;
    QPointer<QMessageBox> shown;
    AnswerNextModalOf<QMessageBox>([&](QMessageBox& box) {
        shown = &box;
        EXPECT_EQ(box.text().toStdString(), text) << what;
        ExpectBoxKeptOverItsWindow(box, *box.findChild<QLabel*>("qt_msgbox_label"), owner, what);
        checked = true;
        KeyToFocus(box, answer);
    });
    trigger();
    return QTest::qWaitFor([&] { return checked && (!shown || !shown->isVisible()); }, 30000);
}

} // namespace testsupport
