// Preparing a list of 20,000 equipment cards read from PostgreSQL (about 500 A4 pages) with the
// report engine (TfrxReport.BuildPreparedReport into the prepared-report store), against the
// platform's banded report (plat::TBandReport::Prepare) preparing the same list from the same
// query in the same run. Both lists have a page header, column captions, a group header and
// footer with the group's sums, a page footer with the page's sum and "page of pages", a report
// summary, and numbers in a display format; the engine's template also runs one script event
// per row (the row's OnBeforePrint in PascalScript).
//
// Each timed run opens the query (the rows come from the server) and prepares the report; the
// two sides run in turns, five times each, and the medians of the thread's processor time are
// compared. The engine's run includes what a user's run includes: the template saved aside
// and loaded again (DestroyForms), compiling the script and every expression once.
// Peak memory: each side prepares once in a process of its own (this program started again),
// measured as its peak resident size.
//
// Left out: starting the throwaway cluster and filling the table; drawing, printing and showing
// the pages. The heap keeps its default behaviour, as in the program.
//
// "--only=engine N" (or "--only=bandreport N") prepares one side N times and nothing else, for a
// profiler.
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/report_engine/bench_report_engine
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "band_stock_list.h"
#include "engine_stock_list.h"
#include "bench_util.h"
#include "platform/bandreport/band_report.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "support/pg_cluster.h"

namespace {

constexpr int kCards = 20000;
constexpr int kRuns = 5;

// Where the rows live: a throwaway cluster, or (in a child measuring its peak) the parent's.
struct Source {
    std::string socketDir, password, user;
    int port = 0;
};

void FillCluster(testsupport::PgCluster& cluster)
{
    cluster.psql("CREATE DATABASE ewid");
    cluster.psql("CREATE TABLE karty AS SELECT i AS nr, lpad(((i - 1) / 40 + 1)::text, 3, '0') AS \"Grupa\", "
                 "'S' || lpad(i::text, 6, '0') AS \"Symbol\", 'Krzesło biurowe obrotowe nr ' || i AS \"Opis\", "
                 "(1 + i % 7)::float8 AS \"Ilosc\", (10.5 + i % 100)::float8 AS \"Cena\", "
                 "((1 + i % 7) * (10.5 + i % 100))::float8 AS \"Kwota\" FROM generate_series(1, " +
                     std::to_string(kCards) + ") AS i",
                 "ewid");
}

struct Rows {
    plat::TADOConnection conn;
    plat::TADOQuery query;
    explicit Rows(const Source& s)
    {
        conn.SetConnectionString("Provider=SQLOLEDB.1;Password=" + s.password + ";User ID=" + s.user +
                                 ";Initial Catalog=ewid;Data Source=" + s.socketDir + ":" + std::to_string(s.port));
        conn.Open();
        query.SetName("qZest");
        query.SetConnection(&conn);
        query.SetSQLText("SELECT * FROM karty ORDER BY nr");
    }
    void Reopen()
    {
        query.Close();
        query.Open();
    }
};

using namespace report;
using benchutil::EngineList;

// --- runs -----------------------------------------------------------------------------------------

struct Sides {
    Rows rows;
    TfrxDBDataset adapter{nullptr};
    std::unique_ptr<TfrxReport> engine;
    std::unique_ptr<plat::TBandReport> band;
    explicit Sides(const Source& s) : rows(s)
    {
        engine = EngineList(adapter, &rows.query);
        band = benchutil::BandStockList(&rows.query, true);
    }
    int RunEngine()
    {
        rows.Reopen();
        if (!engine->BuildPreparedReport())
            std::fprintf(stderr, "engine: %s\n", engine->Errors().Text().c_str());
        return engine->PreviewPages() ? engine->PreviewPages()->GetCount() : 0;
    }
    int RunBand()
    {
        rows.Reopen();
        band->Prepare();
        return band->Printer().PageCount();
    }
};

Source FromEnvironment()
{
    Source s;
    s.socketDir = std::getenv("VUSKAN_BENCH_PG_HOST");
    s.port = std::atoi(std::getenv("VUSKAN_BENCH_PG_PORT"));
    s.user = std::getenv("VUSKAN_BENCH_PG_USER");
    s.password = std::getenv("VUSKAN_BENCH_PG_PASSWORD");
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frxStartUp();

    // A child started to measure one side's peak memory.
    if (argc == 2 && std::strncmp(argv[1], "--peak=", 7) == 0) {
        Sides sides(FromEnvironment());
        const int pages = std::strcmp(argv[1] + 7, "engine") == 0 ? sides.RunEngine() : sides.RunBand();
        return pages > 0 ? 0 : 1;
    }

    // "--only=engine N" or "--only=bandreport N": one side prepared N times and nothing else, for
    // a profiler to look at.
    if (argc == 3 && std::strncmp(argv[1], "--only=", 7) == 0) {
        testsupport::PgCluster cluster;
        FillCluster(cluster);
        Sides sides({cluster.socketDir(), cluster.password(), cluster.superuser(), cluster.port()});
        const bool engine = std::strcmp(argv[1] + 7, "engine") == 0;
        int pages = 0;
        const double seconds = benchutil::CpuSeconds([&] {
            for (int run = std::atoi(argv[2]); run > 0; --run)
                pages = engine ? sides.RunEngine() : sides.RunBand();
        });
        std::printf("%d pages, %.3f s\n", pages, seconds);
        return 0;
    }

    // The heap keeps its default behaviour, as in the program: each side pays for mapping in again
    // what it frees.
    testsupport::PgCluster cluster;
    FillCluster(cluster);
    const Source source{cluster.socketDir(), cluster.password(), cluster.superuser(), cluster.port()};
    double engineSeconds = 0, bandSeconds = 0;
    int enginePages = 0, bandPages = 0;
    {
        Sides sides(source);
        sides.RunEngine(); // warm-up of both sides (first connection use, fonts, caches)
        sides.RunBand();
        std::vector<double> engineTimes, bandTimes;
        for (int run = 0; run < kRuns; ++run) {
            engineTimes.push_back(benchutil::CpuSeconds([&] { enginePages = sides.RunEngine(); }));
            bandTimes.push_back(benchutil::CpuSeconds([&] { bandPages = sides.RunBand(); }));
        }
        engineSeconds = benchutil::Median(engineTimes);
        bandSeconds = benchutil::Median(bandTimes);
    }
    const std::vector<std::pair<std::string, std::string>> env = {
        {"VUSKAN_BENCH_PG_HOST", source.socketDir},
        {"VUSKAN_BENCH_PG_PORT", std::to_string(source.port)},
        {"VUSKAN_BENCH_PG_USER", source.user},
        {"VUSKAN_BENCH_PG_PASSWORD", source.password},
        {"QT_QPA_PLATFORM", "offscreen"}};
    const long enginePeak = benchutil::ChildPeakKiB({benchutil::ThisProgram(), "--peak=engine"}, env);
    const long bandPeak = benchutil::ChildPeakKiB({benchutil::ThisProgram(), "--peak=bandreport"}, env);

    const double engineRate = enginePages / engineSeconds, bandRate = bandPages / bandSeconds;
    std::printf("report engine: %d pages in %.3f s, %.0f pages/s, peak %.1f MB\n", enginePages, engineSeconds,
                engineRate, enginePeak / 1024.0);
    std::printf("platform banded report: %d pages in %.3f s, %.0f pages/s, peak %.1f MB\n", bandPages, bandSeconds,
                bandRate, bandPeak / 1024.0);
    std::printf("time per page, engine / banded report = %.2f (target <= 1.5); engine pages/s target >= 1000\n",
                (engineSeconds / enginePages) / (bandSeconds / bandPages));
    return 0;
}
