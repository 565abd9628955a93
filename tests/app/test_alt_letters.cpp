// The Alt letters of the register's windows under a real X server with a window manager and a
// Polish keyboard, at 800 x 600, through the windows as a clerk reaches them: the login window
// first, then each window from the main window's menu, with the mouse. A letter that a button of
// the window and a title of the menu bar both underline presses the button, at every press; a
// letter that only the menu underlines opens that menu, at every press; no press only moves the
// focus. Keys no window takes leave it as it was.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/core/reg_settings.h"
#include "app/reports/f_moje_preview.h"
#include "app/start/window_factories.h"
#include "app/widgets/vusk_dbnav.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_dialog.h"
#include "enter_answerer.h"
#include "register_session_support.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

namespace {

// A window of the register as the main window's menu opens it, and what its Alt letters do.
struct WindowLetters {
    const char* menu;    // the menu and its item that open the window; "" for the main window alone
    const char* item;
    const char* window;  // the window's class
    const char* setup;   // a button of the window clicked first, for its other state ("" for none)
    std::vector<std::pair<char, const char*>> letters; // the letter, and what it does
};

// The register's windows with buttons under the menu bar, "&Program", "&Dokumenty", "&Kartoteki",
// "&Zestawienia", "&Słowniki", "&Inne". The navigators' buttons: "&Dodaj", "P&opraw", "&Usuń",
// "&Zakończ" while browsing, "&Zapisz", "&Porzuć" while editing.
const std::vector<WindowLetters> kWindows = {
    {"", "", "", "",
     {{'P', "menu Pro"}, {'D', "menu Dok"}, {'K', "menu Kar"}, {'Z', "menu Zest"}, {'S', "menu Slo"},
      {'I', "menu Inn"}}},
    {"Kar", "Kar_p", "TfKartoteki", "",
     {{'D', "button nbtnAdd"}, {'O', "button nbtnEdit"}, {'U', "button nbtnDelete"}, {'Z', "button nbtnExit"},
      {'P', "menu Pro"}, {'K', "menu Kar"}, {'S', "menu Slo"}, {'I', "menu Inn"}}},
    {"Kar", "Kar_p", "TfKartoteki", "nbtnEdit",
     {{'Z', "button nbtnUpdate"}, {'P', "button nbtnCancel"}, {'D', "menu Dok"}, {'K', "menu Kar"}}},
    {"Dok", "Dok_prz", "TfPrzeglDok", "", {{'D', "menu Dok"}, {'Z', "menu Zest"}, {'P', "menu Pro"}}},
    {"Dok", "Dok_p", "TfPrzychod", "",
     {{'Z', "button ZapiszBtn"}, {'N', "button ZapiszDalejBtn"}, {'P', "button AnulujBtn"}, {'D', "menu Dok"},
      {'K', "menu Kar"}}},
    {"Dok", "Dok_r", "TfRozchod", "",
     {{'Z', "button ZapiszBtn"}, {'N', "button ZapiszDalejBtn"}, {'P', "button AnulujBtn"}, {'D', "menu Dok"}}},
    {"Dok", "Dok_zm", "TfZmMiejsca", "",
     {{'Z', "button ZapiszBtn"}, {'N', "button ZapiszDalejBtn"}, {'P', "button AnulujBtn"}, {'D', "menu Dok"}}},
    {"Zest", "Zes_11", "TfZestawienia", "",
     {{'T', "button btnYES"}, {'N', "button btnNO"}, {'Z', "menu Zest"}, {'P', "menu Pro"}}},
    {"Slo", "JednKalk", "TfJednKalk", "",
     {{'D', "button nbtnAdd"}, {'O', "button nbtnEdit"}, {'Z', "button nbtnExit"}, {'2', "tab 1"}, {'3', "tab 2"},
      {'P', "menu Pro"}}},
    {"Slo", "JednKalk", "TfJednKalk", "nbtnEdit", {{'Z', "button nbtnUpdate"}, {'P', "button nbtnCancel"}}},
    {"Slo", "Grupy", "TfObiekty", "",
     {{'D', "button kIns"}, {'U', "button kDel"}, {'O', "button kEdit"}, {'Z', "button kKon"},
      {'R', "button Kl_Wyszukaj"}, {'P', "menu Pro"}}},
    {"Slo", "Grupy", "TfObiekty", "kIns", {{'Z', "button kTak"}, {'P', "button kNie"}, {'D', "menu Dok"}}},
    {"Slo", "Uzytkownicy", "TfUzytkownicy", "",
     {{'D', "button nbtnAdd"}, {'U', "button nbtnDelete"}, {'Z', "button nbtnExit"}, {'P', "menu Pro"}}},
    {"Slo", "Uzytkownicy", "TfUzytkownicy", "nbtnEdit",
     {{'Z', "button nbtnUpdate"}, {'P', "button nbtnCancel"}, {'D', "menu Dok"}}},
    {"Slo", "Jm", "TF_tsl_JM", "",
     {{'D', "button nbtnAdd"}, {'Z', "button nbtnExit"}, {'P', "menu Pro"}}},
    {"Slo", "Jm", "TF_tsl_JM", "nbtnEdit", {{'Z', "button nbtnUpdate"}, {'P', "button nbtnCancel"}}},
    {"Pro", "Ustawienia", "TfParametry", "",
     {{'Z', "button ZapiszBtn"}, {'P', "button AnulujBtn"}, {'D', "menu Dok"}}},
    {"Pro", "ZmianaHasla", "TF_ChangePswrd", "", {{'Z', "menu Zest"}, {'P', "menu Pro"}}},
    {"Inn", "Inn_OProg", "TfOProgramie", "", {{'Z', "menu Zest"}, {'I', "menu Inn"}}},
    {"Inn", "InfMenu", "TF_MenuPr", "", {{'Z', "menu Zest"}, {'D', "menu Dok"}}},
};

// Runs one step of input the way the program's event loop runs what a user does: a window the
// step closes goes once the step is over, as when control is back in the program's loop, never
// inside the wait of a box a later step shows (as it would outside any event loop).
void InTheEventLoop(const std::function<void()>& step)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        step();
        loop.quit();
    });
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString NameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QString("none");
}

// What one key did, read at once after it: the button it pressed, the tab it showed, the menu it
// opened, else the control it gave the focus to, else nothing.
class KeyEffect {
public:
    explicit KeyEffect(QWidget& main) : focus_(QApplication::focusWidget())
    {
        for (QAbstractButton* button : main.findChildren<QAbstractButton*>())
            connections_.push_back(QObject::connect(button, &QAbstractButton::pressed, [this, button] {
                Note("button " + button->objectName());
                pressed_ = button;
            }));
        for (QTabWidget* tabs : main.findChildren<QTabWidget*>())
            connections_.push_back(QObject::connect(tabs, &QTabWidget::currentChanged,
                                                    [this](int index) { Note(QString("tab %1").arg(index)); }));
    }
    ~KeyEffect()
    {
        for (const QMetaObject::Connection& c : connections_)
            QObject::disconnect(c);
    }
    KeyEffect(const KeyEffect&) = delete;
    KeyEffect& operator=(const KeyEffect&) = delete;

    std::string Seen() const
    {
        if (!noted_.isEmpty())
            return noted_.toStdString();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return "menu " + menu->objectName().toStdString();
        if (QWidget* focus = QApplication::focusWidget(); focus != focus_)
            return "focus " + NameOf(focus).toStdString();
        return "nothing";
    }
    // A button that only got the focus, where the key should have done what its underline promises.
    bool OnlyFocusedAButton() const
    {
        return noted_.isEmpty() && !QApplication::activePopupWidget() &&
               QApplication::focusWidget() != focus_ && qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    }
    // The button the key pressed, until its press is over (its click done).
    QAbstractButton* Pressed() const { return pressed_; }

private:
    void Note(const QString& what)
    {
        if (noted_.isEmpty())
            noted_ = what;
    }

    QPointer<QWidget> focus_;
    QString noted_;
    QPointer<QAbstractButton> pressed_;
    std::vector<QMetaObject::Connection> connections_;
};

// Closes what a press opened, as a clerk closes it once the window manager has given it the
// keyboard (ten seconds at the most): a message or question (its close request: no, cancel), a
// list preview, and a menu that waits in an event loop deeper than `menuLoopLevel` (a tool
// button's menu a click opened, which would hold up the input that closes it).
class Closer {
public:
    explicit Closer(int menuLoopLevel = std::numeric_limits<int>::max()) : menuLoopLevel_(menuLoopLevel)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
    }

private:
    void Poll()
    {
        QWidget* open = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<app::TfMojePreview*>(w); !open && preview && preview->isVisible())
                open = preview;
        if (QWidget* menu = QApplication::activePopupWidget();
            menu && QThread::currentThread()->loopLevel() > menuLoopLevel_) {
            menu->close();
            return;
        }
        if (open != seen_) {
            seen_ = open;
            since_.start();
        }
        if (open && (sessiontest::HasTheKeyboard(*open) || since_.elapsed() > 10000))
            open->close();
    }

    int menuLoopLevel_;
    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
};

class AltLetters : public sessiontest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        app::RegisterWindowFactories();
        database_ = sessiontest::CreateTestRegister("ALTLITERY");
        // Where the clerk worked last time: the server, the register and its first unit.
        app::WriteRegString("LoginPrefs", "ServerName", sessiontest::ServerName(testsupport::PgCluster::shared()));
        app::WriteRegString("DataBase", "Current", database_);
        app::WriteRegString("JednKalk", "Current", "1");
        testsupport::ParkMouse();
        main_->showNormal();
        main_->setGeometry(0, 0, 800, 600);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 10000));
        LogIn();
    }

    std::string Sql(const std::string& sql) const { return sessiontest::ValueFromDatabase(sql, database_); }

    // The login window as the program shows it, answered with the keys.
    void LogIn()
    {
        login_->Show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return QGuiApplication::focusWindow() == login_->windowHandle() &&
                       QApplication::focusWidget() == login_->edUSER;
            },
            10000));
        testsupport::TypeToFocus(*login_, "admin");
        testsupport::KeyToFocus(*login_, Qt::Key_Tab);
        testsupport::TypeToFocus(*login_, "admin");
        testsupport::KeyToFocus(*login_, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login_->isVisible() && Session().Unit == 1; }, 30000))
            << login_->InfoText() << " / " << Session().StatusLine();
        ASSERT_TRUE(MainHasTheKeyboard());
    }

    bool MainHasTheKeyboard()
    {
        return QTest::qWaitFor(
            [&] {
                return !QApplication::activeModalWidget() && QGuiApplication::focusWindow() == main_->windowHandle();
            },
            10000);
    }

    // Opens the window of the row from the main window's menu with the mouse, and clicks its
    // setup button; the window, with the focus in it.
    plat::TForm* Open(const WindowLetters& row)
    {
        QMenuBar* bar = main_->MenuGlowne;
        auto* menu = bar->findChild<QMenu*>(row.menu);
        EXPECT_NE(menu, nullptr) << row.menu;
        if (!menu)
            return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 10000)) {
            ADD_FAILURE() << "the menu " << row.menu << " does not open";
            return nullptr;
        }
        QAction* item = main_->findChild<QAction*>(row.item);
        EXPECT_TRUE(item && item->isEnabled()) << row.item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        plat::TForm* window = nullptr;
        const bool inIt = QTest::qWaitFor(
            [&] {
                window = Session().OpenWindow(row.window);
                return window && window->isVisible() && window->isAncestorOf(QApplication::focusWidget()) &&
                       QGuiApplication::focusWindow() == main_->windowHandle();
            },
            10000);
        EXPECT_TRUE(inIt) << row.window << ": the focus is in " << NameOf(QApplication::focusWidget()).toStdString();
        if (window && *row.setup) {
            QAbstractButton* setup = Visible(window, row.setup);
            EXPECT_NE(setup, nullptr) << row.window << " " << row.setup;
            if (setup) {
                QTest::mouseClick(setup, Qt::LeftButton);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !setup->isVisible() || !setup->isEnabled(); }, 10000))
                    << row.window << " " << row.setup;
            }
        }
        return window;
    }

    static QAbstractButton* Visible(QWidget* window, const char* name)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(name))
            if (b->isVisible())
                return b;
        return nullptr;
    }

    // Closes what a key opened: a menu with Escape, and the menu bar's keys with one more; a
    // pressed button's click is let finish, and what it opened closed (the Closer).
    void Settle(const KeyEffect& effect)
    {
        for (int i = 0; i < 4; ++i) {
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
            if (!popup && !bar)
                break;
            QTest::keyClick(popup ? popup : bar, Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QAbstractButton* pressed = effect.Pressed();
                return (!pressed || !pressed->isDown()) && !QApplication::activeModalWidget() &&
                       !QApplication::activePopupWidget();
            },
            30000));
        QApplication::processEvents();
    }

    // Closes the menus and the boxes a run of input left open.
    static void CloseMenusAndBoxes()
    {
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
        }
    }

    // Closes the window of the row when it is open (its frame's close, as the title bar's button).
    void Close(const WindowLetters& row)
    {
        if (!*row.window)
            return;
        if (plat::TForm* window = Session().OpenWindow(row.window)) {
            if (QMdiSubWindow* frame = app::ChildFrame(window))
                frame->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Session().OpenWindow(row.window) == nullptr; }, 10000))
                << row.window;
        }
        for (plat::TForm* other : Session().OpenWindows())
            if (QMdiSubWindow* frame = app::ChildFrame(other))
                frame->close();
        QApplication::processEvents();
    }

    // The letter pressed once in the row's window, as the menu opens it: what it did.
    std::string PressOnce(const WindowLetters& row, char letter)
    {
        if (*row.window && !Open(row))
            return "no window";
        if (!MainHasTheKeyboard())
            return "no keyboard";
        std::string seen;
        {
            KeyEffect effect(*main_);
            testsupport::KeyToFocus(*main_, Qt::Key(letter), Qt::AltModifier);
            seen = effect.Seen();
            Settle(effect);
        }
        Close(row);
        return seen;
    }

    std::string database_;
};

// Each Alt letter of each window pressed twice, the window opened again from the menu before each
// press (with the mouse, so Qt's turn among the sharers of a letter goes on from one press to the
// next): both presses do what the table says, which is never to focus a button.
TEST_F(AltLetters, EachLetterDoesTheSameAtEveryPressInEveryWindow)
{
    Closer closer;
    for (const WindowLetters& row : kWindows) {
        for (const auto& [letter, does] : row.letters) {
            const std::string first = PressOnce(row, letter);
            const std::string second = PressOnce(row, letter);
            EXPECT_EQ(first, does) << row.window << (*row.setup ? " after " : "") << row.setup << ", Alt+" << letter
                                   << ", first press";
            EXPECT_EQ(second, does) << row.window << (*row.setup ? " after " : "") << row.setup << ", Alt+" << letter
                                    << ", second press";
            if (HasFatalFailure())
                return;
        }
    }
}

// The recipe that lost a card: in the card index, on a card no document names yet (the first of
// the list), Alt+D, Down, Down, Enter, Enter, the message window answered with Enter as a clerk
// answers it. Alt+D presses "&Dodaj": no question about a deletion comes, every card is still
// there, and a new card is being added.
TEST_F(AltLetters, AltDDownDownEnterEnterInTheCardIndexDeletesNoCard)
{
    Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) "
        "VALUES (1, '0101', 'A-01', 'Biurko nowe', 'szt', 500)");
    const std::string cards = Sql("SELECT count(*) FROM qxKartoteki");
    sessiontest::EnterAnswerer answerer;
    const WindowLetters index{"Kar", "Kar_p", "TfKartoteki", "", {}};
    auto* window = qobject_cast<app::TfKartoteki*>(Open(index));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(MainHasTheKeyboard());
    testsupport::KeyToFocus(*main_, Qt::Key_D, Qt::AltModifier);
    // Where the letter opens the menu instead, the clerk closes it and presses the letter again.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
        testsupport::KeyToFocus(*main_, Qt::Key_D, Qt::AltModifier);
    }
    const bool adding = QTest::qWaitFor([&] { return window->EditingCard(); }, 10000);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Return}) {
        EXPECT_TRUE(MainHasTheKeyboard());
        testsupport::KeyToFocus(*main_, key);
    }
    EXPECT_TRUE(MainHasTheKeyboard());
    testsupport::SaveShot(testsupport::WindowShot(*main_), "after.png");
    for (const sessiontest::Shown& shown : answerer.shown())
        EXPECT_EQ(shown.text.find(app::kDeleteQuestion), std::string::npos) << shown.text;
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki"), cards);
    EXPECT_EQ(Sql("SELECT Opis FROM qxKartoteki WHERE Symbol = 'A-01'"), "Biurko nowe");
    EXPECT_TRUE(adding) << "Alt+D does not press Dodaj";
}

// Sends a recipe of keys one at a time, each to the widget that has the focus once the window
// manager has given the keyboard to the window that holds it (a box a key opened gets the next
// key, as a clerk's next key goes to it): the keys reach the boxes whose waits run inside the
// handlers of earlier keys. Each box shown is recorded.
class KeyFeeder {
public:
    KeyFeeder(QWidget& main, std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
        : main_(main), keys_(std::move(keys))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Next(); });
        timer_.start(60);
    }
    bool Done() const
    {
        return next_ >= keys_.size() && !pending_ && running_.empty() && !QApplication::activeModalWidget();
    }
    const std::vector<std::string>& Boxes() const { return boxes_; }

private:
    void Next()
    {
        if (pending_ || next_ >= keys_.size())
            return;
        QWidget* box = QApplication::activeModalWidget();
        // The last key is still being handled, and waits on no box it opened.
        if (!running_.empty() && running_.back() == box)
            return;
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* window = popup ? popup : box ? box : &main_;
        if (!sessiontest::HasTheKeyboard(*window->window()))
            return;
        // A button a letter pressed is let finish its press first, as a clerk's hand is slower.
        for (QAbstractButton* button : window->window()->findChildren<QAbstractButton*>())
            if (button->isDown())
                return;
        if (box && box != lastBox_) {
            lastBox_ = box;
            if (auto* dialog = qobject_cast<app::TfDialog*>(box))
                boxes_.push_back(dialog->TXT->toPlainText().toStdString());
        }
        QWidget* focus = popup ? popup : QApplication::focusWidget();
        if (!focus || focus->window() != window->window())
            focus = window;
        const auto [key, modifiers] = keys_[next_++];
        // Sent from a call of its own: a box the key opens waits inside it, and this timer, which
        // is not run again while it runs, goes on sending into the box.
        const QPointer<QWidget> target = focus;
        const QPointer<QWidget> openBox = box;
        pending_ = true;
        QTimer::singleShot(0, &timer_, [this, target, openBox, key, modifiers] {
            pending_ = false;
            running_.push_back(openBox);
            if (target)
                QTest::keyClick(target, key, modifiers);
            running_.pop_back();
        });
    }

    QWidget& main_;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys_;
    size_t next_ = 0;
    bool pending_ = false;                    // a key is on its way
    std::vector<QPointer<QWidget>> running_;  // keys being handled: the box open when each was sent
    QPointer<QWidget> lastBox_;
    std::vector<std::string> boxes_;
    QTimer timer_;
};

// Recipes of Alt letters, arrows and Enter that a clerk's hand runs through in a window with a
// navigator, on its first row, a card (or user) nothing uses: after adding or editing and giving
// it up or saving, the keys go to the list, so Enter presses no button; no question about a
// deletion comes, every row is still there, and the window is still open. A menu of the bar
// closed with one Escape gives the keys back to the window: the Alt letter after it presses the
// window's button.
TEST_F(AltLetters, EveryRowAndTheWindowAreThereAfterEachRecipeOfAltLettersArrowsAndEnter)
{
    Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) "
        "VALUES (1, '0101', 'A-01', 'Biurko nowe', 'szt', 500)");
    Sql("INSERT INTO qxUzytkownicy (Uz, Nazwa) VALUES ('A01', 'Pokój zapasowy')");
    const std::string rows = "SELECT (SELECT count(*) FROM qxKartoteki) || '|' || (SELECT count(*) FROM qxUzytkownicy)";
    const std::string before = Sql(rows);
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const auto alt = [](Qt::Key key) { return std::pair{key, Qt::KeyboardModifiers(Qt::AltModifier)}; };
    const auto key = [](Qt::Key k) { return std::pair{k, Qt::KeyboardModifiers(Qt::NoModifier)}; };
    struct Recipe {
        const char* window;
        const char* keys;
        Keys sent;
    };
    const WindowLetters cardIndex{"Kar", "Kar_p", "TfKartoteki", "", {}};
    const WindowLetters users{"Slo", "Uzytkownicy", "TfUzytkownicy", "", {}};
    const std::vector<Recipe> recipes = {
        {"TfKartoteki", "Alt+D Alt+P Up Enter Enter",
         {alt(Qt::Key_D), alt(Qt::Key_P), key(Qt::Key_Up), key(Qt::Key_Return), key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+D Alt+P Enter", {alt(Qt::Key_D), alt(Qt::Key_P), key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+D Alt+P Up Up Left Enter Enter",
         {alt(Qt::Key_D), alt(Qt::Key_P), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Left), key(Qt::Key_Return),
          key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+O Alt+P Up Enter Enter",
         {alt(Qt::Key_O), alt(Qt::Key_P), key(Qt::Key_Up), key(Qt::Key_Return), key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+O Alt+Z Up Enter Enter",
         {alt(Qt::Key_O), alt(Qt::Key_Z), key(Qt::Key_Up), key(Qt::Key_Return), key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+D Down Down Enter Enter",
         {alt(Qt::Key_D), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Return), key(Qt::Key_Return)}},
        {"TfKartoteki", "Alt+K Escape Alt+D Alt+P Enter Enter",
         {alt(Qt::Key_K), key(Qt::Key_Escape), alt(Qt::Key_D), alt(Qt::Key_P), key(Qt::Key_Return),
          key(Qt::Key_Return)}},
        {"TfUzytkownicy", "Alt+D Alt+P Up Enter Enter",
         {alt(Qt::Key_D), alt(Qt::Key_P), key(Qt::Key_Up), key(Qt::Key_Return), key(Qt::Key_Return)}},
    };
    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(std::string(recipe.window) + ": " + recipe.keys);
        const WindowLetters& row = std::string(recipe.window) == "TfKartoteki" ? cardIndex : users;
        ASSERT_NE(Open(row), nullptr);
        ASSERT_TRUE(MainHasTheKeyboard());
        std::vector<std::string> boxes;
        bool menuAfterEscape = false;
        {
            KeyFeeder feeder(*main_, recipe.sent);
            QTimer watch;
            // A menu of the bar still open once Escape has been sent is what the recipe's Alt+D
            // would then meet.
            const auto look = [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                    menuAfterEscape = menuAfterEscape || menu->objectName() == "Dok";
            };
            QObject::connect(&watch, &QTimer::timeout, look);
            watch.start(10);
            EXPECT_TRUE(QTest::qWaitFor([&] { return feeder.Done(); }, 60000));
            // What the last key left queued is done before the last look.
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
            look();
            boxes = feeder.Boxes();
        }
        testsupport::SaveShot(testsupport::WindowShot(*main_),
                              QString("%1-%2.png").arg(recipe.window, QString(recipe.keys).replace(' ', '_')));
        for (const std::string& box : boxes)
            EXPECT_EQ(box.find(app::kDeleteQuestion), std::string::npos) << box;
        EXPECT_FALSE(menuAfterEscape) << "Alt+D opened the menu Dokumenty";
        EXPECT_EQ(Sql(rows), before);
        EXPECT_NE(Session().OpenWindow(recipe.window), nullptr) << "the window was closed";
        CloseMenusAndBoxes();
        // What a recipe left being added or edited is given up with the window.
        if (plat::TForm* window = Session().OpenWindow(recipe.window))
            if (auto* nav = window->findChild<app::TVusk_DBNav*>(); nav && nav->InEdit())
                nav->ButtonClicked(app::navbCANCEL);
        Close(row);
    }
    EXPECT_EQ(Sql("SELECT Opis FROM qxKartoteki WHERE Symbol = 'A-01'"), "Biurko nowe");
}

// Keys no window takes (a letter, the clipboard's copy, select all, help, Tab) in each window as
// the menu opens it: the window stays open and shown; help and copy change no pixel.
TEST_F(AltLetters, KeysNoWindowTakesLeaveEachWindowAsItWas)
{
    Closer closer;
    testsupport::SteadyCursor steady;
    for (const WindowLetters& row : kWindows) {
        if (!*row.window || *row.setup)
            continue;
        ASSERT_NE(Open(row), nullptr) << row.window;
        const QImage opened = testsupport::WindowShot(*main_);
        EXPECT_TRUE(testsupport::SaveShot(opened, QString(row.window) + ".png"));
        EXPECT_GT(testsupport::DistinctColours(opened), 8) << row.window;
        for (auto [key, modifiers] :
             {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
            testsupport::KeyToFocus(*main_, key, modifiers);
            EXPECT_EQ(testsupport::WindowShot(*main_), opened) << row.window << ": " << key;
        }
        for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                                      std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(*main_, key, modifiers);
            (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
            EXPECT_NE(Session().OpenWindow(row.window), nullptr) << row.window << ": " << key;
            EXPECT_TRUE(main_->isVisible());
        }
        const QImage typed = testsupport::WindowShot(*main_);
        EXPECT_TRUE(testsupport::SaveShot(typed, QString(row.window) + "-keys.png"));
        EXPECT_GT(testsupport::DistinctColours(typed), 8) << row.window;
        Close(row);
    }
}

// A seeded random run over the register windows, each opened from the menu in turn (again when
// the run closes it): Alt letters among other keys and clicks. No Alt letter only moves the focus
// to a button, and the program stays alive. VUSKAN_RANDOM_STEPS (steps per window) and
// VUSKAN_RANDOM_SEED lengthen or replay a run.
TEST_F(AltLetters, ARandomRunOfAltLettersOverTheRegisterWindows)
{
    Closer closer(1); // the steps run in an event loop of their own
    const char altLetters[] = "DZPUONKSITR123";
    const testsupport::RandomKey keys[] = {
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_X, Qt::NoModifier},
        {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Left, Qt::AltModifier},  {Qt::Key_Right, Qt::AltModifier}};
    const int steps = testsupport::RandomRunSteps(40);
    std::map<std::string, int> done; // what the Alt letters did, and how often a window was opened
    for (unsigned seed : testsupport::RandomRunSeeds({81})) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (const WindowLetters& row : kWindows) {
            if (!*row.window || *row.setup)
                continue;
            for (int step = 0; step < steps && !HasFailure(); ++step) {
                if (!Session().OpenWindow(row.window)) {
                    CloseMenusAndBoxes();
                    ++done["window opened"];
                    if (!Open(row))
                        break;
                }
                QWidget* popup = QApplication::activePopupWidget();
                QWidget* focus = popup ? popup : QApplication::focusWidget();
                if (!focus || focus->window() != main_.get())
                    focus = popup ? popup : main_.get();
                const std::string where =
                    std::string(row.window) + ", seed " + std::to_string(seed) + ", step " + std::to_string(step);
                InTheEventLoop([&] {
                    switch (pick(3)) {
                    case 0: {
                        const char letter = altLetters[pick(int(sizeof altLetters) - 1)];
                        KeyEffect effect(*main_);
                        QTest::keyClick(focus, Qt::Key(letter), Qt::AltModifier);
                        if (!popup && !QApplication::activeModalWidget()) {
                            EXPECT_FALSE(effect.OnlyFocusedAButton())
                                << where << ": Alt+" << letter << " only focuses "
                                << NameOf(QApplication::focusWidget()).toStdString();
                            const std::string seen = effect.Seen();
                            ++done["Alt letter: " + seen.substr(0, seen.find(' '))];
                        }
                        // The press of a button is over before the next step, as a clerk's hand
                        // is slower than the press shown on the button.
                        (void)QTest::qWaitFor([&] { return !effect.Pressed() || !effect.Pressed()->isDown(); }, 10000);
                        break;
                    }
                    case 1: {
                        const testsupport::RandomKey& k = keys[pick(int(std::size(keys)))];
                        QTest::keyClick(focus, k.key, k.mods);
                        break;
                    }
                    default:
                        if (QWindow* handle = (popup ? popup : main_.get())->windowHandle()) {
                            const QWidget* at = popup ? popup : main_.get();
                            QTest::mouseClick(handle, Qt::LeftButton, {},
                                              QPoint(pick(at->width()), pick(at->height())));
                        }
                        break;
                    }
                    QApplication::processEvents();
                });
                ASSERT_TRUE(main_->isVisible()) << where;
            }
            CloseMenusAndBoxes();
            Close(row);
        }
    }
    if (qEnvironmentVariableIsSet("VUSKAN_RANDOM_STEPS"))
        for (const auto& [what, times] : done)
            std::fprintf(stderr, "random run: %s %d\n", what.c_str(), times);
}

// Each case of AltLetters again in a process of its own under Xvfb with openbox, a Polish keyboard
// and an 800 x 600 screen: four shorter runs CTest can spread, not one long one.
void RerunAltLettersUnderX(const std::string& test, int timeoutMs)
{
    testsupport::XDisplayOptions options;
    options.screen = QSize(800, 600);
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("AltLetters." + test, 1, timeoutMs, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    if (qEnvironmentVariableIsSet("VUSKAN_RANDOM_STEPS")) // a long run tells what it did
        std::fprintf(stderr, "%s\n", run.why.c_str());
}

TEST(AltLettersUnderX, EachLetterDoesTheSameAtEveryPressInEveryWindow)
{
    RerunAltLettersUnderX("EachLetterDoesTheSameAtEveryPressInEveryWindow", 240000);
}

TEST(AltLettersUnderX, AltDDownDownEnterEnterInTheCardIndexDeletesNoCard)
{
    RerunAltLettersUnderX("AltDDownDownEnterEnterInTheCardIndexDeletesNoCard", 240000);
}

TEST(AltLettersUnderX, EveryRowAndTheWindowAreThereAfterEachRecipeOfAltLettersArrowsAndEnter)
{
    RerunAltLettersUnderX("EveryRowAndTheWindowAreThereAfterEachRecipeOfAltLettersArrowsAndEnter", 240000);
}

TEST(AltLettersUnderX, KeysNoWindowTakesLeaveEachWindowAsItWas)
{
    RerunAltLettersUnderX("KeysNoWindowTakesLeaveEachWindowAsItWas", 240000);
}

TEST(AltLettersUnderX, ARandomRunOfAltLettersOverTheRegisterWindows)
{
    RerunAltLettersUnderX("ARandomRunOfAltLettersOverTheRegisterWindows",
                          240000 + testsupport::RandomRunSteps(40) * 14 * 200);
}

} // namespace
