// What a clerk may do to the register's tables, tried through his own libpq session as any
// program could: he can lock no table (PostgreSQL lets a table-wide UPDATE, DELETE or TRUNCATE
// right lock a table in ACCESS EXCLUSIVE mode, which stalls every workstation), truncate,
// reference or put triggers on none, deletes rows only through the register's delete functions,
// and writes a dictionary only through the register's functions and only when the rights tables
// give him its menu item; he can lock no row of a dictionary (a locked group or user would make
// every posting that names it wait).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libpq_session.h"
#include "support/pg_cluster.h"

using namespace dbtest;

namespace {

const std::string& RightsDb()
{
    static const std::string name = [] {
        testsupport::PgCluster& pg = testsupport::PgCluster::shared();
        pg.createRegister("rejestr_prawa", true);
        // A second clerk of unit 1 to whom the rights tables give the documents but no dictionary.
        pg.psql("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'MAGAZYNIER') THEN "
                "CREATE ROLE \"MAGAZYNIER\" LOGIN PASSWORD 'magazynier'; END IF; END $$;\n"
                "GRANT vuskan_uzytkownicy TO \"MAGAZYNIER\";",
                "rejestr_prawa");
        pg.psql("INSERT INTO fksJednKalkUz (Login, JK) VALUES ('MAGAZYNIER', 1);\n"
                "INSERT INTO toolSysMenuUz (IDMod, Name, Login, Typ) VALUES (1, 'Dok_1', 'MAGAZYNIER', 1);",
                "rejestr_prawa");
        return std::string("rejestr_prawa");
    }();
    return name;
}

Connection Clerk() { return Connect(RightsDb(), "REFERENT", "referent"); }
Connection Storekeeper() { return Connect(RightsDb(), "MAGAZYNIER", "magazynier"); }
Connection Admin() { return Connect(RightsDb()); }

std::vector<std::string> Tables()
{
    Connection admin = Admin();
    Result r = Exec(admin.get(), "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1");
    std::vector<std::string> names;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        names.push_back(PQgetvalue(r.get(), i, 0));
    return names;
}

const std::string kOwnCard = "'00000000-0000-4000-8000-000000000101'";
const std::string kOtherCard = "'00000000-0000-4000-8000-000000000201'";

} // namespace

TEST(ClerkRights, NoTableCanBeLockedTruncatedReferencedOrGivenATrigger)
{
    Connection clerk = Clerk();
    const std::vector<std::string> tables = Tables();
    ASSERT_GE(tables.size(), 12u);
    for (const std::string& t : tables) {
        SCOPED_TRACE(t);
        for (const char* mode : {"ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE EXCLUSIVE", "SHARE",
                                 "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"})
            EXPECT_EQ(Outcome(clerk.get(), "LOCK TABLE " + t + " IN " + mode + " MODE NOWAIT"), "42501") << mode;
        EXPECT_EQ(Outcome(clerk.get(), "TRUNCATE " + t), "42501");
        EXPECT_EQ(Outcome(clerk.get(), "CREATE TRIGGER t AFTER INSERT ON " + t +
                                           " FOR EACH STATEMENT EXECUTE FUNCTION vk_stempel()"),
                  "42501");
        EXPECT_EQ(Value(clerk.get(), "SELECT has_table_privilege('" + t + "', 'REFERENCES, TRIGGER, TRUNCATE')"), "f");
        // Reading takes what a reading statement takes anyway.
        EXPECT_EQ(Outcome(clerk.get(), "LOCK TABLE " + t + " IN ACCESS SHARE MODE NOWAIT"), "OK");
    }
    // Meanwhile the clerk's work goes on: his windows' writes of his own unit.
    EXPECT_EQ(Outcome(clerk.get(), "UPDATE qxKartoteki SET Opis = 'Biurko' WHERE UID = " + kOwnCard), "OK");
    EXPECT_EQ(Outcome(clerk.get(), "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, "
                                   "TypOperacji, Ilosc, Uz_skad) VALUES (" + kOwnCard + ", '2024-05-01', 'R9', 2, 1, 'MAG')"),
              "OK");
}

TEST(ClerkRights, RowsAreDeletedOnlyThroughTheDeleteFunctions)
{
    Connection clerk = Clerk();
    for (const char* t : {"qxDokumenty", "qxKartoteki", "qxRozmieszczenie", "qxUstawienia", "qxGrupy",
                          "qxUzytkownicy", "tslJednostkaMiary", "fksJednKalk", "toolSysMenuUz"})
        EXPECT_EQ(Outcome(clerk.get(), std::string("DELETE FROM ") + t), "42501") << t;

    struct Case {
        const char* what;
        std::string statement;
        const char* clerkOutcome;
        const char* adminOutcome;
    };
    const std::string newCard = "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis) VALUES "
                                "('00000000-0000-4000-8000-00000000090%1', %1, '0101', 'PUSTA', 'pusta');";
    auto emptyCardOf = [&](int unit) {
        std::string s = newCard;
        for (size_t at; (at = s.find("%1")) != std::string::npos;)
            s.replace(at, 2, std::to_string(unit));
        return s + " SELECT qx_KartotekaDel('00000000-0000-4000-8000-00000000090" + std::to_string(unit) + "')";
    };
    const std::vector<Case> cases = {
        {"an empty card of his unit", emptyCardOf(1), "OK", "OK"},
        {"a card of another unit", "SELECT qx_KartotekaDel(" + kOtherCard + ")", "42501", "23503"},
        {"a card with documents", "SELECT qx_KartotekaDel(" + kOwnCard + ")", "23503", "23503"},
        {"a card that is gone", "SELECT qx_KartotekaDel('00000000-0000-4000-8000-000000000999')", "P0002", "P0002"},
        {"a document of his unit",
         "SELECT qx_DokDel((SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kOwnCard + " LIMIT 1))", "OK", "OK"},
        {"a document of another unit",
         "SELECT qx_DokDel((SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kOtherCard + " LIMIT 1))", "42501", "OK"},
        {"a user nobody holds",
         "SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, NULL, '{\"uz\": \"U99\", \"nazwa\": \"x\"}'); "
         "SELECT qx_UzytkownicyDel('U99')", "OK", "OK"},
        {"a user documents name", "SELECT qx_UzytkownicyDel('MAG')", "23503", "23503"},
        {"an unused unit of measure", "SELECT tsl_JednostkaMiaryDel('m')", "OK", "OK"},
        {"a unit of measure cards use", "SELECT tsl_JednostkaMiaryDel('szt')", "23503", "23503"},
        {"a group and its subgroups", "SELECT qx_Grupy_Del('03')", "OK", "OK"},
    };
    Connection admin = Admin();
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(clerk.get(), c.statement), c.clerkOutcome) << "clerk: " << c.what;
        EXPECT_EQ(Outcome(admin.get(), c.statement), c.adminOutcome) << "administrator: " << c.what;
    }
    // What the functions deleted is gone.
    Exec(clerk.get(), "BEGIN");
    Exec(clerk.get(), emptyCardOf(1));
    Exec(clerk.get(), "SELECT qx_DokDel((SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kOwnCard + " LIMIT 1))");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxKartoteki WHERE Symbol = 'PUSTA'"), "0");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxDokumenty WHERE UID_Kartoteka = " + kOwnCard), "1");
    Exec(clerk.get(), "ROLLBACK");
}

TEST(ClerkRights, DictionariesAreWrittenOnlyByTheLoginsTheirMenuItemsAreGivenTo)
{
    struct Dictionary {
        const char* item;   // the menu item of its window
        std::vector<std::string> writes;
    };
    const std::vector<Dictionary> dictionaries = {
        {"Slo_ObiektyE",
         {"SELECT * FROM vk_slownik_zapisz(NULL::qxGrupy, NULL, '{\"grupa\": \"05\", \"nazwa\": \"Nowa\"}')",
          "SELECT * FROM vk_slownik_zapisz(NULL::qxGrupy, '{\"grupa\": \"03\"}', '{\"nazwa\": \"x\"}')",
          "SELECT qx_Grupy_Ins('05', 'Nowa')", "SELECT qx_Grupy_UPD('03', '04', 'Inna')", "SELECT qx_Grupy_Del('03')"}},
        {"Slo_uz",
         {"SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, NULL, '{\"uz\": \"U99\", \"nazwa\": \"x\"}')",
          "SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, '{\"uz\": \"U01\"}', '{\"osoba\": \"x\"}')",
          "SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, NULL, '{\"uz\": \"U99\", \"nazwa\": \"x\"}'); "
          "SELECT qx_UzytkownicyDel('U99')"}},
        {"Slo_Jm",
         {"SELECT * FROM vk_slownik_zapisz(NULL::tslJednostkaMiary, NULL, '{\"jm\": \"op\", \"nazwa\": \"x\"}')",
          "SELECT * FROM vk_slownik_zapisz(NULL::tslJednostkaMiary, '{\"jm\": \"m\"}', '{\"nazwa\": \"x\"}')",
          "SELECT tsl_JednostkaMiaryDel('m')"}},
    };
    Connection clerk = Clerk(), storekeeper = Storekeeper(), admin = Admin();
    for (const Dictionary& d : dictionaries) {
        SCOPED_TRACE(d.item);
        for (const std::string& write : d.writes) {
            // The demo clerk has the item; the storekeeper has none; the administrator every one.
            EXPECT_EQ(Outcome(clerk.get(), write), "OK") << write;
            EXPECT_EQ(Outcome(storekeeper.get(), write), "42501") << write;
            EXPECT_EQ(Outcome(admin.get(), write), "OK") << write;
        }
        // Taken from the clerk (Typ 0, then no row at all), the item takes the dictionary along.
        for (const std::string& take : {std::string("UPDATE toolSysMenuUz SET Typ = 0"), std::string("DELETE FROM toolSysMenuUz")}) {
            Exec(admin.get(), take + " WHERE Name = '" + d.item + "' AND Login = 'REFERENT'");
            for (const std::string& write : d.writes)
                EXPECT_EQ(Outcome(clerk.get(), write), "42501") << take << ": " << write;
            Exec(admin.get(), std::string("INSERT INTO toolSysMenuUz (IDMod, Name, Login, Typ) VALUES (1, '") + d.item +
                                  "', 'REFERENT', 1) ON CONFLICT (IDMod, upper(Name), Login) DO UPDATE SET Typ = 1");
        }
        // The refusal says what it is about.
        Result r = Exec(storekeeper.get(), d.writes.front());
        EXPECT_NE(std::string(PQresultErrorMessage(r.get())).find("Brak uprawnień do zmiany słownika"), std::string::npos)
            << PQresultErrorMessage(r.get());
    }
    // The storekeeper's documents are untouched by all this.
    EXPECT_EQ(Outcome(storekeeper.get(), "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, "
                                         "TypOperacji, Ilosc, Uz_skad) VALUES (" + kOwnCard + ", '2024-05-01', 'R9', 2, 1, 'MAG')"),
              "OK");
}

// The dictionaries and every other table a clerk does not write: no statement of his writes them
// or locks their rows, whatever menu items he holds, and his postings go on while a clerk
// without rights tries; the writer function takes only the dictionaries, and only their columns.
TEST(ClerkRights, NoClerkWritesADictionaryOrLocksItsRows)
{
    Connection clerk = Clerk(), storekeeper = Storekeeper();
    const std::vector<std::string> written = {"qxdokumenty", "qxkartoteki", "qxrozmieszczenie", "qxustawienia"};
    for (const std::string& t : Tables()) {
        if (std::find(written.begin(), written.end(), t) != written.end())
            continue;
        SCOPED_TRACE(t);
        for (PGconn* who : {clerk.get(), storekeeper.get()})
            for (const char* lock : {"FOR UPDATE", "FOR NO KEY UPDATE", "FOR SHARE", "FOR KEY SHARE"}) {
                EXPECT_EQ(Outcome(who, "SELECT 1 FROM " + t + " " + lock), "42501") << lock;
                EXPECT_EQ(Outcome(who, "SELECT 1 FROM " + t + " " + lock + " NOWAIT"), "42501") << lock;
            }
        EXPECT_EQ(Value(storekeeper.get(), "SELECT has_any_column_privilege('" + t + "', 'INSERT, UPDATE')"), "f");
    }
    for (const char* write : {"INSERT INTO qxGrupy (Grupa, Nazwa) VALUES ('05', 'Nowa')",
                              "UPDATE qxGrupy SET Nazwa = 'x' WHERE Grupa = '03'",
                              "UPDATE qxUzytkownicy SET Osoba = 'x' WHERE Uz = 'U01'",
                              "INSERT INTO tslJednostkaMiary (JM, Nazwa) VALUES ('op', 'x')"})
        EXPECT_EQ(Outcome(clerk.get(), write), "42501") << write;
    // The storekeeper tries to hold the dictionaries while the clerk posts a receipt naming them.
    Exec(storekeeper.get(), "BEGIN");
    EXPECT_EQ(Outcome(storekeeper.get(), "SELECT 1 FROM qxUzytkownicy FOR UPDATE"), "42501");
    EXPECT_EQ(Outcome(clerk.get(), "SET lock_timeout = '2s'; INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, "
                                   "NumerDokumentu, TypOperacji, Ilosc, Uz_dokad) VALUES (" + kOwnCard +
                                   ", '2024-05-02', 'P9', 1, 1, 'MAG')"),
              "OK");
    Exec(storekeeper.get(), "ROLLBACK");
    // The writer takes the three dictionaries only, and only their columns.
    const struct {
        const char* call;
        const char* outcome;
    } misuses[] = {
        {"SELECT * FROM vk_slownik_zapisz(NULL::qxKartoteki, NULL, '{\"opis\": \"x\"}')", "42501"},
        {"SELECT * FROM vk_slownik_zapisz(NULL::toolSysMenuUz, NULL, '{\"name\": \"x\"}')", "42501"},
        {"SELECT * FROM vk_slownik_zapisz(NULL::fksJednKalkUz, NULL, '{\"login\": \"REFERENT\", \"jk\": 2}')", "42501"},
        {"SELECT * FROM vk_slownik_zapisz(1, NULL, '{}')", "42501"},
        {"SELECT * FROM vk_slownik_zapisz(NULL::qxGrupy, NULL, '{\"grupa\": \"06\", \"nazwa\": \"x\", \"x; DROP TABLE qxGrupy\": 1}')",
         "42703"},
        {"SELECT * FROM vk_slownik_zapisz(NULL::qxGrupy, NULL, '[1]')", "22023"},
    };
    for (const auto& m : misuses)
        EXPECT_EQ(Outcome(clerk.get(), m.call), m.outcome) << m.call;
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM fksJednKalkUz WHERE Login = 'REFERENT' AND JK = 2"), "0");
}

// Every session on the register runs a statement for 10 minutes at the most, waits 10 seconds at
// the most for a lock, stays idle in a transaction (holding what it locked) a minute at the most
// and holds 2 GB of temporary files at the most. A clerk may not raise the last, and may make no
// temporary table (which no limit of the server holds): a statement filling one ends at once with
// the server's message. Superusers have the same limits and may lift them for themselves.
TEST(ClerkRights, AClerksStatementIsHeldToTheRegistersLimits)
{
    Connection clerk = Clerk(), storekeeper = Storekeeper(), admin = Admin();
    for (PGconn* who : {clerk.get(), storekeeper.get(), admin.get()}) {
        EXPECT_EQ(Value(who, "SHOW statement_timeout"), "10min");
        EXPECT_EQ(Value(who, "SHOW lock_timeout"), "10s");
        EXPECT_EQ(Value(who, "SHOW idle_in_transaction_session_timeout"), "1min");
        EXPECT_EQ(Value(who, "SHOW temp_file_limit"), "2GB");
    }
    for (PGconn* who : {clerk.get(), storekeeper.get()}) {
        EXPECT_EQ(Outcome(who, "SET temp_file_limit = -1"), "42501");
        Result r = Exec(who, "CREATE TEMP TABLE zapas AS SELECT g, repeat('x', 1000) AS x "
                             "FROM generate_series(1, 100000) g");
        EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "42501");
        EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY),
                     ("permission denied to create temporary tables in database \"" + RightsDb() + "\"").c_str());
    }
    EXPECT_EQ(Outcome(admin.get(), "SET temp_file_limit = -1"), "OK");
}
