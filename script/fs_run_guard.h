#pragma once
// The guard of a running script. A template's script may loop for ever or grow its strings and
// lists without end; the person at the window must still be able to stop it, and the machine must
// keep its memory.
//
// Every block of statements and every turn of a loop counts one tick; every so many ticks the
// guard looks at the clock. At a bounded interval it lets the window system in (Cancel, Escape and
// closing a window reach their handlers, which terminate the script through Terminated); while it
// does, calls into the same script are refused, so the script is never re-entered. It also
// measures the memory the process's heap holds: runs that have grown it by more than the ceiling
// stop with "out of memory in script", as does a single string or array above its ceiling. The
// ceiling holds for a whole session of runs (TfsMemorySession: a report's preparation, its main
// block and every event of it together), else for each run on its own; what the host does
// between the runs is not the script's. A run is measured from its first look at the clock, or
// from the first object it makes or the first large piece it asks for if sooner, to its end. For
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
#include <functional>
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
    bool Watched = false;   // this run has had its first look at the clock
    std::chrono::steady_clock::time_point LastYield;
    std::exception_ptr PlacedError; // the run-time error whose place the root's error fields hold
    // The handles of the objects the chain's constructors made since the root was last cleared:
    // what nothing else holds of them is freed with the clear (TfsScript::FreeMadeObjects).
    std::vector<int> Made;
};

// Largest string or array a script may build in one piece.
inline constexpr size_t kScriptStringLimit = static_cast<size_t>(plat::kScriptPieceLimit);
inline constexpr size_t kScriptArrayLimit = size_t{256} << 20;
// How far the process's heap may grow during the runs of a session (or one run outside any).
inline constexpr size_t kScriptRunGrowthLimit = size_t{384} << 20;

extern thread_local constinit int fsTickCountdown;
[[gnu::cold, gnu::noinline]] void fsTick(TfsScript* prog);

namespace detail {
// Runs of scripts under way on this thread, of any script chain (the outermost is measured).
extern thread_local constinit int scriptRuns;
// The outermost run has been measured since its start.
extern thread_local constinit bool runMeasured;
void StartThreadRun();
void EndThreadRun();
} // namespace detail

// The running script is about to make an object, which may outlive the run: the memory is
// measured from here, unless it is already.
void fsWatchMemory();

// While one lives on the thread, the growth of the heap during the runs of scripts adds up (a
// report's preparation holds one): the ceiling holds for all of them together. Sessions nest;
// the outermost one counts.
class TfsMemorySession {
public:
    TfsMemorySession();
    ~TfsMemorySession();
    TfsMemorySession(const TfsMemorySession&) = delete;
    TfsMemorySession& operator=(const TfsMemorySession&) = delete;
};
// The host's word that the program has been told to end (its main window closed): from then on
// every run stops at the guard's next look at the clock, as a script stopped from its window
// does, so that the event loops it holds return and the process ends. A run that waits in a loop
// of its own (on Application.ProcessMessages, say) for a window that is gone would hold the
// program for ever. By default the program never ends under a run.
void fsSetProgramEnded(std::function<bool()> ended);

// The ceiling the runs are held to (tests and the fuzzer lower it); kScriptRunGrowthLimit at first.
size_t fsScriptGrowthLimit();
void fsSetScriptGrowthLimit(size_t bytes);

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
// Called in a handler of any exception that leaves a script procedure run as the handler of a
// host object's event (fs_events.h): raises it on, its message worded with the place the script
// recorded (fsSetHandlerErrorText), so that whoever shows it (the window system's error handling,
// for an event the window system fired) names the line. When it comes back into a run of a
// script instead (the event fired by one of its statements), fsRaiseRunError gives it its own
// message again, and the run's host names the place as it names any other.
[[noreturn, gnu::cold, gnu::noinline]] void fsRaiseHandlerError(TfsScript* prog);
// The wording of a handler's error with its place ("line:column", a used unit's name in front);
// by default "place: message". An empty function brings the default back.
using TfsPlacedErrorText = std::function<std::string(const std::string& place, const std::string& message)>;
void fsSetHandlerErrorText(TfsPlacedErrorText text);

// A piece of memory this large a script asks for is watched at once (fsWatchPiece).
inline constexpr size_t kScriptLargePiece = size_t{1} << 20;
// Measures the run from here, unless it is already, and raises when the piece would take the
// runs past the ceiling.
[[gnu::cold, gnu::noinline]] void fsWatchPiece(size_t bytes);

// Raises it when a string of this many bytes (or an array of this many bytes) is too large.
inline void fsCheckStringSize(size_t bytes)
{
    if (bytes >= kScriptLargePiece) [[unlikely]] {
        if (bytes > kScriptStringLimit)
            fsRaiseOutOfMemory();
        fsWatchPiece(bytes);
    }
}
inline void fsCheckArraySize(size_t bytes)
{
    if (bytes >= kScriptLargePiece) [[unlikely]] {
        if (bytes > kScriptArrayLimit)
            fsRaiseOutOfMemory();
        fsWatchPiece(bytes);
    }
}

// Raises it when an array of these bounds (low and high of each dimension) is too large.
void fsCheckArrayBounds(const std::vector<int>& bounds);

// Marks one run of a script chain, given the script whose code runs (the main program, or a
// procedure's local script) and the run state of its root (the main block or a procedure called
// by the host or by the script); the outermost one starts the guard afresh. The runs under way on
// the thread form a stack, innermost first, so that a script can tell whether code of its own or
// of a script below it runs (TfsScript::InUse). Inline: every call of a script procedure takes one.
class TfsRunScope {
public:
    TfsRunScope(const TfsScript* script, TfsRunState& run)
        : script_(script), run_(run), outer_(innermost_), bounds_(run.Writer)
    {
        innermost_ = this;
        if (run_.Depth++ == 0) [[unlikely]]
            Start(run_);
        if (detail::scriptRuns++ == 0) [[unlikely]]
            detail::StartThreadRun();
    }
    ~TfsRunScope()
    {
        innermost_ = outer_;
        --run_.Depth;
        if (--detail::scriptRuns == 0 && detail::runMeasured) [[unlikely]]
            detail::EndThreadRun();
    }
    TfsRunScope(const TfsRunScope&) = delete;
    TfsRunScope& operator=(const TfsRunScope&) = delete;

    // The innermost run under way on the thread; nullptr when none is.
    static const TfsRunScope* Innermost() { return innermost_; }
    const TfsRunScope* Outer() const { return outer_; }
    const TfsScript* Script() const { return script_; }
    TfsRunState& Run() const { return run_; }

private:
    static void Start(TfsRunState& run);
    static thread_local constinit const TfsRunScope* innermost_;
    const TfsScript* script_;
    TfsRunState& run_;
    const TfsRunScope* outer_;
    plat::TScriptBounds bounds_;
};

} // namespace script
