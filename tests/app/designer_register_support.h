#pragma once
// The register's summaries window under a real X server with openbox (see xvfb_rerun.h), from
// which "Edycja wydruku" opens the report designer: the fixture skips elsewhere, lets the modal
// waits of the window manager's answers take their time, and hands the designer, once shown, to
// the test.
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "report/designer/workspace/designer_workspace.h"
#include "summary_support.h"
#include "support/modal_guard.h"
#include "support/xvfb_rerun.h"

namespace dicttest {

class DesignerFromRegisterX : public SummaryWindowTest {
protected:
    void SetUp() override
    {
        if (testsupport::WindowManagerOfThisRun().empty())
            GTEST_SKIP() << "stacking is the window manager's: runs under Xvfb with openbox";
        SummaryWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 10000));
        guard_ = testsupport::ModalGuard::instance();
        if (guard_) {
            limit_ = guard_->limit();
            guard_->setLimit(150000); // the window manager is asked many times over
        }
    }
    void TearDown() override
    {
        if (guard_)
            guard_->setLimit(limit_);
        if (main_) // set up only under a window manager
            SummaryWindowTest::TearDown();
    }

    // Clicks "Edycja wydruku" and hands the designer, once shown, to `work`; returns when the
    // designer has closed (work closes it).
    void Design(app::TfZestawienia& summaries, const std::function<void(report::TfrxDesignerForm&)>& work)
    {
        EXPECT_TRUE(DesignTemplate(summaries, work)) << "the designer did not open";
    }

    testsupport::ModalGuard* guard_ = nullptr;
    int limit_ = 0;
};

// A click on the page, as the window manager takes it: the designer raised and active; the
// window manager has done it once the designer is the active window it announces.
inline void ClickPage(report::TfrxDesignerForm& w)
{
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(5, 5));
    w.raise();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 10000));
}

} // namespace dicttest
