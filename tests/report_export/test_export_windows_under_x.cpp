// The export options dialogs, opened from the preview's export menu as a user opens them, and a
// box one of them raises, under a real X server with openbox (see xvfb_rerun.h): each waits over
// the window it belongs to, offers neither minimising nor maximising, comes back when the window
// manager minimises it anyway, stays alive under the user's keys, and leaves the preview hearing
// clicks and keys once closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"
#include "report/export/xml/xml_export_dialog.h"
#include "export_pages.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace report;

namespace {

class ExportWindowsUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::UnderX())
            GTEST_SKIP() << "needs an X server";
        frxStartUp();
        report = exportfixture::OneMemoPreparedReport();
        ASSERT_FALSE(HasFailure());
        // The filters exist before the window: it lists them in its export menu when set up.
        pdf = std::make_unique<TfrxPDFExport>(nullptr);
        rtf = std::make_unique<TfrxRTFExport>(nullptr);
        xls = std::make_unique<TfrxXLSExport>(nullptr);
        xml = std::make_unique<TfrxXMLExport>(nullptr);
        txt = std::make_unique<TfrxTXTExport>(nullptr);
        text = std::make_unique<TfrxSimpleTextExport>(nullptr);
        form = std::make_unique<TfrxPreviewForm>();
        report->SetPreview(form->Preview());
        form->SetupFromOptions();
        form->SetBounds(80, 60, 900, 680);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        if (!testsupport::UnderX())
            return;
        form.reset();
        pdf.reset();
        rtf.reset();
        xls.reset();
        xml.reset();
        txt.reset();
        text.reset();
        report->SetPreview(nullptr);
        report.reset();
        frxShutDown();
    }

    // Chooses the filter's item in the window's export menu, its dialog shown.
    void ExportWith(TfrxCustomExportFilter& filter)
    {
        filter.SetShowDialog(true);
        filter.SetShowProgress(false);
        filter.SetFileName(dir.file("wynik"));
        for (QAction* item : form->ExportPopup->actions())
            if (form->ExportFilterOf(item) == &filter) {
                item->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no menu item for " << filter.GetDescription();
    }

    std::unique_ptr<TfrxReport> report;
    std::unique_ptr<TfrxPDFExport> pdf;
    std::unique_ptr<TfrxRTFExport> rtf;
    std::unique_ptr<TfrxXLSExport> xls;
    std::unique_ptr<TfrxXMLExport> xml;
    std::unique_ptr<TfrxTXTExport> txt;
    std::unique_ptr<TfrxSimpleTextExport> text;
    std::unique_ptr<TfrxPreviewForm> form;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(ExportWindowsUnderX, EveryExportDialogWaitsOverThePreviewAndCannotBeLost)
{
    const struct {
        const char* what;
        TfrxCustomExportFilter* filter;
    } dialogs[] = {{"pdf", pdf.get()}, {"rtf", rtf.get()},  {"xls", xls.get()},
                   {"xml", xml.get()}, {"txt", txt.get()}, {"simple_text", text.get()}};
    for (const auto& row : dialogs) {
        SCOPED_TRACE(row.what);
        bool checked = false;
        testsupport::AnswerNextModal([&](QWidget& dialog) {
            testsupport::ExpectKeptOverItsWindow(dialog, *form, row.what);
            QApplication::setActiveWindow(&dialog);
            for (const testsupport::SweepKey& k : testsupport::UnhandledDialogKeys()) {
                testsupport::KeyToFocus(dialog, k.key, k.modifiers);
                ASSERT_TRUE(dialog.isVisible()) << k.key;
            }
            EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(dialog)), 2);
            checked = true;
            testsupport::KeyToFocus(dialog, Qt::Key_Escape);
        });
        ExportWith(*row.filter);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *form->Preview())) << "the preview stays deaf";
    }
}

// A box over a dialog over the preview: the spreadsheet dialog refuses 0 rows a sheet, and its
// box waits over the dialog.
TEST_F(ExportWindowsUnderX, TheBoxOfAnExportDialogWaitsOverTheDialog)
{
    bool checked = false;
    testsupport::AnswerNextModalOf<TfrxXMLExportDialog>([&](TfrxXMLExportDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        auto* rows = dialog.findChild<QRadioButton*>("RowsCountRB");
        auto* edit = dialog.findChild<QLineEdit*>("ERows");
        ASSERT_TRUE(rows && edit);
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, rows->height() / 2));
        testsupport::FillField(edit, "0");
        auto* ok = dialog.findChild<QPushButton*>("OkB");
        ASSERT_NE(ok, nullptr);
        checked = testsupport::MessageBoxKeptOver(dialog, "'0' is not a valid number of rows", "rows_refused",
                                                  [&] { QTest::mouseClick(ok, Qt::LeftButton); });
        EXPECT_TRUE(dialog.isVisible()) << "the refused number closed the dialog";
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(dialog, *edit)) << "the dialog stays deaf";
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    ExportWith(*xml);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *form->Preview()));
}

TEST(ExportWindowsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ExportWindowsUnderX.*", 2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
