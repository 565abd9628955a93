// The PostgreSQL provider: connection strings, error mapping, commands, stored procedures and
// writing back through datasets, against a throwaway cluster.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "platform/data/ado_command.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/packed_row.h"
#include "platform/data/pg_values.h"
#include "platform/data/server_errors.h"
#include "support/pg_cluster.h"

using namespace plat;
using testsupport::PgCluster;

namespace {

TEST(ConnectionString, ParsesToLibpqParameters)
{
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const std::vector<Case> cases = {
        {"Provider=SQLOLEDB.1;Password=tajne;Persist Security Info=True;User ID=ADMIN;Initial Catalog=MASTER;"
         "Data Source=serwer;Use Procedure for Prepare=1;Application Name=Vuskan",
         {{"host", "serwer"}, {"dbname", "postgres"}, {"user", "ADMIN"}, {"password", "tajne"},
          {"application_name", "Vuskan"}}},
        {"Data Source=db.example:5433;Initial Catalog=Rejestr;User ID=u", {{"host", "db.example"}, {"port", "5433"}, {"dbname", "Rejestr"}, {"user", "u"}}},
        {"Data Source=10.0.0.1,1433", {{"host", "10.0.0.1"}, {"port", "1433"}}},
        {"Data Source=/run/vuskan:6000;Password=\"a;b\"", {{"host", "/run/vuskan"}, {"port", "6000"}, {"password", "a;b"}}},
        {"data source = /tmp ; user id=x;;junk", {{"host", "/tmp"}, {"user", "x"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibpqParameters(ParseConnectionString(c.text)), c.expected) << c.text;
}

TEST(ServerErrors, SqlStateMappingTable)
{
    struct Case {
        const char* state;
        uint32_t number;
        int native;
    };
    const std::vector<Case> cases = {
        {"23505", 0x80040E2F, 2627}, {"23502", 0x80040E14, 515},  {"23503", 0x80040E2F, 547},
        {"42601", 0x80040E14, 170},  {"22P02", 0x80040E07, 245},  {"22007", 0x80040E07, 241},
        {"22008", 0x80040E07, 241},  {"22003", 0x80040E57, 8115}, {"08006", 0x80004005, 0},
        {"08001", 0x80004005, 0},   {"28P01", 0x80040E4D, 18456}, {"28000", 0x80040E4D, 18456},
        {"VK002", 0x80040E38, 32},   {"VK001", 0x80004005, 1009},  {"99999", 0x80040E14, 0},
        {"57014", 0x80040E14, 3621}, {"55P03", 0x80040E14, 3621},
    };
    for (const auto& c : cases) {
        ServerErrorCode code = MapSqlState(c.state);
        EXPECT_EQ(static_cast<uint32_t>(code.number), c.number) << c.state;
        EXPECT_EQ(code.nativeError, c.native) << c.state;
    }
    EXPECT_EQ(ClassifyConnectError("FATAL:  password authentication failed for user \"X\""), "28P01");
    EXPECT_EQ(ClassifyConnectError("could not connect to server: No such file or directory"), "08001");
}

// The server's texts read as values, straight from the text (no C library scanning); what a
// field holds only nearly (a fraction past the millisecond, 24:00:00, a time of day's zone, a date
// beyond the calendar, a number of more digits than a double or Currency holds) reads as the
// nearest value and is told apart as not exact.
TEST(PgValues, ServerTextsReadAsValues)
{
    const TDateTime day = EncodeDate(2024, 1, 31);
    const TDateTime last = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999), first = EncodeDate(1, 1, 1);
    struct Case {
        const char* text;
        TFieldType type;
        Variant expected;
        bool exact;
    };
    const std::vector<Case> cases = {
        {"2024-01-31", TFieldType::ftDate, VarFromDateTime(day), true},
        {"2024-01-31 12:34:56.789", TFieldType::ftDateTime, VarFromDateTime(day + EncodeTime(12, 34, 56, 789)), true},
        {"2024-01-31 12:34:56", TFieldType::ftDateTime, VarFromDateTime(day + EncodeTime(12, 34, 56, 0)), true},
        {"2024-01-31 12:34:56.9996", TFieldType::ftDateTime, VarFromDateTime(day + EncodeTime(12, 34, 56, 999)), false},
        {"2024-01-31 12:34:56.5+01", TFieldType::ftDateTime, VarFromDateTime(day + EncodeTime(12, 34, 56, 500)), true},
        {"2024-01-31 12:34:56.123456+01", TFieldType::ftDateTime, VarFromDateTime(day + EncodeTime(12, 34, 56, 123)), false},
        {"2024-01-31", TFieldType::ftDateTime, VarFromDateTime(day), true},
        {"12:34:56.25+02", TFieldType::ftTime, VarFromDateTime(EncodeTime(12, 34, 56, 250)), false},
        {"07:05", TFieldType::ftTime, VarFromDateTime(EncodeTime(7, 5, 0, 0)), true},
        {"24:00:00", TFieldType::ftTime, VarFromDateTime(EncodeTime(23, 59, 59, 999)), false},
        {"23:59:59.999712", TFieldType::ftTime, VarFromDateTime(EncodeTime(23, 59, 59, 999)), false},
        {"1899-12-29 06:00:00", TFieldType::ftDateTime, VarFromDateTime(-1.25), true},
        {"infinity", TFieldType::ftDateTime, VarFromDateTime(last), false},
        {"-infinity", TFieldType::ftDateTime, VarFromDateTime(first), false},
        {"infinity", TFieldType::ftDate, VarFromDateTime(last), false},
        {"12345-06-07 08:09:10", TFieldType::ftDateTime, VarFromDateTime(last), false},
        {"0044-03-15 BC", TFieldType::ftDate, VarFromDateTime(first), false},
        {"0001-01-01", TFieldType::ftDate, VarFromDateTime(first), true},
        {"123.4500", TFieldType::ftBCD, Currency::FromRaw(1234500), true},
        {"1.00015", TFieldType::ftBCD, Currency::FromRaw(10002), false},
        {"-2.50005", TFieldType::ftBCD, Currency::FromRaw(-25000), false},
        {"922337203685477.5807", TFieldType::ftBCD, Currency::FromRaw(INT64_MAX), true},
        {"922337203685477.5808", TFieldType::ftBCD, Currency::FromRaw(INT64_MAX), false},
        {"9007199254740993", TFieldType::ftBCD, Currency::FromRaw(INT64_MAX), false},
        {"-9007199254740993", TFieldType::ftBCD, Currency::FromRaw(INT64_MIN), false},
        {"NaN", TFieldType::ftBCD, Currency(), false},
        {"-17", TFieldType::ftInteger, -17, true},
        {"9007199254740993", TFieldType::ftLargeint, 9007199254740993LL, true},
        {"1500", TFieldType::ftFloat, 1500.0, true},
        {"0.1", TFieldType::ftFloat, 0.1, true},
        {"2.500000", TFieldType::ftFloat, 2.5, true},
        {"9007199254740993", TFieldType::ftFloat, 9007199254740992.0, false},
        {"0.333333333333333333333", TFieldType::ftFloat, 1.0 / 3, false},
        {"t", TFieldType::ftBoolean, true, true},
        {"a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11", TFieldType::ftGuid, "{A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11}", true},
        {"Krzesło", TFieldType::ftString, "Krzesło", true},
    };
    // Each value read alone, and all of them read into one row as a dataset reads a result.
    PackedRowBuilder builder;
    for (const Case& c : cases) {
        bool exact = !c.exact;
        const Variant v = FromPgText(c.text, 0, c.type, &exact);
        EXPECT_EQ(v.VarType(), c.expected.VarType()) << c.text;
        EXPECT_EQ(VarCompare(v, c.expected), 0) << c.text << " read as " << VarToStr(v);
        EXPECT_EQ(exact, c.exact) << c.text;
        EXPECT_EQ(AppendPgText(builder, c.text, c.type), c.exact) << c.text;
    }
    const PackedRow row = builder.Finish();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Variant v = row.Value(i);
        EXPECT_EQ(v.VarType(), cases[i].expected.VarType()) << cases[i].text;
        EXPECT_EQ(VarCompare(v, cases[i].expected), 0) << cases[i].text << " read into a row as " << VarToStr(v);
    }
}

// Every test starts from the same tables: the database "dane" is made afresh for each test from
// a template built once.
class PgProvider : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PgCluster& pg = PgCluster::shared();
        pg.psql("CREATE DATABASE dane_wzor");
        pg.psql(R"SQL(
CREATE TABLE karty ("UID" uuid PRIMARY KEY DEFAULT gen_random_uuid(), Grupa varchar(10) NOT NULL,
                    Symbol varchar(20), Cena numeric(19,2), Ilosc integer, Zmiany integer NOT NULL DEFAULT 0);
CREATE FUNCTION licz_zmiany() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN NEW.Zmiany := OLD.Zmiany + 1; RETURN NEW; END $$;
CREATE TRIGGER karty_zmiany BEFORE UPDATE ON karty FOR EACH ROW EXECUTE FUNCTION licz_zmiany();
CREATE FUNCTION qx_Karty(p_grupa text)
RETURNS TABLE ("UID" uuid, "Grupa" varchar, "Symbol" varchar, "Cena" numeric(19,2), "Kwota" numeric)
LANGUAGE sql AS $$ SELECT k."UID", k.Grupa, k.Symbol, k.Cena, k.Cena * k.Ilosc FROM karty k
                   WHERE k.Grupa LIKE p_grupa || '%' ORDER BY k.Symbol $$;
CREATE FUNCTION podwoj(p_x integer) RETURNS integer LANGUAGE sql AS $$ SELECT p_x * 2 $$;
INSERT INTO karty (Grupa, Symbol, Cena, Ilosc) VALUES ('01', 'A', 10.50, 2), ('01', 'B', 3, 1), ('02', 'C', 1, 1);
CREATE ROLE jan LOGIN PASSWORD 'dobre';
)SQL", "dane_wzor");
    }

    std::string ConnString(const std::string& user, const std::string& password, const std::string& db = "dane")
    {
        PgCluster& pg = PgCluster::shared();
        return "Provider=SQLOLEDB.1;Password=" + password + ";Persist Security Info=True;User ID=" + user +
               ";Initial Catalog=" + db + ";Data Source=" + pg.socketDir() + ":" + std::to_string(pg.port()) +
               ";Application Name=Vuskan";
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        pg.psql("DROP DATABASE IF EXISTS dane WITH (FORCE)");
        pg.psql("CREATE DATABASE dane TEMPLATE dane_wzor");
        pg.psql("DROP ROLE IF EXISTS ewa");
        conn.SetConnectionString(ConnString(PgCluster::shared().superuser(), PgCluster::shared().password()));
        conn.Open();
    }

    std::string Psql(const std::string& sql) { return PgCluster::shared().psql(sql, "dane"); }

    TADOConnection conn;
};

TEST_F(PgProvider, FailedLoginAndUnknownServerGiveTheLoginErrorNumbers)
{
    TADOConnection bad;
    bad.SetConnectionString(ConnString("jan", "zle"));
    try {
        bad.Open();
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.ErrorCode()), 0x80040E4Du);
        ASSERT_EQ(bad.Errors().Count(), 1);
        EXPECT_EQ(bad.Errors().Item(0).NativeError, 18456);
    }
    EXPECT_FALSE(bad.Connected());
    bad.SetConnectionString("Data Source=/nonexistent-vuskan-folder:1;User ID=x;Password=y");
    try {
        bad.Open();
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.ErrorCode()), 0x80004005u);
    }
    // A good login; MASTER is the server's own database; the string cannot change while open.
    bad.SetConnectionString(ConnString("jan", "dobre", "MASTER"));
    bad.Open();
    EXPECT_EQ(bad.DefaultDatabase(), "postgres");
    EXPECT_EQ(bad.Version(), "2.8");
    try {
        bad.SetConnectionString("x");
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.ErrorCode()), 0x800A0E79u);
    }
    // Switching the database reconnects and repeats the session set-up.
    bad.SessionSetup().push_back("SET application_name = 'po zmianie'");
    bad.SetDefaultDatabase("dane");
    TADODataSet q;
    q.SetConnection(&bad);
    q.SetCommandText("SELECT current_database() AS db, current_setting('application_name') AS app");
    q.Open();
    EXPECT_EQ(q.FieldByName("db")->AsString(), "dane");
    EXPECT_EQ(q.FieldByName("app")->AsString(), "po zmianie");
}

TEST_F(PgProvider, SeveralStatementsGiveTheLastResultAndParametersAreNeverPasted)
{
    TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText("SET DateStyle = 'ISO, DMY'; SELECT 1 AS a; SELECT :wWersja AS \"Wersja\", :wJK::int + 1 AS jk, 'x;y' AS t");
    ASSERT_EQ(q.Parameters().Count(), 2);
    q.Parameters().ParamByName("wWersja").SetValue("O'Brien'); DROP TABLE karty; --");
    q.Parameters().ParamByName("wJK").SetValue(41);
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.FieldByName("Wersja")->AsString(), "O'Brien'); DROP TABLE karty; --");
    EXPECT_EQ(q.FieldByName("jk")->AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("t")->AsString(), "x;y");
    EXPECT_EQ(Psql("SELECT count(*) FROM karty"), "3\n");
}

TEST_F(PgProvider, StoredProcedureWithParametersAndResultSet)
{
    TADOStoredProc sp;
    sp.SetConnection(&conn);
    sp.SetProcedureName("qx_Karty;1");
    sp.Parameters().CreateParameter("@RETURN_VALUE", TFieldType::ftInteger, TParameterDirection::pdReturnValue);
    sp.Parameters().CreateParameter("@Grupa", TFieldType::ftString, TParameterDirection::pdInput, 10, "01");
    // A function's result columns carry no numeric scale; a declared field keeps its own type.
    sp.AddField("Cena", TFieldType::ftBCD);
    sp.Open();
    ASSERT_EQ(sp.RecordCount(), 2);
    EXPECT_EQ(sp.FieldByName("Kwota")->DataType(), TFieldType::ftFloat);
    EXPECT_EQ(sp.FieldByName("Symbol")->AsString(), "A");
    EXPECT_EQ(sp.FieldByName("Cena")->DataType(), TFieldType::ftBCD);
    EXPECT_EQ(sp.FieldByName("Cena")->AsCurrency(), Currency::FromDouble(10.5));
    EXPECT_EQ(sp.FieldByName("Kwota")->AsFloat(), 21.0);
    EXPECT_EQ(sp.FieldByName("UID")->AsString().size(), 38u);

    TADOCommand cmd;
    cmd.SetConnection(&conn);
    cmd.SetCommandType(TCommandType::cmdStoredProc);
    cmd.SetCommandText("podwoj;1");
    cmd.Parameters().CreateParameter("@RETURN_VALUE", TFieldType::ftInteger, TParameterDirection::pdReturnValue);
    cmd.Parameters().CreateParameter("@x", TFieldType::ftInteger, TParameterDirection::pdInput, 0, 21);
    cmd.Execute();
    EXPECT_EQ(cmd.Parameters().ParamByName("RETURN_VALUE").Value().AsInteger(), 42);

    cmd.SetCommandText("nie_ma_takiej;1");
    EXPECT_THROW(cmd.Execute(), EOleException);
}

TEST_F(PgProvider, PostWritesOnlyChangedColumnsByKeyAndInsertsReadBack)
{
    TADOStoredProc sp;
    sp.SetConnection(&conn);
    sp.SetProcedureName("qx_Karty;1");
    sp.Parameters().CreateParameter("@Grupa", TFieldType::ftString, TParameterDirection::pdInput, 10, "01");
    sp.SetUpdateTable("karty");
    sp.SetKeyFields("UID");
    sp.Open();
    // Changed behind the dataset's back: an edit of another column must not undo it.
    Psql("UPDATE karty SET Cena = 99 WHERE Symbol = 'A'");
    sp.Edit();
    sp.FieldByName("Symbol")->SetAsString("A2");
    sp.Post();
    EXPECT_EQ(Psql("SELECT Symbol, Cena, Zmiany FROM karty WHERE Symbol = 'A2'"), "A2|99.00|2\n");
    sp.Edit();
    sp.Post(); // nothing changed: nothing written
    EXPECT_EQ(Psql("SELECT Zmiany FROM karty WHERE Symbol = 'A2'"), "2\n");

    sp.Append();
    sp.FieldByName("Grupa")->SetAsString("01");
    sp.FieldByName("Symbol")->SetAsString("Nowy");
    sp.Post();
    EXPECT_FALSE(sp.FieldByName("UID")->IsNull()) << "the key the server generated is read back";
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'Nowy' AND Zmiany = 0"), "1\n");
    sp.Delete();
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'Nowy'"), "0\n");

    // A plain query finds its table and key itself.
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("SELECT * FROM karty WHERE Grupa = '02'");
    ds.Open();
    ds.Edit();
    ds.FieldByName("ilosc")->SetAsInteger(5);
    ds.Post();
    EXPECT_EQ(Psql("SELECT Ilosc, Zmiany FROM karty WHERE Symbol = 'C'"), "5|1\n");
    EXPECT_EQ(ds.FieldByName("Zmiany")->AsInteger(), 1) << "values the server set are read back";

    // A row deleted meanwhile cannot be updated.
    Psql("DELETE FROM karty WHERE Symbol = 'C'");
    ds.Edit();
    ds.FieldByName("Ilosc")->SetAsInteger(6);
    try {
        ds.Post();
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.ErrorCode()), 0x80040E38u);
    }
    ds.Cancel();
}

namespace {

// The error number of the server's refusal of the action; 0 when it went through.
uint32_t ServerErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EOleException& e) {
        return static_cast<uint32_t>(e.ErrorCode());
    }
    return 0;
}

uint32_t PostError(TDataSet& ds) { return ServerErrorOf([&] { ds.Post(); }); }
uint32_t DeleteError(TDataSet& ds) { return ServerErrorOf([&] { ds.Delete(); }); }

} // namespace

// Two workstations, each with its own connection, read the same rows. A's save goes through; B's
// save of a column A changed meanwhile finds no row (0x80040E38, the row changed or deleted since
// it was read): nothing is written, B's record stays in edit with what B typed, and the row holds
// what A saved. B's save of a column A did not change goes through and keeps A's. B's delete of a
// row A changed since B read it is refused the same way, and the row stays.
TEST_F(PgProvider, ARowChangedByAnotherWorkstationIsNeitherWrittenOverNorDeleted)
{
    TADOConnection other;
    other.SetConnectionString(ConnString(PgCluster::shared().superuser(), PgCluster::shared().password()));
    other.Open();
    TADODataSet a, b;
    a.SetConnection(&conn);
    b.SetConnection(&other);
    for (TADODataSet* ds : {&a, &b}) {
        ds->SetCommandText("SELECT * FROM karty ORDER BY Symbol");
        ds->Open();
    }
    a.Edit();
    a.FieldByName("Symbol")->SetAsString("A-1");
    a.FieldByName("Cena")->SetAsString("11,25");
    a.Post();

    b.Edit();
    b.FieldByName("Symbol")->SetAsString("A-2");
    EXPECT_EQ(PostError(b), 0x80040E38u);
    EXPECT_EQ(b.State(), TDataSetState::dsEdit);
    EXPECT_EQ(b.FieldByName("Symbol")->AsString(), "A-2");
    EXPECT_EQ(Psql("SELECT Symbol, Cena, Ilosc, Zmiany FROM karty WHERE Grupa = '01' ORDER BY Symbol LIMIT 1"),
              "A-1|11.25|2|1\n");
    b.Cancel();
    b.Edit();
    b.FieldByName("Ilosc")->SetAsInteger(7);
    b.Post();
    EXPECT_EQ(Psql("SELECT Symbol, Cena, Ilosc FROM karty WHERE Grupa = '01' ORDER BY Symbol LIMIT 1"), "A-1|11.25|7\n");

    // B's row C, changed by A since: not deleted; read again, deleted.
    ASSERT_TRUE(b.Locate("Symbol", Variant("C")));
    ASSERT_TRUE(a.Locate("Symbol", Variant("C")));
    a.Edit();
    a.FieldByName("Cena")->SetAsString("2");
    a.Post();
    EXPECT_EQ(DeleteError(b), 0x80040E38u);
    EXPECT_EQ(Psql("SELECT Cena FROM karty WHERE Symbol = 'C'"), "2.00\n");
    b.Close();
    b.Open();
    ASSERT_TRUE(b.Locate("Symbol", Variant("C")));
    b.Delete();
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'C'"), "0\n");
}

// What a workstation reads of a column it does not hold exactly (a time to the microsecond, a
// floating number, a text of another type, padded text, JSON) is still found as read: its saves
// and deletes of a row nobody changed go through.
TEST_F(PgProvider, ValuesHeldLessExactlyThanTheServerHoldsThemAreFoundAsRead)
{
    Psql("CREATE TABLE pomiary (id serial PRIMARY KEY, chwila timestamp(6), strefa timestamptz, dzien date, "
         "godzina time, ulamek float8, rzeczywista real, dokladna numeric, kod char(6), opis text, dane json, "
         "flaga boolean, ile bigint, uwagi varchar(20));\n"
         "INSERT INTO pomiary (chwila, strefa, dzien, godzina, ulamek, rzeczywista, dokladna, kod, opis, dane, flaga, ile) "
         "SELECT '2024-05-01 10:11:12.345678', '2024-05-01 10:11:12.987654+02', '2024-05-01', '10:11:12.5', 0.1 + 0.2, "
         "1.1, 1.0 / 3, 'ab', 'Zażółć', '{\"a\": [1, 2]}', true, 9007199254740993 FROM generate_series(1, 2)");
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("SELECT * FROM pomiary ORDER BY id");
    ds.Open();
    // Each column of the first row changed in turn: the save finds the row by the value read.
    struct Change {
        const char* column;
        Variant value;
        const char* saved;
    };
    const TDateTime second = EncodeDate(2024, 5, 2) + EncodeTime(8, 0, 0, 0);
    const std::vector<Change> changes = {
        {"chwila", VarFromDateTime(second), "2024-05-02 08:00:00"},
        {"strefa", VarFromDateTime(second), "2024-05-02 08:00:00+02"},
        {"dzien", VarFromDateTime(EncodeDate(2024, 5, 3)), "2024-05-03"},
        {"godzina", VarFromDateTime(EncodeTime(8, 30, 0, 0)), "08:30:00"},
        {"ulamek", 0.5, "0.5"},
        {"rzeczywista", 2.5, "2.5"},
        {"dokladna", 0.25, "0.25"},
        {"kod", "xyz", "xyz   "},
        {"opis", "Źdźbło", "Źdźbło"},
        {"dane", "[3]", "[3]"},
        {"flaga", false, "f"},
        {"ile", -1LL, "-1"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.column);
        ds.First();
        ds.Edit();
        ds.FieldByName(c.column)->SetValue(c.value);
        EXPECT_EQ(PostError(ds), 0u);
        EXPECT_EQ(Psql(std::string("SET TimeZone = 'Europe/Warsaw'; SELECT ") + c.column + " FROM pomiary WHERE id = 1"),
                  std::string(c.saved) + "\n");
    }
    // Each row, as read, is deleted: the one written back and the one untouched.
    EXPECT_EQ(DeleteError(ds), 0u);
    EXPECT_EQ(DeleteError(ds), 0u);
    EXPECT_EQ(Psql("SELECT count(*) FROM pomiary"), "0\n");
}

// The plans of the statements a connection sends, as the server's auto_explain hands them to the
// client (as notices) while the object lives: each statement's text followed by its plan.
class StatementPlans {
public:
    explicit StatementPlans(TADOConnection& connection) : connection_(connection)
    {
        connection.Execute("LOAD 'auto_explain'; SET auto_explain.log_min_duration = 0; "
                           "SET auto_explain.log_level = notice");
        previous_ = PQsetNoticeReceiver(connection.Handle(), &StatementPlans::Receive, this);
    }
    ~StatementPlans() { PQsetNoticeReceiver(connection_.Handle(), previous_, nullptr); }
    StatementPlans(const StatementPlans&) = delete;
    StatementPlans& operator=(const StatementPlans&) = delete;

    // The number of statements sent whose text holds `part`.
    int Count(const std::string& part) const
    {
        return static_cast<int>(std::count_if(plans_.begin(), plans_.end(), [&](const std::string& plan) {
            const size_t text = plan.find("Query Text: ");
            return text != std::string::npos && plan.find(part, text) != std::string::npos;
        }));
    }

    // The plan of the last statement sent whose text starts with `start`.
    std::string Of(const std::string& start) const
    {
        for (auto plan = plans_.rbegin(); plan != plans_.rend(); ++plan)
            if (plan->find("Query Text: " + start) != std::string::npos)
                return *plan;
        return "(no statement " + start + " was sent)";
    }

private:
    static void Receive(void* self, const PGresult* notice)
    {
        if (const char* text = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY))
            static_cast<StatementPlans*>(self)->plans_.push_back(text);
    }

    TADOConnection& connection_;
    PQnoticeReceiver previous_ = nullptr;   // libpq's own, which takes no argument
    std::vector<std::string> plans_;
};

// A save and a delete find their row through the index of its key, whatever the other columns
// hold, on a table large enough that the server would otherwise read it whole: the plan of the
// statement the dataset sends is an index scan of the key, for a key of one column and of two. A
// row whose key field is null (a key that is no primary key) is still found.
TEST_F(PgProvider, SavesAndDeletesFindTheirRowThroughTheKeysIndex)
{
    Psql("CREATE TABLE wiersze (id uuid PRIMARY KEY DEFAULT gen_random_uuid(), n integer, opis text, chwila timestamp);\n"
         "INSERT INTO wiersze (n, opis, chwila) SELECT g, 'Wiersz ' || g, '2024-05-01'::timestamp + g * interval '1 s' "
         "FROM generate_series(1, 5000) g;\n"
         "CREATE TABLE pozycje (jk integer, symbol text, opis text, PRIMARY KEY (jk, symbol));\n"
         "INSERT INTO pozycje SELECT g % 7, 'S' || g, 'Pozycja ' || g FROM generate_series(1, 5000) g;\n"
         "CREATE TABLE kody (kod text UNIQUE, opis text); INSERT INTO kody VALUES (NULL, 'bez kodu'), ('K1', 'z kodem');\n"
         "ANALYZE wiersze; ANALYZE pozycje;");
    StatementPlans plans(conn);
    struct Case {
        const char* query;
        const char* keys;   // KeyFields; empty: the primary key
        const char* index;
    };
    const std::vector<Case> cases = {
        {"SELECT * FROM wiersze WHERE n <= 2 ORDER BY n", "", "wiersze_pkey"},
        {"SELECT * FROM pozycje WHERE symbol IN ('S1', 'S2') ORDER BY symbol", "", "pozycje_pkey"},
        {"SELECT * FROM pozycje WHERE symbol IN ('S1', 'S2') ORDER BY symbol", "symbol;jk", "pozycje_pkey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " by " + c.keys);
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(c.query);
        ds.SetKeyFields(c.keys);
        ds.Open();
        ds.Edit();
        ds.FieldByName("opis")->SetAsString("Zmieniony");
        ds.Post();
        EXPECT_NE(plans.Of("UPDATE").find("Index Scan using " + std::string(c.index)), std::string::npos) << plans.Of("UPDATE");
        EXPECT_EQ(plans.Of("UPDATE").find("Seq Scan"), std::string::npos) << plans.Of("UPDATE");
        ds.Delete();
        EXPECT_NE(plans.Of("DELETE").find("Index Scan using " + std::string(c.index)), std::string::npos) << plans.Of("DELETE");
        EXPECT_EQ(plans.Of("DELETE").find("Seq Scan"), std::string::npos) << plans.Of("DELETE");
    }
    EXPECT_EQ(Psql("SELECT count(*), count(*) FILTER (WHERE opis = 'Zmieniony') FROM wiersze"), "4999|0\n");
    EXPECT_EQ(Psql("SELECT count(*) FROM pozycje WHERE symbol IN ('S1', 'S2')"), "0\n");

    TADODataSet codes;
    codes.SetConnection(&conn);
    codes.SetCommandText("SELECT * FROM kody ORDER BY kod NULLS FIRST");
    codes.SetUpdateTable("kody");
    codes.SetKeyFields("kod");
    codes.Open();
    codes.Edit();
    codes.FieldByName("opis")->SetAsString("nadal bez kodu");
    EXPECT_EQ(PostError(codes), 0u);
    EXPECT_EQ(DeleteError(codes), 0u);
    EXPECT_EQ(Psql("SELECT string_agg(COALESCE(kod, '-') || ' ' || opis, ',') FROM kody"), "K1 z kodem\n");
}

// A list read again after each save, as the register's navigators do, writes its next save
// without looking its table up again; until a write fails: a table whose column was renamed while
// the list was open refuses the save once, and the save tried again finds the column as it is.
TEST_F(PgProvider, AListReadAgainWritesWithoutLookingItsTableUpAgainUntilAWriteFails)
{
    Psql("CREATE TABLE notatki (\"UID\" uuid PRIMARY KEY DEFAULT gen_random_uuid(), tekst text);\n"
         "INSERT INTO notatki (tekst) VALUES ('pierwsza');\n"
         "CREATE FUNCTION lista_notatek() RETURNS TABLE (\"UID\" uuid, \"Tekst\" text) "
         "LANGUAGE sql AS $$ SELECT * FROM notatki $$;");
    StatementPlans plans(conn);
    const auto lookups = [&] { return plans.Count("pg_attribute"); };
    TADOStoredProc list;
    list.SetConnection(&conn);
    list.SetProcedureName("lista_notatek;1");
    list.SetUpdateTable("notatki");
    list.SetKeyFields("UID");
    const auto save = [&](const char* text) {
        list.Close();
        list.Open();
        list.Edit();
        list.FieldByName("Tekst")->SetAsString(text);
        return PostError(list);
    };
    EXPECT_EQ(save("druga"), 0u);
    const int first = lookups();
    EXPECT_GE(first, 1);
    EXPECT_EQ(save("trzecia"), 0u);
    EXPECT_EQ(save("czwarta"), 0u);
    EXPECT_EQ(lookups(), first);
    EXPECT_EQ(Psql("SELECT tekst FROM notatki"), "czwarta\n");

    Psql("ALTER TABLE notatki RENAME COLUMN tekst TO \"Tekst\"");
    EXPECT_NE(save("piąta"), 0u);
    list.Cancel();
    EXPECT_EQ(save("piąta"), 0u);
    EXPECT_GT(lookups(), first);
    EXPECT_EQ(Psql("SELECT \"Tekst\" FROM notatki"), "piąta\n");
}

// A time and a date and time the workstation reads to the millisecond, written to the microsecond
// by another client (psql): a save of either column and a delete of the row find the row as read.
// A value another client changed by a few milliseconds since is not found: the save and the
// delete are refused, and the row keeps it.
TEST_F(PgProvider, TimesWrittenToTheMicrosecondByAnotherClientAreFoundAsRead)
{
    Psql("CREATE TABLE chwile (id integer PRIMARY KEY, godzina time(6), chwila timestamp(6), opis text);\n"
         "INSERT INTO chwile VALUES (1, '10:11:12.345678', '2024-05-01 10:11:12.345678', 'a'), "
         "(2, '23:59:59.999712', '2024-05-01 23:59:59.999712', 'b'), (3, '00:00:00.000381', '2024-05-02 00:00:00.000381', 'c'), "
         "(4, '12:00:00.0005', '2024-05-01 12:00:00.0005', 'd'), (5, '12:00:00.000499', '1999-12-31 23:59:59.9995', 'e')");
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("SELECT * FROM chwile ORDER BY id");
    ds.Open();
    const TDateTime noon = EncodeTime(12, 0, 0, 0), day = EncodeDate(2024, 6, 1);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int id = ds.FieldByName("id")->AsInteger();
        SCOPED_TRACE(id);
        ds.Edit();
        ds.FieldByName("godzina")->SetValue(VarFromDateTime(noon + EncodeTime(0, 0, id, 0)));
        EXPECT_EQ(PostError(ds), 0u) << "the time";
        ds.Edit();
        ds.FieldByName("chwila")->SetValue(VarFromDateTime(day + EncodeTime(0, 0, id, 0)));
        EXPECT_EQ(PostError(ds), 0u) << "the date and time";
    }
    EXPECT_EQ(Psql("SELECT string_agg(godzina || ' ' || chwila, ',' ORDER BY id) FROM chwile"),
              "12:00:01 2024-06-01 00:00:01,12:00:02 2024-06-01 00:00:02,12:00:03 2024-06-01 00:00:03,"
              "12:00:04 2024-06-01 00:00:04,12:00:05 2024-06-01 00:00:05\n");

    // Read again with microseconds another client wrote, then deleted as read.
    Psql("UPDATE chwile SET godzina = godzina + id * interval '123.457 ms', chwila = chwila + id * interval '987.654 ms'");
    ds.Close();
    ds.Open();
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(DeleteError(ds), 0u) << id;
    // A row changed by two milliseconds since it was read is neither saved nor deleted.
    Psql("UPDATE chwile SET godzina = godzina + interval '2 ms' WHERE id = 4; "
         "UPDATE chwile SET chwila = chwila - interval '2 ms' WHERE id = 5");
    const std::string changed = Psql("SELECT string_agg(godzina || ' ' || chwila, ',' ORDER BY id) FROM chwile");
    for (const auto& [id, column, value] : {std::tuple{4, "godzina", noon}, std::tuple{5, "chwila", day}}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(ds.Locate("id", Variant(id)));
        ds.Edit();
        ds.FieldByName(column)->SetValue(VarFromDateTime(value));
        EXPECT_EQ(PostError(ds), 0x80040E38u);
        ds.Cancel();
        EXPECT_EQ(DeleteError(ds), 0x80040E38u);
    }
    EXPECT_EQ(Psql("SELECT string_agg(godzina || ' ' || chwila, ',' ORDER BY id) FROM chwile"), changed);
}

TEST_F(PgProvider, FailedPostKeepsTheRecordInEditWithItsValues)
{
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("SELECT * FROM karty ORDER BY Symbol");
    ds.Open();
    ds.Append();
    ds.FieldByName("Symbol")->SetAsString("bez grupy");
    ds.FieldByName("Cena")->SetAsString("12,5");
    try {
        ds.Post();
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.ErrorCode()), 0x80040E14u);
        EXPECT_NE(std::string(e.what()).find("grupa"), std::string::npos) << e.what();
        ASSERT_EQ(conn.Errors().Count(), 1);
        EXPECT_EQ(conn.Errors().Item(0).NativeError, 515);
        EXPECT_EQ(conn.Errors().Item(0).SQLState, "23502");
    }
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds.FieldByName("Symbol")->AsString(), "bez grupy");
    EXPECT_EQ(ds.FieldByName("Cena")->AsString(), "12,5");
    ds.FieldByName("Grupa")->SetAsString("03");
    ds.Post();
    EXPECT_EQ(Psql("SELECT Cena FROM karty WHERE Symbol = 'bez grupy'"), "12.50\n");
}

TEST_F(PgProvider, TransactionsCommitAndRollBack)
{
    conn.BeginTrans();
    EXPECT_TRUE(conn.InTransaction());
    conn.Execute("INSERT INTO karty (Grupa, Symbol) VALUES ('09', 'T1')");
    conn.RollbackTrans();
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'T1'"), "0\n");
    conn.BeginTrans();
    conn.Execute("INSERT INTO karty (Grupa, Symbol) VALUES ('09', 'T2')");
    conn.CommitTrans();
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'T2'"), "1\n");
    // A failed statement spoils the transaction: its commit is reported, not silently lost.
    conn.BeginTrans();
    conn.Execute("INSERT INTO karty (Grupa, Symbol) VALUES ('09', 'T3')");
    EXPECT_THROW(conn.Execute("INSERT INTO karty (Grupa) VALUES (NULL)"), EOleException);
    EXPECT_THROW(conn.CommitTrans(), EOleException);
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(Psql("SELECT count(*) FROM karty WHERE Symbol = 'T3'"), "0\n");
    EXPECT_THROW(conn.CommitTrans(), EOleException);
    try {
        conn.Execute("SELEC 1");
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(conn.Errors().Item(0).NativeError, 170);
    }
}

} // namespace

// A prepared command is prepared once per session and then only run; it follows a table that
// changed its columns, is prepared again after a reconnect, and a session keeps a bounded number.
TEST_F(PgProvider, PreparedCommandsAreReusedWithinTheSession)
{
    auto preparedCount = [this] {
        TADODataSet q;
        q.SetConnection(&conn);
        q.SetCommandText("SELECT count(*) AS n FROM pg_prepared_statements");
        q.Open();
        return q.FieldByName("n")->AsInteger();
    };
    TADOQuery q;
    q.SetConnection(&conn);
    q.SetPrepared(true);
    q.SetSQLText("SELECT Symbol FROM karty WHERE Grupa = :g ORDER BY Symbol");
    for (const auto& [group, first] : std::vector<std::pair<std::string, std::string>>{{"01", "A"}, {"02", "C"}}) {
        q.Close();
        q.Parameters().ParamByName("g").SetValue(group);
        q.Open();
        EXPECT_EQ(q.FieldByName("Symbol")->AsString(), first);
    }
    EXPECT_EQ(preparedCount(), 1);

    // A statement the server refuses raises its message and leaves nothing prepared.
    q.Close();
    q.SetSQLText("SELECT nieznana FROM karty");
    EXPECT_THROW(q.Open(), EOleException);
    EXPECT_EQ(preparedCount(), 1);

    // A table that gained a column: the statement is prepared again outside a transaction and
    // refused inside one (the transaction is spoilt either way).
    Psql("CREATE TABLE zmienna (a integer); INSERT INTO zmienna VALUES (1)");
    q.SetSQLText("SELECT * FROM zmienna");
    q.Open();
    q.Close();
    Psql("ALTER TABLE zmienna ADD COLUMN b integer");
    q.Open();
    EXPECT_EQ(q.FieldCount(), 2);
    q.Close();
    Psql("ALTER TABLE zmienna ADD COLUMN c integer");
    conn.BeginTrans();
    EXPECT_THROW(q.Open(), EOleException);
    conn.RollbackTrans();
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);
    q.Close();

    // A reconnect starts a session with nothing prepared.
    conn.SetDefaultDatabase("dane");
    q.Open();
    EXPECT_EQ(preparedCount(), 1);
    q.Close();

    // Past the bound the texts still run, unprepared.
    const int texts = static_cast<int>(TADOConnection::kMaxPrepared) + 5;
    for (int i = 0; i < texts; ++i) {
        q.SetSQLText("SELECT " + std::to_string(i) + " + :x AS n");
        q.Parameters().ParamByName("x").SetValue(1);
        q.Open();
        EXPECT_EQ(q.FieldByName("n")->AsInteger(), i + 1);
        q.Close();
    }
    EXPECT_EQ(preparedCount(), static_cast<int>(TADOConnection::kMaxPrepared));
}

TEST_F(PgProvider, ChangedPasswordServesTheNextReconnect)
{
    Psql("CREATE ROLE ewa LOGIN PASSWORD 'stare'");
    TADOConnection session;
    session.SetConnectionString(ConnString("ewa", "stare", "MASTER"));
    session.Open();
    Psql("ALTER ROLE ewa PASSWORD 'nowe'");
    session.SetPassword("nowe");
    session.SetDefaultDatabase("dane"); // reconnects
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(session.DefaultDatabase(), "dane");
    // A new connection string forgets the changed password.
    session.Close();
    session.SetConnectionString(ConnString("ewa", "stare"));
    EXPECT_THROW(session.Open(), EOleException);
}
