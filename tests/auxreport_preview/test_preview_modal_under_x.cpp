// The banded preview's modal windows under a real X server with openbox and a Polish keyboard
// (see xvfb_rerun.h), opened as a user opens them (F9, Ctrl+F, the main menu): each waits over the
// preview, offers neither minimising nor maximising, and stands on the screen again with the
// preview after the window manager was asked to minimise it; the preview hears clicks and keys
// once it is closed. The export parameters dialog opens where it was left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/xls/export_params.h"
#include "platform/printing/printers.h"
#include "preview_fixture.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_modal_windows.h"
#include "support/x_window.h"

using namespace auxreport;

TEST(PreviewModalWindowsUnderX, EachWaitsOverThePreviewAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir dir;
    plat::SetVirtualPrinterDir(dir.path());
    TprReport report;
    testsupport::PreparePreviewReport(report, dir.file("pr.ini"));
    report.PreviewParams()->SetOptions(
        TprPreviewParams::TprPreviewOptionsSet(TprPreviewParams::prpoShowMenu) | TprPreviewParams::prpoAllowChangePreviewMode);
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->SetBounds(80, 60, 860, 640);
    testsupport::SettledBounds(*form);
    QWidget* box = form->Preview()->PreviewBox();
    ASSERT_NE(box, nullptr);
    const struct {
        const char* what;
        const char* action; // none: the key
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } windows[] = {
        {"print", nullptr, Qt::Key_F9, Qt::NoModifier},
        {"find", nullptr, Qt::Key_F, Qt::ControlModifier},
        {"export_params", "aExportToXLS", {}, {}},
        {"options", "aOptions", {}, {}},
        {"edit_mode", "aPreviewEdit", {}, {}}, // not a window: the page parameters need it
        {"page_params", "aPageParams", {}, {}},
        {"grid_size", "aGridSize", {}, {}},
    };
    for (const auto& row : windows) {
        SCOPED_TRACE(row.what);
        QApplication::setActiveWindow(form);
        box->setFocus();
        auto open = [&] {
            if (row.action)
                testsupport::ClickAction(*form, *form->Action(row.action));
            else
                testsupport::KeyToFocus(*form, row.key, row.modifiers);
        };
        if (std::string(row.what) == "edit_mode") {
            open();
            // A click on the page makes it the page being edited.
            QWidget* page = form->Preview()->PreviewBox()->viewport();
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() - 40));
            continue;
        }
        EXPECT_TRUE(testsupport::ModalWindowKeptOver(*form, row.what, open)) << "no modal window came, or it stayed";
        ASSERT_TRUE(form);
        EXPECT_TRUE(testsupport::XStandsOnScreen(*form));
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(*form, *box)) << "the preview stays deaf";
    }
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plat::SetVirtualPrinterDir("");
}

// Moved by the user and closed, the export parameters dialog opens again where it was left.
TEST(PreviewModalWindowsUnderX, TheExportParametersOpenWhereTheyWereLeft)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir dir;
    TprReport report;
    testsupport::PreparePreviewReport(report, dir.file("pr.ini"));
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->SetBounds(80, 60, 860, 640);
    testsupport::SettledBounds(*form);
    const QRect left(620, 420, 0, 0);
    QRect first, second;
    for (QRect* seen : {&first, &second}) {
        bool answered = false;
        testsupport::AnswerNextModalOf<TprExportParamsForm>([&](TprExportParamsForm& dialog) {
            const QRect shown = testsupport::SettledBounds(dialog);
            *seen = shown;
            if (seen == &first) {
                // The user moves it through the window manager, then cancels.
                dialog.SetLeft(left.x());
                dialog.SetTop(left.y());
                testsupport::SettledBounds(dialog);
            }
            testsupport::KeyToFocus(dialog, Qt::Key_Escape);
            answered = true;
        });
        QApplication::setActiveWindow(form);
        testsupport::ClickAction(*form, *form->Action("aExportToXLS"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
    }
    EXPECT_EQ(second.topLeft(), left.topLeft()) << "opened at " << second.x() << "," << second.y() << ", first at "
                                                << first.x() << "," << first.y();
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PreviewModalWindowsUnderXvfb, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PreviewModalWindowsUnderX.*", 2, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
