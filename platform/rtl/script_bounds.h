#pragma once
// The bounds of a running script. A report's script comes with its template, a file a clerk may
// get from anyone; while it runs on a thread (and whatever host code it calls there), the
// program's own file and memory primitives hold it in bounds:
// - a file is opened for writing, or replaced, only where the script write policy allows
//   (write_policy.h);
// - a stream in memory grows, and a stream is read whole, to no more than kScriptPieceLimit
//   bytes; beyond that EOutOfMemory "Out of memory" is raised before anything is allocated;
// - a device or a pipe gives a file stream no more than kScriptPieceLimit bytes, and never makes
//   it wait, so an endless source (/dev/zero) cannot hold the run.
// The host lifts the bounds while it does its own work in the middle of a run (the window
// system let in, a debugger paused on a line).
#include <cstdint>

namespace plat {

// The largest piece of memory (a string, the bytes of a stream, a file read whole) that text
// from a template may make the program build in one go.
inline constexpr int64_t kScriptPieceLimit = int64_t{64} << 20;

namespace detail {
// How many bounds are in force on this thread (a lift sets it to 0 for its lifetime).
extern thread_local constinit int scriptBoundsDepth;
} // namespace detail

// Puts the bounds in force on this thread for its lifetime (nests). Inline: every script call
// takes one.
class TScriptBounds {
public:
    TScriptBounds() { ++detail::scriptBoundsDepth; }
    ~TScriptBounds() { --detail::scriptBoundsDepth; }
    TScriptBounds(const TScriptBounds&) = delete;
    TScriptBounds& operator=(const TScriptBounds&) = delete;

    static bool InForce() { return detail::scriptBoundsDepth > 0; }
};

// Lifts the bounds on this thread for its lifetime; bounds put in force meanwhile hold inside.
class TScriptBoundsLift {
public:
    TScriptBoundsLift();
    ~TScriptBoundsLift();
    TScriptBoundsLift(const TScriptBoundsLift&) = delete;
    TScriptBoundsLift& operator=(const TScriptBoundsLift&) = delete;

private:
    int saved_;
};

// The largest piece allowed now: kScriptPieceLimit while the bounds are in force, else no limit.
int64_t ScriptPieceLimit();

// Raises EOutOfMemory "Out of memory" when a piece of this many bytes is larger than the limit.
void CheckPieceSize(int64_t bytes, int64_t limit = ScriptPieceLimit());

} // namespace plat
