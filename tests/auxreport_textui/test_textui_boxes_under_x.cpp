// The text preview's message box under a real X server with openbox (see xvfb_rerun.h): "Stream
// read error" for a damaged file loaded into the preview waits over the preview, offers no
// minimising, comes back when the window manager minimises it anyway, keeps its text under keys
// it does not handle, and leaves the preview hearing clicks and keys once answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/streams.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"
#include "textui_fixture.h"

using namespace auxreport;
using namespace testsupport;

TEST(TextPreviewBoxesUnderX, TheStreamReadErrorWaitsOverThePreviewAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    InitTextUiTests();
    testsupport::TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprTxReport report;
    FillPolishReport(report);
    // The device's own header, then more regions than the file holds.
    TprTxReport other;
    SetPreparedLines(other, {OemText(other, "Wczytany raport"), OemText(other, "Łódź, ulica Piotrkowska")});
    plat::TStringStream saved("");
    other.SavePreparedReport(saved);
    const std::string damaged = dir.file("uszkodzony.pr");
    {
        QFile out(QString::fromStdString(damaged));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const std::string bytes = saved.DataString().substr(0, 4) + std::string("\x10\x27\x00\x00", 4) + "xyz";
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    report.PreviewPreparedReport(false);
    QPointer<TprTxPreviewForm> form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->SetBounds(80, 60, 700, 520);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data(), 10000));
    QApplication::setActiveWindow(form);
    form->Preview()->Box()->setFocus();
    const int pages = form->Preview()->GetPageCount();
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(damaged), {}};
    });
    EXPECT_TRUE(testsupport::MessageBoxKeptOver(*form, "Stream read error", "stream_read_error",
                                                [&] { KeyToFocus(*form, Qt::Key_O, Qt::ControlModifier); }));
    plat::SetFileDialogHook(nullptr);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Preview()->GetPageCount(), pages);
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *form->Preview()->Box())) << "the preview stays deaf";
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(TextPreviewBoxesWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("TextPreviewBoxesUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
