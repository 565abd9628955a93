// What every run of a report begins with, for templates of 2,000 to 40,000 text objects: the
// compile of the report's script (TfrxReport::CompileReportScript: each object registered under
// its name in the script's table of names, the report's own names and functions added, the
// script text compiled), against the same names put into a std::map keyed by their upper-case
// text (the least a table of names that finds them by name costs, with no script items behind
// them). Each size: one compile not timed, then five turns of each side, alternating; processor
// time of the thread. Prints the medians, the time per object and the growth from 2,000 objects:
// a compile that grows linearly grows as the objects do (20x at 40,000). Also the first read of
// the compiled table in the order of its names (what the designer's Functions and Classes tabs
// read, once, after a compile), which the compile itself never pays.
//
// Left out: building the templates (in code), the rest of the run.
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/report_engine/bench_report_script_names [turns [objects]]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "script/fs_script.h"

namespace {

using enginetest::AddMemo;
using enginetest::TOneMemoList;

struct TSize {
    int objects;
    double compile = 0; // ms, median
    double map = 0;
    double sortedRead = 0;
};

std::unique_ptr<TOneMemoList> MakeList(int objects)
{
    auto list = std::make_unique<TOneMemoList>(std::vector<std::string>{"N"},
                                               std::vector<std::vector<plat::Variant>>{{plat::Variant(1)}},
                                               "[DS.\"N\"]");
    for (int i = 0; i < objects; ++i)
        AddMemo(list->data, "M" + std::to_string(i), (i % 40) * 18, (i / 40) % 19, 16, 1, "x");
    return list;
}

void Measure(TSize& size, int turns)
{
    std::unique_ptr<TOneMemoList> list = MakeList(size.objects);
    report::TfrxReport& report = *list->r;
    std::vector<std::string> names;
    for (report::TfrxComponent* object : report.GetAllObjects())
        names.push_back(object->Name());
    if (!report.CompileReportScript())
        std::fprintf(stderr, "the script does not compile: %s\n", report.Errors().Text().c_str());
    std::vector<double> compile, map, sortedRead;
    for (int turn = 0; turn < turns; ++turn) {
        compile.push_back(benchutil::CpuSeconds([&] { (void)report.CompileReportScript(); }) * 1000);
        sortedRead.push_back(benchutil::CpuSeconds([&] { (void)report.Script().GetItem(0); }) * 1000);
        map.push_back(benchutil::CpuSeconds([&] {
                          std::map<std::string, report::TfrxComponent*> table;
                          for (report::TfrxComponent* object : report.GetAllObjects())
                              table.emplace(plat::AnsiUpperCase(object->Name()), object);
                      }) *
                      1000);
    }
    size.compile = benchutil::Median(compile);
    size.map = benchutil::Median(map);
    size.sortedRead = benchutil::Median(sortedRead);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<TSize> sizes{{2000}, {5000}, {10000}, {20000}, {40000}};
    if (argc > 2) // one size only (for counting instructions under callgrind)
        sizes = {TSize{std::max(1, std::atoi(argv[2]))}};
    for (TSize& size : sizes) {
        Measure(size, turns);
        std::printf("%6d objects: compile %8.1f ms (%.2f us an object), std::map %7.1f ms: %.2fx; growth from 2,000: "
                    "%.1fx for %.1fx the objects; first sorted read %.1f ms\n",
                    size.objects, size.compile, size.compile * 1000 / size.objects, size.map, size.compile / size.map,
                    size.compile / sizes.front().compile, double(size.objects) / sizes.front().objects, size.sortedRead);
        std::fflush(stdout);
    }
    return 0;
}
