// Appending rows to an in-memory dataset (AppendRecord: Append, the fields set, Post), against
// pushing the same values into a std::vector of rows, in turns in one run: 100,000 rows (target
// at most 5x the vector) and 1,000,000 rows (the dataset's cost should grow about 10x).
//
// Both sides copy their values from the same prepared rows (a pool of 4,096 distinct stock-list
// cards, reused in turn), so making the values is left out of both. Left out too: creating the
// empty dataset and freeing either side's rows. The heap keeps its default behaviour, as in the
// program: each side pays for mapping in again the memory it freed. Times are the
// thread's processor time (the machine's other load left out), medians of the runs.
//
// Run: build/bench/data/bench_dataset_append
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "platform/data/client_dataset.h"
#include "stock_cards.h"

using namespace plat;

namespace {

using Row = std::vector<Variant>;

const std::vector<Row>& Pool()
{
    static const std::vector<Row> pool = [] {
        std::vector<Row> rows;
        for (int i = 0; i < 4096; ++i) {
            const benchutil::StockCard c = benchutil::StockCardAt(i);
            rows.push_back({Variant(c.group), Variant(c.symbol), Variant(c.description), Variant(c.unit),
                            Variant(c.quantity), Variant(c.price), Variant(c.Amount())});
        }
        return rows;
    }();
    return pool;
}

std::unique_ptr<TClientDataSet> EmptyDataSet()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->AddField("Grupa", TFieldType::ftString, 10);
    ds->AddField("Symbol", TFieldType::ftString, 20);
    ds->AddField("Opis", TFieldType::ftString, 80);
    ds->AddField("Jm", TFieldType::ftString, 5);
    ds->AddField("Ilosc", TFieldType::ftFloat);
    ds->AddField("Cena", TFieldType::ftFloat);
    ds->AddField("Kwota", TFieldType::ftFloat);
    ds->CreateDataSet();
    return ds;
}

struct Runs {
    std::vector<double> dataset, vector;
};
Runs runs100k, runs1m;

double AppendToDataSet(int rows)
{
    const std::vector<Row>& pool = Pool();
    auto ds = EmptyDataSet();
    const double seconds = benchutil::CpuSeconds([&] {
        for (int i = 0; i < rows; ++i)
            ds->AppendRecord(pool[static_cast<size_t>(i) % pool.size()]);
    });
    if (ds->RecordCount() != rows)
        std::abort();
    return seconds;
}

double PushToVector(int rows)
{
    const std::vector<Row>& pool = Pool();
    std::vector<Row> out;
    const double seconds = benchutil::CpuSeconds([&] {
        for (int i = 0; i < rows; ++i)
            out.push_back(pool[static_cast<size_t>(i) % pool.size()]);
    });
    benchmark::DoNotOptimize(out.data());
    return seconds;
}

// Each iteration appends with both sides, the first side alternating; the iteration's time is
// the dataset's.
void BM_AppendRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Runs& runs = rows >= 1000000 ? runs1m : runs100k;
    bool datasetFirst = true;
    for (auto _ : state) {
        double dataset = 0, vector = 0;
        if (datasetFirst) {
            dataset = AppendToDataSet(rows);
            vector = PushToVector(rows);
        } else {
            vector = PushToVector(rows);
            dataset = AppendToDataSet(rows);
        }
        datasetFirst = !datasetFirst;
        runs.dataset.push_back(dataset);
        runs.vector.push_back(vector);
        state.SetIterationTime(dataset);
    }
    state.counters["vector_ms"] = benchutil::Median(runs.vector) * 1000;
    state.counters["ratio"] = benchutil::Median(runs.dataset) / benchutil::Median(runs.vector);
}
BENCHMARK(BM_AppendRows)->Arg(100000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendRows)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ds100k = benchutil::Median(runs100k.dataset), vec100k = benchutil::Median(runs100k.vector);
    if (ds100k > 0)
        std::printf("100,000 rows: dataset %.1f ms, vector %.1f ms, ratio %.2f (target <= 5)\n", ds100k * 1000,
                    vec100k * 1000, ds100k / vec100k);
    const double ds1m = benchutil::Median(runs1m.dataset), vec1m = benchutil::Median(runs1m.vector);
    if (ds1m > 0 && ds100k > 0)
        std::printf("1,000,000 rows: dataset %.1f ms, vector %.1f ms, ratio %.2f; 1,000,000 / 100,000 rows: "
                    "dataset %.1fx (linear: about 10), vector %.1fx\n",
                    ds1m * 1000, vec1m * 1000, ds1m / vec1m, ds1m / ds100k, vec1m / vec100k);
    return 0;
}
