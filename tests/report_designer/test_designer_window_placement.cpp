// The designer window under a real X server, with a window manager (openbox) and without one:
// moved and sized in its first open, it comes back at that place and size at the next two opens,
// whole on the screen, and keys it does not handle leave it there showing what it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

using namespace report;
using designertest::TDesignerWindowFixture;

TEST(DesignerWindowPlacementX, MovedAndSizedItComesBackThereAtTheNextTwoOpens)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    TDesignerWindowFixture f;
    designertest::BuildPlacementReport(f.Report());
    const QRect chosen(140, 110, 940, 680); // above the window's smallest size
    std::vector<QRect> seen;
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE("open " + std::to_string(open));
        f.Open();
        TfrxDesignerForm& w = f.Window();
        if (open == 1) {
            // It first opens maximised; the user brings it back to a normal window and drags it.
            EXPECT_EQ(w.WindowState(), plat::wsMaximized);
            w.SetWindowState(plat::wsNormal);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.WindowState() == plat::wsNormal; }, 10000));
            testsupport::SettledBounds(w);
            w.SetBounds(chosen.x(), chosen.y(), chosen.width(), chosen.height()); // as a drag of its frame ends
        }
        seen.push_back(testsupport::SettledBounds(w));
        EXPECT_TRUE(testsupport::WholeOnScreen(w));
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(),
                              QString("open%1.png").arg(open));
        if (open == 3) {
            // Keys the window leaves alone leave it in its place, showing what it showed.
            const QImage before = testsupport::WindowShot(w);
            for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
                testsupport::KeyToFocus(w, key, modifiers);
                ASSERT_TRUE(w.isVisible()) << key;
            }
            EXPECT_EQ(plat::FrameRect(w), seen.back());
            EXPECT_EQ(testsupport::WindowShot(w), before);
        }
        f.CloseWindow();
    }
    EXPECT_EQ(seen[0], chosen) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
}

TEST(DesignerWindowPlacement, ThreeOpensUnderXvfb)
{
    struct Row {
        const char* what;
        bool windowManager;
    };
    for (const Row& row : {Row{"openbox", true}, Row{"a bare X server", false}}) {
        testsupport::XDisplayOptions options;
        options.windowManager = row.windowManager;
        const testsupport::XvfbRerun run =
            testsupport::RerunUnderXvfb("DesignerWindowPlacementX.*", 1, 240000, options);
        if (run.skipped)
            GTEST_SKIP() << run.why;
        EXPECT_TRUE(run.passed) << row.what << ": " << run.why;
    }
}
