// Login, database and unit choice, rights and task windows against a register cluster.
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

#include "app/core/session.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "app/windows/main/anim_thread.h"
#include "controls/kvccontrols.h"
#include "app/windows/main/child_windows.h"
#include "app/core/data_tools.h"
#include "platform/rtl/strings.h"
#include "app/core/reg_settings.h"
#include "app/windows/main/server_catalogue.h"
#include "app/windows/main/task_window.h"
#include "app/windows/main/task_windows.h"
#include "app/start/window_factories.h"
#include "session_support.h"
#include "support/limited_folder.h"

using namespace sessiontest;

namespace {

class SessionTest : public ProgramFixture {
protected:
    static void SetUpTestSuite() { RegisterCluster(); }

    // Types the texts into the login window and presses "&POŁĄCZ".
    bool Login(const std::string& user, const std::string& password, const std::string& server = {})
    {
        login_->Show();
        login_->edServer->setEditText(QString::fromStdString(server.empty() ? ServerName(RegisterCluster()) : server));
        login_->edUSER->clear();
        QTest::keyClicks(login_->edUSER, QString::fromStdString(user)); // typed: upper case
        login_->edPWD->setText(QString::fromStdString(password));
        AsEvent([&] { login_->btnCONNECTClick(); });
        return !login_->isVisible();
    }

    void ChooseDatabase(const std::string& name)
    {
        AsEvent([&] { main_->WybrBaza->setCurrentIndex(main_->WybrBaza->findText(QString::fromStdString(name))); });
    }

    void ChooseUnit(int jk)
    {
        main_->SetUnitKeyValue(jk);
        AsEvent([&] { main_->WybrJKClick(); });
    }

    std::set<std::string> EnabledActions() const
    {
        std::set<std::string> names;
        for (QAction* a : main_->Actions())
            if (a->isEnabled())
                names.insert(a->objectName().toStdString());
        return names;
    }

    std::vector<std::string> ComboItems(QComboBox* combo) const
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).toStdString());
        return items;
    }

    // Logs in as `login` after it ran `lifting` in a session of its own, and expects the program's
    // session to hold `limits` (setting, value) in both register databases.
    void ExpectTheRegistersLimits(const TestLogin& login, const std::string& lifting,
                                  const std::vector<std::pair<const char*, const char*>>& limits);

    DialogAnswerer answerer_;
};

TEST_F(SessionTest, AdministratorSeesRegisterDatabasesAndAllUnits)
{
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    ASSERT_TRUE(Login("admin", "admin")); // the login edit makes it upper case
    EXPECT_EQ(Session().Login, "ADMIN");
    EXPECT_TRUE(main_->isEnabled());
    // A socket folder is remembered as typed: its case matters.
    EXPECT_EQ(app::ReadRegString("LoginPrefs", "ServerName"), ServerName(RegisterCluster()));

    // The server's own databases are not offered; the foreign one is, and is refused later.
    // Every other database of the cluster is offered too, in the order of their names: tests of
    // this program run before this one in the same process may have made databases of their own
    // (alone, the list is exactly ARCHIWUM, EWIDENCJA, obca).
    const std::vector<std::string> offered = ComboItems(main_->WybrBaza);
    std::vector<std::string> onTheCluster;
    for (const QString& name : QString::fromStdString(plat::Trim(RegisterCluster().psql(
                                   "SELECT string_agg(datname, ',' ORDER BY datname) FROM pg_database WHERE datname "
                                   "NOT IN ('postgres', 'template0', 'template1') AND datallowconn")))
                                   .split(','))
        onTheCluster.push_back(name.toStdString());
    EXPECT_EQ(offered, onTheCluster);
    for (const char* name : {"ARCHIWUM", "EWIDENCJA", "obca"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), name), offered.end()) << name;
    EXPECT_EQ(main_->WybrBaza->currentText().toStdString(), "EWIDENCJA");
    EXPECT_EQ(Session().Database, "EWIDENCJA");
    EXPECT_EQ(main_->DatabaseVersion, "1.000.000");
    EXPECT_EQ(ComboItems(main_->WybrJK), (std::vector<std::string>{"Biuro Zarządu", "Oddział Kraków"}));

    // Without a unit only the units dictionary can be opened.
    EXPECT_EQ(Session().Unit, -1);
    EXPECT_EQ(EnabledActions(), std::set<std::string>{"JednKalk"});

    ChooseUnit(2);
    EXPECT_EQ(Session().Unit, 2);
    EXPECT_EQ(app::ReadRegString("JednKalk", "Current"), "2");
    EXPECT_EQ(EnabledActions().size(), main_->Actions().size());
    EXPECT_TRUE(answerer_.shown().empty());
    EXPECT_NE(LogText().find(".INFO.Program START. Version:1.0.0.0. User:ADMIN\r\n"), std::string::npos);
}

TEST_F(SessionTest, ForeignDatabaseIsRefusedAndDisablesEverything)
{
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    app::WriteRegString("JednKalk", "Current", "1");
    ASSERT_TRUE(Login("ADMIN", "admin"));
    EXPECT_EQ(Session().Unit, 1); // the stored unit is chosen again

    ChooseDatabase("obca");
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].title, "Vuskan");
    EXPECT_NE(answerer_.shown()[0].text.find("Wybrana baza robocza nie jest prawidłowa dla programu !!!"), std::string::npos);
    EXPECT_EQ(Session().Database, "");
    EXPECT_EQ(Session().Unit, -1);
    EXPECT_TRUE(EnabledActions().empty());
    EXPECT_EQ(main_->WybrJK->count(), 0);
    EXPECT_EQ(app::ReadRegString("DataBase", "Current"), "EWIDENCJA");

    ChooseDatabase("EWIDENCJA");
    EXPECT_EQ(Session().Database, "EWIDENCJA");
    EXPECT_EQ(Session().Unit, 1);
    EXPECT_EQ(EnabledActions().size(), main_->Actions().size());
}

TEST_F(SessionTest, ClerkGetsExactlyTheActionsOfItsRightsRows)
{
    // In the second database the settings item is missing from the stored menu, so the
    // clerk keeps the right it has before the rights are read.
    RegisterCluster().psql("DELETE FROM toolSysMenu WHERE Name = 'Pro_par'", "ARCHIWUM");

    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    ASSERT_TRUE(Login("REFERENT", "referent"));
    EXPECT_EQ(ComboItems(main_->WybrJK), std::vector<std::string>{"Biuro Zarządu"});
    EXPECT_TRUE(EnabledActions().empty()); // "Jednostki " is refused, and no unit yet

    ChooseUnit(1);
    const std::set<std::string> clerk = {
        "ZmianaHasla", "Dok_p", "Dok_r", "Dok_zm", "Dok_prz", "Kar_p", "Zes_1", "Zes_2", "Zes_3",
        "Zes_9", "Zes_13", "Zes_6", "Zes_12", "Zes_7", "Zes_11", "Zes_8", "Zes_10", "Zes_4", "Zes_5",
        "Grupy", "Uzytkownicy", "Jm",
    };
    EXPECT_EQ(EnabledActions(), clerk);

    struct Case {
        std::string database;
        bool settingsAllowed;
    };
    // Every change of database starts from allowed actions, then applies its own rights.
    for (const Case& c : std::vector<Case>{{"ARCHIWUM", true}, {"EWIDENCJA", false}, {"ARCHIWUM", true}}) {
        ChooseDatabase(c.database);
        EXPECT_EQ(Session().Unit, 1) << c.database;
        std::set<std::string> expected = clerk;
        if (c.settingsAllowed)
            expected.insert("Ustawienia");
        EXPECT_EQ(EnabledActions(), expected) << c.database;
    }
    EXPECT_TRUE(answerer_.shown().empty());
}

// A login may lift its own limits of a statement for every later session of its own (ALTER ROLE
// CURRENT_USER SET ...): the program's session, once logged in through the window, runs under the
// register's limits all the same, and again after a change of database (a new session).
void SessionTest::ExpectTheRegistersLimits(const TestLogin& login, const std::string& lifting,
                                           const std::vector<std::pair<const char*, const char*>>& limits)
{
    testsupport::PgCluster& pg = RegisterCluster();
    {
        plat::TADOConnection own;
        own.SetConnectionString(app::TfServerLogin::BuildConnectionString(ServerName(pg), login.name, login.password,
                                                                          "EWIDENCJA"));
        own.Open();
        own.Execute(lifting);
    }
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    ASSERT_TRUE(Login(login.name, login.password));
    for (const char* database : {"EWIDENCJA", "ARCHIWUM"}) {
        ChooseDatabase(database);
        ASSERT_EQ(Session().Database, database);
        for (const auto& [setting, value] : limits) {
            plat::TADODataSet show;
            show.SetConnection(data_->SERWER);
            show.SetCommandText(std::string("SHOW ") + setting);
            show.Open();
            EXPECT_EQ(show.Fields(0)->AsString(), value) << database << ": " << setting;
        }
    }
    pg.psql("ALTER ROLE \"" + std::string(login.name) + "\" RESET ALL");
    EXPECT_TRUE(answerer_.shown().empty());
}

TEST_F(SessionTest, AClerksSessionKeepsTheRegistersLimitsWhateverHeSetForHimself)
{
    ExpectTheRegistersLimits(kClerk,
                             "ALTER ROLE CURRENT_USER SET statement_timeout = 0; "
                             "ALTER ROLE CURRENT_USER SET work_mem = '1GB'; "
                             "ALTER ROLE CURRENT_USER SET hash_mem_multiplier = 100; "
                             "ALTER ROLE CURRENT_USER SET lock_timeout = 0; "
                             "ALTER ROLE CURRENT_USER SET idle_in_transaction_session_timeout = 0",
                             {{"statement_timeout", "10min"}, {"work_mem", "4MB"}, {"hash_mem_multiplier", "2"},
                              {"temp_file_limit", "2GB"}, {"lock_timeout", "10s"},
                              {"idle_in_transaction_session_timeout", "1min"}});
}

// An administrator's own lifting of the limit of temporary files, which only a superuser may do,
// is undone the same way.
TEST_F(SessionTest, AnAdministratorsSessionKeepsTheRegistersLimitsWhateverHeSetForHimself)
{
    ExpectTheRegistersLimits(kAdmin,
                             "ALTER ROLE CURRENT_USER SET temp_file_limit = -1; "
                             "ALTER ROLE CURRENT_USER SET statement_timeout = 0",
                             {{"statement_timeout", "10min"}, {"temp_file_limit", "2GB"}});
}

TEST_F(SessionTest, FailedLoginsSayWhyAndLeaveTheWindowUsable)
{
    struct Case {
        std::string server;
        std::string user;
        std::string password;
        std::string status;
    };
    const std::string server = ServerName(RegisterCluster());
    const std::vector<Case> cases = {
        {server, "ADMIN", "zle", "Nieprawidłowe hasło lub nazwa użytkownika"},
        {server, "NIKT", "x", "Nieprawidłowe hasło lub nazwa użytkownika"},
        {"/nie/ma/takiego/serwera", "ADMIN", "admin", "Podany serwer nie został znaleziony"},
        {"   ", "ADMIN", "admin", "Podany serwer nie został znaleziony"},
    };
    for (const Case& c : cases) {
        Session().SetStatusLine("przed");
        EXPECT_FALSE(Login(c.user, c.password, c.server)) << c.server;
        EXPECT_EQ(Session().StatusLine(), c.status) << c.server << " " << c.user;
        EXPECT_EQ(login_->InfoText(), "BŁĄD:WPROWADŹ POPRAWNE DANE");
        EXPECT_TRUE(login_->btnCONNECT->isEnabled());
        EXPECT_TRUE(login_->edPWD->isEnabled());
        EXPECT_FALSE(login_->AnimationRunning());
        EXPECT_EQ(login_->CnnWait->Position(), 0);
        EXPECT_FALSE(main_->isEnabled());
    }
    // An empty server name tries nothing.
    Session().SetStatusLine("przed");
    login_->Show();
    login_->edServer->setEditText("");
    AsEvent([&] { login_->btnCONNECTClick(); });
    EXPECT_EQ(Session().StatusLine(), "przed");
    EXPECT_EQ(login_->InfoText(), "BŁĄD:WPROWADŹ POPRAWNE DANE");
    EXPECT_TRUE(answerer_.shown().empty());
}

// A server that stops under a logged-in clerk (a cluster of its own, stopped and gone): every
// attempt that finds it gone is told alike, in Polish and in a few words: the action that finds
// the connection broken, each action after it (which tries to connect again), the choice of a
// database (which connects to it), and logging in again. The second attempt showed the client
// library's own text, English and with the server's socket path, cut off by the message window.
TEST_F(SessionTest, AServerThatStoppedIsToldInPolishAtEveryAttempt)
{
    std::optional<testsupport::PgCluster> own(std::in_place);
    own->psql("CREATE ROLE \"ADMIN\" LOGIN SUPERUSER PASSWORD 'admin'; CREATE DATABASE \"EWIDENCJA\"");
    const std::string server = ServerName(*own);
    app::WriteRegString("DataBase", "Current", "");
    ASSERT_TRUE(Login("ADMIN", "admin", server));
    ASSERT_TRUE(answerer_.shown().empty());
    own.reset();

    const auto action = [&] {
        AsEvent([&] {
            plat::TADODataSet query;
            query.SetConnection(data_->SERWER);
            query.SetCommandText("SELECT 1");
            query.Open();
        });
    };
    struct Attempt {
        const char* what;
        std::function<void()> made;
        const char* shown;    // the message window's text; "" for none
        const char* status;   // the status line's, when it tells
    };
    const std::vector<Attempt> attempts = {
        {"the action that finds the connection broken", action, "1.Błąd połączenia\n", nullptr},
        {"the next action", action, "1.Błąd połączenia\n", nullptr},
        {"one more", action, "1.Błąd połączenia\n", nullptr},
        {"the choice of a database", [&] { ChooseDatabase("EWIDENCJA"); }, "1.Błąd połączenia\n", nullptr},
        {"logging in again", [&] { EXPECT_FALSE(Login("ADMIN", "admin", server)); }, "", "Podany serwer nie został znaleziony"},
        {"and once more", [&] { EXPECT_FALSE(Login("ADMIN", "admin", server)); }, "", "Podany serwer nie został znaleziony"},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        answerer_.clear();
        attempt.made();
        if (*attempt.shown) {
            ASSERT_EQ(answerer_.shown().size(), 1u);
            EXPECT_EQ(answerer_.shown()[0].title, "Błąd z serwera!");
            EXPECT_EQ(answerer_.shown()[0].text, attempt.shown);
        } else {
            EXPECT_TRUE(answerer_.shown().empty());
        }
        if (attempt.status) {
            EXPECT_EQ(Session().StatusLine(), attempt.status);
        }
        // The log keeps what the client library said, in one line, after the Polish words.
        const std::string log = LogText();
        const size_t message = log.rfind(".Msg:");
        if (*attempt.shown) {
            ASSERT_NE(message, std::string::npos);
            const std::string line = log.substr(message, log.find('\r', message) - message);
            EXPECT_TRUE(line.starts_with(".Msg:Połączenie z serwerem bazy danych zostało przerwane") ||
                        line.starts_with(".Msg:Nie można połączyć się z serwerem bazy danych (connection to server"))
                << line;
        }
    }
}

TEST_F(SessionTest, QuotesAndSemicolonsInTheLoginAreData)
{
    RegisterCluster().psql("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'O''HARA') THEN "
                           "CREATE ROLE \"O'HARA\" LOGIN PASSWORD 'a''b;c\"d=e'; "
                           "GRANT vuskan_uzytkownicy TO \"O'HARA\"; END IF; END $$");
    const std::string text = app::TfServerLogin::BuildConnectionString("s;x", "O'HARA", "a'b;c\"d=e", "MASTER");
    const plat::ConnectionStringParts parts = plat::ParseConnectionString(text);
    EXPECT_EQ(parts.at("password"), "a'b;c\"d=e");
    EXPECT_EQ(parts.at("data source"), "s;x");
    EXPECT_EQ(parts.at("user id"), "O'HARA");

    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    ASSERT_TRUE(Login("O'HARA", "a'b;c\"d=e"));
    EXPECT_EQ(Session().Database, "EWIDENCJA"); // the administrator test took the apostrophe as data
    EXPECT_FALSE(app::IsLoginSysAdmin(Session(), "O'HARA"));
    EXPECT_TRUE(app::IsLoginSysAdmin(Session(), "ADMIN"));
    EXPECT_TRUE(answerer_.shown().empty());
}

TEST_F(SessionTest, NonServerFailureWhileConnectingStillUnlocksTheWindow)
{
    data_->SERWER->OnWillConnect = [](plat::TADOConnection&) { throw plat::EConvertError("zły numer"); };
    EXPECT_FALSE(Login("ADMIN", "admin"));
    EXPECT_FALSE(login_->AnimationRunning());
    EXPECT_TRUE(login_->btnCONNECT->isEnabled());
    EXPECT_TRUE(login_->edServer->isEnabled());
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].title, "Błąd lokalny !");
    EXPECT_EQ(answerer_.shown()[0].text, "Nieprawidłowa wartość");
}

TEST_F(SessionTest, EveryActionOpensItsWindowOnceAtItsStoredPlace)
{
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    app::WriteRegString("JednKalk", "Current", "1");
    ASSERT_TRUE(Login("ADMIN", "admin"));
    ASSERT_EQ(EnabledActions().size(), main_->Actions().size());

    auto openAll = [&] {
        for (QAction* a : main_->Actions())
            AsEvent([&] { a->trigger(); });
        main_->findChild<QAction*>("Inn_OProg")->trigger();
    };
    auto openClasses = [&] {
        std::multiset<std::string> classes;
        for (QMdiSubWindow* w : main_->MDIArea->subWindowList())
            classes.insert(app::WindowClassName(w->widget()));
        return classes;
    };
    openAll();
    std::multiset<std::string> expected;
    for (const app::TaskWindowInfo& info : app::TaskWindows())
        expected.insert(info.className);
    EXPECT_EQ(openClasses(), expected);
    EXPECT_FALSE(main_->WybrBaza->isEnabled());
    EXPECT_FALSE(main_->WybrJK->isEnabled());
    EXPECT_EQ(Session().SummaryMode, 8); // the last summaries item

    openAll(); // open windows are only brought forward
    EXPECT_EQ(openClasses(), expected);

    // The frame keeps its task windows while they are open.
    EXPECT_FALSE(main_->ConfirmClose());
    ASSERT_FALSE(answerer_.shown().empty());
    EXPECT_EQ(answerer_.shown().back().title, " U W A G A !!!");

    int shift = 0;
    std::map<std::string, QRect> placed;
    for (const app::TaskWindowInfo& info : app::TaskWindows()) {
        plat::TForm* form = Session().OpenWindow(info.className);
        ASSERT_NE(form, nullptr) << info.className;
        EXPECT_EQ(form->Caption(), info.caption);
        QMdiSubWindow* frame = app::ChildFrame(form);
        const QRect bounds(20 + shift, 10 + shift, 300 + shift, 200 + shift);
        frame->setGeometry(bounds);
        placed[info.className] = bounds;
        app::CloseMDIChild(Session(), form);
        shift += 7;
    }
    QApplication::processEvents();
    EXPECT_TRUE(main_->MDIArea->subWindowList().isEmpty());
    EXPECT_TRUE(main_->WybrBaza->isEnabled());
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fKartoteki", "WindowState"), "wsNormal");

    openAll();
    for (const app::TaskWindowInfo& info : app::TaskWindows())
        EXPECT_EQ(app::ChildFrame(Session().OpenWindow(info.className))->geometry(), placed[info.className]) << info.className;
}

TEST_F(SessionTest, RemembersUpToThirtyTwoServersInUpperCase)
{
    login_->Show();
    auto remember = [&](const std::string& server) {
        login_->edServer->setEditText(QString::fromStdString(server));
        login_->RememberServer();
    };
    remember("serwer-a");
    remember("SERWER-A");
    remember("Serwer-B");
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server1"), "SERWER-A");
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server2"), "SERWER-B");
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server3"), app::RegMissing);
    EXPECT_EQ(app::ReadRegString("LoginPrefs", "ServerName"), "SERWER-B");

    for (int n = 3; n <= 32; ++n)
        remember("s" + std::to_string(n));
    remember("trzydziesty-trzeci");
    EXPECT_EQ(app::ReadRegString("LoginPrefs", "ServerName"), "TRZYDZIESTY-TRZECI");
    login_->LoadServerList();
    EXPECT_EQ(login_->edServer->count(), 32);
    EXPECT_EQ(login_->edServer->findText("TRZYDZIESTY-TRZECI"), -1);

    // Showing the window again offers the last server and the remembered list.
    login_->Hide();
    login_->Show();
    EXPECT_EQ(login_->edServer->currentText().toStdString(), "TRZYDZIESTY-TRZECI");
    EXPECT_EQ(login_->InfoText(), "WPROWADŹ POPRAWNE DANE");
}

TEST_F(SessionTest, WithoutARememberedServerTheRunCommandsServerIsOffered)
{
    qputenv("VUSKAN_SERVER", "/tmp/gniazdo");
    login_->Show();
    EXPECT_EQ(login_->edServer->currentText().toStdString(), "/tmp/gniazdo");
    qunsetenv("VUSKAN_SERVER");
}

TEST(AnimThread, BouncesBetweenTheEndsAndResetsWhenStopped)
{
    kvc::TKvcProgressFill fill;
    fill.resize(104, 15);
    std::atomic<bool> running{true};
    std::vector<int> seen;
    {
        app::TAnimThread thread(QThread::NormalPriority, &fill, &running);
        // Watch the fill go up to the end and half way back down.
        bool reachedTop = false;
        for (int i = 0; i < 100000 && !(reachedTop && fill.UserValue() <= 50); ++i) {
            app::Delay(1);
            if (seen.empty() || seen.back() != fill.UserValue())
                seen.push_back(fill.UserValue());
            reachedTop = reachedTop || fill.UserValue() == 100;
        }
        ASSERT_TRUE(reachedTop);
        EXPECT_EQ(fill.property("Tag").toInt(), app::adDown);
        EXPECT_EQ(fill.Direction(), kvc::mdHorizontalReverse);
        thread.requestInterruption();
        while (!thread.isFinished())
            app::Delay(1);
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(fill.UserValue(), 0);
    EXPECT_EQ(fill.property("Tag").toInt(), app::adUp);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(std::abs(seen[i] - seen[i - 1]), 5) << i;
}

class RecordingClock : public app::TWorkstationClock {
public:
    explicit RecordingClock(std::vector<plat::TDateTime>* calls, bool refuse) : calls_(calls), refuse_(refuse) {}
    bool SetLocalTime(plat::TDateTime t) override
    {
        calls_->push_back(t);
        if (refuse_)
            throw plat::EOleException("brak uprawnień");
        return true;
    }

private:
    std::vector<plat::TDateTime>* calls_;
    bool refuse_;
};

TEST_F(SessionTest, WorkstationClockIsSetOnlyWhenTheSettingAsks)
{
    std::vector<plat::TDateTime> calls;
    app::SetWorkstationClock(std::make_unique<RecordingClock>(&calls, true));
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    ASSERT_TRUE(Login("ADMIN", "admin"));
    EXPECT_TRUE(calls.empty()); // off by default

    // Turned on: the server's time goes to the clock; a refusal does not stop the login.
    login_->Show();
    login_->LockControls(false); // the window is never shown again after a login; unlock it here
    main_->setEnabled(false);
    app::WriteRegString("Opcje", "SynchronizujZegar", "1");
    data_->SERWER->Close();
    ASSERT_TRUE(Login("ADMIN", "admin")) << Session().StatusLine() << login_->InfoText();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], plat::Now(), 1.0);
    EXPECT_TRUE(answerer_.shown().empty());
    app::SetWorkstationClock(nullptr);
}

} // namespace

namespace {

TEST_F(SessionTest, ASecondStartAgainstTheSameSettingsLogsIn)
{
    const std::string server = ServerName(RegisterCluster());
    ASSERT_TRUE(Login("ADMIN", "admin", server));
    // A socket folder keeps its case in the settings.
    EXPECT_EQ(app::ReadRegString("LoginPrefs", "ServerName"), server);
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server1"), server);

    // The next start offers what the settings hold, and that logs in.
    data_->SERWER->Close();
    login_ = std::make_unique<app::TfServerLogin>(*session_);
    login_->Show();
    const std::string offered = login_->edServer->currentText().toStdString();
    EXPECT_EQ(offered, server);
    EXPECT_TRUE(Login("ADMIN", "admin", offered));

    // The server named for the run comes before the one used last.
    qputenv("VUSKAN_SERVER", "/tmp/Gniazdo");
    login_->Hide();
    login_->Show();
    EXPECT_EQ(login_->edServer->currentText().toStdString(), "/tmp/Gniazdo");
    qunsetenv("VUSKAN_SERVER");
    EXPECT_TRUE(answerer_.shown().empty());
}

TEST_F(SessionTest, CompletionKeepsTheCaseOfATypedFolder)
{
    app::WriteRegString("LoginPrefs\\ServerList", "Server1", "/tmp/SERWER/gniazdo");
    app::WriteRegString("LoginPrefs\\ServerList", "Server2", "SERWER-B");
    login_->Show();
    QCompleter* completer = login_->edServer->completer();
    ASSERT_NE(completer, nullptr);
    struct Case {
        const char* typed;
        int completions;
    };
    // A folder is completed only by an entry of the same case; a host name by any case.
    for (const Case& c : std::vector<Case>{{"/tmp/serwer/gn", 0}, {"/tmp/SERWER/gn", 1}, {"serwer-b", 1}}) {
        login_->edServer->setEditText("");
        QTest::keyClicks(login_->edServer->lineEdit(), QString::fromUtf8(c.typed));
        completer->setCompletionPrefix(QString::fromUtf8(c.typed));
        EXPECT_EQ(completer->completionCount(), c.completions) << c.typed;
    }
}

TEST_F(SessionTest, TheLoginErrorTextIsNotCoveredByTheFill)
{
    EXPECT_FALSE(Login("ADMIN", "zle"));
    ASSERT_EQ(login_->InfoText(), "BŁĄD:WPROWADŹ POPRAWNE DANE");
    const QLabel* info = login_->Info;
    const QRect text(info->mapTo(login_.get(), info->contentsRect().topLeft()),
                     QSize(info->fontMetrics().horizontalAdvance(info->text()), info->contentsRect().height()));
    const QRect fill(login_->CnnWait->mapTo(login_.get(), QPoint(0, 0)), login_->CnnWait->size());
    EXPECT_FALSE(text.intersects(fill)) << text.right() << " " << fill.left();
    EXPECT_GE(info->contentsRect().width(), text.width());
    EXPECT_TRUE(login_->rect().contains(fill));
}

TEST_F(SessionTest, AnUnwritableSettingsStoreIsSaidOnceAndTheProgramGoesOn)
{
    // A folder below a plain file cannot be made, not even by the administrator of the machine.
    testsupport::TempDir dir;
    const std::string blocker = dir.path() + "/plik";
    { QFile f(QString::fromStdString(blocker)); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(blocker + "/ustawienia"));
    app::ResetRegWriteFailure();

    EXPECT_TRUE(Login("ADMIN", "admin"));
    EXPECT_TRUE(main_->isEnabled());
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_NE(answerer_.shown()[0].text.find("Nie można zapisać ustawień programu"), std::string::npos);

    // A window whose place cannot be stored still closes, without a second message.
    app::RegisterWindowFactories();
    AsEvent([&] { app::OpenTaskWindow(Session(), "TfOProgramie"); });
    ASSERT_NE(Session().OpenWindow("TfOProgramie"), nullptr);
    AsEvent([&] { app::CloseMDIChild(Session(), Session().OpenWindow("TfOProgramie")); });
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfOProgramie"), nullptr);
    EXPECT_EQ(answerer_.shown().size(), 1u);
    app::ResetRegWriteFailure();
}

// On a full disk the settings the store had stay in use and in its file, and the one message
// says why the new ones are not kept.
TEST_F(SessionTest, ASettingsStoreOnAFullDiskSaysWhyAndKeepsWhatItHad)
{
    testsupport::LimitedFolder folder(testsupport::LimitedFolder::Full);
    if (!folder.Usable())
        GTEST_SKIP() << "no way to fill a disk here";
    qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(folder.path()));
    app::WriteRegString("DataBase", "Current", "EWIDENCJA");
    app::WriteRegString("JednKalk", "Current", "2");
    const std::string file = folder.file("registry-user.ini");
    auto fileText = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = fileText();
    folder.Limit();
    app::ResetRegWriteFailure();

    EXPECT_TRUE(Login("ADMIN", "admin"));
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_EQ(Session().Database, "EWIDENCJA");
    EXPECT_EQ(Session().Unit, 2);
    ASSERT_EQ(answerer_.shown().size(), 1u);
    const std::string& said = answerer_.shown()[0].text;
    EXPECT_NE(said.find("Nie można zapisać ustawień programu ("), std::string::npos) << said;
    EXPECT_NE(said.find("\"" + file + "\""), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(folder.Error())), std::string::npos) << said;

    ChooseUnit(1);
    EXPECT_EQ(Session().Unit, 1);
    EXPECT_EQ(app::ReadRegString("JednKalk", "Current"), "2");
    EXPECT_EQ(answerer_.shown().size(), 1u);
    folder.Lift();
    EXPECT_EQ(fileText(), before);
    app::ResetRegWriteFailure();
}

} // namespace
