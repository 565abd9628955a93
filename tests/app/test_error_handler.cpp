// The error handler: Polish texts for exception classes and server errors, the messages shown,
// and the log's entries, against a register cluster for the server errors.
#include <QDir>
#include <QRegularExpression>
#include "controls/kvcbtn.h"

#include "controls/kvcsysinfo.h"
#include "app/core/data_tools.h"
#include "app/windows/main/f_server_login.h"
#include "platform/data/ado_command.h"
#include "session_support.h"

using namespace sessiontest;

namespace {

class ErrorHandlerTest : public ProgramFixture {
protected:
    // Runs a statement on the program's connection as an event handler would.
    void Run(const std::string& sql)
    {
        AsEvent([&] {
            std::unique_ptr<plat::TADOCommand> command;
            ASSERT_TRUE(app::CreateADOCommand(Session(), command));
            command->SetCommandText(sql);
            command->Execute();
        });
    }

    // Runs a statement that the server refuses: one message "Błąd z serwera!" with this text.
    void RunRefused(const std::string& sql, const std::string& shown)
    {
        answerer_.clear();
        Run(sql);
        ASSERT_EQ(answerer_.shown().size(), 1u) << sql;
        EXPECT_EQ(answerer_.shown()[0].title, "Błąd z serwera!");
        EXPECT_EQ(answerer_.shown()[0].text, shown);
    }

    void Connect(const std::string& login = "ADMIN", const std::string& password = "admin")
    {
        const testsupport::PgCluster& pg = RegisterCluster();
        data_->SERWER->SetConnectionString(
            app::TfServerLogin::BuildConnectionString(ServerName(pg), login, password, "EWIDENCJA"));
        data_->SERWER->Open();
    }

    // The entries of the log, each without the line break that starts it.
    std::vector<std::string> LogEntries() const
    {
        std::vector<std::string> entries;
        const std::string text = LogText();
        for (size_t at = text.find("\r\n"); at != std::string::npos;) {
            size_t next = text.find("\r\n\r\n", at + 2);
            entries.push_back(text.substr(at + 2, next == std::string::npos ? std::string::npos : next + 2 - (at + 2)));
            at = next == std::string::npos ? next : next + 2;
        }
        return entries;
    }

    static std::string Stamp() { return "\\d\\d-\\d\\d-\\d{4}\\.\\d\\d:\\d\\d:\\d\\d"; }

    DialogAnswerer answerer_;
};

TEST_F(ErrorHandlerTest, ServerErrorsShowThePolishTextsAndAreLogged)
{
    Connect();
    struct Case {
        std::string sql;
        std::string shown;
        std::string head; // number and native error in the log
        std::string sqlState;
    };
    const std::vector<Case> cases = {
        {"INSERT INTO tslJednostkaMiary (JM, Nazwa, Precyzja) VALUES ('szt', 'x', 0)",
         "1.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem\n",
         "80040E2F.00000A43", "23505"},
        {"INSERT INTO tslJednostkaMiary (JM, Nazwa) VALUES (NULL, 'x')",
         "1.Wartość pola nie może być pusta\n", "80040E14.00000203", "23502"},
        {"DELETE FROM tslJednostkaMiary WHERE JM = 'szt'",
         "1.Nastąpiło naruszenie ograniczenia w połączeniu kluczy tabel\n", "80040E2F.00000223", "23503"},
    };
    for (const Case& c : cases) {
        RunRefused(c.sql, c.shown);
        EXPECT_EQ(data_->SERWER->Errors().Count(), 0); // the list is cleared once reported
        const std::string entry = LogEntries().back();
        const QRegularExpression layout(QString::fromStdString(
            "^" + Stamp() + "\\.SERVER\\.000\\." + c.head + "\\r\\n {30}\\.Msg:[^\\r]+\\r\\n {30}\\.Source:PostgreSQL\\r\\n {30}\\.SQLstate:" +
            c.sqlState + "\\r\\n$"));
        EXPECT_TRUE(layout.match(QString::fromStdString(entry)).hasMatch()) << entry;
    }

    // A connection the server has ended.
    RegisterCluster().psql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'Vuskan'");
    answerer_.clear();
    Run("SELECT 1");
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].text, "1.Błąd połączenia\n");
    EXPECT_NE(LogEntries().back().find(".SERVER.000.80004005.00000000\r\n"), std::string::npos);
}

// A clerk's runaway statement ends with the server's message, shown as a server error and
// logged: a sort that outgrows the temporary files a session may hold, and a temporary table
// (which no limit of the server would hold) filled.
TEST_F(ErrorHandlerTest, AClerksRunawayStatementEndsWithTheServersMessage)
{
    Connect("REFERENT", "referent");
    const struct {
        const char* sql;
        const char* shown;
        const char* sqlState;
    } cases[] = {
        // 3.2 GB of rows sorted; bounded, so that without the limits it would end too.
        {"SELECT count(*) FROM (SELECT repeat(md5(g::text), 10000) AS x FROM generate_series(1, 10000) g ORDER BY x) s",
         "1.temporary file size exceeds temp_file_limit (2097152kB)\n", "53400"},
        {"CREATE TEMP TABLE zapas AS SELECT g, repeat('x', 1000) AS x FROM generate_series(1, 100000) g",
         "1.permission denied to create temporary tables in database \"EWIDENCJA\"\n", "42501"},
    };
    for (const auto& c : cases) {
        RunRefused(c.sql, c.shown);
        EXPECT_NE(LogEntries().back().find(std::string(".SQLstate:") + c.sqlState), std::string::npos) << LogEntries().back();
    }
    // The session goes on.
    answerer_.clear();
    Run("SELECT 1");
    EXPECT_TRUE(answerer_.shown().empty());
}

TEST_F(ErrorHandlerTest, ServerErrorGroupIsOneMessageAndOneLogBlock)
{
    data_->SERWER->Errors().Add({static_cast<int32_t>(0x80040E14), 0xA43, "duplicate", "PostgreSQL", "23505"});
    data_->SERWER->Errors().Add({static_cast<int32_t>(0x80040E14), 0x1234, "Własny opis serwera", "PostgreSQL", "P0001"});
    main_->SysExceptions()->HandleServerErrors();
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].text,
              "1.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem\n"
              "2.Własny opis serwera\n");
    const std::vector<std::string> entries = LogEntries();
    ASSERT_EQ(entries.size(), 1u);
    const QRegularExpression block(QString::fromStdString(
        "^(" + Stamp() + "\\.SERVER)\\.000\\.80040E14\\.00000A43\\r\\n(?:.*\\r\\n){3}( +)\\.001\\.80040E14\\.00001234\\r\\n"));
    const auto match = block.match(QString::fromStdString(entries[0]));
    ASSERT_TRUE(match.hasMatch()) << entries[0];
    EXPECT_EQ(match.captured(1).size(), match.captured(2).size()); // the second head is blanks
}

TEST_F(ErrorHandlerTest, ServerFailureWithoutErrorListStillSaysSomething)
{
    const plat::EOleException error("Połączenie przerwane", static_cast<int>(0x80004005), "PostgreSQL");
    main_->SysExceptions()->HandleException(nullptr, error);
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].title, "Błąd z serwera!");
    EXPECT_EQ(answerer_.shown()[0].text, "1.Błąd połączenia\n");
    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_NE(LogEntries()[0].find(".Msg:Połączenie przerwane"), std::string::npos);
}

TEST_F(ErrorHandlerTest, LocalErrorsByClass)
{
    struct Case {
        std::shared_ptr<std::exception> error;
        std::string shown;  // empty: nothing shown
        bool logged;
    };
    struct DerivedConvert : plat::EConvertError {
        using EConvertError::EConvertError;
        const char* ClassName() const override { return "EDateConvert"; }
    };
    const std::vector<Case> cases = {
        {std::make_shared<plat::EConvertError>("'x' is not a valid integer value"), "Nieprawidłowa wartość", true},
        {std::make_shared<plat::EDivByZero>("Division by zero"), "Błąd obliczeń", true},
        {std::make_shared<plat::EVariantError>("Invalid variant type"), "Błąd zmiennej typu VARIANT", true},
        {std::make_shared<DerivedConvert>("własny tekst"), "własny tekst", true},
        {std::make_shared<plat::EAbstractError>("Abstract error"), "", true},
        {std::make_shared<plat::EAccessViolation>("Access violation"), "", false},
        {std::make_shared<std::bad_alloc>(), "Brak pamięci dla operacji", true},
    };
    for (const Case& c : cases) {
        answerer_.clear();
        const size_t before = LogEntries().size();
        plat::Application().HandleException(*c.error, main_->btnEXIT);
        if (c.shown.empty()) {
            EXPECT_TRUE(answerer_.shown().empty()) << c.error->what();
        } else {
            ASSERT_EQ(answerer_.shown().size(), 1u) << c.error->what();
            EXPECT_EQ(answerer_.shown()[0].title, "Błąd lokalny !");
            EXPECT_EQ(answerer_.shown()[0].text, c.shown);
        }
        EXPECT_EQ(LogEntries().size(), before + (c.logged ? 1 : 0)) << c.error->what();
    }
    const std::string entry = LogEntries()[0];
    const QRegularExpression layout(QString::fromStdString(
        "^" + Stamp() + "\\.LOCAL\\.Source:btnEXIT\\\\ToolBAR\\\\CoolBAR\\\\fGlowny\\\\\\r\\n {28}\\.Except:EConvertError\\r\\n"
        " {28}\\.Msg:'x' is not a valid integer value\\r\\n$"));
    EXPECT_TRUE(layout.match(QString::fromStdString(entry)).hasMatch()) << entry;
    EXPECT_NE(LogText().find(".Except:EAbstractError"), std::string::npos);
    EXPECT_EQ(app::GetComponentPath(nullptr), "NIL");
    EXPECT_EQ(app::GetComponentPath(data_), "NIL");
}

TEST_F(ErrorHandlerTest, ServerMessagesInsideOtherExceptionsMatchByNumber)
{
    data_->SERWER->Errors().Add({static_cast<int32_t>(0x80040E2F), 2627, "duplicate key value", "PostgreSQL", "23505"});
    plat::Application().HandleException(plat::Exception("Record not posted"), nullptr);
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].text, " Zdublowana pozycja. Nie można zapisać");
    EXPECT_EQ(app::TSysExceptions::ServerMessageText({{0, 515, "", "", ""}}, "x"), "Uzupełnij pozycje. Nie mogą być puste");
    EXPECT_EQ(app::TSysExceptions::ServerMessageText({}, "Cannot insert the value NULL into column"),
              "Cannot insert the value NULL into column");
}

TEST_F(ErrorHandlerTest, LogStartsAndStopsWithTheMainWindow)
{
    const std::string file = main_->SysExceptions()->LogFileName();
    EXPECT_EQ(file, logBase_.path() + "/Raporty/" + kvc::VuskanLogFileName());
    main_.reset();
    const std::string text = ReadFile(file);
    const QRegularExpression stop(QString::fromStdString("\\r\\n" + Stamp() + "\\.INFO\\.Program STOP\\.\\r\\n$"));
    EXPECT_TRUE(stop.match(QString::fromStdString(text)).hasMatch()) << text;
}

TEST(ErrorLog, UnwritableProgramFolderFallsBackToTheUsersDataFolder)
{
    testsupport::TempDir base;
    testsupport::TempDir data;
    QFile blocker(QString::fromStdString(base.file("Raporty"))); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    app::TSysExceptions::SetBaseFolder(base.path());

    app::TSysExceptions handler;
    handler.LogInfo("próba");
    const std::string file = handler.LogFileName();
    EXPECT_EQ(file.rfind(data.path(), 0), 0u) << file;
    EXPECT_NE(ReadFile(file).find(".INFO.próba\r\n"), std::string::npos);

    app::TSysExceptions::SetBaseFolder("");
    qputenv("XDG_DATA_HOME", oldData);
}

TEST(ErrorLog, AdoTableMatchesNumberAndNativeError)
{
    struct Case {
        uint32_t number;
        int32_t native;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0x80040E14, 0xA43, "Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem"},
        {0x80040E57, 0xE25, "Instrukcja została zatrzymana"},
        {0x80040E38, 0x20, "Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od ostatniego odczytu"},
        {0x80004005, 0, "Błąd połączenia"},
        {0x80040E14, 0x999, "opis serwera"},  // a pair the table does not hold
        {0x80040E2F, 0x203, "opis serwera"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::TSysExceptions::MapServerError({static_cast<int32_t>(c.number), c.native, "opis serwera", "", ""}), c.text);
}

} // namespace
