// Measuring the texts of the stock list of 20,000 cards (every text of a detail row, group
// headers in bold, group footers: 141,000 texts, about 42,000 of them distinct) through
// TCanvas::TextWidth, against a QFontMetrics per font made once and asked for every text.
// Passes per run, in turns: the bare metrics; the canvas with its font and width caches
// emptied first (target: at most 1.1x the bare metrics); the canvas again over the same texts
// (target: at least 10x faster than its first pass). The first pass already finds the texts
// that repeat (quantities, prices, units) in its cache; so the distinct texts alone are
// measured too, once by the bare metrics and once by the canvas with its caches emptied: every
// canvas call a miss, the cost of the cache itself. The medians of the runs are printed, and the
// ratios as medians of each turn's ratio (both sides of one measured back to back).
//
// Left out: making the texts (formatting the numbers), and laying out or drawing anything.
// Times are the thread's processor time (the machine's other load left out).
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/graphics/bench_text_measure
#include <QGuiApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench_util.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text_measure.h"
#include "platform/rtl/sysutils.h"
#include "stock_cards.h"

using namespace plat;

namespace {

struct Text {
    bool bold;
    std::string text;
};

const std::vector<Text>& StockListTexts()
{
    static const std::vector<Text> texts = [] {
        std::vector<Text> out;
        const char* mask = "### ### ### ##0.00";
        for (int i = 0; i < benchutil::kStockCards; ++i) {
            const benchutil::StockCard c = benchutil::StockCardAt(i);
            if (i % 40 == 0)
                out.push_back({true, c.group + " - " + c.groupName});
            for (std::string t : {c.group, c.symbol, c.description, c.unit, FloatToStr(c.quantity),
                                  FormatFloat(mask, c.price), FormatFloat(mask, c.Amount())})
                out.push_back({false, std::move(t)});
            if (i % 40 == 39)
                out.push_back({false, "Razem grupa " + c.group});
        }
        return out;
    }();
    return texts;
}

// Each (font, text) of the list once, in the order first met.
const std::vector<Text>& DistinctTexts()
{
    static const std::vector<Text> texts = [] {
        std::vector<Text> out;
        std::unordered_set<std::string> seen;
        for (const Text& t : StockListTexts())
            if (seen.insert((t.bold ? "b" : "n") + t.text).second)
                out.push_back(t);
        return out;
    }();
    return texts;
}

// The list's fonts: Arial 8, and its bold for the group headers.
struct ListFonts {
    TFont normal, bold;
    ListFonts()
    {
        for (TFont* f : {&normal, &bold}) {
            f->SetName("Arial");
            f->SetSize(8);
        }
        bold.SetStyle(fsBold);
    }
};

long long BareMetrics(const std::vector<Text>& texts)
{
    const ListFonts fonts;
    const QFontMetrics normal(fonts.normal.ToQFont()), bold(fonts.bold.ToQFont());
    long long sum = 0;
    for (const Text& t : texts)
        sum += (t.bold ? bold : normal)
                   .horizontalAdvance(QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size())));
    return sum;
}

long long CanvasWidths(TCanvas& canvas, const std::vector<Text>& texts)
{
    const ListFonts fonts;
    long long sum = 0;
    bool isBold = false;
    canvas.SetFont(fonts.normal);
    for (const Text& t : texts) {
        if (t.bold != isBold) {
            isBold = t.bold;
            canvas.SetFont(isBold ? fonts.bold : fonts.normal);
        }
        sum += canvas.TextWidth(t.text);
    }
    return sum;
}

std::vector<double> bareRuns, firstRuns, secondRuns, bareDistinctRuns, missRuns;
std::vector<double> firstRatios, missRatios, secondSpeedups;   // turn by turn

// Each turn measures the bare metrics and the canvas over the same texts one right after the
// other, the bare metrics first in one turn and second in the next, so that both sides of a
// ratio meet the same load; the ratios are taken turn by turn and their medians printed.
void BM_MeasureStockListTexts(benchmark::State& state)
{
    const std::vector<Text>& all = StockListTexts();
    const std::vector<Text>& distinct = DistinctTexts();
    TCanvas canvas;
    const long long expected = BareMetrics(all), expectedDistinct = BareMetrics(distinct);   // fonts loaded
    CanvasWidths(canvas, all);
    bool bareFirst = true;
    auto timed = [](std::vector<double>& runs, long long& sum, auto&& measure) {
        runs.push_back(benchutil::CpuSeconds([&] { sum = measure(); }));
    };
    for (auto _ : state) {
        long long bareSum = 0, firstSum = 0, secondSum = 0, bareDistinctSum = 0, missSum = 0;
        auto bareDistinct = [&] { timed(bareDistinctRuns, bareDistinctSum, [&] { return BareMetrics(distinct); }); };
        auto bareAll = [&] { timed(bareRuns, bareSum, [&] { return BareMetrics(all); }); };
        if (bareFirst)
            bareDistinct();
        ClearTextMeasureCache();
        timed(missRuns, missSum, [&] { return CanvasWidths(canvas, distinct); });
        if (!bareFirst)
            bareDistinct();
        if (bareFirst)
            bareAll();
        ClearTextMeasureCache();
        timed(firstRuns, firstSum, [&] { return CanvasWidths(canvas, all); });
        timed(secondRuns, secondSum, [&] { return CanvasWidths(canvas, all); });
        if (!bareFirst)
            bareAll();
        bareFirst = !bareFirst;
        if (bareSum != expected || firstSum != expected || secondSum != expected ||
            bareDistinctSum != expectedDistinct || missSum != expectedDistinct)
            state.SkipWithError("the canvas measured other widths than the bare metrics");
        missRatios.push_back(missRuns.back() / bareDistinctRuns.back());
        firstRatios.push_back(firstRuns.back() / bareRuns.back());
        secondSpeedups.push_back(firstRuns.back() / secondRuns.back());
        state.SetIterationTime(firstRuns.back());
    }
    state.counters["texts"] = static_cast<double>(all.size());
    state.counters["bare_ms"] = benchutil::Median(bareRuns) * 1000;
    state.counters["second_ms"] = benchutil::Median(secondRuns) * 1000;
}
BENCHMARK(BM_MeasureStockListTexts)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bare = benchutil::Median(bareRuns), first = benchutil::Median(firstRuns),
                 second = benchutil::Median(secondRuns), bareDistinct = benchutil::Median(bareDistinctRuns),
                 miss = benchutil::Median(missRuns);
    if (bare > 0 && second > 0 && bareDistinct > 0)
        std::printf("%zu texts, medians of %zu runs in turns: bare metrics %.1f ms; canvas first pass %.1f ms; "
                    "second pass %.1f ms, %.1fx faster than the first (target >= 10; median of the turns)\n"
                    "%zu distinct texts: bare metrics %.1f ms, canvas with every call a miss %.1f ms\n"
                    "first pass against the bare metrics, medians of the turns' ratios (target <= 1.1): like for "
                    "like, every call a miss, %.2f; with the list's repeated texts found in the cache, %.2f\n",
                    StockListTexts().size(), bareRuns.size(), bare * 1000, first * 1000, second * 1000,
                    benchutil::Median(secondSpeedups), DistinctTexts().size(), bareDistinct * 1000, miss * 1000,
                    benchutil::Median(missRatios), benchutil::Median(firstRatios));
    return 0;
}
