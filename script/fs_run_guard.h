#pragma once
// The guard of a running script. A template's script may loop for ever or grow its strings and
// lists without end; the person at the window must still be able to stop it, and the machine must
// keep its memory.
//
// Every block of statements and every turn of a loop counts one tick; every so many ticks the
// guard looks at the clock. At a bounded interval it lets the window system in (Cancel, Escape and
// closing a window reach their handlers, which terminate the script through Terminated); while it
// does, calls into the same script are refused, so the script is never re-entered. It also
// measures the memory the process's heap holds: a run that has grown it by more than the ceiling
// stops with "out of memory in script", as does a single string or array above its ceiling. For
// as long as the run lasts, the platform's bounds of a script (script_bounds.h) are in force on
// the thread: files are written only where the script write policy allows, and no stream grows,
// nor is a file read, past the ceiling of a single piece.
//
// Whatever a statement raises, the script itself or a host call it makes, leaves it as the
// script's error with its place: an exception that is not the platform's becomes one (any lack of
// memory "out of memory in script"), and the innermost statement it passes records its line.
#include <chrono>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "platform/rtl/script_bounds.h"

namespace script {

class TfsScript;

// The state of the runs of a script chain, kept on its root script.
struct TfsRunState {
    // Whose write rights the chain's runs hold (the report, for a report's script): its bounds
    // carry it (script_bounds.h); none for a script of no one.
    const void* Writer = nullptr;
    int Depth = 0;          // runs of the chain under way
    bool Yielding = false;  // the window system is let in: calls into the chain are refused
    bool Watched = false;   // this run's first tick has measured the memory
    size_t Baseline = 0;    // heap in use then
    std::chrono::steady_clock::time_point LastYield;
    std::chrono::steady_clock::time_point LastCheck;
    std::exception_ptr PlacedError; // the run-time error whose place the root's error fields hold
};

// Largest string or array a script may build in one piece.
inline constexpr size_t kScriptStringLimit = static_cast<size_t>(plat::kScriptPieceLimit);
inline constexpr size_t kScriptArrayLimit = size_t{256} << 20;
// How far the process's heap may grow during one run of a script.
inline constexpr size_t kScriptRunGrowthLimit = size_t{384} << 20;

extern thread_local constinit int fsTickCountdown;
[[gnu::cold, gnu::noinline]] void fsTick(TfsScript* prog);

// One tick of the running program.
inline void fsCountTick(TfsScript* prog)
{
    if (--fsTickCountdown <= 0) [[unlikely]]
        fsTick(prog);
}

// Raises EOutOfMemory "out of memory in script".
[[noreturn, gnu::cold]] void fsRaiseOutOfMemory();

// Called in a handler of any exception that leaves a statement of prog at a position (empty: a
// place not known here): raises it on as the platform's exception, recording the first place it
// passes in the root script's ErrorMessage, ErrorPosition and ErrorUnitName (a stack overflow
// brings its own place).
[[noreturn, gnu::cold, gnu::noinline]] void fsRaiseRunError(TfsScript* prog, const std::string& position,
                                                           const std::string& unitName);
// Raises it when a string of this many bytes (or an array of this many bytes) is too large.
inline void fsCheckStringSize(size_t bytes)
{
    if (bytes > kScriptStringLimit) [[unlikely]]
        fsRaiseOutOfMemory();
}
inline void fsCheckArraySize(size_t bytes)
{
    if (bytes > kScriptArrayLimit) [[unlikely]]
        fsRaiseOutOfMemory();
}

// Raises it when an array of these bounds (low and high of each dimension) is too large.
void fsCheckArrayBounds(const std::vector<int>& bounds);

// Marks one run of a script chain, given the run state of its root (the main block or a
// procedure called by the host or by the script); the outermost one starts the guard afresh.
// Inline: every call of a script procedure takes one.
class TfsRunScope {
public:
    explicit TfsRunScope(TfsRunState& run) : run_(run), bounds_(run.Writer)
    {
        if (run_.Depth++ == 0) [[unlikely]]
            Start(run_);
    }
    ~TfsRunScope() { --run_.Depth; }
    TfsRunScope(const TfsRunScope&) = delete;
    TfsRunScope& operator=(const TfsRunScope&) = delete;

private:
    static void Start(TfsRunState& run);
    TfsRunState& run_;
    plat::TScriptBounds bounds_;
};

} // namespace script
