// The register database on a throwaway PostgreSQL cluster: procedures and their columns,
// derived quantities, constraints, rights, numbering and password change.
#include "support/pg_cluster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::PgCluster;
using testsupport::PgError;

namespace {

const PgCluster& cluster() { return PgCluster::shared(); }

// The demo register of this test process, created on first use.
const std::string& demoDb() {
    static const std::string name = [] {
        cluster().createRegister("rejestr_demo", true);
        return std::string("rejestr_demo");
    }();
    return name;
}

const std::string kClerk = "REFERENT";
const std::string kClerkPassword = "referent";

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

std::string query(const std::string& sql, const std::string& db = demoDb()) {
    return trimmed(cluster().psql(sql, db));
}

// Names of the result columns of a call, in order, joined by ",", and its row count.
std::string columnsOf(const std::string& call) {
    return query("BEGIN;\nCREATE TEMP VIEW v AS SELECT * FROM " + call + ";\n"
                 "SELECT string_agg(attname, ',' ORDER BY attnum) || ' / ' || "
                 "(SELECT count(*) FROM v) FROM pg_attribute "
                 "WHERE attrelid = 'v'::regclass AND attnum > 0;\nROLLBACK;");
}

// Runs a statement and gives "OK" or the SQLSTATE it failed with; nothing it does is kept. A DO
// block, not a function: a login may create no object of its own, not even a temporary one.
std::string sqlStateAs(const std::string& user, const std::string& password,
                       const std::string& stmt) {
    const std::string sql = "BEGIN;\nDO $d$ BEGIN EXECUTE $q$" + stmt + "$q$;\n"
                            "PERFORM set_config('vuskan.wynik', 'OK', true);\n"
                            "EXCEPTION WHEN OTHERS THEN PERFORM set_config('vuskan.wynik', SQLSTATE, true); END $d$;\n"
                            "SELECT current_setting('vuskan.wynik');\nROLLBACK;";
    return trimmed(user.empty() ? cluster().psql(sql, demoDb())
                                : cluster().psqlAs(user, password, sql, demoDb()));
}

std::string sqlState(const std::string& stmt) { return sqlStateAs({}, {}, stmt); }

const std::string kBiurko = "'00000000-0000-4000-8000-000000000101'";
const std::string kKrzeslo = "'00000000-0000-4000-8000-000000000102'";

} // namespace

TEST(RegisterSchema, ProceduresReturnTheirColumnsForTheDemoData) {
    struct Case {
        std::string call;
        std::string columns;  // with " / " and the number of demo rows
    };
    const std::string kDoc =
        "UID,UID_Kartoteka,DataDokumentu,NumerDokumentu,DataOperacji,TypOperacji,Opis,Ilosc,"
        "Cena,Uz_skad,Uz_dokad,Aktualizacja,Uzytkownik";
    const std::string kObroty =
        "Cena,IloscB,KwotaB,IloscP,KwotaP,IloscR,KwotaR,IloscK,KwotaK";
    const std::vector<Case> cases = {
        {"fk_JKUz_Akt(0, '')",
         "JK,Nazwa,NazwaFirmy,Ulica,Miasto,KodPocztowy,IDKraju,IDwojewodztwa,GminaDzielnica,NIP,"
         "Regon,KsiegiRach,Osobowosc,Telefon,Fax,WWW,EMAIL,DataBlokady,IDBazy,Aktualizacja,"
         "Uzytkownik,k45,konto490,NumDow,AutRezNum,K_Akwizytorzy,K_Region,K_IDDystrybutora,NrMag / 2"},
        {"fk_JKUz_Akt(1, 'REFERENT            ')", "JK,Nazwa,NazwaFirmy,Ulica,Miasto,KodPocztowy,"
         "IDKraju,IDwojewodztwa,GminaDzielnica,NIP,Regon,KsiegiRach,Osobowosc,Telefon,Fax,WWW,"
         "EMAIL,DataBlokady,IDBazy,Aktualizacja,Uzytkownik,k45,konto490,NumDow,AutRezNum,"
         "K_Akwizytorzy,K_Region,K_IDDystrybutora,NrMag / 1"},
        {"wi_MenuUz(1, 'REFERENT')", "Name,Typ,Login / 34"},
        {"qx_Kartoteki(1)",
         "UID,JK,Grupa,Symbol,Opis,Jm,Ilosc,Cena,Aktualizacja,Uzytkownik,Kwota,NazwaUz / 4"},
        {"qx_Kartoteki(2)",
         "UID,JK,Grupa,Symbol,Opis,Jm,Ilosc,Cena,Aktualizacja,Uzytkownik,Kwota,NazwaUz / 2"},
        {"qx_Kartoteka(" + kBiurko + ")",
         "UID,JK,Grupa,Symbol,Opis,Jm,Ilosc,Cena,Aktualizacja,Uzytkownik,Kwota,NazwaG / 1"},
        {"qx_Dokumenty(" + kKrzeslo + ")", kDoc + ",Typ,Kwota,NazwaUz / 3"},
        {"qx_Rozmieszczenie(" + kKrzeslo + ")",
         "UID,UID_Kartoteka,Uz,Ilosc,Aktualizacja,Uzytkownik,Cena,Kwota,Nazwa,NazwaUz,"
         "Lokalizacja / 2"},
        {"qx_Dokumenty_prz(1)", kDoc + ",Typ,Kwota,NazwaUz,Grupa,Symbol,Nazwa,Jm / 7"},
        {"qxrDokument(1, 1, '2024-01-10', 'P1/2024')",
         kDoc + ",Typ,Kwota,Grupa,Symbol,NazwaW,Uz_1,Uz_2,NazwaUz,Jm,Uz_skad_osoba,"
         "Uz_skad_nazwa,Uz_skad_kontoUz,Uz_dokad_osoba,Uz_dokad_nazwa,Uz_dokad_kontoUz,"
         "Uz_1_osoba,Uz_1_nazwa,Uz_1_kontoUz,Uz_2_osoba,Uz_2_nazwa,Uz_2_kontoUz / 3"},
        {"qxrDokumenty(1, 3, '2024-01-01', '2024-12-31', '', 0, '', 1)",
         "UID,DataDokumentu,NumerDokumentu,DataOperacji,TypOperacji,Opis,Ilosc,Cena,Kwota,"
         "Uz_skad,Uz_dokad,Uz_1,Uz_2,NazwaU,Grupa,NazwaG,Symbol,NazwaW,Jm / 2"},
        {"qxrGrupyIlosc(1, '2024-12-31', 1)", "Grupa,Nazwa,Ilosc / 4"},
        {"qxrGrupySymbole(1, '31-12-2024', '', '01', 1, 1)",
         "UID,Grupa,NazwaG,Symbol,Opis,Jm,Ilosc,Cena,Kwota / 2"},
        {"qxrUzGrupySymbole(1, '31-12-2024', '', '', 0, 1, 1)",
         "Uz,NazwaUz,Osoba,KontoUz,UID,Grupa,NazwaG,Symbol,Opis,Jm,Ilosc,Cena,Kwota / 6"},
        {"qxrLokGrupySymbole(1, '2024-12-31', '', '', 0, 'Magazyn*', 0)",
         "Lokalizacja,Uz,NazwaUz,Osoba,UID,Grupa,NazwaG,Symbol,Opis,Jm,Ilosc,Cena,Kwota / 2"},
        {"qxrObroty(1, '01-02-2024', '29-02-2024', '', 0, '', 1, 1)",
         "UID,Grupa,NazwaG,Symbol,Opis,Jm," + kObroty + " / 1"},
        {"qxrObrotyUz(1, '01-02-2024', '29-02-2024', '', 0, '', '', 1, 1)",
         "Uz,NazwaU,UID,Grupa,NazwaG,Symbol,Opis,Jm," + kObroty + " / 4"},
        {"qxrArkuszInw(1, '31-12-2024', 'U01', '', 0, 0, 1)",
         "Uz,Nazwa,Osoba,UID,Grupa,Symbol,Opis,Jm,Ilosc,Cena,Kwota / 2"},
        {"qx_NumerRezerwuj(2, 2)", "Numer,NumerDokumentu / 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnsOf(c.call), c.columns) << c.call;
}

TEST(RegisterSchema, QuantitiesAndPlacementFollowTheDocuments) {
    struct Case {
        std::string sql;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // receipts minus issues; a transfer moves between users only
        {"SELECT \"Ilosc\" FROM qx_Kartoteka(" + kKrzeslo + ")", "8.0000"},
        {"SELECT string_agg(\"Uz\" || '=' || \"Ilosc\"::int, ' ' ORDER BY \"Uz\") "
         "FROM qx_Rozmieszczenie(" + kKrzeslo + ")", "MAG=5 U02=3"},
        // on a day before the issue and the transfer
        {"SELECT string_agg(\"Uz\" || '=' || \"Ilosc\"::int, ' ' ORDER BY \"Uz\") "
         "FROM qxrUzGrupySymbole(1, '31-01-2024', '', '0102', 0, 1, 0)", "MAG=10"},
        // a subgroup is included only when asked for
        {"SELECT count(*) FROM qxrGrupySymbole(1, '31-12-2024', '', '01', 0, 1)", "0"},
        // turnover in February: opening 10, out 2, closing 8 for the chair
        {"SELECT concat_ws(' ', \"IloscB\"::int, \"IloscP\"::int, \"IloscR\"::int, \"IloscK\"::int) "
         "FROM qxrObroty(1, '01-02-2024', '29-02-2024', '0102', 0, 'KRZ*', 0, 0)", "10 0 2 8"},
        {"SELECT concat_ws(' ', \"IloscB\"::int, \"IloscK\"::int) "
         "FROM qxrObroty(1, '01-02-2024', '29-02-2024', '0102', 0, '', 0, 2)", "0 -2"},
        // deleting a document row gives the quantity back
        {"BEGIN; SELECT qx_DokDel(\"UID\") FROM qx_Dokumenty(" + kKrzeslo + ") WHERE \"TypOperacji\" = 2;"
         " SELECT \"Ilosc\" FROM qx_Kartoteka(" + kKrzeslo + "); ROLLBACK;", "\n10.0000"},
        // the program cannot overwrite the derived quantity
        {"BEGIN; UPDATE qxKartoteki SET Ilosc = 99 WHERE UID = " + kKrzeslo + ";"
         " SELECT Ilosc FROM qxKartoteki WHERE UID = " + kKrzeslo + "; ROLLBACK;", "8.0000"},
        {"SELECT \"Uz_1\" || '>' || \"Uz_2\" FROM qxrDokumenty(1, 3, '2024-02-20', '2024-02-20', '', 0, 'U02', 0)",
         "MAG>U02"},
        {"SELECT Uzytkownik = 'postgres' AND Aktualizacja IS NOT NULL FROM qxDokumenty LIMIT 1", "t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query(c.sql), c.expected) << c.sql;
}

// Quantities and placement are kept by applying each document change: after every kind of change
// (several rows at once, another type, other users, another card, deletion, a user emptied) they
// must equal what the documents sum to, and a placement row that stays keeps its Lokalizacja.
TEST(RegisterSchema, DocumentChangesKeepQuantitiesAndPlacementExact) {
    const std::string mismatches =
        "SELECT count(*) FROM ("
        " SELECT k.UID FROM qxKartoteki k WHERE k.Ilosc <> COALESCE((SELECT SUM(CASE d.TypOperacji"
        "  WHEN 1 THEN d.Ilosc WHEN 2 THEN -d.Ilosc ELSE 0 END) FROM qxDokumenty d WHERE d.UID_Kartoteka = k.UID), 0)"
        " UNION ALL (SELECT UID_Kartoteka FROM ((SELECT UID_Kartoteka, Uz, Ilosc FROM qxRozmieszczenie"
        "  EXCEPT SELECT UID_Kartoteka, Uz, SUM(Ilosc) FROM qxRuchy GROUP BY 1, 2 HAVING SUM(Ilosc) <> 0)"
        "  UNION ALL (SELECT UID_Kartoteka, Uz, SUM(Ilosc) FROM qxRuchy GROUP BY 1, 2 HAVING SUM(Ilosc) <> 0"
        "  EXCEPT SELECT UID_Kartoteka, Uz, Ilosc FROM qxRozmieszczenie)) x)) y";
    const std::vector<std::string> changes = {
        "UPDATE qxRozmieszczenie SET Lokalizacja = 'Regał 4' WHERE Uz = 'MAG'",
        "UPDATE qxDokumenty SET Ilosc = Ilosc + 1 WHERE UID_Kartoteka = " + kKrzeslo,
        "UPDATE qxDokumenty SET TypOperacji = 3, Uz_dokad = 'SEK' WHERE TypOperacji = 2",
        "UPDATE qxDokumenty SET UID_Kartoteka = " + kBiurko + " WHERE UID_Kartoteka = " + kKrzeslo +
            " AND TypOperacji = 3",
        "UPDATE qxDokumenty SET Uz_skad = Uz_dokad, Uz_dokad = Uz_skad WHERE TypOperacji = 3",
        "UPDATE qxDokumenty SET Ilosc = 0 WHERE TypOperacji = 1 AND Uz_dokad = 'U01'",
        "DELETE FROM qxDokumenty WHERE TypOperacji = 3 AND Uz_dokad = 'MAG'",
        "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_skad)"
        " SELECT UID_Kartoteka, '2024-06-01', 'R7', 2, Ilosc, Uz FROM qxRozmieszczenie WHERE Uz = 'MAG'"
        " AND UID_Kartoteka = " + kKrzeslo,
    };
    std::string script = "BEGIN;\n";
    std::string expected;
    for (const std::string& change : changes) {
        script += change + ";\n" + mismatches + ";\n";
        expected += "0\n";
    }
    script += "SELECT string_agg(Uz || ':' || COALESCE(Lokalizacja, '-'), ' ' ORDER BY Uz) FROM qxRozmieszczenie"
              " WHERE UID_Kartoteka = " + kBiurko + ";\nROLLBACK;";
    EXPECT_EQ(query(script), expected + "MAG:Regał 4");
}

TEST(RegisterSchema, ConstraintsTheWindowsRelyOn) {
    struct Case {
        std::string stmt;
        std::string state;
    };
    const std::vector<Case> cases = {
        {"SELECT qx_Grupy_Ins('01', 'Meble jeszcze raz')", "23505"},
        {"INSERT INTO fksJednKalk (JK, Nazwa, Miasto, IDKraju) VALUES (1, 'X', 'Y', 'PL')", "23505"},
        {"INSERT INTO fksJednKalk (JK, Nazwa, Miasto, IDKraju) VALUES (7, 'X', 'Y', 'XX')", "23503"},
        {"INSERT INTO fksJednKalk (JK, Nazwa, IDKraju) VALUES (7, 'X', 'PL')", "23502"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm) VALUES (1, '0101', 'BIU-01', 'x', 'szt')", "23505"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm) VALUES (2, '0102', 'KRZ-01', 'x', 'szt')", "OK"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm) VALUES (1, '77', 'A', 'x', 'szt')", "23503"},
        {"DELETE FROM qxKartoteki WHERE UID = " + kBiurko, "23503"},
        {"SELECT qx_Grupy_UPD('0101', '0199', 'Biurka')", "23503"},
        {"SELECT qx_Grupy_UPD('03', '04', 'Socjalne')", "OK"},
        {"DELETE FROM qxUzytkownicy WHERE Uz = 'MAG'", "23503"},
        {"DELETE FROM tslJednostkaMiary WHERE JM = 'szt'", "23503"},
        {"INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_dokad)"
         " VALUES (" + kBiurko + ", '2024-05-01', 'P9', 4, 1, 'MAG')", "23514"},
        {"INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_skad)"
         " VALUES (" + kBiurko + ", '2024-05-01', 'Z9', 3, 1, 'MAG')", "23514"},
        {"INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, TypOperacji, Ilosc, Uz_dokad)"
         " VALUES (" + kBiurko + ", '2024-05-01', 1, 1, 'MAG')", "23502"},
        {"INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_dokad)"
         " VALUES ('{00000000-0000-4000-8000-0000000009AA}', '2024-05-01', 'P9', 1, 1, 'MAG')", "23503"},
        {"INSERT INTO toolSysMenu (IDMod, Name) VALUES (1, 'DOK_1')", "23505"},
        {"INSERT INTO qxGrupy (Grupa) VALUES ('05')", "23502"},
        {"SELECT qxrGrupySymbole(1, '2024-12-31', '', '', 0, 0)", "22007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlState(c.stmt), c.state) << c.stmt;
}

TEST(RegisterSchema, GroupDictionaryProcedures) {
    // Deleting a group takes its subgroups; groups that cards use stay, no longer current.
    EXPECT_EQ(query("BEGIN; SELECT qx_Grupy_Del('01');"
                    " SELECT string_agg(Grupa || ':' || Aktualne, ' ' ORDER BY Grupa) FROM qxGrupy"
                    " WHERE Grupa LIKE '01%'; ROLLBACK;"),
              "\n0101:0 0102:0");
    EXPECT_EQ(query("BEGIN; SELECT qx_Grupy_Del('03'); SELECT count(*) FROM qxGrupy WHERE Grupa = '03';"
                    " SELECT qx_Grupy_Ins('09', 'Wróciła'); SELECT Nazwa || Aktualne FROM qxGrupy"
                    " WHERE Grupa = '09'; ROLLBACK;"),
              "\n0\n\nWróciła1");
}

TEST(RegisterSchema, ClerkRights) {
    struct Case {
        std::string stmt;
        std::string state;
    };
    const std::vector<Case> cases = {
        {"SELECT * FROM qx_Kartoteki(1)", "OK"},
        {"INSERT INTO qxGrupy (Grupa, Nazwa) VALUES ('05', 'Nowa')", "42501"},
        {"SELECT qx_Grupy_Ins('05', 'Nowa')", "OK"},
        {"INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_skad)"
         " VALUES (" + kBiurko + ", '2024-05-01', 'R9', 2, 1, 'MAG')", "OK"},
        {"UPDATE qxRozmieszczenie SET Lokalizacja = 'Korytarz' WHERE Uz = 'MAG'", "OK"},
        {"UPDATE qxRozmieszczenie SET Ilosc = 1", "42501"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'NOWA', 'Nowa', 'szt', 1)", "OK"},
        {"UPDATE qxKartoteki SET Opis = 'Biurko', Cena = 900 WHERE UID = " + kBiurko, "OK"},
        {"UPDATE qxKartoteki SET Ilosc = 5 WHERE UID = " + kBiurko, "42501"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Ilosc) VALUES (1, '0101', 'ILE', 'x', 5)", "42501"},
        {"SELECT * FROM qx_NumerRezerwuj(1, 1)", "OK"},
        {"INSERT INTO fksJednKalk (JK, Nazwa, Miasto, IDKraju) VALUES (9, 'X', 'Y', 'PL')", "42501"},
        {"UPDATE toolSysMenu SET wsk = 0", "42501"},
        {"INSERT INTO toolSysMenuUz (IDMod, Name, Login) VALUES (1, 'Slo_JK', 'REFERENT')", "42501"},
        {"DELETE FROM fksJednKalkUz", "42501"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlStateAs(kClerk, kClerkPassword, c.stmt), c.state) << c.stmt;

    // Nor can he make an object of his own (a temporary table or function, a table) to run a
    // trigger of his own from, one level deeper than the statement.
    for (const char* stmt : {"CREATE TEMP TABLE wyzwalacz (x int)", "CREATE TABLE public.wyzwalacz (x int)",
                             "CREATE FUNCTION pg_temp.obejscie() RETURNS integer LANGUAGE sql AS 'SELECT 1'"})
        EXPECT_EQ(sqlStateAs(kClerk, kClerkPassword, stmt), "42501") << stmt;

    // Rights rows as the main window reads them: allowed = Login not NULL and Typ <> 0.
    struct Right {
        std::string item;
        std::string row;
    };
    const std::vector<Right> rights = {
        {"Dok_1", "Dok_1|1|REFERENT"},
        {"Slo_JK", "Slo_JK|0|REFERENT"},
        {"Inn_Menu", "Inn_Menu|0|"},
        {"Pro_par", "Pro_par|0|"},
    };
    for (const auto& r : rights)
        EXPECT_EQ(trimmed(cluster().psqlAs(kClerk, kClerkPassword,
                                           "SELECT * FROM wi_MenuUz(1, 'REFERENT') WHERE \"Name\" = '" +
                                               r.item + "'", demoDb())),
                  r.row);
    EXPECT_EQ(trimmed(cluster().psqlAs(kClerk, kClerkPassword,
                                       "SELECT string_agg(\"JK\"::text, ',') FROM fk_JKUz_Akt(1, 'REFERENT')",
                                       demoDb())),
              "1");
}

TEST(RegisterSchema, SystemQueriesOfTheMainWindow) {
    demoDb();
    struct Case {
        std::string sql;
        std::string db;
        std::string expected;
    };
    // The database list: the cluster is shared by the tests of this program, so other registers
    // may be on it; the templates never are.
    const std::string list = "," + query("SELECT string_agg(datname, ',' ORDER BY datname) FROM pg_database"
                                         " WHERE NOT datistemplate AND datallowconn", "postgres") + ",";
    for (const char* listed : {"postgres", "rejestr_demo"})
        EXPECT_NE(list.find(std::string(",") + listed + ","), std::string::npos) << list;
    for (const char* template_ : {"template0", "template1"})
        EXPECT_EQ(list.find(std::string(",") + template_ + ","), std::string::npos) << list;
    const std::vector<Case> cases = {
        // is it a register database?
        {"SELECT count(*) FROM pg_catalog.pg_class WHERE relname = 'qxkartoteki' AND relkind = 'r'"
         " AND pg_table_is_visible(oid)", demoDb(), "1"},
        {"SELECT count(*) FROM pg_catalog.pg_class WHERE relname = 'qxkartoteki' AND relkind = 'r'"
         " AND pg_table_is_visible(oid)", "postgres", "0"},
        // is the login an administrator?
        {"SELECT count(*) AS \"Jest\" FROM pg_roles WHERE rolname = 'ADMIN' AND rolsuper", "postgres", "1"},
        {"SELECT count(*) AS \"Jest\" FROM pg_roles WHERE rolname = 'REFERENT' AND rolsuper", "postgres", "0"},
        // database version
        {"SELECT format('%s.%s.%s', NrGlowny, lpad(NrPodrzedny_1::text, 3, '0'),"
         " lpad(NrPodrzedny_2::text, 3, '0')) FROM toolSysVersion WHERE Del = 0", demoDb(), "1.000.000"},
        {"SELECT \"DataSQL\" IS NOT NULL FROM (SELECT LOCALTIMESTAMP AS \"DataSQL\") t", demoDb(), "t"},
        {"SELECT count(*) FROM toolSysMenu WHERE IDMod = 1", demoDb(), "34"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query(c.sql, c.db), c.expected) << c.sql;
}

TEST(RegisterSchema, BezKreski) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"'525-000-11-22'", "5250001122"},
        {"' 525-000-11-22 '", "5250001122"},
        {"'5250001122'", "5250001122"},
        {"'---'", ""},
        {"''", ""},
        {"NULL", "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query("SELECT COALESCE(bez_kreski(" + c.in + "), '<null>')"), c.out) << c.in;
    EXPECT_EQ(query("SELECT string_agg(JK::text, ',') FROM fksJednKalk"
                    " WHERE bez_kreski(NIP) LIKE '%6761234%'"),
              "2");
}

TEST(RegisterSchema, DocumentNumbersAreReservedAtomically) {
    // Unit 2 receipts: counter 1, prefix "P/", suffix "/24".
    const std::string first = query("SELECT \"Numer\" || ' ' || \"NumerDokumentu\" FROM qx_NumerRezerwuj(2, 1)");
    const std::string second = query("SELECT \"Numer\" || ' ' || \"NumerDokumentu\" FROM qx_NumerRezerwuj(2, 1)");
    EXPECT_EQ(first, "2 P/2/24");
    EXPECT_EQ(second, "3 P/3/24");

    struct Case {
        std::string sql;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // an older number is not given back once a later one is taken
        {"SELECT qx_NumerZwroc(2, 1, 2)", "f"},
        {"SELECT qx_NumerZwroc(2, 1, 3)", "t"},
        {"SELECT NrP FROM qxUstawienia WHERE JK = 2", "2"},
        // the other counters are untouched
        {"SELECT concat_ws(' ', NrR, NrZ) FROM qxUstawienia WHERE JK = 2", "0 0"},
        // a null counter counts as 0
        {"BEGIN; UPDATE qxUstawienia SET NrZ = NULL WHERE JK = 2;"
         " SELECT \"NumerDokumentu\" FROM qx_NumerRezerwuj(2, 3); ROLLBACK;", "Z/1/24"},
        // numbering off or no settings row: no number
        {"BEGIN; UPDATE qxUstawienia SET PodpNumer = false WHERE JK = 2;"
         " SELECT count(*) FROM qx_NumerRezerwuj(2, 1); ROLLBACK;", "0"},
        {"SELECT count(*) FROM qx_NumerRezerwuj(42, 1)", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query(c.sql), c.expected) << c.sql;
    EXPECT_EQ(sqlState("SELECT qx_NumerRezerwuj(2, 4)"), "22023");
}

TEST(RegisterSchema, PasswordChange) {
    demoDb();  // the group role comes with the register
    query("CREATE ROLE \"HASLO\" LOGIN PASSWORD 'stare' IN ROLE vuskan_uzytkownicy", "postgres");
    struct Case {
        std::string stmt;
        std::string state;
    };
    const std::vector<Case> cases = {
        {"SELECT sp_password('zle', 'nowe', NULL)", "28P01"},
        {"SELECT sp_password('stare', NULL, NULL)", "22023"},
        {"SELECT sp_password('stare', 'nowe', 'REFERENT')", "42501"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlStateAs("HASLO", "stare", c.stmt), c.state) << c.stmt;

    cluster().psqlAs("HASLO", "stare", "SELECT sp_password('stare', 'nowe hasło', NULL)", demoDb());
    EXPECT_EQ(trimmed(cluster().psqlAs("HASLO", "nowe hasło", "SELECT current_user", demoDb())), "HASLO");
    EXPECT_THROW(cluster().psqlAs("HASLO", "stare", "SELECT 1", demoDb()), PgError);
}

TEST(RegisterSchema, CreateRegisterRefusesAnExistingDatabase) {
    cluster().createRegister("rejestr_pusty", false);
    EXPECT_EQ(query("SELECT count(*) FROM qxKartoteki", "rejestr_pusty"), "0");
    try {
        cluster().createRegister("rejestr_pusty", true);
        FAIL() << "a second register of the same name was created";
    } catch (const PgError& e) {
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
    EXPECT_EQ(query("SELECT count(*) FROM qxKartoteki", "rejestr_pusty"), "0");
}

namespace {

// A receipt item of unit `jk`, 2 pieces to MAG at the typed price 99.955 (book price 99.96).
std::string receiptCall(int jk, const std::string& group, const std::string& symbol, const std::string& user = "MAG") {
    return "qx_PrzychodZapisz(" + std::to_string(jk) + ", '" + group + "', '" + symbol +
           "', 'Przyjęty', 'szt', 99.96, '2024-05-01', 'P9/2024', '2024-05-02', 'uwagi', 2, 99.955, '" + user + "')";
}

} // namespace

TEST(RegisterSchema, ReceiptItemIsSavedByOneCall) {
    // The card of the group and symbol in the unit takes name, unit and book price and gains the
    // quantity; the document row keeps the typed price; another unit's card of the same group
    // and symbol is untouched; a new symbol makes a new card.
    EXPECT_EQ(query("BEGIN; SELECT \"UID_Kartoteka\" = " + kBiurko + " AND \"UID\" IS NOT NULL FROM " +
                    receiptCall(1, "0101", "BIU-01") + ";"
                    " SELECT k.JK || '|' || k.Opis || '|' || k.Cena || '|' || k.Ilosc || '|' || d.Cena || '|' || d.Opis"
                    " FROM qxKartoteki k JOIN qxDokumenty d ON d.UID_Kartoteka = k.UID AND d.NumerDokumentu = 'P9/2024'"
                    " WHERE k.UID = " + kBiurko + ";"
                    " SELECT Opis FROM qxKartoteki WHERE JK = 2 AND Grupa = '0101' AND Symbol = 'BIU-01';"
                    " SELECT count(*) FROM " + receiptCall(2, "03", "NOWY-9") + ";"
                    " SELECT JK || '|' || Ilosc FROM qxKartoteki WHERE Symbol = 'NOWY-9'; ROLLBACK;"),
              query("SELECT 't'") + "\n" + "1|Przyjęty|99.9600|" +
                  query("SELECT (Ilosc + 2)::text FROM qxKartoteki WHERE UID = " + kBiurko) +
                  "|99.9550|uwagi\nBiurko proste\n1\n2|2.0000");

    // A clerk may call it; a refused row refuses the card with it.
    EXPECT_EQ(sqlStateAs(kClerk, kClerkPassword, "SELECT * FROM " + receiptCall(1, "03", "NOWY-9")), "OK");
    EXPECT_EQ(sqlState("SELECT * FROM " + receiptCall(1, "03", "NOWY-9", "XX")), "23503");
    EXPECT_THROW(query("SELECT * FROM " + receiptCall(1, "03", "NOWY-9", "XX")), PgError);
    EXPECT_EQ(query("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'NOWY-9'"), "0");
}

// Audit columns and card quantities are the database's, whatever a statement gives: a new row
// takes the login and the time of the transaction, a card starts at nothing and gains only what
// its documents bring, and placement rows are the documents' trigger's alone.
TEST(RegisterSchema, NewRowsTakeTheDatabasesAuditValues) {
    const std::string stamps =
        " || ':' || (Aktualizacja = LOCALTIMESTAMP(0)) || ':' || Uzytkownik";
    const std::string script =
        "BEGIN;\n"
        "INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Aktualizacja, Uzytkownik)"
        " VALUES (1, '03', 'T-1', 'x', 'szt', '2000-01-01', 'ktos');\n"
        "INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm) VALUES (1, '03', 'T-2', 'x', 'szt');\n"
        "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_dokad,"
        " Aktualizacja, Uzytkownik) SELECT UID, '2024-05-01', 'T/1', 1, 2, 'MAG', '2000-01-01', 'ktos'"
        " FROM qxKartoteki WHERE Symbol = 'T-1';\n"
        "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_dokad)"
        " SELECT UID, '2024-05-01', 'T/2', 1, 3, 'SEK' FROM qxKartoteki WHERE Symbol = 'T-2';\n"
        "SELECT string_agg(Symbol || ':' || Ilosc::int" + stamps + ", ' ' ORDER BY Symbol)"
        " FROM qxKartoteki WHERE Symbol LIKE 'T-_';\n"
        "SELECT string_agg(NumerDokumentu" + stamps + ", ' ' ORDER BY NumerDokumentu)"
        " FROM qxDokumenty WHERE NumerDokumentu LIKE 'T/_';\n"
        "SELECT string_agg(Uz || ':' || Ilosc::int" + stamps + ", ' ' ORDER BY Uz) FROM qxRozmieszczenie"
        " WHERE UID_Kartoteka IN (SELECT UID FROM qxKartoteki WHERE Symbol LIKE 'T-_');\n"
        "ROLLBACK;";
    EXPECT_EQ(trimmed(cluster().psqlAs(kClerk, kClerkPassword, script, demoDb())),
              "T-1:2:true:REFERENT T-2:3:true:REFERENT\n"
              "T/1:true:REFERENT T/2:true:REFERENT\n"
              "MAG:2:true:REFERENT SEK:3:true:REFERENT");
    // Not even an administrator's statement makes a placement row.
    EXPECT_EQ(sqlState("INSERT INTO qxRozmieszczenie (UID_Kartoteka, Uz, Ilosc) VALUES (" + kBiurko +
                       ", 'SEK', 1)"),
              "42501");
}
