// A band of many objects prepared by the report engine: (a) the shift tree alone (frxShiftTree)
// for 20,000 and 100,000 areas in the layouts a template may hold (a grid, one column, one row,
// areas scattered at random, crowded into one band of 718 x 400 pixels, all in one place, a
// diagonal, bricks, lines across a grid); (b) a
// report whose title band holds 20,000 or 100,000 text objects (a grid, then crowded; the first
// one stretches, so objects below it move), prepared (BuildPreparedReport). Processor time of
// this thread; the median of three turns. Target: each under a few seconds (the tree was built by
// comparing every pair and every area between them: 20,000 objects took 90 s).
//
// Left out: building the areas and the report.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/shift_tree/bench_shift_tree [objects ...]
// (BENCH_REPORTS_ONLY=1 runs part (b) only.)
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "report/core/engine/shift_tree.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"

namespace {

using report::TfrxShiftArea;
using TLayout = std::function<TfrxShiftArea(int i, int n, std::mt19937& random)>;

TfrxShiftArea Box(double left, double top, double width, double height) { return {left, top, left + width, top + height}; }

int Side(int n) { return std::max(1, static_cast<int>(std::sqrt(n))); }

const std::vector<std::pair<const char*, TLayout>>& Layouts()
{
    static const std::vector<std::pair<const char*, TLayout>> layouts = {
        {"grid", [](int i, int n, std::mt19937&) { return Box((i % Side(n)) * 20.0, (i / Side(n)) * 10.0, 19, 10); }},
        {"column", [](int i, int, std::mt19937&) { return Box(0, i * 10.0, 100, 10); }},
        {"row", [](int i, int, std::mt19937&) { return Box(i * 10.0, 0, 9, 20); }},
        {"scattered",
         [](int, int n, std::mt19937& r) {
             std::uniform_real_distribution<double> x(0, 700), y(0, n / 20.0);
             return Box(x(r), y(r), 40, 15);
         }},
        {"dense",
         [](int, int, std::mt19937& r) {
             std::uniform_real_distribution<double> x(0, 680), y(0, 380);
             return Box(x(r), y(r), 36, 12);
         }},
        {"one place", [](int, int, std::mt19937&) { return Box(10, 10, 100, 20); }},
        {"diagonal", [](int i, int, std::mt19937&) { return Box(i * 10.0, i * 10.0, 10, 10); }},
        {"bricks",
         [](int i, int n, std::mt19937&) {
             const int row = i / Side(n);
             return Box((i % Side(n)) * 20.0 + (row % 2) * 10, row * 10.0, 20, 10);
         }},
        {"lines across a grid",
         [](int i, int n, std::mt19937&) {
             return i % 2 ? Box(0, (i / 2 / Side(n)) * 10.0, Side(n) * 20.0, 0)
                          : Box((i / 2 % Side(n)) * 20.0, (i / 2 / Side(n)) * 10.0, 19, 10);
         }},
    };
    return layouts;
}

double Median3(const std::function<void()>& f)
{
    std::vector<double> t;
    for (int turn = 0; turn < 3; ++turn)
        t.push_back(benchutil::CpuSeconds(f));
    return benchutil::Median(t);
}

void BenchTree(int n)
{
    for (const auto& [name, layout] : Layouts()) {
        std::mt19937 random(n);
        std::vector<TfrxShiftArea> objects;
        for (int i = 0; i < n; ++i)
            objects.push_back(layout(i, n, random));
        std::stable_sort(objects.begin(), objects.end(), [](auto& a, auto& b) { return a.Top < b.Top; });
        objects.insert(objects.begin(), {0, -2, 1e6, -1});
        size_t edges = 0;
        const double t = Median3([&] {
            edges = 0;
            for (const auto& children : report::frxShiftTree(objects))
                edges += children.size();
        });
        std::printf("  tree of %d areas, %-20s %8.3f s  (%zu children)\n", n, name, t, edges);
    }
}

void BenchReport(int n, bool scattered)
{
    report::TfrxReport report;
    report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    auto* band = new report::TfrxReportTitle(page);
    band->SetName("ReportTitle1");
    band->SetBounds(0, 0, 718, 400);
    std::mt19937 random(n);
    std::uniform_real_distribution<double> x(0, 680), y(0, 380);
    for (int i = 0; i < n; ++i) {
        auto* memo = new report::TfrxMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        if (scattered)
            memo->SetBounds(x(random), y(random), 36, 12);
        else
            memo->SetBounds((i % 20) * 35.9, (i / 20) * 0.7, 34, 0.6);
        memo->SetText(i == 0 ? u"Pierwszy\r\nwiersz\r\ndłuższy" : u"x");
        if (i == 0)
            memo->SetStretchMode(report::TfrxStretcheable::smActualHeight);
    }
    int pages = 0;
    const double t = Median3([&] {
        report.BuildPreparedReport();
        pages = report.PreviewPages()->GetCount();
    });
    if (report.Errors().Count() > 0)
        std::printf("  errors: %s\n", report.Errors().Text().c_str());
    std::printf("  report of %d text objects on one band, %-9s %8.3f s  (%d pages)\n", n,
                scattered ? "crowded" : "grid", t, pages);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUp();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {20000, 100000};
    const bool reportsOnly = qEnvironmentVariableIsSet("BENCH_REPORTS_ONLY"); // for a profiler
    for (int n : sizes) {
        if (!reportsOnly)
            BenchTree(n);
        BenchReport(n, false);
        BenchReport(n, true);
        std::fflush(stdout);
    }
    return 0;
}
