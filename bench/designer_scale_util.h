#pragma once
// What the benchmarks of both designers at scale share: the steps' times and their ratios to the
// core's page paint of the same turn, the table each size prints (min, median and max), the
// summary line a size's process hands the harness, and the targets the harness checks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_util.h"
#include "platform/rtl/dot_numbers.h"

namespace benchutil {

constexpr int kScaleSizes[] = {500, 2000, 8000};

// The steps held to "at most 0.5x a page paint at 2,000 and 8,000 objects" (the first tap after a
// selection to 1x), and the pastes (everything at most 10x at 2,000 and growing at most 5x to
// 8,000), where a benchmark takes them.
constexpr const char* kTargetSteps[] = {"paste all", "paste tenth",  "first tenth tap", "tenth tap",
                                        "first all tap", "all left tap", "drag all step"};

// The step a profiler looks at runs through this function, which callgrind is told to collect
// (--collect-atstart=no --toggle-collect='*ProfiledStep*').
template <class F> [[gnu::noinline]] void ProfiledStep(F&& f)
{
    f();
    asm volatile("");
}

// Ctrl with an arrow held down, as the window system reports it: the first press and two repeats
// (a release and a press, both marked as repeats), each timed as "arrow step", then the key let go,
// timed as "arrow let go". send(press, repeat) sends one press or release of the key.
template <class Step, class Send> void HeldArrowSteps(Step&& step, Send&& send)
{
    step("arrow step", [&] { send(true, false); });
    for (int repeat = 0; repeat < 2; ++repeat)
        step("arrow step", [&] {
            send(false, true);
            send(true, true);
        });
    step("arrow let go", [&] { send(false, false); });
}

class TScaleFigures {
public:
    // profiled: the step to run through ProfiledStep ("" for none).
    explicit TScaleFigures(std::string profiled) : profiled_(std::move(profiled)) {}

    // A turn begins with the core's paint of the page; the first turn (not timed) warms up.
    void BeginTurn(double coreSeconds, bool timed)
    {
        turnCore_ = coreSeconds;
        timed_ = timed;
        if (timed)
            core_.push_back(coreSeconds);
    }
    // Times one step of the turn, kept with its ratio to the turn's page paint when the turn
    // counts; returns its processor seconds.
    template <class F> double Step(const std::string& name, F&& f)
    {
        const double seconds = CpuSeconds([&] {
            if (timed_ && name == profiled_)
                ProfiledStep(f);
            else
                f();
        });
        if (timed_) {
            steps_[name].first.push_back(seconds);
            steps_[name].second.push_back(seconds / turnCore_);
        }
        return seconds;
    }
    double MedianRatio(const std::string& step) { return Median(steps_[step].second); }
    double MedianSeconds(const std::string& step) { return Median(steps_[step].first); }

    // The table of one size, then the line the harness reads.
    void Print(const std::string& what, int objects, int turns, const std::vector<std::string>& steps, long openKiB,
               long selectKiB)
    {
        std::printf("%d %s (%d turns, processor time); the core draws the page in %.2f ms (min %.2f, max %.2f)\n",
                    objects, what.c_str(), turns, Median(core_) * 1e3, Min(core_) * 1e3, Max(core_) * 1e3);
        std::printf("  %-14s %10s %10s %10s   %8s %8s %8s\n", "step", "min ms", "median ms", "max ms", "min x",
                    "median x", "max x");
        for (const std::string& name : steps) {
            const auto& [seconds, ratios] = steps_[name];
            std::printf("  %-14s %10.2f %10.2f %10.2f   %8.3f %8.3f %8.3f\n", name.c_str(), Min(seconds) * 1e3,
                        Median(seconds) * 1e3, Max(seconds) * 1e3, Min(ratios), Median(ratios), Max(ratios));
        }
        const double memory = static_cast<double>(selectKiB) / static_cast<double>(openKiB);
        std::printf("  resident memory after opening %.1f MB, after select all %.1f MB (%.2fx)\n", openKiB / 1024.0,
                    selectKiB / 1024.0, memory);
        // For the parent process: numbers with a point, whatever the locale.
        std::string summary = "SUMMARY " + std::to_string(objects);
        for (double figure : {MedianRatio("select all"), MedianRatio("arrow step"), MedianRatio("drag step"),
                              MedianSeconds("arrow step"), MedianSeconds("drag step"), memory})
            summary += " " + plat::DotGeneral(figure, 6);
        // Every step the turns took: name (spaces as '_') with its median ratio, and with
        // "_seconds" its median seconds.
        for (const auto& [name, figures] : steps_)
            if (!figures.first.empty()) {
                std::string token = name;
                std::replace(token.begin(), token.end(), ' ', '_');
                summary += " " + token + "=" + plat::DotGeneral(MedianRatio(name), 6);
                summary += " " + token + "_seconds=" + plat::DotGeneral(MedianSeconds(name), 6);
            }
        std::printf("%s\n", summary.c_str());
        std::fflush(stdout);
    }

private:
    std::string profiled_;
    double turnCore_ = 1;
    bool timed_ = false;
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> steps_;
    std::vector<double> core_;
};

struct TScaleSummary {
    double Select = 0, Arrow = 0, Drag = 0, ArrowSeconds = 0, DragSeconds = 0, Memory = 0;
    std::map<std::string, double> Steps; // every step's median ratio (names with '_'), and with "_seconds" its seconds
    bool Ok = false;
};

// One size run in a process of its own (this program with "turns --size=N" and the extra
// arguments), its table passed through.
inline TScaleSummary RunScaleChild(int objects, int turns, const std::string& extra = {})
{
    TScaleSummary s;
    const auto lines = RunSelf(std::to_string(turns) + " --size=" + std::to_string(objects) + " " + extra, "SUMMARY");
    if (!lines || lines->size() != 1)
        return s;
    std::istringstream in(lines->front());
    int size = 0;
    in >> size >> s.Select >> s.Arrow >> s.Drag >> s.ArrowSeconds >> s.DragSeconds >> s.Memory;
    s.Ok = static_cast<bool>(in) && size == objects;
    for (std::string token; in >> token;)
        if (const size_t eq = token.find('='); eq != std::string::npos)
            if (double value = 0; plat::TryDotTextToFloat(token.substr(eq + 1), value))
                s.Steps[token.substr(0, eq)] = value;
    return s;
}

// The targets of the steps of kTargetSteps the runs took; false when one is not met.
inline bool PrintScaleStepTargets(std::map<int, TScaleSummary>& s)
{
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    bool all = true;
    for (const char* name : kTargetSteps) {
        std::string token = name;
        std::replace(token.begin(), token.end(), ' ', '_');
        if (!s[2000].Steps.count(token) || !s[8000].Steps.count(token))
            continue;
        const double mid = s[2000].Steps[token], big = s[8000].Steps[token];
        const bool paste = token == "paste_all" || token == "paste_tenth";
        if (paste && token == "paste_all") {
            const double growth = s[8000].Steps["paste_all_seconds"] / s[2000].Steps["paste_all_seconds"];
            const bool met = mid <= 10 && growth <= 5;
            all = all && met;
            std::printf("  paste all at 2,000 objects %.3fx a page paint (at most 10x), its time growing %.2fx to 8,000 "
                        "(at most 5x): %s\n",
                        mid, growth, verdict(met));
            continue;
        }
        if (paste) {
            std::printf("  %s: %.3fx, %.3fx a page paint at 2,000 and 8,000 objects (no target)\n", name, mid, big);
            continue;
        }
        const double limit = token.rfind("first_", 0) == 0 ? 1.0 : 0.5;
        const bool met = mid <= limit && big <= limit;
        all = all && met;
        std::printf("  %s: %.3fx, %.3fx a page paint at 2,000 and 8,000 objects: at most %.1fx: %s\n", name, mid, big,
                    limit, verdict(met));
    }
    return all;
}

// The targets: an arrow or drag step at most 0.5x a page paint at 2,000 objects, its time growing
// at most 5x from 2,000 to 8,000, select all at 8,000 at most 10x a page paint, memory after
// select all within 1.5x of memory after opening. False when one is not met.
inline bool PrintScaleTargets(std::map<int, TScaleSummary>& s)
{
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    const TScaleSummary &mid = s[2000], &big = s[8000];
    const double arrowGrowth = big.ArrowSeconds / mid.ArrowSeconds, dragGrowth = big.DragSeconds / mid.DragSeconds;
    const bool steps = mid.Arrow <= 0.5 && mid.Drag <= 0.5, growth = arrowGrowth <= 5 && dragGrowth <= 5,
               select = big.Select <= 10;
    bool memory = true;
    for (const auto& [objects, summary] : s)
        memory = memory && summary.Memory <= 1.5;
    std::printf("targets (medians):\n");
    std::printf("  arrow step at 2,000 objects %.3fx, drag step %.3fx a page paint: at most 0.5x: %s\n", mid.Arrow,
                mid.Drag, verdict(steps));
    std::printf("  growth of the step's time from 2,000 to 8,000 objects: arrow %.2fx, drag %.2fx: at most 5x: %s\n",
                arrowGrowth, dragGrowth, verdict(growth));
    std::printf("  select all at 8,000 objects %.2fx a page paint: at most 10x: %s\n", big.Select, verdict(select));
    std::printf("  memory after select all within 1.5x of memory after opening (500/2,000/8,000: %.2fx %.2fx %.2fx): "
                "%s\n",
                s[500].Memory, mid.Memory, big.Memory, verdict(memory));
    const bool scaled = PrintScaleStepTargets(s);
    return steps && growth && select && memory && scaled;
}

// The arguments: [turns] [--size=N] [--profile=STEP].
struct TScaleArgs {
    int Turns = 5;
    int Size = 0; // a size's own process when set
    std::string Profiled;
    TScaleArgs(int argc, char** argv, int defaultTurns)
    {
        Turns = defaultTurns;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg.rfind("--size=", 0) == 0)
                Size = std::atoi(arg.c_str() + 7);
            else if (arg.rfind("--profile=", 0) == 0)
                Profiled = arg.substr(10);
            else
                Turns = std::max(1, std::atoi(arg.c_str()));
        }
    }
};

// Every size in a process of its own, then the targets; 1 when a run failed.
inline int RunScaleSizes(int turns)
{
    std::map<int, TScaleSummary> summaries;
    for (int objects : kScaleSizes) {
        summaries[objects] = RunScaleChild(objects, turns);
        if (!summaries[objects].Ok) {
            std::fprintf(stderr, "the run of %d objects failed\n", objects);
            return 1;
        }
    }
    PrintScaleTargets(summaries);
    return 0;
}

} // namespace benchutil
