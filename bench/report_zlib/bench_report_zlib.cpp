// Compression through the report library's deflate stream (frxCompressStream: memory stream in,
// 64 KB blocks through TZCompressionStream, memory stream out) against bare zlib (one compress2
// call into a buffer of compressBound bytes) at the same level, on the same data, in the same
// run. Prints the time ratio stream / zlib per level (target: within 1.1x).
// Data: 4 MB of PDF-like page content (text operators with Polish words and numbers) and 4 MB
// of a mixed binary (font-file-like) block. Left out: reading or writing files, the PDF
// export's own work around the stream.
// The machine is shared, so absolute times are noisy: the cases run with repetitions (7), in
// turns (random interleaving), and the median ratios are printed; flags given on the command line
// come after these defaults and win.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/rtl/streams.h"
#include "report/core/zlib/gzip.h"

using namespace report;

namespace {

constexpr size_t kSize = 4 << 20;

std::string PageContent()
{
    std::mt19937 gen(42);
    static const char* words[] = {"Zestawienie", "obrotów", "Krzesło", "biurowe", "szt.", "razem", "Grupa", "wyposażenia"};
    std::string s;
    char line[160];
    while (s.size() < kSize) {
        std::snprintf(line, sizeof line, "BT /F1 9 Tf %.2f %.2f Td (%s %lu,%02lu) Tj ET\n%.2f %.2f %.2f %.2f re S\n",
                      20 + gen() % 500 / 10.0, 800 - gen() % 7600 / 10.0, words[gen() % 8], static_cast<unsigned long>(gen() % 10000),
                      static_cast<unsigned long>(gen() % 100), gen() % 5000 / 10.0, gen() % 8000 / 10.0, 50.0, 12.5);
        s += line;
    }
    s.resize(kSize);
    return s;
}

std::string MixedBinary()
{
    std::mt19937 gen(7);
    std::string s(kSize, '\0');
    for (size_t i = 0; i < kSize; ++i)
        s[i] = static_cast<char>(i % 64 < 40 ? gen() % 16 : gen());
    return s;
}

const std::string& Data(int kind)
{
    static const std::string content = PageContent(), binary = MixedBinary();
    return kind == 0 ? content : binary;
}

int ZLevel(TZCompressionLevel level)
{
    return level == TZCompressionLevel::zcFastest ? 1 : level == TZCompressionLevel::zcMax ? 9 : Z_DEFAULT_COMPRESSION;
}

void ThroughStream(benchmark::State& state)
{
    const std::string& data = Data(static_cast<int>(state.range(0)));
    const auto level = static_cast<TZCompressionLevel>(state.range(1));
    plat::TStringStream source(data);
    size_t out = 0;
    for (auto _ : state) {
        plat::TMemoryStream dest;
        frxCompressStream(source, dest, level);
        out = static_cast<size_t>(dest.Size());
        benchmark::DoNotOptimize(dest.Memory());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    state.counters["ratio_out_in"] = static_cast<double>(out) / static_cast<double>(data.size());
}

void BareZlib(benchmark::State& state)
{
    const std::string& data = Data(static_cast<int>(state.range(0)));
    const int level = ZLevel(static_cast<TZCompressionLevel>(state.range(1)));
    size_t out = 0;
    for (auto _ : state) {
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        std::vector<Bytef> buffer(size);
        if (compress2(buffer.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                      static_cast<uLong>(data.size()), level) != Z_OK)
            state.SkipWithError("compress2 failed");
        out = size;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    state.counters["ratio_out_in"] = static_cast<double>(out) / static_cast<double>(data.size());
}

// {data kind: 0 page content, 1 mixed binary} x {level: 1 fastest (the PDF export's), 2 default}
void Args(benchmark::internal::Benchmark* b)
{
    for (int kind : {0, 1})
        for (int level : {1, 2})
            b->Args({kind, level});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BareZlib)->Apply(Args);
BENCHMARK(ThroughStream)->Apply(Args);

// Prints, after the usual table, stream time / zlib time for each case: from the medians when
// the run has repetitions, else from the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.str();
            const size_t slash = name.find('/');
            (median ? medians_ : singles_)[name.substr(0, slash)][name.substr(slash)] = {
                run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto& times = medians_.empty() ? singles_ : medians_;
        std::printf("\nstream / bare zlib, %s times (same data, same level; target <= 1.10):\n",
                    medians_.empty() ? "single-run" : "median");
        std::printf("  %-10s %6s %6s\n", "data/level", "real", "cpu");
        for (const auto& [args, zlib] : times["BareZlib"]) {
            const auto it = times["ThroughStream"].find(args);
            if (it != times["ThroughStream"].end())
                std::printf("  %-10s %6.3f %6.3f\n", args.c_str(), it->second.first / zlib.first,
                            it->second.second / zlib.second);
        }
    }

private:
    using Times = std::map<std::string, std::map<std::string, std::pair<double, double>>>; // real, cpu
    Times medians_;
    Times singles_;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=7", turns[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, turns});
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
