// A task window asked to go while its delete question waits: Usuń then Zakończ pressed by their
// Alt letters at once (a button pressed by its letter is clicked a moment later, when the question
// is up already), in the card index and on its Dokumenty tab, in Użytkownicy and in Grupy
// wyposażenia, each opened from the main window's menu with the mouse as a clerk opens it, under a
// real X server with openbox and a Polish keyboard at 800 x 600, keys and clicks through the X
// server. While the question waits, the window stays where it was in the main window, drawn there,
// and the status line does not say it was closed: the clerk sees which row the question is about.
// Answered, the row is deleted or kept as answered, then the window goes and the status line says
// so.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>

#include "app/core/reg_settings.h"
#include "app/start/window_factories.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/dictionaries/dictionary_list_window.h"
#include "app/windows/dictionaries/f_obiekty.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_dialog.h"
#include "platform/data/ado_dataset.h"
#include "register_session_support.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

namespace {

// One window of the register with a row to delete.
struct TQuestionCase {
    const char* what;
    const char* menu;     // the menu and its item that open the window
    const char* item;
    const char* window;   // the window's class
    std::function<void(plat::TForm&)> choose; // makes the row current as the clerk chose it
    std::string count;    // SQL counting the row
    bool yes;             // the question answered Tak (Yes), else Porzuć (No)
};

// The share of the pixels that differ between two pictures of one size.
double DifferingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differ += x.pixel(col, row) != y.pixel(col, row);
    return double(differ) / double(qint64(x.width()) * x.height());
}

// The question that waits: the message window's, or the groups window's own box.
QWidget* WaitingQuestion()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return nullptr;
    if (modal == &app::fDialog() || modal->objectName() == "DeleteQuestion")
        return modal;
    return nullptr;
}

// The button of the question that answers it.
QAbstractButton* AnswerButton(QWidget& question, bool yes)
{
    if (auto* box = qobject_cast<QMessageBox*>(&question))
        return box->button(yes ? QMessageBox::Yes : QMessageBox::No);
    return yes ? app::fDialog().BitBtn1 : app::fDialog().BitBtn3;
}

// The middle of the widget on the screen.
QPoint MiddleOnScreen(const QWidget& widget)
{
    return widget.mapToGlobal(widget.rect().center());
}

// The window's shown button of that name.
QAbstractButton* ShownButton(QWidget& window, const char* name)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>(name))
        if (b->isVisible())
            return b;
    return nullptr;
}

class WindowKeptUnderQuestion : public sessiontest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb" || testsupport::WindowManagerOfThisRun().empty())
            GTEST_SKIP() << "needs an X server with its window manager";
        if (!testsupport::XInputAvailable())
            GTEST_SKIP() << "needs the X server's XTest";
        app::RegisterWindowFactories();
        database_ = sessiontest::CreateTestRegister("PYTANIE");
        app::WriteRegString("LoginPrefs", "ServerName", sessiontest::ServerName(testsupport::PgCluster::shared()));
        app::WriteRegString("DataBase", "Current", database_);
        app::WriteRegString("JednKalk", "Current", "1");
        testsupport::XMovePointer(QPoint(790, 590));
        main_->showNormal();
        main_->setGeometry(0, 0, 800, 600);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 10000));
        LogIn();
    }

    std::string Sql(const std::string& sql) const { return sessiontest::ValueFromDatabase(sql, database_); }

    // The login window as the program shows it, answered through the X server.
    void LogIn()
    {
        login_->Show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return testsupport::XHasTheKeys(*login_) && QApplication::focusWidget() == login_->edUSER; },
            10000))
            << testsupport::XWhereTheKeysAre();
        testsupport::XType("admin");
        testsupport::XPressKey("Tab");
        testsupport::XType("admin");
        testsupport::XPressKey("Return");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login_->isVisible() && Session().Unit == 1; }, 30000))
            << login_->InfoText() << " / " << Session().StatusLine();
        ASSERT_TRUE(MainHasTheKeys());
    }

    bool MainHasTheKeys()
    {
        return QTest::qWaitFor(
            [&] { return !QApplication::activeModalWidget() && testsupport::XHasTheKeys(*main_); }, 10000);
    }

    // Opens the window from the main window's menu with the mouse.
    plat::TForm* Open(const TQuestionCase& c)
    {
        QMenuBar* bar = main_->MenuGlowne;
        auto* menu = bar->findChild<QMenu*>(c.menu);
        if (!menu) {
            ADD_FAILURE() << "no menu " << c.menu;
            return nullptr;
        }
        testsupport::XClickAt(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()));
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 10000)) {
            ADD_FAILURE() << "the menu " << c.menu << " does not open";
            return nullptr;
        }
        QAction* item = main_->findChild<QAction*>(c.item);
        testsupport::XClickAt(menu->mapToGlobal(menu->actionGeometry(item).center()));
        plat::TForm* window = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                window = Session().OpenWindow(c.window);
                return window && window->isVisible() && window->isAncestorOf(QApplication::focusWidget()) &&
                       testsupport::XHasTheKeys(*main_);
            },
            10000);
        EXPECT_TRUE(open) << c.window << "; " << testsupport::XWhereTheKeysAre();
        testsupport::XMovePointer(QPoint(790, 590));
        return open ? window : nullptr;
    }

    // The part of the main window where the subwindow stands, as the main window draws it.
    QImage AreaOf(const QRect& frame) const { return testsupport::WindowShot(*main_).copy(frame); }

    void RunTheCase(const TQuestionCase& c);

    std::string database_;
};

void WindowKeptUnderQuestion::RunTheCase(const TQuestionCase& c)
{
    SCOPED_TRACE(c.what);
    QPointer<plat::TForm> window = Open(c);
    ASSERT_TRUE(window);
    QPointer<QMdiSubWindow> frame = app::ChildFrame(window);
    ASSERT_TRUE(frame);
    c.choose(*window);
    ASSERT_TRUE(MainHasTheKeys());
    const std::string before = Sql(c.count);
    ASSERT_EQ(before, "1") << "the row to delete is not there";
    const QRect place(frame->mapTo(main_.get(), QPoint(0, 0)), frame->size());
    // Zakończ's own click, which comes a moment after its letter.
    QAbstractButton* exit = ShownButton(*window, "nbtnExit");
    if (!exit)
        exit = ShownButton(*window, "kKon");
    ASSERT_NE(exit, nullptr);
    bool exitClicked = false;
    const QMetaObject::Connection exitWatch =
        QObject::connect(exit, &QAbstractButton::clicked, exit, [&] { exitClicked = true; });

    // The question answered as the clerk answers it, once it has the keys and Zakończ's click has
    // come: the window is there meanwhile, Zakończ's close held till the answer.
    bool answered = false;
    QImage during;
    testsupport::AnswerModals(
        [&](QWidget& question) {
            if (!exitClicked || testsupport::XKeyboardWindow() != testsupport::XId(question))
                return false;
            answered = true;
            EXPECT_TRUE(window && frame) << "the window was freed under its question";
            EXPECT_TRUE(window && window->isVisible() && frame && frame->isVisible())
                << "the window left the screen under its question";
            EXPECT_EQ(Session().StatusLine().find("zostało zamknięte"), std::string::npos) << Session().StatusLine();
            during = AreaOf(place);
            testsupport::SaveShot(testsupport::SteadyScreen(),
                                  QString("%1_question.png").arg(c.what).replace(' ', '_'));
            testsupport::XClickAt(MiddleOnScreen(*AnswerButton(question, c.yes)));
            return true;
        },
        [](const QWidget& dialog) { return WaitingQuestion() == &dialog; });
    testsupport::XPressKey("u", false, false, true);
    testsupport::XPressKey("z", false, false, true);
    const bool gone =
        QTest::qWaitFor([&] { return answered && !window && !frame && !Session().OpenWindow(c.window); }, 20000);
    QObject::disconnect(exitWatch);
    ASSERT_TRUE(answered) << "no question, or Zakończ not clicked; " << testsupport::XWhereTheKeysAre();
    EXPECT_TRUE(gone) << "the window stayed once the question was answered";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(Sql(c.count), c.yes ? "0" : "1") << "the answer was not carried out";
    EXPECT_NE(Session().StatusLine().find("zostało zamknięte"), std::string::npos) << Session().StatusLine();
    const QImage after = AreaOf(place);
    testsupport::SaveShot(testsupport::SteadyScreen(), QString("%1_after.png").arg(c.what).replace(' ', '_'));
    // The subwindow's place showed the window while the question waited; it shows the empty area now.
    EXPECT_GT(DifferingShare(during, after), 0.3) << "the window was not drawn while its question waited";
    ASSERT_TRUE(MainHasTheKeys());
}

TEST_F(WindowKeptUnderQuestion, UsunThenZakonczByAltKeepsTheWindowShownUntilTheQuestionIsAnswered)
{
    Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'A-01', 'Biurko nowe', "
        "'szt', 500)");
    Sql("INSERT INTO qxUzytkownicy (Uz, Nazwa) VALUES ('A01', 'Pokój zapasowy')");
    const auto card = [](plat::TForm& w) {
        ASSERT_TRUE(static_cast<app::TfKartoteki&>(w).qKartoteki->Locate("Symbol", plat::Variant("A-01")));
    };
    const auto document = [](plat::TForm& w) {
        auto& cards = static_cast<app::TfKartoteki&>(w);
        cards.GoToCard(sessiontest::CardUid(102));
        QTabBar* tabs = cards.PC->tabBar();
        testsupport::XClickAt(tabs->mapToGlobal(tabs->tabRect(cards.PC->indexOf(cards.Ts2)).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cards.PC->currentWidget() == cards.Ts2; }, 10000));
        ASSERT_TRUE(cards.qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
        testsupport::XMovePointer(QPoint(790, 590));
    };
    const auto user = [](plat::TForm& w) {
        ASSERT_TRUE(static_cast<app::TDictionaryListWindow&>(w).qTabela->Locate("Uz", plat::Variant("A01")));
    };
    const auto group = [](plat::TForm& w) {
        QTreeWidget* tree = static_cast<app::TfObiekty&>(w).OB;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (app::TfObiekty::NodeCode(*it) == "03")
                tree->setCurrentItem(*it);
        ASSERT_TRUE(tree->currentItem());
        ASSERT_EQ(app::TfObiekty::NodeCode(tree->currentItem()).toStdString(), "03");
    };
    const std::string cardRow = "SELECT count(*) FROM qxKartoteki WHERE Symbol = 'A-01'";
    const std::string documentRow = "SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'";
    const std::string userRow = "SELECT count(*) FROM qxUzytkownicy WHERE Uz = 'A01'";
    const std::string groupRow = "SELECT count(*) FROM qxGrupy WHERE Grupa = '03'";
    const TQuestionCase cases[] = {
        {"card index, Porzuc", "Kar", "Kar_p", "TfKartoteki", card, cardRow, false},
        {"card index, Tak", "Kar", "Kar_p", "TfKartoteki", card, cardRow, true},
        {"Dokumenty tab, Porzuc", "Kar", "Kar_p", "TfKartoteki", document, documentRow, false},
        {"Dokumenty tab, Tak", "Kar", "Kar_p", "TfKartoteki", document, documentRow, true},
        {"Uzytkownicy, Porzuc", "Slo", "Uzytkownicy", "TfUzytkownicy", user, userRow, false},
        {"Uzytkownicy, Tak", "Slo", "Uzytkownicy", "TfUzytkownicy", user, userRow, true},
        {"Grupy wyposazenia, No", "Slo", "Grupy", "TfObiekty", group, groupRow, false},
        {"Grupy wyposazenia, Yes", "Slo", "Grupy", "TfObiekty", group, groupRow, true},
    };
    for (const TQuestionCase& c : cases) {
        RunTheCase(c);
        if (HasFatalFailure())
            return;
    }
}

} // namespace

TEST(WindowKeptUnderQuestionUnderX, UnderXvfbWithOpenboxAndAPolishKeyboardAt800x600)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    options.screen = QSize(800, 600);
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("WindowKeptUnderQuestion.*", 1, 300000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
