// The card list of 100,000 cards read through the data layer into a dataset and walked to its
// end, against psql fetching the same rows to /dev/null, in the same run on a throwaway
// cluster. Prints the ratio of the two mean times at the end (target: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

namespace {

constexpr int kCards = 100000;
constexpr const char* kDatabase = "bench_karty";

testsupport::PgCluster& Cluster()
{
    static testsupport::PgCluster* pg = [] {
        auto* cluster = new testsupport::PgCluster;
        cluster->createRegister(kDatabase, true);
        cluster->psql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) "
                      "SELECT 1, '0101', 'B-' || g, 'Karta wyposażenia numer ' || g, 'szt', (g % 1000) + 0.5 "
                      "FROM generate_series(1, " + std::to_string(kCards) + ") g; ANALYZE qxKartoteki;",
                      kDatabase);
        return cluster;
    }();
    return *pg;
}

struct Totals {
    double seconds = 0;
    long long runs = 0;
    double Mean() const { return runs ? seconds / static_cast<double>(runs) : 0; }
};
Totals dataLayer;
Totals psqlRun;

double Elapsed(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DataLayerCardList(benchmark::State& state)
{
    testsupport::PgCluster& pg = Cluster();
    plat::TADOConnection connection;
    connection.SetConnectionString("Data Source=" + pg.socketDir() + ":" + std::to_string(pg.port()) +
                                   ";User ID=" + pg.superuser() + ";Password=\"" + pg.password() +
                                   "\";Initial Catalog=" + kDatabase + ";Application Name=bench");
    connection.Open();
    plat::TADOStoredProc list;
    list.SetConnection(&connection);
    list.SetProcedureName("qx_Kartoteki;1");
    list.Parameters().CreateParameter("@JK", plat::TFieldType::ftInteger);
    list.Parameters().ParamByName("@JK").SetValue(1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.Open();
        long long rows = 0;
        for (list.First(); !list.Eof(); list.Next())
            ++rows;
        list.Close();
        dataLayer.seconds += Elapsed(start);
        ++dataLayer.runs;
        if (rows < kCards)
            state.SkipWithError("rows missing");
    }
}

void BM_PsqlCardList(benchmark::State& state)
{
    testsupport::PgCluster& pg = Cluster();
    const std::string command = "PGPASSWORD='" + pg.password() + "' psql -X -q -A -t -h '" + pg.socketDir() +
                                "' -p " + std::to_string(pg.port()) + " -U " + pg.superuser() + " -d " +
                                kDatabase + " -c 'SELECT * FROM qx_Kartoteki(1)' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("psql failed");
        psqlRun.seconds += Elapsed(start);
        ++psqlRun.runs;
    }
}

BENCHMARK(BM_DataLayerCardList)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_PsqlCardList)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (psqlRun.Mean() > 0)
        std::printf("card list of %d cards: data layer %.1f ms, psql %.1f ms, ratio %.2f (target <= 1.5)\n", kCards,
                    dataLayer.Mean() * 1000, psqlRun.Mean() * 1000, dataLayer.Mean() / psqlRun.Mean());
    delete &Cluster();
    return 0;
}
