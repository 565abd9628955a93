// A register made by the earlier scripts, brought up to date by db/upgrade_register.sh: every row
// stays as it was, and its functions, triggers and rights become those of a register the
// current scripts make, so the clerk's deletes work and he can lock and truncate no table. A
// register already up to date is left untouched; a failed upgrade says why and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "libpq_session.h"
#include "register_v1.h"
#include "support/pg_cluster.h"

using namespace dbtest;

namespace {

testsupport::PgCluster& UpgradePg() { return testsupport::PgCluster::shared(); }

// A database of the cluster made with the version 1 scripts, with rows of its own beside the demo
// ones: a card, a user, a unit of measure and a group nothing uses.
void MakeVersion1Register(const std::string& name)
{
    UpgradePg().psql("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
    UpgradePg().psql(Version1RegisterScript(), name);
    UpgradePg().psql("INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES "
              "('00000000-0000-4000-8000-000000000105', 1, '0101', 'BIU-09', 'Biurko bez dokumentów', 'szt', 10);\n"
              "INSERT INTO qxUzytkownicy (Uz, Nazwa) VALUES ('U09', 'Pokój 109');\n"
              "INSERT INTO tslJednostkaMiary (JM, Nazwa, Precyzja) VALUES ('op', 'Opakowanie', 0);\n"
              "INSERT INTO qxGrupy (Grupa, Nazwa, Aktualne) VALUES ('04', 'Narzędzia', 1), ('0401', 'Wiertarki', 1);\n"
              // A receipt beyond the largest quantity, which the register took before it had limits.
              "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Cena, Uz_dokad) "
              "VALUES ('00000000-0000-4000-8000-000000000103', '2024-04-01', 'P3/2024', 1, 150000, 10, 'MAG');",
              name);
}

// A query's rows as psql prints them unaligned without headers: fields split by "|", each row
// ended by a new line. The reads below go through one session of their own: a session a query
// costs the server a backend start, which on a busy machine takes most of a second.
std::string Rows(PGconn* c, const std::string& sql)
{
    Result r = Exec(c, sql);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(c);
    std::string text;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        for (int field = 0; field < PQnfields(r.get()); ++field)
            text += (field ? "|" : "") + std::string(PQgetvalue(r.get(), row, field));
        text += '\n';
    }
    return text;
}

std::string Rows(const std::string& db, const std::string& sql)
{
    return Rows(Connect(db).get(), sql);
}

std::vector<std::string> RegisterTables(PGconn* c)
{
    std::vector<std::string> tables;
    Result r = Exec(c, "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1");
    for (int row = 0; row < PQntuples(r.get()); ++row)
        tables.push_back(PQgetvalue(r.get(), row, 0));
    return tables;
}

std::vector<std::string> RegisterTables(const std::string& db)
{
    return RegisterTables(Connect(db).get());
}

// Every row of every table of the register (the version table aside), by table.
std::map<std::string, std::string> RegisterRows(const std::string& db)
{
    Connection c = Connect(db);
    std::map<std::string, std::string> rows;
    for (const std::string& t : RegisterTables(c.get()))
        if (t != "vkwersjarejestru")
            rows[t] = Rows(c.get(), "SELECT t::text FROM " + t + " t ORDER BY 1");
    return rows;
}

// The register's functions, triggers, row policies, table and column rights and the database's
// settings and rights, as text.
std::string RegisterCatalog(const std::string& db)
{
    return Rows(db, R"(
SELECT 'function ' || p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') '
       || pg_get_function_result(p.oid) || ' owner ' || pg_get_userbyid(p.proowner)
       || ' definer ' || p.prosecdef || ' volatility ' || p.provolatile::text || ' language ' || l.lanname
       || ' settings ' || COALESCE(array_to_string(p.proconfig, ','), '')
       || ' rights ' || COALESCE(array_to_string(ARRAY(SELECT unnest(p.proacl)::text ORDER BY 1), ','), '')
       || ' body ' || md5(p.prosrc)
  FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang
 WHERE p.pronamespace = 'public'::regnamespace
UNION ALL
SELECT 'trigger ' || pg_get_triggerdef(t.oid)
  FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
 WHERE c.relnamespace = 'public'::regnamespace AND NOT t.tgisinternal
UNION ALL
SELECT 'policy ' || polrelid::regclass || ' ' || polname || ' ' || polcmd::text || ' '
       || COALESCE(pg_get_expr(polqual, polrelid), '') || ' ' || COALESCE(pg_get_expr(polwithcheck, polrelid), '')
  FROM pg_policy
UNION ALL
SELECT 'table ' || c.relname || ' row security ' || c.relrowsecurity
       || ' rights ' || COALESCE(array_to_string(ARRAY(SELECT unnest(c.relacl)::text ORDER BY 1), ','), '')
  FROM pg_class c
 WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'v', 'S')
UNION ALL
SELECT 'column ' || a.attrelid::regclass || '.' || a.attname
       || ' rights ' || array_to_string(ARRAY(SELECT unnest(a.attacl)::text ORDER BY 1), ',')
  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
 WHERE c.relnamespace = 'public'::regnamespace AND a.attacl IS NOT NULL
UNION ALL
SELECT 'database settings ' || COALESCE((SELECT array_to_string(ARRAY(SELECT unnest(s.setconfig) ORDER BY 1), ',')
                                          FROM pg_db_role_setting s
                                         WHERE s.setdatabase = d.oid AND s.setrole = 0), '')
       || ' rights ' || COALESCE(array_to_string(ARRAY(SELECT unnest(d.datacl)::text ORDER BY 1), ','), '')
  FROM pg_database d WHERE d.datname = current_database()
ORDER BY 1)");
}

// Which transaction last wrote each catalog row of the register and each row of its version table:
// a statement that replaces a function or grants a right again, even to the same effect, changes it.
std::string CatalogWriters(const std::string& db)
{
    return Rows(db, R"(
SELECT 'function ' || oid || ' ' || xmin FROM pg_proc WHERE pronamespace = 'public'::regnamespace
UNION ALL
SELECT 'relation ' || oid || ' ' || xmin FROM pg_class WHERE relnamespace = 'public'::regnamespace
UNION ALL
SELECT 'column ' || attrelid || '.' || attnum || ' ' || a.xmin
  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = 'public'::regnamespace
UNION ALL
SELECT 'trigger ' || oid || ' ' || xmin FROM pg_trigger
UNION ALL
SELECT 'policy ' || oid || ' ' || xmin FROM pg_policy
UNION ALL
SELECT 'version ' || Wersja || ' ' || xmin FROM vkWersjaRejestru
ORDER BY 1)");
}

std::string RegisterVersion(const std::string& db)
{
    return Rows(db, "SELECT max(Wersja) FROM vkWersjaRejestru");
}

// Brings the register `db` of version `from` up to date and checks it against a register the
// current scripts make beside it (`fresh`): the upgrade says so, every row stays as it was, and it
// has the new one's functions, triggers, rights and settings and its version.
void ExpectUpgradedAsANewRegister(const std::string& db, int from, const std::string& fresh,
                                  const std::map<std::string, std::string>& rows)
{
    const std::string said = UpgradePg().upgradeRegister(db);
    EXPECT_NE(said.find("\"" + db + "\": register brought from version " + std::to_string(from) + " to version 6"),
              std::string::npos)
        << said;
    EXPECT_EQ(RegisterRows(db), rows);
    UpgradePg().createRegister(fresh, true);
    EXPECT_EQ(RegisterCatalog(db), RegisterCatalog(fresh));
    EXPECT_EQ(RegisterVersion(db), RegisterVersion(fresh));
    EXPECT_EQ(RegisterVersion(db), "6\n");
}

const std::string kEmptyCard = "'00000000-0000-4000-8000-000000000105'";
const std::string kUsedCard = "'00000000-0000-4000-8000-000000000101'";
const std::string kPrinterCard = "'00000000-0000-4000-8000-000000000104'";

} // namespace

TEST(RegisterUpgrade, AnOldRegisterKeepsEveryRowAndGetsTheFunctionsTriggersAndRightsOfANewOne)
{
    MakeVersion1Register("rejestr_v1");
    {
        // What the clerk met there: no delete function, and table rights that lock.
        Connection clerk = Connect("rejestr_v1", "REFERENT", "referent");
        EXPECT_EQ(Outcome(clerk.get(), "SELECT qx_KartotekaDel(" + kEmptyCard + ")"), "42883");
        EXPECT_EQ(Outcome(clerk.get(), "LOCK TABLE qxDokumenty IN ACCESS EXCLUSIVE MODE NOWAIT"), "OK");
    }
    const std::map<std::string, std::string> rows = RegisterRows("rejestr_v1");
    ASSERT_GE(rows.size(), 12u);
    EXPECT_NE(rows.at("qxdokumenty"), "");

    ExpectUpgradedAsANewRegister("rejestr_v1", 1, "rejestr_nowy", rows);

    Connection clerk = Connect("rejestr_v1", "REFERENT", "referent");
    for (const std::string& t : RegisterTables("rejestr_v1")) {
        SCOPED_TRACE(t);
        for (const char* mode : {"ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE EXCLUSIVE", "SHARE",
                                 "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"})
            EXPECT_EQ(Outcome(clerk.get(), "LOCK TABLE " + t + " IN " + mode + " MODE NOWAIT"), "42501") << mode;
        EXPECT_EQ(Outcome(clerk.get(), "TRUNCATE " + t), "42501");
        EXPECT_EQ(Outcome(clerk.get(), "DELETE FROM " + t), "42501");
    }
    // The clerk's deletes through the functions; what documents or cards still use stays.
    struct Delete {
        std::string call;
        const char* outcome;
    };
    const std::vector<Delete> deletes = {
        {"qx_DokDel((SELECT UID FROM qxDokumenty WHERE UID_Kartoteka = " + kPrinterCard + "))", "OK"},
        {"qx_KartotekaDel(" + kEmptyCard + ")", "OK"},
        {"qx_UzytkownicyDel('U09')", "OK"},
        {"tsl_JednostkaMiaryDel('op')", "OK"},
        {"qx_Grupy_Del('04')", "OK"},
        {"qx_KartotekaDel(" + kUsedCard + ")", "23503"},
        {"qx_UzytkownicyDel('MAG')", "23503"},
    };
    for (const Delete& d : deletes) {
        Result r = Exec(clerk.get(), "SELECT " + d.call);
        const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
        EXPECT_EQ(PQresultStatus(r.get()) == PGRES_TUPLES_OK ? "OK" : state ? state : "?", std::string(d.outcome)) << d.call;
    }
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxKartoteki WHERE UID = " + kEmptyCard), "0");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxUzytkownicy WHERE Uz = 'U09'"), "0");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM tslJednostkaMiary WHERE JM = 'op'"), "0");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxGrupy WHERE Grupa LIKE '04%'"), "0");
    // The largest amounts hold from now on; the rows beyond them stay, and such a card may go
    // back towards them but no further beyond.
    const std::string computers = "'00000000-0000-4000-8000-000000000103'";
    const std::string item = "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, "
                             "Cena, Uz_skad, Uz_dokad) VALUES (" + computers + ", '2024-05-01', 'X1', ";
    EXPECT_EQ(Outcome(clerk.get(), item + "1, 1, 10, NULL, 'MAG')"), "P0001");
    EXPECT_EQ(Outcome(clerk.get(), item + "1, 100000, 10, NULL, 'MAG')"), "23514");
    EXPECT_EQ(Outcome(clerk.get(), item + "2, 10, 10, 'MAG', NULL)"), "OK");
    EXPECT_EQ(Value(clerk.get(), "SELECT Ilosc FROM qxKartoteki WHERE UID = " + computers), "150003.0000");
    // The document's delete took the printer off its card and its holder, as the triggers do.
    EXPECT_EQ(Value(clerk.get(), "SELECT Ilosc = 0 FROM qxKartoteki WHERE UID = " + kPrinterCard), "t");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxRozmieszczenie WHERE UID_Kartoteka = " + kPrinterCard), "0");
}

// A register of version 2, whose clerks could lock the rows of the dictionaries through their
// column rights: brought up to date, every row stays, no clerk can lock or write a dictionary
// himself, and the clerk writes them through the register's functions.
TEST(RegisterUpgrade, AVersion2RegisterTakesTheClerksRightsToChangeTheDictionaries)
{
    UpgradePg().psql("CREATE DATABASE rejestr_v2 ENCODING 'UTF8' TEMPLATE template0");
    UpgradePg().psql(Version2RegisterScript(), "rejestr_v2");
    const char* const dictionaries[] = {"qxGrupy", "qxUzytkownicy", "tslJednostkaMiary"};
    {
        Connection clerk = Connect("rejestr_v2", "REFERENT", "referent");
        for (const char* t : dictionaries)
            EXPECT_EQ(Outcome(clerk.get(), std::string("SELECT 1 FROM ") + t + " FOR UPDATE"), "OK") << t;
    }
    const std::map<std::string, std::string> rows = RegisterRows("rejestr_v2");

    ExpectUpgradedAsANewRegister("rejestr_v2", 2, "rejestr_nowy_v3", rows);

    Connection clerk = Connect("rejestr_v2", "REFERENT", "referent");
    for (const char* t : dictionaries) {
        SCOPED_TRACE(t);
        for (const char* lock : {"FOR UPDATE", "FOR NO KEY UPDATE"})
            EXPECT_EQ(Outcome(clerk.get(), std::string("SELECT 1 FROM ") + t + " " + lock), "42501") << lock;
        EXPECT_EQ(Value(clerk.get(), std::string("SELECT has_any_column_privilege('") + t + "', 'INSERT, UPDATE')"), "f");
    }
    EXPECT_EQ(Value(clerk.get(), "SELECT Osoba || ' ' || Uzytkownik FROM vk_slownik_zapisz(NULL::qxUzytkownicy, "
                                 "'{\"uz\": \"MAG\"}', '{\"osoba\": \"Jan Nowak\"}')"),
              "Jan Nowak REFERENT");
    EXPECT_EQ(Value(clerk.get(), "SELECT Osoba FROM qxUzytkownicy WHERE Uz = 'MAG'"), "Jan Nowak");
    EXPECT_EQ(Outcome(clerk.get(), "SELECT qx_Grupy_Ins('08', 'Nowa')"), "OK");
}

// A register of version 5, whose sessions waited for a lock without end and could keep a
// transaction open (and what it locked) without end, and whose delete functions found a row as
// read only to the microsecond: brought up to date, every row stays, every new session on it runs
// under the register's limits of a lock wait and of a transaction left idle, and a document row
// another client dated to the microsecond is deleted as the program read it.
TEST(RegisterUpgrade, AVersion5RegisterGetsTheLimitsOfALockWaitAndOfATransactionLeftIdle)
{
    UpgradePg().psql("CREATE DATABASE rejestr_v5 ENCODING 'UTF8' TEMPLATE template0");
    UpgradePg().psql(Version5RegisterScript(), "rejestr_v5");
    const std::string row = "'00000000-0000-4000-8000-000000000901'";
    UpgradePg().psql("INSERT INTO qxDokumenty (UID, UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, "
                     "Cena, Uz_dokad) VALUES (" + row + ", " + kUsedCard + ", '2024-05-03 10:11:12.345678', 'P20', 1, "
                     "1, 850, 'MAG')",
                     "rejestr_v5");
    const std::string deleteAsRead = "SELECT qx_DokDel(" + row + ", '{\"uid\": \"{00000000-0000-4000-8000-000000000901}\", "
                                     "\"datadokumentu\": \"2024-05-03 10:11:12.346\", \"numerdokumentu\": \"P20\"}')";
    {
        Connection clerk = Connect("rejestr_v5", "REFERENT", "referent");
        EXPECT_EQ(Value(clerk.get(), "SHOW lock_timeout"), "0");
        EXPECT_EQ(Value(clerk.get(), "SHOW idle_in_transaction_session_timeout"), "0");
        EXPECT_EQ(Outcome(clerk.get(), deleteAsRead), "VK002");
    }
    const std::map<std::string, std::string> rows = RegisterRows("rejestr_v5");

    ExpectUpgradedAsANewRegister("rejestr_v5", 5, "rejestr_nowy_v6", rows);

    Connection clerk = Connect("rejestr_v5", "REFERENT", "referent");
    EXPECT_EQ(Value(clerk.get(), "SHOW lock_timeout"), "10s");
    EXPECT_EQ(Value(clerk.get(), "SHOW idle_in_transaction_session_timeout"), "1min");
    EXPECT_EQ(Value(clerk.get(), deleteAsRead), "");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM qxDokumenty WHERE UID = " + row), "0");
}

TEST(RegisterUpgrade, ARegisterUpToDateIsLeftUntouched)
{
    MakeVersion1Register("rejestr_v1_znowu");
    UpgradePg().upgradeRegister("rejestr_v1_znowu");
    UpgradePg().createRegister("rejestr_nowy_znowu", true);
    for (const char* db : {"rejestr_v1_znowu", "rejestr_nowy_znowu"}) {
        SCOPED_TRACE(db);
        const std::string written = CatalogWriters(db);
        const std::map<std::string, std::string> rows = RegisterRows(db);
        const std::string said = UpgradePg().upgradeRegister(db);
        EXPECT_NE(said.find("register is at version 6 already: nothing to do"), std::string::npos) << said;
        EXPECT_EQ(CatalogWriters(db), written);
        EXPECT_EQ(RegisterRows(db), rows);
    }
}

TEST(RegisterUpgrade, AFailedUpgradeSaysWhyAndChangesNothing)
{
    struct Case {
        const char* what;
        bool version1;             // a register of the earlier scripts, else a database of none
        std::string before;        // run on it first, as the superuser
        bool tableHeld;            // a workstation holds a lock on a dictionary meanwhile
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a function of its own with the result of another", true,
         "CREATE FUNCTION qx_KartotekaDel(p_uid uuid, p_stary jsonb) RETURNS integer LANGUAGE sql AS 'SELECT 1'",
         false,
         "cannot change return type of existing function"},
        {"a table a workstation holds", true, "", true, "canceling statement due to lock timeout"},
        {"a register of a later version", true,
         "CREATE TABLE vkWersjaRejestru (Wersja integer PRIMARY KEY, Data timestamp); "
         "INSERT INTO vkWersjaRejestru VALUES (7, LOCALTIMESTAMP)", false,
         "register \"rejestr_zly\" is at version 7, later than these scripts (version 6)"},
        {"a database that is no register", false, "CREATE TABLE qxGrupy (Grupa text)", false,
         "database \"rejestr_zly\" is not a register database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradePg().psql("DROP DATABASE IF EXISTS rejestr_zly");
        if (c.version1)
            MakeVersion1Register("rejestr_zly");
        else
            UpgradePg().psql("CREATE DATABASE rejestr_zly");
        if (!c.before.empty())
            UpgradePg().psql(c.before, "rejestr_zly");
        const std::string catalog = RegisterCatalog("rejestr_zly");
        const std::map<std::string, std::string> rows = RegisterRows("rejestr_zly");

        Connection workstation = Connect("rejestr_zly");
        if (c.tableHeld) {
            Exec(workstation.get(), "BEGIN");
            Exec(workstation.get(), "UPDATE qxGrupy SET Nazwa = Nazwa WHERE Grupa = '01'");
        }
        std::string error = "(upgraded)";
        try {
            UpgradePg().upgradeRegister("rejestr_zly", {{"PGOPTIONS", "-c lock_timeout=200ms"}});
        } catch (const testsupport::PgError& e) {
            error = e.what();
        }
        if (c.tableHeld)
            Exec(workstation.get(), "ROLLBACK");
        workstation.reset();

        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("upgrading \"rejestr_zly\" on " + UpgradePg().socketDir() + ":" + std::to_string(UpgradePg().port()) +
                             " failed; nothing was changed"),
                  std::string::npos)
            << error;
        EXPECT_EQ(RegisterCatalog("rejestr_zly"), catalog);
        EXPECT_EQ(RegisterRows("rejestr_zly"), rows);
        if (c.version1 && c.before.empty()) {
            EXPECT_EQ(UpgradePg().psql("SELECT to_regclass('vkwersjarejestru') IS NULL", "rejestr_zly"), "t\n");
        }
    }
}

namespace {

// A clerk's session holding the lock the upgrade takes (any login may take an advisory lock).
Connection HoldingTheUpgradeLock(const std::string& db)
{
    Connection clerk = Connect(db, "REFERENT", "referent");
    EXPECT_EQ(Value(clerk.get(), "SELECT pg_advisory_lock(hashtext('vuskan: upgrade of a register'))"), "");
    EXPECT_EQ(Value(clerk.get(), "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"),
              "1");
    return clerk;
}

std::string UpgradeOutcome(const std::string& db)
{
    try {
        return UpgradePg().upgradeRegister(db);
    } catch (const testsupport::PgError& e) {
        return e.what();
    }
}

} // namespace

// A clerk who holds the upgrade's lock keeps no register from being told it is up to date, and an
// older one is refused at once with who holds it; once he lets go, the upgrade runs.
TEST(RegisterUpgrade, ALockHeldByAClerkSaysUpToDateOrThatAnotherUpgradeRuns)
{
    UpgradePg().createRegister("rejestr_zamek", true);
    MakeVersion1Register("rejestr_zamek_v1");
    {
        Connection clerk = HoldingTheUpgradeLock("rejestr_zamek");
        const std::string said = UpgradeOutcome("rejestr_zamek");
        EXPECT_NE(said.find("\"rejestr_zamek\": register is at version 6 already: nothing to do"), std::string::npos)
            << said;
    }
    const std::map<std::string, std::string> rows = RegisterRows("rejestr_zamek_v1");
    const std::string catalog = RegisterCatalog("rejestr_zamek_v1");
    Connection clerk = HoldingTheUpgradeLock("rejestr_zamek_v1");
    const std::string pid = Value(clerk.get(), "SELECT pg_backend_pid()");
    const std::string said = UpgradeOutcome("rejestr_zamek_v1");
    EXPECT_NE(said.find("another upgrade of register \"rejestr_zamek_v1\" is running (session " + pid +
                        " of \"REFERENT\"): try again when it has ended"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("nothing was changed"), std::string::npos) << said;
    EXPECT_EQ(RegisterRows("rejestr_zamek_v1"), rows);
    EXPECT_EQ(RegisterCatalog("rejestr_zamek_v1"), catalog);

    clerk.reset();
    EXPECT_NE(UpgradeOutcome("rejestr_zamek_v1").find("register brought from version 1 to version 6"), std::string::npos);
    EXPECT_EQ(RegisterRows("rejestr_zamek_v1"), rows);
}

// Two upgrades of one register started together: one brings it up to date, the other waits for
// it and finds it up to date, or, when the first takes longer, says that another upgrade runs.
TEST(RegisterUpgrade, TwoUpgradesAtOnceUpgradeOnce)
{
    MakeVersion1Register("rejestr_dwa");
    const std::map<std::string, std::string> rows = RegisterRows("rejestr_dwa");
    auto first = std::async(std::launch::async, [] { return UpgradeOutcome("rejestr_dwa"); });
    auto second = std::async(std::launch::async, [] { return UpgradeOutcome("rejestr_dwa"); });
    std::vector<std::string> said = {first.get(), second.get()};
    std::sort(said.begin(), said.end(), [](const std::string& a, const std::string& b) {
        return a.find("register brought from") != std::string::npos && b.find("register brought from") == std::string::npos;
    });
    EXPECT_NE(said[0].find("register brought from version 1 to version 6"), std::string::npos) << said[0];
    EXPECT_TRUE(said[1].find("register is at version 6 already: nothing to do") != std::string::npos ||
                said[1].find("another upgrade of register \"rejestr_dwa\" is running") != std::string::npos)
        << said[1];
    EXPECT_EQ(RegisterRows("rejestr_dwa"), rows);
    EXPECT_EQ(RegisterVersion("rejestr_dwa"), "6\n");
}
