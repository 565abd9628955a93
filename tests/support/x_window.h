#pragma once
// A form's place under a real X server (the private Xvfb of xvfb_rerun.h): where the form says its
// frame is, once that has settled, checked against where the X server and its window manager hold
// it; whether it lies whole on the screen, also under keys; the place a window is left at on the
// large screen of RerunOnALargeThenASmallScreen and where it comes back on the small one. Header
// only: the tests that include it link the platform's forms.
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/gui/form.h"
#include "support/focus_keys.h"
#include "support/tool_run.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

namespace testsupport {

inline bool UnderX()
{
    return QGuiApplication::platformName() == "xcb";
}

// The outer rectangle of the shown top-level window as the X server holds it: the inside's place
// on the screen (xwininfo) grown by the frame its window manager announced on it (none when it
// announced none). Invalid when the window is not mapped or xwininfo cannot run.
inline QRect XFrameRect(const QWidget& window)
{
    const ToolResult info =
        RunTool(FindTool("xwininfo").toStdString(), {"-id", std::to_string(XId(window))}, {}, 20000);
    const QString out = QString::fromStdString(info.out);
    auto value = [&](const char* label) {
        const QRegularExpression re(QString("%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(label)));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    if (info.exitCode != 0 || !out.contains("IsViewable"))
        return {};
    const QRect inside(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                       value("Height"));
    const std::vector<unsigned long> extents = XNumbers(XProperty(XId(window), "_NET_FRAME_EXTENTS"));
    if (extents.size() != 4)
        return inside;
    // Left, right, top, bottom.
    return inside.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

// The form's outer bounds once it is shown and they have stopped changing. Under a window manager
// they are also waited for, and expected, to be where the X server holds the frame.
inline QRect SettledBounds(plat::TForm& form)
{
    // A window the program shows a moment after another (a floated tool window after its designer)
    // may have no platform window yet.
    (void)QTest::qWaitFor([&] { return form.isVisible() && form.windowHandle() != nullptr; }, 10000);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, 10000)) << form.objectName().toStdString();
    const bool managed = !WindowManagerOfThisRun().empty();
    if (managed)
        (void)QTest::qWaitFor([&] { return plat::FrameRect(form) == XFrameRect(form); }, 10000);
    QRect last = plat::FrameRect(form);
    int same = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QRect r = plat::FrameRect(form);
            same = r == last ? same + 1 : 0;
            last = r;
            return same >= 5;
        },
        10000);
    if (managed) {
        EXPECT_EQ(last, XFrameRect(form)) << form.objectName().toStdString()
                                          << ": the form's bounds are not where the X server holds its frame";
    }
    return last;
}

// Whether the window, frame and title bar included, lies whole on the available screen.
inline bool WholeOnScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen && screen->availableGeometry().contains(plat::FrameRect(window));
}

// Runs the two tests under Xvfb with openbox, the first on the large screen and the second on the
// small one (RerunOnALargeThenASmallScreen): both pass, or the test skips without an Xvfb.
inline void PassOnALargeThenASmallScreen(const std::string& largeTest, const std::string& smallTest)
{
    const TwoScreensRerun run = RerunOnALargeThenASmallScreen(largeTest, smallTest);
    if (run.large.skipped)
        GTEST_SKIP() << run.large.why;
    ASSERT_TRUE(run.large.passed) << run.large.why;
    EXPECT_TRUE(run.small.passed) << run.small.why;
}

// The place a window is left at on the large screen of RerunOnALargeThenASmallScreen (1400 x
// 1050), whole there; on the small one (800 x 600) two thirds of it are off the screen, and it is
// wider than that screen.
inline QRect PlaceLeftOnTheLargeScreen()
{
    return QRect(500, 400, 900, 560);
}

// Where that place comes back on the small screen: moved, and shrunk to the screen's width, as
// little as lies it whole there.
inline QRect PlaceOnTheSmallScreen()
{
    return QRect(0, 40, 800, 560);
}

// The shown form lies whole on its screen: by its own bounds and by the frame the X server holds
// (the window manager's frame extents included).
inline void ExpectWholeOnScreen(plat::TForm& form)
{
    const QRect bounds = SettledBounds(form);
    const QScreen* screen = form.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->availableGeometry().contains(bounds)) << "bounds " << bounds.x() << "," << bounds.y() << " "
                                                              << bounds.width() << "x" << bounds.height();
    const QRect held = XFrameRect(form);
    EXPECT_TRUE(screen->geometry().contains(held)) << "the X server holds it at " << held.x() << "," << held.y()
                                                   << " " << held.width() << "x" << held.height();
}

// Keys to the focused widget leave the window where it is, whole on the screen: F1 and Ctrl+C
// change nothing it shows; Ctrl+A, Tab and a letter leave it shown there.
inline void KeysLeaveItInPlace(plat::TForm& form)
{
    const SteadyCursor steady;
    const QRect at = SettledBounds(form);
    const QImage before = WindowShot(form);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        KeyToFocus(form, key, modifiers);
        ASSERT_TRUE(form.isVisible()) << key;
    }
    EXPECT_EQ(WindowShot(form), before) << "F1 or Ctrl+C changed what the window shows";
    for (auto [key, modifiers] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier},
                                  std::pair{Qt::Key_Q, Qt::NoModifier}}) {
        KeyToFocus(form, key, modifiers);
        ASSERT_TRUE(form.isVisible()) << key;
    }
    EXPECT_EQ(SettledBounds(form), at);
}

} // namespace testsupport
