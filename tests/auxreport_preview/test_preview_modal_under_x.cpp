// The banded preview's modal windows under a real X server with openbox and a Polish keyboard
// (see xvfb_rerun.h), opened as a user opens them (F9, Ctrl+F, the main menu): each waits over the
// preview, offers neither minimising nor maximising, and stands on the screen again with the
// preview after the window manager was asked to minimise it; the preview hears clicks and keys
// once it is closed. The export parameters dialog opens where it was left. The preview shown
// modally is kept the same way.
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
    auto action = [&](const char* name) { return form->Action(name); };
    testsupport::ExpectModalWindowsKeptOver(*form, *box,
                                            {{"print"},
                                             {"find", nullptr, Qt::Key_F, Qt::ControlModifier},
                                             {"export_params", action("aExportToXLS")},
                                             {"options", action("aOptions")}});
    // In edit mode, with a page clicked to edit: the page's windows.
    testsupport::ClickAction(*form, *action("aPreviewEdit"));
    QWidget* page = form->Preview()->PreviewBox()->viewport();
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() - 40));
    testsupport::ExpectModalWindowsKeptOver(
        *form, *box, {{"page_params", action("aPageParams")}, {"grid_size", action("aGridSize")}});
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

// Shown modally over the window it was called from, the preview itself offers neither minimising
// nor maximising and cannot be lost; shown again without waiting, it offers both.
TEST(PreviewModalWindowsUnderX, AModalPreviewCannotBeLostAndAModelessOneMinimises)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir dir;
    TprReport report;
    testsupport::PreparePreviewReport(report, dir.file("pr.ini"));
    QWidget caller(nullptr, Qt::Window);
    caller.setWindowTitle("Ewidencja wyposażenia");
    caller.setGeometry(40, 40, 1000, 760);
    caller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller, 10000));
    QApplication::setActiveWindow(&caller);
    bool checked = false;
    testsupport::AnswerNextModalOf<TprPreviewForm>([&](TprPreviewForm& form) {
        testsupport::ExpectKeptOverItsWindow(form, caller, "modal_preview");
        checked = true;
        testsupport::KeyToFocus(form, Qt::Key_Escape);
    });
    report.PreviewPreparedReport(true);
    EXPECT_TRUE(checked);
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data(), 10000));
    std::string allowed;
    (void)QTest::qWaitFor(
        [&] {
            allowed = testsupport::XProperty(testsupport::XId(*form), "_NET_WM_ALLOWED_ACTIONS");
            return allowed.find("_NET_WM_ACTION_MINIMIZE") != std::string::npos;
        },
        10000);
    EXPECT_NE(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << allowed;
    EXPECT_NE(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PreviewModalWindowsUnderXvfb, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PreviewModalWindowsUnderX.*", 3, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
