// A card and a document row saved from the card index's lists, on a register whose card and
// document tables hold 100,000 and then 1,000,000 rows, against the same statement written by
// hand. Both sides run as the clerk (REFERENT, so the row policies bind them), on one register of a
// throwaway cluster with the default durability (every commit flushed), each on a connection
// opened before the timing, in autocommit.
//
// The list's side is the save the clerk waits for after "Zapisz", with the program's defaults: the
// list set up as the card index sets it up (the procedure "qx_Kartoteki;1" or "qx_Dokumenty;1",
// written back to qxKartoteki or qxDokumenty by UID), the name ("Opis") changed and the record
// posted: the statement built, sent, run and the row read back into the list. Before each save the
// list is closed and opened again and the row found, untimed, as the card index's navigator does
// after every save (DoRefresh): so every save is the first of an opened list. The very first save
// of a list the window has just made also looks up the table's columns and key (three reads of
// the catalogue) and prepares its statement: timed apart, on three new lists.
//
// The hand's side is the same change as one statement typed by a person who knows the table and
// its key, `UPDATE qxKartoteki SET Opis = $1 WHERE UID = $2 AND Opis = $3 RETURNING *` (the same
// for qxDokumenty), prepared once on its session and then only executed (bare libpq,
// PQexecPrepared): the hardest fair baseline, as it neither parses nor plans again. The same text
// sent unprepared (PQexecParams, as the list sends its statements) is printed beside it, and, as
// the figure before the change, the statement the list sent before (the key compared with IS NOT
// DISTINCT FROM, which no index answers), a few times only.
//
// The filler rows belong to the second unit, so the clerk's own lists (unit 1) stay as short as
// the demo register's: the tables' size is what the statement meets. Left out of the timing: the
// list's re-reading after the save (a read of the unit's card list, or of the card's document
// rows, which bench_card_list times; printed apart here for the short lists) and the clerk's typing.
// The sides take turns (seven, or the number given: bench_row_save N) of 40 saves each, one save of
// each side after the other, the first side alternating; each turn's median per save is taken,
// and the medians of those and of their ratio are printed (target: the list at most 1.2x the
// prepared hand), with the list's own processor time per save (the client library's included).
//
// Run: build/bench/data/bench_row_save [turns]
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/core/list_tools.h"
#include "bench_util.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

namespace {

constexpr const char* kDatabase = "bench_zapis";
constexpr const char* kClerk = "REFERENT";
constexpr const char* kClerkPassword = "referent";
constexpr const char* kDesk = "{00000000-0000-4000-8000-000000000101}";   // BIU-01 of unit 1
constexpr int kSavesPerTurn = 40;

// The two tables and what each side saves in them: the desk, and its receipt row P1/2024.
struct Target {
    const char* what;
    const char* procedure;   // the card index's list, its parameter and the parameter's value
    const char* param;
    plat::TFieldType paramType;
    plat::Variant paramValue;
    const char* table;
    const char* rowSql;      // the UID of the row saved, as the server writes it
};
const Target kTargets[] = {
    {"card", "qx_Kartoteki;1", "@JK", plat::TFieldType::ftInteger, plat::Variant(1), "qxKartoteki",
     "SELECT '00000000-0000-4000-8000-000000000101'"},
    {"document row", "qx_Dokumenty;1", "@UID", plat::TFieldType::ftGuid, plat::Variant(kDesk), "qxDokumenty",
     "SELECT UID FROM qxDokumenty WHERE NumerDokumentu = 'P1/2024' AND UID_Kartoteka = '00000000-0000-4000-8000-000000000101'"},
};

// One value the server answers, as text.
std::string ServerValue(const std::string& sql);

testsupport::PgCluster& Cluster()
{
    static testsupport::PgCluster* pg = [] {
        auto* cluster = new testsupport::PgCluster(testsupport::PgCluster::Durability::Durable);
        cluster->createRegister(kDatabase, true);
        return cluster;
    }();
    return *pg;
}

// Fills both tables up to `rows` rows with cards and receipts of the second unit (loaded without
// the triggers' work: the filler is only there to be passed over).
void FillTo(long long rows)
{
    const std::string n = std::to_string(rows);
    Cluster().psql("SET session_replication_role = replica;\n"
                   "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena, Ilosc) "
                   "SELECT gen_random_uuid(), 2, '0101', 'W-' || g, 'Wyposażenie numer ' || g, 'szt', g % 1000, 1 "
                   "FROM generate_series((SELECT count(*) FROM qxKartoteki) + 1, " + n + ") g;\n"
                   "INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, "
                   "Opis, Ilosc, Cena, Uz_dokad) "
                   "SELECT k.UID, '2024-01-01'::timestamp + (g % 365) * interval '1 day', 'PW/' || g, "
                   "'2024-01-01'::timestamp + (g % 365) * interval '1 day', 1, 'Przyjęcie ' || g, 1, g % 1000, 'MAG' "
                   "FROM generate_series((SELECT count(*) FROM qxDokumenty) + 1, " + n + ") g "
                   "JOIN qxKartoteki k ON k.JK = 2 AND k.Symbol = 'W-' || g;\n"
                   "SET session_replication_role = DEFAULT;\n"
                   "VACUUM ANALYZE qxKartoteki; VACUUM ANALYZE qxDokumenty;",
                   kDatabase);
}

std::string ServerValue(const std::string& sql)
{
    std::string value = Cluster().psql(sql, kDatabase);
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

std::string ClerkConnectionString()
{
    testsupport::PgCluster& pg = Cluster();
    return "Data Source=" + pg.socketDir() + ":" + std::to_string(pg.port()) + ";User ID=" + kClerk +
           ";Password=" + kClerkPassword + ";Initial Catalog=" + kDatabase + ";Application Name=bench";
}

// ---- the card index's list

class ListSide {
public:
    explicit ListSide(const Target& target)
    {
        connection_.SetConnectionString(ClerkConnectionString());
        connection_.Open();
        app::SetUpListProc(list_, &connection_, "lista", target.procedure, target.param, target.paramType);
        list_.Parameters().ParamByName(target.param).SetValue(target.paramValue);
        app::SetUpdateTarget(list_, target.table);
        uid_ = "{" + Upper(ServerValue(target.rowSql)) + "}";
    }

    // The list read again and the row found (untimed), then its name changed and saved (timed).
    // `processor`: the program's own processor time of the save (the client library's included).
    double Save(const std::string& name, double& processor)
    {
        list_.Close();
        list_.Open();
        if (!app::LocateUID(list_, uid_))
            Fail("the row is not in the list");
        list_.Edit();
        list_.FieldByName("Opis")->SetAsString(name);
        return benchutil::Seconds([&] { processor = benchutil::CpuSeconds([&] { list_.Post(); }); });
    }
    double Save(const std::string& name)
    {
        double processor = 0;
        return Save(name, processor);
    }

    // The re-reading of the list alone.
    double Reread()
    {
        return benchutil::Seconds([&] {
            list_.Close();
            list_.Open();
            app::LocateUID(list_, uid_);
        });
    }

private:
    static std::string Upper(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    static void Fail(const char* why)
    {
        std::fprintf(stderr, "bench_row_save: %s\n", why);
        std::exit(1);
    }

    plat::TADOConnection connection_;
    plat::TADOStoredProc list_;
    std::string uid_;
};

// ---- the hand

class HandSide {
public:
    explicit HandSide(const Target& target)
    {
        testsupport::PgCluster& pg = Cluster();
        const std::string port = std::to_string(pg.port());
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char* values[] = {pg.socketDir().c_str(), port.c_str(), kClerk, kClerkPassword, kDatabase, nullptr};
        conn_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::fprintf(stderr, "libpq: %s", PQerrorMessage(conn_));
            std::exit(1);
        }
        uid_ = ServerValue(target.rowSql);
        name_ = ServerValue(std::string("SELECT Opis FROM ") + target.table + " WHERE UID = '" + uid_ + "'");
        statement_ = std::string("UPDATE ") + target.table + " SET Opis = $1 WHERE UID = $2 AND Opis = $3 RETURNING *";
        before_ = std::string("UPDATE ") + target.table +
                  " SET \"opis\" = $1 WHERE \"uid\" IS NOT DISTINCT FROM $2 AND \"opis\"::text = $3::text RETURNING *";
        PQclear(PQprepare(conn_, "zapis", statement_.c_str(), 3, nullptr));
    }
    ~HandSide() { PQfinish(conn_); }
    HandSide(const HandSide&) = delete;
    HandSide& operator=(const HandSide&) = delete;

    enum class Way { Prepared, Unprepared, Before };

    double Save(const std::string& name, Way way)
    {
        const char* values[] = {name.c_str(), uid_.c_str(), name_.c_str()};
        PGresult* r = nullptr;
        const double seconds = benchutil::Seconds([&] {
            r = way == Way::Prepared ? PQexecPrepared(conn_, "zapis", 3, values, nullptr, nullptr, 0)
                                     : PQexecParams(conn_, (way == Way::Before ? before_ : statement_).c_str(), 3, nullptr,
                                                    values, nullptr, nullptr, 0);
        });
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
            std::fprintf(stderr, "bench_row_save: the hand's save failed: %s", PQerrorMessage(conn_));
            std::exit(1);
        }
        PQclear(r);
        name_ = name;
        return seconds;
    }

    // The row's name as it is now (the list's side changed it).
    void Follow(const std::string& name) { name_ = name; }

private:
    PGconn* conn_ = nullptr;
    std::string uid_, name_, statement_, before_;
};

struct Figures {
    std::vector<double> list, prepared, unprepared, ratio, cpu;
};

double Ms(double seconds) { return seconds * 1000; }

void Measure(long long rows, int turns)
{
    for (const Target& target : kTargets) {
        ListSide list(target);
        HandSide hand(target);
        Figures f;
        int saved = 0;
        const auto nextName = [&] { return std::string("Zapis ") + std::to_string(++saved); };
        // A first save of each, untimed: plans and caches warm.
        hand.Save(nextName(), HandSide::Way::Prepared);
        std::string name = nextName();
        list.Save(name);
        hand.Follow(name);
        for (int turn = 0; turn < turns; ++turn) {
            // One save of each side after the other, the first side alternating by turn, so that
            // both meet the machine's load alike. (The list reads the row again before each save:
            // it follows the hand's changes.)
            std::vector<double> byList, byHand, unprepared, cpu;
            for (int i = 0; i < kSavesPerTurn; ++i)
                for (int k = 0; k < 2; ++k) {
                    if ((turn + i + k) % 2 == 0) {
                        name = nextName();
                        double processor = 0;
                        byList.push_back(list.Save(name, processor));
                        cpu.push_back(processor);
                        hand.Follow(name);
                    } else {
                        byHand.push_back(hand.Save(nextName(), HandSide::Way::Prepared));
                        unprepared.push_back(hand.Save(nextName(), HandSide::Way::Unprepared));
                    }
                }
            f.cpu.push_back(benchutil::Median(cpu));
            f.list.push_back(benchutil::Median(byList));
            f.prepared.push_back(benchutil::Median(byHand));
            f.unprepared.push_back(benchutil::Median(unprepared));
            f.ratio.push_back(f.list.back() / f.prepared.back());
        }
        std::vector<double> before, reread, first;
        for (int i = 0; i < 3; ++i) {
            before.push_back(hand.Save(nextName(), HandSide::Way::Before));
            ListSide fresh(target);
            name = nextName();
            first.push_back(fresh.Save(name));
            hand.Follow(name);
        }
        for (int i = 0; i < 9; ++i)
            reread.push_back(list.Reread());
        std::printf("%lld rows, %s, medians of %d turns of %d saves: list %.3f ms (%.3f-%.3f), hand prepared %.3f ms, "
                    "ratio %.2fx (%.2fx-%.2fx; target <= 1.2x); hand unprepared %.3f ms (list / unprepared %.2fx); "
                    "the statement as sent before %.1f ms (%.1f-%.1f); the list's re-reading %.3f ms; "
                    "the first save of a new list %.3f ms; the list's own processor time a save %.3f ms\n",
                    rows, target.what, turns, kSavesPerTurn, Ms(benchutil::Median(f.list)), Ms(benchutil::Min(f.list)),
                    Ms(benchutil::Max(f.list)), Ms(benchutil::Median(f.prepared)), benchutil::Median(f.ratio),
                    benchutil::Min(f.ratio), benchutil::Max(f.ratio), Ms(benchutil::Median(f.unprepared)),
                    benchutil::Median(f.list) / benchutil::Median(f.unprepared), Ms(benchutil::Median(before)),
                    Ms(benchutil::Min(before)), Ms(benchutil::Max(before)), Ms(benchutil::Median(reread)),
                    Ms(benchutil::Median(first)), Ms(benchutil::Median(f.cpu)));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    for (long long rows : {100000LL, 1000000LL}) {
        FillTo(rows);
        Measure(rows, turns);
    }
    delete &Cluster();
    return 0;
}
