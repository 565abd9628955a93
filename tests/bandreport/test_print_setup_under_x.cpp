// The printer set-up the list prints' preview opens ("Opcje drukowania"), under a real X server
// with openbox (see xvfb_rerun.h): it waits over the preview, offers no minimising, comes back
// when minimised anyway, and leaves the preview hearing clicks and keys once closed.
#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "platform/bandreport/preview.h"
#include "platform/printing/printers.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace plat;
using namespace bandtest;

namespace {

QToolButton* ButtonOf(QWidget& window, const QString& text)
{
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->text() == text)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    return nullptr;
}

} // namespace

TEST(PrintSetupUnderX, ThePrinterSetupWaitsOverThePreviewAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir dir;
    SetVirtualPrinterDir(dir.path());
    StockReport r(Numbered(30, 10));
    bool checked = false;
    bool heard = false;
    std::function<void()> drive = [&] {
        TDefaultPreviewWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<TDefaultPreviewWindow*>(w); shown && shown->isVisible())
                window = shown;
        if (!window || !QTest::qWaitForWindowExposed(window, 10000)) {
            QTimer::singleShot(20, drive);
            return;
        }
        QToolButton* setup = ButtonOf(*window, "Opcje drukowania");
        ASSERT_NE(setup, nullptr);
        testsupport::AnswerNextModalOf<QPrintDialog>([&](QPrintDialog& dialog) {
            testsupport::ExpectKeptOverItsWindow(dialog, *window, "printer_setup");
            checked = true;
            QApplication::setActiveWindow(&dialog);
            testsupport::KeyToFocus(dialog, Qt::Key_Escape);
        });
        QApplication::setActiveWindow(window);
        QTest::mouseClick(setup, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return checked && !QApplication::activeModalWidget(); }, 30000));
        heard = testsupport::HearsAClickAndAKey(*window, window->PreviewControl());
        window->close();
    };
    QTimer::singleShot(0, drive);
    r.report->Preview();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(heard) << "the preview stays deaf";
    SetVirtualPrinterDir("");
}

TEST(PrintSetupWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PrintSetupUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
