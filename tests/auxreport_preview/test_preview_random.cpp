// Seeded random runs of keys, clicks and drags over the preview window of a prepared report, the
// way a restless user works it, editing allowed, with "Load generated report" answered by a report
// saved beside it and every other dialog cancelled: whenever the window is up it is the report's
// preview and shows the pages the report holds. VUSKAN_MONKEY_SEED with VUSKAN_MONKEY_SECONDS runs one
// seed for that time (the long runs, under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "auxreport/core/banded/print_dialog.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "platform/gui/file_dialog.h"
#include "preview_fixture.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class PreviewRandomRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::PreparePreviewReport(report, dir.file("pr.ini"));
        report.CanUserEdit = true;
        // The file "Load generated report" picks: five pages.
        TprReport other;
        other.SetScreenPixelsPerInch(96, 96);
        testsupport::FillPreparedReport(other, 5);
        other.SavePreparedReportToFile(saved);
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest& request) {
            if (request.kind == plat::TFileDialogKind::Open)
                return plat::TFileChoice{true, QString::fromStdString(saved), {}};
            return plat::TFileChoice{};
        });
        prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 2; });
        prSetPrintDialogHook([](TprPrintDialog&) { return 0; });
    }
    void TearDown() override
    {
        if (form)
            form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prSetPrintDialogHook(nullptr);
        prSetMessageBoxHook(nullptr);
        plat::SetFileDialogHook(nullptr);
    }
    QWidget* Open()
    {
        // Editing may have deleted every page before the window closed.
        if (report.GetEndPagesCount() == 0)
            testsupport::FillPreparedReport(report);
        report.PreviewPreparedReport(false);
        form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
        if (form) {
            form->resize(700, 520);
            QApplication::setActiveWindow(form);
            form->Preview()->Box()->setFocus();
        }
        return form.data();
    }
    void Run(unsigned seed, int steps)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NE(Open(), nullptr);
        testsupport::Monkey monkey(seed, [&](int step) {
            if (form && form->isVisible()) {
                EXPECT_EQ(report.PreviewForm(), form.data()) << "step " << step;
                // Editing may delete pages; the panel shows what the report holds.
                EXPECT_EQ(form->Preview()->GetPageCount(), report.GetEndPagesCount()) << "step " << step;
            }
            return !HasFailure();
        });
        const int done = monkey.Run(*form, steps, [this] { return Open(); });
        EXPECT_GE(done, steps);
        if (form)
            testsupport::SaveShot(form->grab().toImage(), QString("preview_random_%1.png").arg(seed));
    }
    testsupport::TempDir dir;
    std::string saved = dir.file("zapisany.pr");
    TprReport report;
    QPointer<TprPreviewForm> form;
};

} // namespace

TEST_F(PreviewRandomRun, SeededRunsLeaveTheWindowShowingOneOfTheReports)
{
    Run(testsupport::MonkeySeed(3101), 400);
}

// A seed whose long run once crashed the preview (the properties window applied a rich text's
// editor to a memo pasted meanwhile; PreviewEditWindow holds the steps that did it).
TEST_F(PreviewRandomRun, ASeedThatOnceCrashedThePreview)
{
    Run(9093, 1500);
}
