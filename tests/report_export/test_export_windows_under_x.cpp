// The export options dialogs, opened from the preview's export menu as a user opens them, and a
// box one of them raises, under a real X server with openbox (see xvfb_rerun.h): each waits over
// the window it belongs to, offers neither minimising nor maximising, comes back when the window
// manager minimises it anyway, stays alive under the user's keys, and leaves the preview hearing
// clicks and keys once closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "preview_exports.h"
#include "platform/printing/printers.h"
#include "report/core/printing/print_dialog.h"
#include "report/export/xml/xml_export_dialog.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace report;

namespace {

class ExportWindowsUnderX : public ::testing::Test, public exportfixture::TPreviewWithExports {
protected:
    void SetUp() override
    {
        if (!testsupport::UnderX())
            GTEST_SKIP() << "needs an X server";
        ASSERT_FALSE(HasFailure());
        form->SetBounds(80, 60, 900, 680);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
        QApplication::setActiveWindow(form.get());
    }

    // Chooses the filter's item in the window's export menu, its dialog shown. The user's click
    // on the export button activates the preview first; a dialog closed just before may not have
    // given the activation back yet.
    void ExportWith(TfrxCustomExportFilter& filter)
    {
        filter.SetShowDialog(true);
        filter.SetShowProgress(false);
        filter.SetFileName(dir.file("wynik"));
        testsupport::ActivateAsAUser(*form);
        ChooseExport(filter);
    }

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

// The print dialog, from the preview's Print button, and the printer's properties from its
// Properties button: each waits over the window it was opened from and cannot be lost.
TEST_F(ExportWindowsUnderX, ThePrintDialogAndThePrintersPropertiesWaitOverThePreview)
{
    plat::SetVirtualPrinterDir(dir.path());
    bool checked = false;
    bool propertiesChecked = false;
    testsupport::AnswerNextModalOf<TfrxPrintDialog>([&](TfrxPrintDialog& dialog) {
        testsupport::ExpectKeptOverItsWindow(dialog, *form, "print");
        QApplication::setActiveWindow(&dialog);
        auto* properties = dialog.findChild<QPushButton*>("PropButton");
        ASSERT_NE(properties, nullptr);
        if (properties->isEnabled()) {
            testsupport::AnswerNextModal(
                [&](QWidget& shown) {
                    testsupport::ExpectKeptOverItsWindow(shown, dialog, "printer_properties");
                    propertiesChecked = true;
                    QApplication::setActiveWindow(&shown);
                    testsupport::KeyToFocus(shown, Qt::Key_Escape);
                },
                &dialog);
            QTest::mouseClick(properties, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return propertiesChecked; }, 30000));
        }
        checked = true;
        auto* pages = dialog.findChild<QLineEdit*>("PageNumbersE");
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(dialog, *pages)) << "the print dialog stays deaf";
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    testsupport::ActivateAsAUser(*form);
    QTest::mouseClick(form->PrintB, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked && !QApplication::activeModalWidget(); }, 30000));
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *form->Preview())) << "the preview stays deaf";
    plat::SetVirtualPrinterDir("");
}

TEST(ExportWindowsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ExportWindowsUnderX.*", 3);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
