// The designer opened as "Edycja wydruku" opens it (the report's own DesignReport, modal, over the
// register's window) on two screens under openbox: moved and sized on a large screen (1400 x
// 1050), it comes back there at the next open; opened with that stored place on a small screen
// (800 x 600), it is moved and shrunk whole onto it, frame included, and keys and a short seeded
// random run leave it so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "report_designer/designer_window_fixture.h"
#include "support/modal_guard.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// The designer over its report, storing its settings where both screens' runs find them, opened
// from a register window that is active.
class ScreensDesigner {
public:
    ScreensDesigner()
    {
        fixture.Report().SetIniFile(testsupport::SharedSettingsFolder() + "/designer.ini");
        designertest::BuildPlacementReport(fixture.Report());
        designertest::ShowRegisterWindow(registerWindow, QSize(700, 500));
    }
    TDesignerWindowFixture fixture;
    QWidget registerWindow;
};

} // namespace

TEST(DesignerScreensX, LeftOnTheLargeScreenItComesBackThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from DesignerScreens.OnALargeThenASmallScreen";
    ScreensDesigner d;
    const QRect left = testsupport::PlaceLeftOnTheLargeScreen();
    d.fixture.DesignModally([&](TfrxDesignerForm& w) {
        // It first opens maximised; the author brings it back to a normal window and drags it.
        EXPECT_EQ(w.WindowState(), plat::wsMaximized);
        w.SetWindowState(plat::wsNormal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.WindowState() == plat::wsNormal; }, 10000));
        testsupport::SettledBounds(w);
        w.SetBounds(left.x(), left.y(), left.width(), left.height()); // as a drag of its frame ends
        EXPECT_EQ(testsupport::SettledBounds(w), left);
    });
    d.fixture.DesignModally([&](TfrxDesignerForm& w) {
        EXPECT_EQ(testsupport::SettledBounds(w), left) << "opened again elsewhere";
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "large_screen.png");
    });
}

TEST(DesignerScreensX, OpenedOnTheSmallScreenItIsWholeThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from DesignerScreens.OnALargeThenASmallScreen";
    ScreensDesigner d;
    // A longer random run (VUSKAN_MONKEY_SECONDS) keeps the modal window open that long.
    testsupport::ModalGuard* guard = testsupport::ModalGuard::instance();
    const int limit = guard ? guard->limit() : 0;
    if (guard)
        guard->setLimit(std::max(limit, (qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") + 30) * 1000));
    d.fixture.DesignModally([&](TfrxDesignerForm& w) {
        EXPECT_EQ(testsupport::SettledBounds(w), testsupport::PlaceOnTheSmallScreen());
        testsupport::ExpectWholeOnScreen(w);
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "small_screen.png");
        testsupport::KeysLeaveItInPlace(w);
        // A short random run over the window, which may close it (Escape on a modal window).
        QPointer<TfrxDesignerForm> alive(&w);
        testsupport::Monkey monkey(testsupport::MonkeySeed(82), [&](int) { return !alive.isNull(); });
        monkey.Run(w, 150);
        ASSERT_FALSE(alive.isNull());
        if (w.isVisible()) {
            testsupport::ExpectWholeOnScreen(w);
            testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "small_screen_after_run.png");
        }
    });
    if (guard)
        guard->setLimit(limit);
}

TEST(DesignerScreens, OnALargeThenASmallScreen)
{
    testsupport::PassOnALargeThenASmallScreen("DesignerScreensX.LeftOnTheLargeScreen*",
                                              "DesignerScreensX.OpenedOnTheSmallScreen*");
}
