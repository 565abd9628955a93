// Two workstations writing one register at once, each through its own session: a row another
// workstation changed since it was read is neither deleted nor written over by the register's
// functions (the delete functions and the dictionaries' writer take the row as read), and the
// register's largest amounts hold whatever the workstations post together.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "libpq_session.h"
#include "support/pg_cluster.h"

using namespace dbtest;

namespace {

// A fresh demo register for each test: what one test leaves changed is no other's concern.
std::string FreshRegister(const char* name)
{
    testsupport::PgCluster::shared().createRegister(name, true);
    return name;
}

Connection ClerkOn(const std::string& db) { return Connect(db, "REFERENT", "referent"); }

// "OK", or the SQLSTATE and the message the statement failed with; what it did is kept.
std::string Said(PGconn* c, const std::string& sql)
{
    Result r = Exec(c, sql);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return "OK";
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const char* message = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
    return std::string(state ? state : "?") + " " + (message ? message : "");
}

// The row as a workstation reads it, in the form the program hands it to the register's
// functions: lower-case names, every value as the server's text.
std::string RowAsRead(PGconn* c, const std::string& table, const std::string& where)
{
    return Value(c, "SELECT jsonb_object_agg(key, value) FROM (SELECT key, value FROM " + table + " t, "
                    "jsonb_each_text(to_jsonb(t)) WHERE " + where + ") r");
}

std::string SqlText(const std::string& text)
{
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

const std::string kSpareCard = "'00000000-0000-4000-8000-000000000109'";
const std::string kDesk = "'00000000-0000-4000-8000-000000000101'";

} // namespace

// Each delete function, the row read by workstation B, then changed by workstation A: B's delete
// is refused as a row changed since it was read (VK002, which the program shows as such) and the
// row stays as A left it; read again, B deletes it. A row read as it is goes; one gone already is
// the function's own answer (a document: no error).
TEST(TwoWorkstations, ARowChangedSinceItWasReadIsNotDeleted)
{
    const std::string db = FreshRegister("rejestr_dwa_usuwanie");
    Connection a = ClerkOn(db), b = ClerkOn(db);
    ASSERT_EQ(Said(a.get(), "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (" + kSpareCard +
                               ", 1, '0101', 'BIU-09', 'Biurko bez dokumentów', 'szt', 10)"),
              "OK");
    ASSERT_EQ(Said(a.get(), "SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, NULL, '{\"uz\": \"U09\", \"nazwa\": "
                           "\"Pokój 109\"}')"),
              "OK");
    struct Case {
        const char* what;
        std::string table, where, change, remove;
        const char* gone;   // the outcome of a delete of the row once it is gone
    };
    const std::string document = "(SELECT UID FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024')";
    const std::vector<Case> cases = {
        {"an empty card", "qxKartoteki", "UID = " + kSpareCard,
         "UPDATE qxKartoteki SET Opis = 'Biurko po zmianie' WHERE UID = " + kSpareCard, "qx_KartotekaDel(" + kSpareCard,
         "P0002"},
        {"a document row", "qxDokumenty", "UID = " + document,
         "UPDATE qxDokumenty SET Opis = 'Po zmianie' WHERE UID = " + document, "qx_DokDel(" + document, "OK"},
        {"a user nobody holds", "qxUzytkownicy", "Uz = 'U09'",
         "SELECT * FROM vk_slownik_zapisz(NULL::qxUzytkownicy, '{\"uz\": \"U09\"}', '{\"osoba\": \"Jan Nowak\"}')",
         "qx_UzytkownicyDel('U09'", "P0002"},
        {"an unused unit of measure", "tslJednostkaMiary", "JM = 'm'",
         "SELECT * FROM vk_slownik_zapisz(NULL::tslJednostkaMiary, '{\"jm\": \"m\"}', '{\"precyzja\": \"2\"}')",
         "tsl_JednostkaMiaryDel('m'", "P0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string readByB = RowAsRead(b.get(), c.table, c.where);
        ASSERT_NE(readByB, "");
        ASSERT_EQ(Said(a.get(), c.change), "OK");
        const std::string changed = RowAsRead(a.get(), c.table, c.where);
        EXPECT_EQ(Said(b.get(), "SELECT " + c.remove + ", " + SqlText(readByB) + ")"),
                  "VK002 Pozycja do usunięcia została zmieniona od ostatniego odczytu: " +
                      std::string(c.table == "qxKartoteki" ? "kartoteka" : c.table == "qxDokumenty" ? "dokument"
                                  : c.table == "qxUzytkownicy" ? "użytkownik U09" : "jednostka miary m"));
        EXPECT_EQ(RowAsRead(a.get(), c.table, c.where), changed) << "the row stays as A left it";
        // Read again, it goes; gone, it is the function's own answer.
        EXPECT_EQ(Said(b.get(), "SELECT " + c.remove + ", " + SqlText(RowAsRead(b.get(), c.table, c.where)) + ")"), "OK");
        EXPECT_EQ(Value(a.get(), "SELECT count(*) FROM " + c.table + " WHERE " + c.where), "0");
        EXPECT_EQ(Said(b.get(), "SELECT " + c.remove + ", " + SqlText(readByB) + ")").substr(0, 5),
                  std::string(c.gone).substr(0, 5));
    }
    // The program's own form of values (a price with four decimals, a time to the millisecond, a
    // UID in braces) is as read; a call without the row deletes by the key alone, as before.
    Exec(a.get(), "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (" + kSpareCard +
                      ", 1, '0101', 'BIU-09', 'Biurko', 'szt', 10)");
    const std::string stamp = Value(a.get(), "SELECT Aktualizacja FROM qxKartoteki WHERE UID = " + kSpareCard);
    EXPECT_EQ(Said(b.get(), "SELECT qx_KartotekaDel(" + kSpareCard + ", '{\"uid\": \"{00000000-0000-4000-8000-000000000109}\", "
                           "\"cena\": \"10.0000\", \"ilosc\": \"0.0000\", \"aktualizacja\": \"" + stamp +
                           ".000\", \"kwota\": \"0.00\", \"nazwauz\": \"REFERENT\"}')"),
              "OK");
    Exec(a.get(), "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (" + kSpareCard +
                      ", 1, '0101', 'BIU-09', 'Biurko', 'szt', 10)");
    EXPECT_EQ(Said(b.get(), "SELECT qx_KartotekaDel(" + kSpareCard + ")"), "OK");
}

// The dictionaries' writer writes a column only while it holds what the workstation read: B's
// change of a name A changed meanwhile writes nothing (no row comes back, which the program shows
// as a row changed since it was read); B's change of another column goes through and keeps A's.
TEST(TwoWorkstations, ADictionaryColumnChangedSinceItWasReadIsNotWrittenOver)
{
    const std::string db = FreshRegister("rejestr_dwa_slownik");
    Connection a = ClerkOn(db), b = ClerkOn(db);
    const std::string readByB = RowAsRead(b.get(), "qxUzytkownicy", "Uz = 'SEK'");
    EXPECT_EQ(Value(a.get(), "SELECT Nazwa FROM vk_slownik_zapisz(NULL::qxUzytkownicy, " +
                                 SqlText(RowAsRead(a.get(), "qxUzytkownicy", "Uz = 'SEK'")) +
                                 ", '{\"nazwa\": \"Sekretariat Zarządu\"}')"),
              "Sekretariat Zarządu");
    EXPECT_EQ(Value(b.get(), "SELECT count(*) FROM vk_slownik_zapisz(NULL::qxUzytkownicy, " + SqlText(readByB) +
                                 ", '{\"nazwa\": \"Sekretariat główny\"}')"),
              "0");
    EXPECT_EQ(Value(b.get(), "SELECT Nazwa || '|' || Osoba FROM vk_slownik_zapisz(NULL::qxUzytkownicy, " +
                                 SqlText(readByB) + ", '{\"osoba\": \"Maria Zając\"}')"),
              "Sekretariat Zarządu|Maria Zając");
    EXPECT_EQ(Value(a.get(), "SELECT Nazwa || '|' || Osoba FROM qxUzytkownicy WHERE Uz = 'SEK'"),
              "Sekretariat Zarządu|Maria Zając");
}

// The largest amounts, refused by the database whatever sends them: a document row's quantity,
// price and value, and a card's price, stock and value. Two receipts of one card at once, each
// within the limits alone, would take its stock beyond them together: the second waits for the
// first and is refused with a message that names the card and the limit. A card already beyond
// a limit may come back towards it, never go further.
TEST(TwoWorkstations, TheDatabaseHoldsTheRegistersLargestAmounts)
{
    const std::string db = FreshRegister("rejestr_dwa_granice");
    Connection a = ClerkOn(db), b = ClerkOn(db), admin = Connect(db);
    // Issues: the desk's stock stays within its limit whatever the quantity of the row.
    const std::string row = "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, "
                            "Ilosc, Cena, Uz_skad) VALUES (" + kDesk + ", '2024-05-01', 'R9', 2, ";
    struct Case {
        std::string statement;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        {row + "99999.99, 850, 'MAG')", "OK"},
        {row + "100000, 1, 'MAG')", "23514"},
        {row + "-100000, 1, 'MAG')", "23514"},
        {row + "1, 999999999.99, 'MAG')", "OK"},
        {row + "1, 1000000000, 'MAG')", "23514"},
        {row + "1001, 999999999.99, 'MAG')", "23514"},
        {"UPDATE qxDokumenty SET Ilosc = 100000 WHERE NumerDokumentu = 'P1/2024' AND UID_Kartoteka = " + kDesk, "23514"},
        {"UPDATE qxKartoteki SET Cena = 1000000000 WHERE UID = " + kDesk, "P0001"},
        {"INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'X', 'x', 'szt', -1000000000)",
         "P0001"},
        {"UPDATE qxKartoteki SET Cena = 999999999.99 WHERE UID = " + kDesk, "OK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome(a.get(), c.statement), c.outcome) << c.statement;

    // Two receipts at once, each within the limits: of 60 000 desks (stock), and of 600 of a new
    // card at the largest price (value).
    struct AtOnce {
        std::string symbol, name, price, quantity;
        const char* refused;
        const char* stock;
    };
    const std::vector<AtOnce> together = {
        {"BIU-01", "Biurko narożne", "850", "60000",
         "P0001 Stan kartoteki BIU-01 (120 004,00) nie może być większy niż 99 999,99.", "60004.0000"},
        {"DRO-01", "Urządzenie drogie", "999999999.99", "600",
         "P0001 Wartość kartoteki DRO-01 (stan 1 200,00 razy cena 999 999 999,99) nie może być większa niż "
         "999 999 999 999,99.",
         "600.0000"},
    };
    for (const AtOnce& c : together) {
        SCOPED_TRACE(c.symbol);
        const std::string receipt = "SELECT * FROM qx_PrzychodZapisz(1, '0101', '" + c.symbol + "', '" + c.name +
                                    "', 'szt', " + c.price + ", '2024-05-02', 'P10/2024', '2024-05-02', NULL, " +
                                    c.quantity + ", " + c.price + ", 'MAG')";
        ASSERT_EQ(Said(a.get(), "BEGIN"), "OK");
        ASSERT_EQ(Said(a.get(), receipt), "OK");
        // B's receipt waits for A's, which holds the card.
        ASSERT_EQ(PQsendQuery(b.get(), receipt.c_str()), 1);
        ASSERT_EQ(Said(a.get(), "COMMIT"), "OK");
        std::string second;
        while (PGresult* r = PQgetResult(b.get())) {
            Result held(r, &PQclear);
            if (PQresultStatus(r) == PGRES_FATAL_ERROR)
                second = std::string(PQresultErrorField(r, PG_DIAG_SQLSTATE)) + " " +
                         PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        }
        EXPECT_EQ(second, c.refused);
        const std::string card = "(SELECT UID FROM qxKartoteki WHERE JK = 1 AND Symbol = '" + c.symbol + "')";
        EXPECT_EQ(Value(a.get(), "SELECT Ilosc FROM qxKartoteki WHERE UID = " + card), c.stock);
        EXPECT_EQ(Value(a.get(), "SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'P10/2024' AND "
                                 "UID_Kartoteka = " + card),
                  "1");
    }

    // A card beyond the limits (an earlier register's): less is taken, more is not.
    Exec(admin.get(), "ALTER TABLE qxKartoteki DISABLE TRIGGER USER");
    Exec(admin.get(), "UPDATE qxKartoteki SET Ilosc = Ilosc + 50000 WHERE UID = " + kDesk);
    Exec(admin.get(), "ALTER TABLE qxKartoteki ENABLE TRIGGER USER");
    const std::string issue = "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, "
                              "Ilosc, Cena, Uz_skad) VALUES (" + kDesk + ", '2024-05-03', 'R9', 2, 10, 850, 'MAG')";
    EXPECT_EQ(Said(b.get(), issue), "OK");
    EXPECT_EQ(Said(b.get(), "UPDATE qxKartoteki SET Opis = 'Biurko narożne duże' WHERE UID = " + kDesk), "OK");
    const std::string receiptRow = "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, "
                                   "TypOperacji, Ilosc, Cena, Uz_dokad) VALUES (" + kDesk + ", '2024-05-03', 'P11', 1, 1, "
                                   "850, 'MAG')";
    EXPECT_EQ(Outcome(b.get(), receiptRow), "P0001");
    // A book price that makes the desks worth more than the largest value.
    EXPECT_EQ(Said(b.get(), "UPDATE qxKartoteki SET Cena = 20000000 WHERE UID = " + kDesk),
              "P0001 Wartość kartoteki BIU-01 (stan 109 994,00 razy cena 20 000 000,00) nie może być większa niż "
              "999 999 999 999,99.");
    EXPECT_EQ(Value(a.get(), "SELECT Ilosc FROM qxKartoteki WHERE UID = " + kDesk), "109994.0000");
}

namespace {

const std::string kDatedRow = "'00000000-0000-4000-8000-000000000901'";
const std::string kMovedRow = "'00000000-0000-4000-8000-000000000902'";

// Whether the row of `table` with id 1 is as read, after its column was given the value stored:
// the register's rule for one column.
std::string AsRead(PGconn* c, const std::string& column, const std::string& stored, const std::string& read)
{
    Exec(c, "UPDATE chwile SET " + column + " = " + stored + " WHERE id = 1");
    return Value(c, "SELECT vk_jak_odczytany(c, jsonb_build_object('" + column + "', " + read + "::text)) "
                    "FROM chwile c WHERE id = 1");
}

} // namespace

// Document rows another client (a clerk's own psql) dated to the microsecond. The program reads
// their dates to the millisecond and hands the row to the register as it read it: the delete
// takes it as read and deletes it. A row whose date that client moved by two milliseconds since it
// was read stays (VK002). The rule on a table of its own, for each type a workstation reads less
// exactly than the server holds it: a time, a date and time (with or without a zone) within a
// millisecond of the value read, midnight included; a number of no fixed scale as the same double;
// every other value, and null, only as it is.
TEST(TwoWorkstations, ARowDatedToTheMicrosecondByAnotherClientIsTakenAsRead)
{
    const std::string db = FreshRegister("rejestr_dwa_mikro");
    Connection a = ClerkOn(db), b = ClerkOn(db), admin = Connect(db);
    const std::string rows = "INSERT INTO qxDokumenty (UID, UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, "
                             "TypOperacji, Ilosc, Cena, Uz_dokad) VALUES ";
    ASSERT_EQ(Said(a.get(), rows + "(" + kDatedRow + ", " + kDesk + ", '2024-05-03 10:11:12.345678', 'P20', "
                                   "'2024-05-03 23:59:59.999712', 1, 1, 850, 'MAG'), (" + kMovedRow + ", " + kDesk +
                                   ", '2024-05-03 10:11:12.000499', 'P21', '1999-12-31 23:59:59.9995', 1, 1, 850, 'MAG')"),
              "OK");
    // B's rows, as the program hands them over: its dates to the millisecond.
    const auto asReadByB = [&](const std::string& uid, const std::string& dates) {
        return SqlText(RowAsRead(b.get(), "qxDokumenty", "UID = " + uid)) + "::jsonb || " + SqlText(dates);
    };
    const std::string dated = asReadByB(kDatedRow, "{\"datadokumentu\": \"2024-05-03 10:11:12.346\", "
                                                   "\"dataoperacji\": \"2024-05-03 23:59:59.999\"}");
    const std::string moved = asReadByB(kMovedRow, "{\"datadokumentu\": \"2024-05-03 10:11:12.000\", "
                                                   "\"dataoperacji\": \"1999-12-31 23:59:59.999\"}");
    ASSERT_EQ(Said(a.get(), "UPDATE qxDokumenty SET DataDokumentu = DataDokumentu + interval '2 ms' WHERE UID = " +
                                kMovedRow),
              "OK");
    EXPECT_EQ(Said(b.get(), "SELECT qx_DokDel(" + kDatedRow + ", " + dated + ")"), "OK");
    EXPECT_EQ(Said(b.get(), "SELECT qx_DokDel(" + kMovedRow + ", " + moved + ")"),
              "VK002 Pozycja do usunięcia została zmieniona od ostatniego odczytu: dokument");
    EXPECT_EQ(Value(a.get(), "SELECT string_agg(NumerDokumentu || ' ' || DataDokumentu, ',') FROM qxDokumenty "
                             "WHERE UID IN (" + kDatedRow + ", " + kMovedRow + ")"),
              "P21 2024-05-03 10:11:12.002499");

    Exec(admin.get(), "CREATE TABLE chwile (id integer PRIMARY KEY, godzina time(6), chwila timestamp(6), "
                      "strefa timestamptz, liczba numeric, kwota numeric(19,4), opis text, dzien date)");
    Exec(admin.get(), "INSERT INTO chwile (id) VALUES (1)");
    struct Case {
        const char* column;
        const char* stored;
        const char* read;
        const char* asRead;
    };
    const std::vector<Case> cases = {
        {"godzina", "'10:11:12.345678'", "'10:11:12.346'", "t"},
        {"godzina", "'10:11:12.345678'", "'10:11:12.345'", "t"},
        {"godzina", "'10:11:12.345678'", "'10:11:12.347'", "f"},
        {"godzina", "'10:11:12.345678'", "'10:11:12.344'", "f"},
        {"godzina", "'23:59:59.999712'", "'23:59:59.999'", "t"},
        {"godzina", "'00:00:00.000381'", "'00:00:00.000'", "t"},
        {"godzina", "'00:00:00.000381'", "'23:59:59.999'", "f"},
        {"chwila", "'2024-05-01 10:11:12.345678'", "'2024-05-01 10:11:12.346'", "t"},
        {"chwila", "'2024-05-01 10:11:12.345678'", "'2024-05-01 10:11:12.348'", "f"},
        {"chwila", "'1999-12-31 23:59:59.9995'", "'1999-12-31 23:59:59.999'", "t"},
        {"chwila", "'2024-05-01 10:11:12'", "'2024-05-02 10:11:12'", "f"},
        {"chwila", "'infinity'", "'2024-05-01 10:11:12'", "f"},
        {"strefa", "'2024-05-01 10:11:12.987654+02'", "'2024-05-01 10:11:12.988+02'", "t"},
        {"strefa", "'2024-05-01 10:11:12.987654+02'", "'2024-05-01 10:11:12.988+03'", "f"},
        {"liczba", "1.0 / 3", "'0.3333333333333333'", "t"},
        {"liczba", "1.0 / 3", "'0.3333'", "f"},
        {"kwota", "10.5", "'10.5000'", "t"},
        {"kwota", "10.5", "'10.5001'", "f"},
        {"opis", "'Zażółć'", "'Zażółć'", "t"},
        {"opis", "'Zażółć'", "'Zazolc'", "f"},
        {"dzien", "'2024-05-01'", "'2024-05-01'", "t"},
        {"dzien", "'2024-05-01'", "'2024-05-02'", "f"},
        {"godzina", "NULL", "NULL", "t"},
        {"godzina", "NULL", "'10:00:00'", "f"},
        {"godzina", "'10:00:00'", "NULL", "f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsRead(admin.get(), c.column, c.stored, c.read), c.asRead)
            << c.column << " holding " << c.stored << ", read as " << c.read;
}

// A clerk's own session locks cards and document rows (his column rights let him) and keeps its
// transaction open. The register bounds both: another clerk's receipt of a locked card and his
// delete of a locked document row wait for the lock no longer than the register's limit, then end
// with the server's message (55P03) having written nothing; the first clerk's session, idle in
// its transaction past the register's limit, is ended by the server, its locks go with it, and
// the same receipt and delete go through. (The limits are lowered on this register to seconds.)
TEST(TwoWorkstations, RowsAClerkHoldsLockedHoldTheOthersUpOnlyForAWhile)
{
    const std::string db = FreshRegister("rejestr_dwa_blokady");
    {
        Connection clerk = ClerkOn(db);
        EXPECT_EQ(Value(clerk.get(), "SHOW lock_timeout"), "10s");
        EXPECT_EQ(Value(clerk.get(), "SHOW idle_in_transaction_session_timeout"), "1min");
    }
    testsupport::PgCluster::shared().psql("ALTER DATABASE " + db + " SET lock_timeout = '1s'; ALTER DATABASE " + db +
                                          " SET idle_in_transaction_session_timeout = '5s'");
    Connection a = ClerkOn(db), b = ClerkOn(db), admin = Connect(db);
    const std::string holder = Value(a.get(), "SELECT pg_backend_pid()");
    ASSERT_EQ(Said(a.get(), "BEGIN"), "OK");
    ASSERT_EQ(Said(a.get(), "SELECT 1 FROM qxKartoteki FOR UPDATE"), "OK");
    ASSERT_EQ(Said(a.get(), "SELECT 1 FROM qxDokumenty FOR UPDATE"), "OK");

    const std::string receipt = "SELECT * FROM qx_PrzychodZapisz(1, '0101', 'BIU-01', 'Biurko narożne', 'szt', 850, "
                                "'2024-05-02', 'P30/2024', '2024-05-02', NULL, 2, 850, 'MAG')";
    const std::string document = "(SELECT UID FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024')";
    const std::string remove = "SELECT qx_DokDel(" + document + ", NULL)";
    const std::string before = Value(admin.get(), "SELECT Ilosc || ' ' || (SELECT count(*) FROM qxDokumenty) "
                                                  "FROM qxKartoteki WHERE UID = " + kDesk);
    // (The holder does something in his transaction before each, so that it is not yet idle long
    // enough to be ended.)
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Said(a.get(), "SELECT 1"), "OK");
    EXPECT_EQ(Said(b.get(), receipt), "55P03 canceling statement due to lock timeout");
    ASSERT_EQ(Said(a.get(), "SELECT 1"), "OK");
    EXPECT_EQ(Said(b.get(), remove), "55P03 canceling statement due to lock timeout");
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::seconds(2));
    EXPECT_LT(waited, std::chrono::seconds(60));
    EXPECT_EQ(Value(admin.get(), "SELECT Ilosc || ' ' || (SELECT count(*) FROM qxDokumenty) FROM qxKartoteki "
                                 "WHERE UID = " + kDesk),
              before);

    // The holder stays idle: the server ends his session.
    const auto idleSince = std::chrono::steady_clock::now();
    while (Value(admin.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid = " + holder) != "0") {
        ASSERT_LT(std::chrono::steady_clock::now() - idleSince, std::chrono::seconds(120)) << "his session goes on";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(Said(a.get(), "SELECT 1"), "OK");
    EXPECT_EQ(Said(b.get(), receipt), "OK");
    EXPECT_EQ(Said(b.get(), remove), "OK");
    EXPECT_EQ(Value(admin.get(), "SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu IN ('P30/2024', 'R1/2024')"),
              "1");
}
