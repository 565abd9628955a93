// A list's row is written back and deleted alone or not at all, whatever its columns hold: a key
// that holds null or a value twice never lets a save or delete change more than its one row
// (nothing is changed, the row cannot be located), and values the workstation holds less exactly
// than the server (a time of 24:00:00, an infinite or far date, a key to the microsecond, a
// numeric key beyond a double's digits) open, are written back and deleted, found by what the
// server holds. Each operation runs on its own and inside the caller's transaction, which a
// refused write leaves usable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "support/ado_scalar.h"
#include "support/pg_cluster.h"

using namespace plat;
using testsupport::PgCluster;

namespace {

enum class RowOp { Open, Post, Delete };

struct RowCase {
    const char* what;
    const char* columns;    // of the table "proba" after its ordering column "nr"
    const char* rows;       // VALUES after nr
    const char* keyFields;  // empty: the table's primary key
    const char* column;     // the column the list shows and the edit changes (first row)
    Variant newValue;
    const char* shown;      // the column's text in the list
    bool writes;            // the post and the delete go through (else both are refused)
    const char* afterPost;  // the rows (nr and the rest) after the post
    const char* afterDelete;
};

const TDateTime kMay1 = EncodeDate(2024, 5, 1);

const std::vector<RowCase>& RowCases()
{
    static const std::vector<RowCase> cases = {
        // Keys that hold null or a value twice.
        {"key null in two rows", "k integer, opis text", "(1, NULL, 'a'), (2, NULL, 'a'), (3, 1, 'b')", "k", "opis",
         Variant("x"), "a", false, "(1,,a),(2,,a),(3,1,b)", "(1,,a),(2,,a),(3,1,b)"},
        {"key twice", "k text, opis text", "(1, 'K', 'a'), (2, 'K', 'a'), (3, 'L', 'b')", "k", "opis", Variant("x"), "a",
         false, "(1,K,a),(2,K,a),(3,L,b)", "(1,K,a),(2,K,a),(3,L,b)"},
        {"key null in one row", "k integer, opis text", "(1, NULL, 'a'), (2, 1, 'a')", "k", "opis", Variant("x"), "a",
         true, "(1,,x),(2,1,a)", "(2,1,a)"},
        // Values the workstation holds less exactly than the server.
        {"time 24:00:00", "t time, opis text", "(1, '24:00:00', 'a')", "nr", "t", VarFromDateTime(EncodeTime(8, 0, 0, 0)),
         "23:59:59", true, "(1,08:00:00,a)", ""},
        {"time 24:00:00 as key", "t time, opis text", "(1, '24:00:00', 'a'), (2, '00:00:00', 'b')", "t", "opis",
         Variant("x"), "a", true, "(1,24:00:00,x),(2,00:00:00,b)", "(2,00:00:00,b)"},
        {"timestamp infinity", "ts timestamp, opis text", "(1, 'infinity', 'a')", "nr", "ts", VarFromDateTime(kMay1),
         "9999-12-31 23:59:59", true, "(1,\"2024-05-01 00:00:00\",a)", ""},
        {"timestamp -infinity", "ts timestamp, opis text", "(1, '-infinity', 'a')", "nr", "ts", VarFromDateTime(kMay1),
         "0001-01-01", true, "(1,\"2024-05-01 00:00:00\",a)", ""},
        {"timestamp infinity as key", "ts timestamp, opis text", "(1, 'infinity', 'a'), (2, '-infinity', 'b')", "ts",
         "opis", Variant("x"), "a", true, "(1,infinity,x),(2,-infinity,b)", "(2,-infinity,b)"},
        {"date infinity", "d date, opis text", "(1, 'infinity', 'a')", "nr", "d", VarFromDateTime(kMay1), "9999-12-31",
         true, "(1,2024-05-01,a)", ""},
        {"timestamp after the year 9999", "ts timestamp, opis text", "(1, '12345-06-07 08:09:10', 'a')", "nr", "ts",
         VarFromDateTime(kMay1), "9999-12-31 23:59:59", true, "(1,\"2024-05-01 00:00:00\",a)", ""},
        {"timestamp(6) key to the microsecond", "ts timestamp(6) PRIMARY KEY, opis text",
         "(1, '2024-05-01 10:11:12.345678', 'a'), (2, '2024-05-01 10:11:12.345912', 'b')", "", "opis", Variant("x"), "a",
         true, "(1,\"2024-05-01 10:11:12.345678\",x),(2,\"2024-05-01 10:11:12.345912\",b)",
         "(2,\"2024-05-01 10:11:12.345912\",b)"},
        {"timestamptz(6) key to the microsecond", "ts timestamptz(6) PRIMARY KEY, opis text",
         "(1, '2024-05-01 10:11:12.345678+00', 'a'), (2, '2024-05-01 10:11:12.345912+00', 'b')", "", "opis",
         Variant("x"), "a", true, "(1,\"2024-05-01 10:11:12.345678+00\",x),(2,\"2024-05-01 10:11:12.345912+00\",b)",
         "(2,\"2024-05-01 10:11:12.345912+00\",b)"},
        {"time(6) key to the microsecond", "t time(6) PRIMARY KEY, opis text",
         "(1, '10:11:12.345678', 'a'), (2, '10:11:12.345912', 'b')", "", "opis", Variant("x"), "a", true,
         "(1,10:11:12.345678,x),(2,10:11:12.345912,b)", "(2,10:11:12.345912,b)"},
        {"timetz key", "t timetz PRIMARY KEY, opis text", "(1, '10:11:12+02', 'a'), (2, '10:11:12+03', 'b')", "", "opis",
         Variant("x"), "a", true, "(1,10:11:12+02,x),(2,10:11:12+03,b)", "(2,10:11:12+03,b)"},
        {"numeric key beyond 2^53", "k numeric PRIMARY KEY, opis text",
         "(1, 9007199254740993, 'a'), (2, 9007199254740992, 'b')", "", "opis", Variant("x"), "a", true,
         "(1,9007199254740993,x),(2,9007199254740992,b)", "(2,9007199254740992,b)"},
        {"numeric(20,0) key beyond the exact decimals", "k numeric(20,0) PRIMARY KEY, opis text",
         "(1, 9007199254740993, 'a'), (2, 9007199254740992, 'b')", "", "opis", Variant("x"), "a", true,
         "(1,9007199254740993,x),(2,9007199254740992,b)", "(2,9007199254740992,b)"},
        {"bigint key beyond 2^53", "k bigint PRIMARY KEY, opis text",
         "(1, 9007199254740993, 'a'), (2, 9007199254740992, 'b')", "", "opis", Variant("x"), "a", true,
         "(1,9007199254740993,x),(2,9007199254740992,b)", "(2,9007199254740992,b)"},
    };
    return cases;
}

const char* OpName(RowOp op) { return op == RowOp::Open ? "open" : op == RowOp::Post ? "edit and post" : "delete"; }

// The number of the server's refusal of the action; 0 when it went through.
uint32_t RefusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EOleException& e) {
        if (static_cast<uint32_t>(e.ErrorCode()) != 0x80040E38u)
            ADD_FAILURE() << e.what();
        return static_cast<uint32_t>(e.ErrorCode());
    }
    return 0;
}

class RowsAsRead : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PgCluster& pg = PgCluster::shared();
        pg.psql("DROP DATABASE IF EXISTS wiersze_jak_odczytane WITH (FORCE)");
        pg.psql("CREATE DATABASE wiersze_jak_odczytane");
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn.SetConnectionString(pg.adoConnectionString("wiersze_jak_odczytane"));
        // The server shows its times in one zone, whatever the machine's.
        conn.SessionSetup().push_back("SET TimeZone = 'UTC'");
        conn.Open();
    }

    // The table of a case, made afresh.
    void MakeTable(const RowCase& c)
    {
        conn.Execute(std::string("DROP TABLE IF EXISTS proba; DROP TABLE IF EXISTS znacznik; CREATE TABLE znacznik (n integer); ") +
                     "CREATE TABLE proba (nr integer" + (std::string(c.keyFields) == "nr" ? " PRIMARY KEY" : "") + ", " +
                     c.columns + "); INSERT INTO proba VALUES " + c.rows);
    }

    std::string Scalar(const std::string& sql) { return testsupport::AdoScalar(conn, sql); }

    std::string Rows() { return Scalar("SELECT COALESCE(string_agg(p::text, ',' ORDER BY nr), '') FROM proba p"); }

    // The list of the table without its ordering column, as a window's list reads it; the key
    // column "nr" is read only where it is the key.
    void OpenList(TADODataSet& ds, const RowCase& c)
    {
        std::string names = c.columns;
        for (const char* type : {" integer", " text", " timestamptz(6)", " timestamp(6)", " timestamp", " timetz",
                                 " time(6)", " time", " date", " numeric(20,0)", " numeric", " bigint", " PRIMARY KEY"})
            names = StringReplaceAll(names, type, "");
        if (std::string(c.keyFields) == "nr")
            names = "nr, " + names;
        ds.SetConnection(&conn);
        ds.SetCommandText("SELECT " + names + " FROM proba ORDER BY nr");
        ds.SetKeyFields(c.keyFields);
        ds.Open();
    }

    TADOConnection conn;
};

TEST_F(RowsAsRead, EveryRowOpensAndIsWrittenBackOrDeletedAloneOrNotAtAll)
{
    for (const RowCase& c : RowCases()) {
        // A new session for each table (a session's prepared writes are bound to the column types
        // of the table they were first sent for).
        conn.Close();
        conn.Open();
        for (const RowOp op : {RowOp::Open, RowOp::Post, RowOp::Delete})
            for (const bool inTransaction : {false, true}) {
                if (op == RowOp::Open && inTransaction)
                    continue;
                SCOPED_TRACE(std::string(c.what) + ": " + OpName(op) + (inTransaction ? " in a transaction" : ""));
                MakeTable(c);
                const std::string before = Rows();
                TADODataSet ds;
                try {
                    OpenList(ds, c);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the list does not open: " << e.what();
                    continue;
                }
                ds.First();
                EXPECT_EQ(ds.FieldByName(c.column)->AsString(), c.shown);
                if (op == RowOp::Open)
                    continue;
                if (inTransaction) {
                    conn.BeginTrans();
                    conn.Execute("INSERT INTO znacznik VALUES (1)");
                }
                uint32_t refused = 0;
                if (op == RowOp::Post) {
                    ds.Edit();
                    ds.FieldByName(c.column)->SetValue(c.newValue);
                    refused = RefusalOf([&] { ds.Post(); });
                } else {
                    refused = RefusalOf([&] { ds.Delete(); });
                }
                EXPECT_EQ(refused, c.writes ? 0u : 0x80040E38u);
                if (inTransaction) {
                    // The caller's transaction goes on after a refused write, and commits its own work.
                    EXPECT_TRUE(conn.InTransaction());
                    EXPECT_NO_THROW(conn.CommitTrans());
                    EXPECT_EQ(Scalar("SELECT count(*) FROM znacznik"), "1");
                }
                EXPECT_EQ(Rows(), !c.writes ? before : op == RowOp::Post ? c.afterPost : c.afterDelete);
                if (!c.writes && op == RowOp::Post) {
                    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
                    ds.Cancel();
                }
            }
    }
}

// A row written back is found by what the server holds after the write: a value read again from
// the server's answer to the microsecond is written and deleted once more.
TEST_F(RowsAsRead, ARowWrittenBackIsFoundByWhatTheServerAnswered)
{
    conn.Execute("DROP TABLE IF EXISTS chwile; CREATE TABLE chwile (ts timestamp(6) PRIMARY KEY, opis text, "
         "zmiana timestamp(6) DEFAULT '2024-05-01 10:11:12.345678'); "
         "CREATE FUNCTION dotknij() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "NEW.ts := NEW.ts + interval '1 microsecond'; NEW.zmiana := NEW.zmiana + interval '3 microseconds'; "
         "RETURN NEW; END $$; "
         "CREATE TRIGGER chwile_dotknij BEFORE UPDATE ON chwile FOR EACH ROW EXECUTE FUNCTION dotknij(); "
         "INSERT INTO chwile (ts, opis) VALUES ('2024-05-01 10:11:12.345678', 'a')");
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("SELECT * FROM chwile");
    ds.Open();
    for (const char* text : {"b", "c", "d"}) {
        ds.Edit();
        ds.FieldByName("opis")->SetAsString(text);
        EXPECT_EQ(RefusalOf([&] { ds.Post(); }), 0u) << text;
    }
    EXPECT_EQ(Scalar("SELECT ts || ' ' || opis || ' ' || zmiana FROM chwile"),
              "2024-05-01 10:11:12.345681 d 2024-05-01 10:11:12.345687");
    EXPECT_EQ(RefusalOf([&] { ds.Delete(); }), 0u);
    EXPECT_EQ(Scalar("SELECT count(*) FROM chwile"), "0");
}

} // namespace
