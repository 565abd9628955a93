// Units enforced by the server: the demo clerk REFERENT, granted unit 1 only, connects with his
// own password through libpq and tries to change, delete and insert rows of unit 2 in every
// unit-bound table, directly and through the procedures that write them. Each attempt changes
// nothing or is refused; the same statements on unit 1 still work, and the superuser (the
// register's administrator) is not bound.
#include "libpq_session.h"
#include "support/pg_cluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

using testsupport::PgCluster;

namespace {

const PgCluster& securityCluster() { return PgCluster::shared(); }

const std::string& rlsDb() {
    static const std::string name = [] {
        securityCluster().createRegister("rejestr_jednostki", true);
        return std::string("rejestr_jednostki");
    }();
    return name;
}

using dbtest::Connection;
using dbtest::Result;

Connection connect(const std::string& user = {}, const std::string& password = {}) {
    return dbtest::Connect(rlsDb(), user, password);
}

Result exec(PGconn* c, const std::string& sql) { return dbtest::Exec(c, sql); }

// Every row of unit 2 in the unit-bound tables, as one text.
const char* kUnit2Rows =
    "SELECT string_agg(t, '|' ORDER BY t) FROM ("
    " SELECT k::text FROM qxKartoteki k WHERE k.JK = 2"
    " UNION ALL SELECT d::text FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka WHERE k.JK = 2"
    " UNION ALL SELECT r::text FROM qxRozmieszczenie r JOIN qxKartoteki k ON k.UID = r.UID_Kartoteka WHERE k.JK = 2"
    " UNION ALL SELECT u::text FROM qxUstawienia u WHERE u.JK = 2) AS x (t)";

std::string unit2Rows(PGconn* c) {
    Result r = exec(c, kUnit2Rows);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQerrorMessage(c);
    return PQgetvalue(r.get(), 0, 0);
}

// What a statement did inside a transaction that is rolled back: "refused" when it failed,
// else whether unit 2's rows are what they were.
std::string attempt(PGconn* c, const std::string& statement) {
    const std::string before = unit2Rows(c);
    exec(c, "BEGIN");
    Result r = exec(c, statement);
    const ExecStatusType status = PQresultStatus(r.get());
    std::string outcome;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        outcome = "refused";
    else
        outcome = unit2Rows(c) == before ? "unchanged" : "changed";
    exec(c, "ROLLBACK");
    return outcome;
}

const std::string kCard1 = "'00000000-0000-4000-8000-000000000101'";
const std::string kCard2 = "'00000000-0000-4000-8000-000000000201'";
const std::string kDoc2 = "(SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kCard2 + " LIMIT 1)";
const std::string kDoc1 = "(SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kCard1 + " LIMIT 1)";

struct Case {
    const char* what;
    std::string statement;
};

const Case kUnit2Attempts[] = {
    {"card update", "UPDATE qxKartoteki SET Opis = 'obca' WHERE JK = 2"},
    {"card delete", "DELETE FROM qxKartoteki WHERE JK = 2"},
    {"card insert", "INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis) VALUES (2, '0101', 'NOWA', 'obca')"},
    {"card moved into unit 2", "UPDATE qxKartoteki SET JK = 2 WHERE UID = " + kCard1},
    {"document update", "UPDATE qxDokumenty SET Opis = 'obcy' WHERE UID_Kartoteka = " + kCard2},
    {"document delete", "DELETE FROM qxDokumenty WHERE UID_Kartoteka = " + kCard2},
    {"document insert",
     "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Cena, Uz_dokad) "
     "VALUES (" + kCard2 + ", '2024-05-01', 'P9', 1, 5, 1, 'U02')"},
    {"document moved onto a card of unit 2", "UPDATE qxDokumenty SET UID_Kartoteka = " + kCard2 +
                                                 " WHERE UID = " + kDoc1},
    {"placement update", "UPDATE qxRozmieszczenie SET Lokalizacja = 'obca' WHERE UID_Kartoteka = " + kCard2},
    {"settings update", "UPDATE qxUstawienia SET NrP = 100, PrP = 'X' WHERE JK = 2"},
    {"settings delete", "DELETE FROM qxUstawienia WHERE JK = 2"},
    {"settings insert", "INSERT INTO qxUstawienia (JK) VALUES (2) ON CONFLICT (JK) DO UPDATE SET NrP = 100"},
    {"number reserved", "SELECT * FROM qx_NumerRezerwuj(2, 1)"},
    {"number given back", "SELECT qx_NumerZwroc(2, 1, 1)"},
    {"receipt saved", "SELECT * FROM qx_PrzychodZapisz(2, '0101', 'BIU-01', 'obce', 'szt', 1, '2024-05-01', 'P9', "
                      "'2024-05-01', NULL, 1, 1, 'U02')"},
    {"document deleted by procedure", "SELECT qx_DokDel(" + kDoc2 + ")"},
    {"card deleted by procedure", "SELECT qx_KartotekaDel(" + kCard2 + ")"},
};

} // namespace

TEST(UnitRowSecurity, AClerkChangesNothingOfAnotherUnit) {
    Connection clerk = connect("REFERENT", "referent");
    for (const Case& c : kUnit2Attempts) {
        const std::string outcome = attempt(clerk.get(), c.statement);
        EXPECT_TRUE(outcome == "refused" || outcome == "unchanged") << c.what << ": " << outcome;
    }
    // What the statements found of unit 2 was there to find: the superuser changes it.
    Connection admin = connect();
    for (const char* what : {"card update", "document delete", "settings update", "number reserved"})
        for (const Case& c : kUnit2Attempts)
            if (std::string(c.what) == what) {
                EXPECT_EQ(attempt(admin.get(), c.statement), "changed") << c.what;
            }
}

TEST(UnitRowSecurity, AClerkStillWritesHisOwnUnit) {
    Connection clerk = connect("REFERENT", "referent");
    const std::pair<const char*, int> statements[] = {
        {"UPDATE qxKartoteki SET Opis = 'moja' WHERE JK = 1", 4},
        {"UPDATE qxDokumenty SET Opis = 'mój' WHERE UID_Kartoteka = '00000000-0000-4000-8000-000000000101'", 2},
        {"UPDATE qxRozmieszczenie SET Lokalizacja = 'tu' WHERE UID_Kartoteka = '00000000-0000-4000-8000-000000000101'", 2},
        {"UPDATE qxUstawienia SET PrP = 'P' WHERE JK = 1", 1},
        {"SELECT * FROM qx_NumerRezerwuj(1, 1)", 1},
        {"SELECT * FROM qx_PrzychodZapisz(1, '0101', 'BIU-09', 'nowe', 'szt', 1, '2024-05-01', 'P9', "
         "'2024-05-01', NULL, 1, 1, 'U01')", 1},
    };
    for (const auto& [sql, rows] : statements) {
        exec(clerk.get(), "BEGIN");
        Result r = exec(clerk.get(), sql);
        const ExecStatusType status = PQresultStatus(r.get());
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": "
                                                                              << PQerrorMessage(clerk.get());
        const int affected = status == PGRES_TUPLES_OK ? PQntuples(r.get()) : std::atoi(PQcmdTuples(r.get()));
        EXPECT_EQ(affected, rows) << sql;
        exec(clerk.get(), "ROLLBACK");
    }
}
