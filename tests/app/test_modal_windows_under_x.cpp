// The login window and the register's boxes under a real X server with openbox (see
// xvfb_rerun.h), as a clerk meets them: the login is a dialog of the disabled main window that
// offers no minimising and cannot be lost, and the program answers once it is done; every box of
// the register waits over its window, offers no minimising, comes back when minimised anyway,
// keeps its text under keys it does not handle, and leaves the main window hearing clicks and
// keys once answered.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>

#include "app/core/message_service.h"
#include "app/reports/f_moje_preview.h"
#include "app/windows/main/task_windows.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "platform/bandreport/preview.h"
#include "app/windows/dictionaries/f_obiekty.h"
#include "dict_support.h"
#include "enter_answerer.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_requests.h"
#include "support/x_window.h"

using namespace dicttest;

namespace {

const char* const kDb = "OKNA_MODALNE";

class RegisterWindowsUnderX : public WindowTest {
protected:
    void SetUp() override
    {
        if (!testsupport::UnderX())
            GTEST_SKIP() << "needs an X server";
        WindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 10000));
    }
    void TearDown() override
    {
        if (main_) // set up only under X
            WindowTest::TearDown();
    }
};

} // namespace

TEST_F(RegisterWindowsUnderX, TheLoginCannotBeLostAndTheMainWindowAnswersOnceItIsDone)
{
    testsupport::PgCluster& pg = Cluster(kDb);
    app::WriteRegString("DataBase", "Current", kDb);
    EXPECT_FALSE(main_->isEnabled()) << "the main window waits disabled for the login";
    login_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login_.get(), 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::activeWindow() == login_.get() &&
                   testsupport::XProperty(0, "_NET_ACTIVE_WINDOW").find(QString::number(testsupport::XId(*login_), 16).toStdString()) !=
                       std::string::npos;
        },
        10000))
        << "the login opens without the keyboard";
    const std::string type = testsupport::XProperty(testsupport::XId(*login_), "_NET_WM_WINDOW_TYPE");
    EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << type;
    EXPECT_EQ(testsupport::XTransientFor(*login_), testsupport::XId(*main_));
    (void)QTest::qWaitFor([&] { return testsupport::XAbove(*login_, *main_); }, 10000);
    EXPECT_TRUE(testsupport::XAbove(*login_, *main_)) << "the login is under the main window";
    testsupport::ExpectNoMinimiseOffered(*login_, "login");
    EXPECT_TRUE(testsupport::WholeOnScreen(*login_)) << testsupport::SettledBounds(*login_).x();
    EXPECT_TRUE(testsupport::SaveShot(testsupport::SteadyScreen(), "login_screen.png"));
    EXPECT_TRUE(testsupport::ComesBackAfterMinimising(*login_, *main_)) << "minimised, the login stays away";

    // The clerk's keys: the server, the login with keys it does not handle, the password, Enter.
    testsupport::FillField(login_->edServer, QString::fromStdString(ServerName(pg)));
    testsupport::SweepKeysOnEdit(*login_, login_->edUSER, "ADMIN", "login.png");
    testsupport::FillField(login_->edPWD, "admin");
    QTest::mouseClick(login_->edPWD, Qt::LeftButton);
    testsupport::KeyToFocus(*login_, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login_->isVisible(); }, 30000)) << login_->InfoText();
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_EQ(Session().Database, kDb);
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*main_, *main_->PanelGlowny)) << "the main window stays deaf";
}

// The desktop shown and hidden again (openbox's Win+D pressed twice, or a panel's button): the
// login comes back with the keyboard, and the clerk types his login into it without a click
// first. The window manager is told the login holds the disabled main window's keyboard.
TEST_F(RegisterWindowsUnderX, TheLoginHasTheKeyboardAfterTheDesktopWasShownAndHiddenAgain)
{
    if (testsupport::WindowManagerOfThisRun() != "openbox")
        GTEST_SKIP() << "needs openbox";
    login_->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessiontest::HasTheKeyboard(*login_); }, 10000));
    const std::string states = testsupport::XProperty(testsupport::XId(*login_), "_NET_WM_STATE");
    EXPECT_NE(states.find("_NET_WM_STATE_MODAL"), std::string::npos) << states;
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(testsupport::XAskToShowDesktop(true));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !login_->windowHandle()->isExposed(); }, 10000))
            << "the desktop is not shown";
        ASSERT_TRUE(testsupport::XAskToShowDesktop(false));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sessiontest::HasTheKeyboard(*login_); }, 10000))
            << "press " << press << ": the login is back without the keyboard";
        EXPECT_TRUE(testsupport::SaveShot(testsupport::SteadyScreen(), QString("back%1.png").arg(press)));
    }
    // The keys go to the login's field that has the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keys go nowhere";
    auto* combo = qobject_cast<QComboBox*>(focus);
    QLineEdit* field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(focus);
    ASSERT_NE(field, nullptr) << focus->objectName().toStdString();
    EXPECT_TRUE(login_->isAncestorOf(field));
    field->clear();
    testsupport::TypeToFocus(*login_, "REFERENT");
    EXPECT_EQ(field->text().toStdString(), "REFERENT");
    EXPECT_TRUE(login_->isVisible());
}

// The register's boxes over the main window: the message window with one button and with a
// question, and the groups window's question before a delete.
TEST_F(RegisterWindowsUnderX, EveryBoxOfTheRegisterWaitsOverItsWindowAndCannotBeLost)
{
    LoginTo(kDb, "ADMIN", "admin", 1);
    auto* groups = Open<app::TfObiekty>("TfObiekty");
    ASSERT_NE(groups, nullptr);
    QApplication::setActiveWindow(main_.get());
    struct Box {
        const char* what;
        std::function<QWidget*(QWidget&)> text; // the widget that shows the box's text
        std::function<void()> show;
        Qt::Key closing;
    };
    const Box boxes[] = {
        {"message_window_close",
         [](QWidget& box) -> QWidget* { return static_cast<app::TfDialog&>(box).TxtPAN; },
         [] { app::ShowMessageWindow("Błąd lokalny !", "\r\nNieprawidłowa wartość", app::mbZamknij, true); },
         Qt::Key_Return},
        {"message_window_question",
         [](QWidget& box) -> QWidget* { return static_cast<app::TfDialog&>(box).TxtPAN; },
         [] { app::ShowMessageWindow("U W A G A !!!", "\r\nCzy chcesz zakończyć pracę ?", app::mbTak | app::mbNie, true); },
         Qt::Key_Escape},
        {"groups_delete_question",
         [](QWidget& box) -> QWidget* { return box.findChild<QLabel*>("qt_msgbox_label"); },
         [groups] {
             groups->OB->setCurrentItem(groups->OB->topLevelItem(0));
             groups->kDel->click();
         },
         Qt::Key_Escape},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.what);
        bool checked = false;
        testsupport::AnswerNextModal([&](QWidget& shown) {
            QWidget* text = box.text(shown);
            ASSERT_NE(text, nullptr);
            testsupport::ExpectBoxKeptOverItsWindow(shown, *text, *main_, box.what);
            checked = true;
            testsupport::KeyToFocus(shown, box.closing);
        });
        box.show();
        EXPECT_TRUE(checked);
        QApplication::setActiveWindow(main_.get());
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(*main_, *main_->PanelGlowny)) << "the main window stays deaf";
    }
    EXPECT_EQ(groups->Mode(), app::TfObiekty::mBrowsing);
}

namespace {

// Each dialog of the preview's buttons, opened with a click, kept over the preview and closed
// with Escape; the preview answers afterwards.
void CheckTheListPreviewsDialogs(app::TfMojePreview& preview)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.window(), 10000));
    struct Dialog {
        const char* what;
        QAbstractButton* button;
    };
    const Dialog dialogs[] = {{"printer_setup", preview.PrintSetup}, {"save_file", preview.SaveReport}};
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        ASSERT_TRUE(dialog.button->isEnabled());
        bool answered = false;
        testsupport::AnswerNextModal([&](QWidget& shown) {
            testsupport::ExpectKeptOverItsWindow(shown, preview, dialog.what);
            answered = true;
            testsupport::KeyToFocus(shown, Qt::Key_Escape);
        });
        testsupport::ActivateAsAUser(preview);
        QTest::mouseClick(dialog.button, Qt::LeftButton);
        EXPECT_TRUE(answered);
        EXPECT_TRUE(testsupport::XStandsOnScreen(*preview.window()));
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(*preview.window(), *preview.QRPreview))
            << "the preview stays deaf";
    }
}

} // namespace

// The dialogs of the register's list preview, its "Opcje drukowania" (the printer's setup) and
// "Zapisz raport" (the file to save into): each waits over the preview, offers no minimising, and a
// minimise request leaves it and the preview on the screen; Escape closes it and the preview
// answers again.
TEST_F(RegisterWindowsUnderX, TheListPreviewsDialogsWaitOverItAndCannotBeLost)
{
    LoginTo(kDb, "ADMIN", "admin", 1);
    app::RegisterReportPreviews();
    // While the preview waits (the preview call returns once it is closed): each dialog, then the
    // preview closed.
    bool checked = false;
    int waited = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        app::TfMojePreview* preview = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* shown = qobject_cast<app::TfMojePreview*>(w); shown && shown->isVisible())
                preview = shown;
        if (!preview || checked)
            return;
        // Its printer's setup is offered once the pages are made.
        if (!preview->PrintSetup->isEnabled() && ++waited < 300)
            return;
        checked = true;
        watch.stop();
        CheckTheListPreviewsDialogs(*preview);
        preview->close();
    });
    watch.start(100);
    sessiontest::AsEvent([&] { app::PreviewReportForm(Session(), "TrWykazGrup"); });
    EXPECT_TRUE(checked) << "no preview";
    plat::SetPreviewInterface(nullptr);
}

// A seeded random run of keys, clicks and drags over the login window, the server of the test
// cluster given and no login that it takes: after every action the login, while shown, is a
// window of the main window above it, and the main window is shown. The run ends early when it
// closes the program ("&ZAMKNIJ"). VUSKAN_MONKEY_SECONDS runs that long, VUSKAN_MONKEY_SEED
// replays a run.
TEST_F(RegisterWindowsUnderX, ARandomRunOverTheLoginKeepsItAboveTheMainWindow)
{
    const unsigned seed = testsupport::MonkeySeed(81);
    testsupport::PgCluster& pg = Cluster(kDb);
    DialogAnswerer answerer;
    login_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login_.get(), 10000));
    login_->edServer->setEditText(QString::fromStdString(ServerName(pg)));
    testsupport::Monkey monkey(seed, [&](int step) {
        if (plat::Application().Terminated())
            return false;
        EXPECT_TRUE(main_->isVisible()) << "seed " << seed << ", step " << step;
        if (login_->isVisible() && login_->windowHandle()->isExposed()) {
            EXPECT_EQ(testsupport::XTransientFor(*login_), testsupport::XId(*main_)) << "seed " << seed << ", step " << step;
            EXPECT_TRUE(testsupport::XAbove(*login_, *main_)) << "seed " << seed << ", step " << step;
        }
        return !HasFailure();
    });
    EXPECT_GE(monkey.Run(*login_, 150), 1) << "seed " << seed;
}

TEST(RegisterWindowsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("RegisterWindowsUnderX.*-*ARandomRun*", 4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

// The random run in a process of its own: a close of the program it may reach ends every later
// wait of the process.
TEST(RegisterWindowsWindowManager, ARandomRunOverTheLoginUnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "RegisterWindowsUnderX.ARandomRun*", 1, 240000 + qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") * 1000);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
