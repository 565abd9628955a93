// Number formatting as reports and the auxiliary generator use it: FormatFloat pictures (money
// "#,##0.00", quantities "0", percentages), FloatToStr, FloatToStrF and Format("%.2n"/"%m"),
// each over the same table of typical values (money amounts, whole quantities, rates, large
// and tiny numbers, negatives, rounding halves such as 0.125 and 2.675). One iteration formats
// the whole table once. Left out: reading values from a data set, drawing the text.
// The machine is shared, so compare runs in turns and read the medians:
//   bench_float_format --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"

using namespace plat;

namespace {

const std::vector<double>& Values()
{
    static const std::vector<double> values = [] {
        std::vector<double> v = {0.0,     1.0,     -1.0,    0.125,      2.675,   1.005,     0.5,        -0.5,
                                 0.1 + 0.2, 1e15,  1e-5,    123456.789, -42.42,  1234567.891, 99.995, 0.0001,
                                 3.14159265358979, 1e100, -7.5e-12, 250000.0, 19.99, 0.07,      12.5,       1.0 / 3};
        std::mt19937 gen(7);
        for (int i = 0; i < 40; ++i) // money: grosze amounts
            v.push_back(static_cast<double>(gen() % 10000000) / 100.0);
        for (int i = 0; i < 20; ++i) // quantities
            v.push_back(static_cast<double>(gen() % 5000));
        for (int i = 0; i < 20; ++i) // rates and shares
            v.push_back(static_cast<double>(gen() % 10000) / 10000.0);
        for (int i = 0; i < 16; ++i) // computed values with full digits
            v.push_back(static_cast<double>(gen() % 100000) / 7.0 - 5000.0);
        return v;
    }();
    return values;
}

// Formats the whole table once per iteration.
template <typename FormatOne>
void EachValue(benchmark::State& state, FormatOne format)
{
    ApplyForcedFormatSettings();
    const auto& values = Values();
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(format(v));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void Picture(benchmark::State& state, const char* picture)
{
    EachValue(state, [picture](double v) { return FormatFloat(picture, v); });
}

void BM_FormatFloatMoney(benchmark::State& state) { Picture(state, "#,##0.00"); }
void BM_FormatFloatQuantity(benchmark::State& state) { Picture(state, "0"); }
void BM_FormatFloatPercent(benchmark::State& state) { Picture(state, "0.0#%;-0.0#%;\"zero\""); }
void BM_FormatFloatScientific(benchmark::State& state) { Picture(state, "0.000E+00"); }

void BM_FloatToStr(benchmark::State& state)
{
    EachValue(state, [](double v) { return FloatToStr(v); });
}

void BM_FloatToStrFNumber(benchmark::State& state)
{
    EachValue(state, [](double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 15, 2); });
}

void BM_FormatNumberAndMoney(benchmark::State& state)
{
    EachValue(state, [](double v) { return Format("%.2n / %m", {v, v}); });
}

} // namespace

BENCHMARK(BM_FormatFloatMoney);
BENCHMARK(BM_FormatFloatQuantity);
BENCHMARK(BM_FormatFloatPercent);
BENCHMARK(BM_FormatFloatScientific);
BENCHMARK(BM_FloatToStr);
BENCHMARK(BM_FloatToStrFNumber);
BENCHMARK(BM_FormatNumberAndMoney);

BENCHMARK_MAIN();
