// The printer set-up the list prints' preview opens ("Opcje drukowania"), under a real X server
// with openbox (see xvfb_rerun.h): it waits over the preview, offers no minimising, comes back
// when minimised anyway, and leaves the preview hearing clicks and keys once closed; the printer
// properties it opens for a printer ("Właściwości drukarki", Qt's own dialog) do the same over it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "platform/bandreport/preview.h"
#include "platform/printing/printers.h"
#include "support/cups_server.h"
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

// Previews the report and opens its printer set-up from the preview's tool bar, as a clerk does;
// `check` gets the set-up dialog while it waits and closes it. False when the preview stayed deaf
// to clicks and keys once the dialog was closed.
bool WithPrinterSetup(StockReport& r, const std::function<void(QWidget& preview, QPrintDialog& dialog)>& check)
{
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
            check(*window, dialog);
            checked = true;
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
    return heard;
}

} // namespace

TEST(PrintSetupUnderX, ThePrinterSetupWaitsOverThePreviewAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir dir;
    SetVirtualPrinterDir(dir.path());
    StockReport r(Numbered(30, 10));
    const bool heard = WithPrinterSetup(r, [](QWidget& preview, QPrintDialog& dialog) {
        testsupport::ExpectKeptOverItsWindow(dialog, preview, "printer_setup");
        QApplication::setActiveWindow(&dialog);
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(heard) << "the preview stays deaf";
    SetVirtualPrinterDir("");
}

// A printer of the machine chosen in the set-up and its properties opened: Qt's own dialog waits
// over the set-up as a box does, offering neither minimising nor maximising.
TEST(PrintSetupUnderX, ThePrinterPropertiesWaitOverTheSetupAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::CupsServer cups;
    if (!cups.Available())
        GTEST_SKIP() << cups.SkipReason();
    testsupport::CupsServer::Queue queue;
    queue.Name = "Drukarka_biurowa";
    cups.AddQueue(queue);
    StockReport r(Numbered(30, 10));
    bool opened = false;
    const bool heard = WithPrinterSetup(r, [&](QWidget&, QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        const int at = printers->findText("Drukarka_biurowa");
        ASSERT_GE(at, 0) << "the queue is not offered";
        printers->setCurrentIndex(at);
        auto* properties = dialog.findChild<QPushButton*>("properties");
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(properties->isEnabled());
        testsupport::AnswerNextModal(
            [&](QWidget& shown) {
                opened = true;
                testsupport::ExpectKeptOverItsWindow(shown, dialog, "printer_properties");
                testsupport::KeyToFocus(shown, Qt::Key_Escape);
            },
            &dialog);
        QApplication::setActiveWindow(&dialog);
        QTest::mouseClick(properties, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened && QApplication::activeModalWidget() == &dialog; }, 30000));
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(opened) << "no printer properties came";
    EXPECT_TRUE(heard) << "the preview stays deaf";
}

TEST(PrintSetupWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PrintSetupUnderX.*", 2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
