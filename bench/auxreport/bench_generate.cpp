// Generating a list of 20,000 equipment cards read from PostgreSQL (about 440 pages), grouped
// by group number with group subtotals, page numbers of pages and a report total: pages per
// second of the auxiliary generator (TprReport) and, in the same run and on the same open
// query, of the platform's banded report (plat::TBandReport). The ratio printed at the end is
// TprReport time / TBandReport time per page (target: at most 2).
//
// Each side prepares its report from the open query, whole (all passes, every page made), and
// frees the previous result first. Each side's time is the processor time of this thread (all
// of its work is in the process), so that other programs on the machine do not count. The two
// sides run in turns, repeatedly, after one untimed turn each (the first turns of a side are
// slower while fonts, caches and the heap settle); the medians are compared. The heap behaves as
// in the program: the generator's run holds a heap keeper, whose thresholds stay set for the
// process afterwards (the banded report's later turns included), and its end (handing memory
// back when that pays) counts in the generator's time.
//
// Left out on both sides: starting the throwaway cluster, filling the table and the query's
// fetch (the query is opened once, before timing; both reports walk the same rows), building
// the report templates, and drawing or printing the pages.
//
// `bench_generate --once=SIDE` (SIDE aux or band) prepares that side's report twice after the
// set-up, the second time in ProfiledTurn, for a profiler that counts the settled turn only:
//   valgrind --tool=callgrind --toggle-collect='*ProfiledTurn*'
//       build/bench/auxreport/bench_generate --once=aux
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aux_stock_list.h"
#include "band_stock_list.h"
#include "bench_util.h"
#include "platform/bandreport/band_report.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

using namespace auxreport;

namespace {

constexpr int kCards = 20000;

struct Data {
    testsupport::PgCluster cluster;
    plat::TADOConnection conn;
    plat::TADOQuery query;

    Data()
    {
        cluster.psql("CREATE DATABASE ewid");
        cluster.psql("CREATE TABLE karty AS SELECT i AS nr, lpad(((i - 1) / 40 + 1)::text, 3, '0') AS \"Grupa\", "
                     "'S' || lpad(i::text, 6, '0') AS \"Symbol\", 'Krzesło biurowe obrotowe nr ' || i AS \"Opis\", "
                     "(1 + i % 7)::float8 AS \"Ilosc\", (10.5 + i % 100)::float8 AS \"Cena\", "
                     "((1 + i % 7) * (10.5 + i % 100))::float8 AS \"Kwota\" FROM generate_series(1, " +
                         std::to_string(kCards) + ") AS i",
                     "ewid");
        conn.SetConnectionString(cluster.adoConnectionString("ewid"));
        conn.Open();
        query.SetName("qZest");
        query.SetConnection(&conn);
        query.SetSQLText("SELECT * FROM karty ORDER BY nr");
        query.Open();
    }
};

Data& SharedData()
{
    static Data data;
    return data;
}

// The turn a profiler looks at (see --once above).
[[gnu::noinline]] void ProfiledTurn(const std::function<void()>& turn)
{
    turn();
}

} // namespace

// Usage: bench_generate [turns]  (default 7) | bench_generate --once=aux|band
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0) {
        const std::string side = argv[1] + 7;
        if (side != "aux" && side != "band") {
            std::fprintf(stderr, "bench_generate: --once=aux or --once=band\n");
            return 2;
        }
        Data& data = SharedData();
        if (side == "aux") {
            auto aux = benchutil::AuxList(&data.query);
            auto turn = [&] {
                if (!aux->PrepareReport())
                    std::abort();
            };
            turn();
            ProfiledTurn(turn);
            std::printf("TprReport: %d pages\n", aux->GetEndPagesCount());
        } else {
            auto band = benchutil::BandStockList(&data.query);
            auto turn = [&] { band->Prepare(); };
            turn();
            ProfiledTurn(turn);
            std::printf("TBandReport: %d pages\n", band->Printer().PageCount());
        }
        return 0;
    }
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Data& data = SharedData();
    auto aux = benchutil::AuxList(&data.query);
    auto band = benchutil::BandStockList(&data.query);
    std::vector<double> auxTimes, bandTimes;
    int auxPages = 0, bandPages = 0;
    if (!aux->PrepareReport())
        std::abort();
    band->Prepare();
    for (int i = 0; i < turns; ++i) {
        auxTimes.push_back(benchutil::CpuSeconds([&] {
            if (!aux->PrepareReport())
                std::abort();
        }));
        auxPages = aux->GetEndPagesCount();
        bandTimes.push_back(benchutil::CpuSeconds([&] { band->Prepare(); }));
        bandPages = band->Printer().PageCount();
        std::printf("turn %d: TprReport %.1f ms, TBandReport %.1f ms\n", i + 1, auxTimes.back() * 1000,
                    bandTimes.back() * 1000);
    }
    const double auxRate = auxPages / benchutil::Median(auxTimes), bandRate = bandPages / benchutil::Median(bandTimes);
    std::printf("TprReport: %d pages, %.1f pages/s; TBandReport: %d pages, %.1f pages/s (medians of %d turns); "
                "time per page ratio TprReport/TBandReport = %.2f (target <= 2)\n",
                auxPages, auxRate, bandPages, bandRate, turns, bandRate / auxRate);
    return 0;
}
