// The preview's message box under a real X server with openbox (see xvfb_rerun.h): "Stream read
// error" for a damaged file opened from the preview waits over the preview, offers no
// minimising, comes back when the window manager minimises it anyway, keeps its text under keys
// it does not handle, and leaves the preview hearing clicks and keys once answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "auxreport/core/util/messages.h"
#include "auxreport/preview/preview_form.h"
#include "platform/gui/file_dialog.h"
#include "preview_fixture.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace auxreport;

TEST(PreviewBoxesUnderX, TheStreamReadErrorWaitsOverThePreviewAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    InitPreviewTests();
    testsupport::TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    FillPreparedReport(report);
    // A report saved and cut short, as a file broken in copying is: two bytes are left of it.
    const std::string damaged = dir.file("uszkodzony.prp");
    report.SavePreparedReportToFile(damaged);
    {
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(2));
    }
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->SetBounds(80, 60, 860, 640);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data(), 10000));
    QApplication::setActiveWindow(form);
    const int pages = form->Preview()->GetPageCount();
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(damaged), {}};
    });
    QToolButton* open = nullptr;
    for (QToolBar* bar : form->findChildren<QToolBar*>())
        if (QWidget* widget = bar->widgetForAction(form->Action("aOpen")))
            open = qobject_cast<QToolButton*>(widget);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(testsupport::MessageBoxKeptOver(*form, "Stream read error", "stream_read_error",
                                                [&] { QTest::mouseClick(open, Qt::LeftButton); }));
    plat::SetFileDialogHook(nullptr);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Preview()->GetPageCount(), pages);
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *form->Preview())) << "the preview stays deaf";
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PreviewBoxesWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PreviewBoxesUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
