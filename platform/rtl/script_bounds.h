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
//
// Bounds carry the writer whose script they hold (a report, for its script; none for a script of
// no one): the folders of its own a writer may write in hold only while bounds of it are in force
// (write_policy.h). Bounds nest: a script that runs another's (a report's script showing a second
// report) holds the inner one to the places both may write.
#include <cstdint>

namespace plat {

// The largest piece of memory (a string, the bytes of a stream, a file read whole) that text
// from a template may make the program build in one go.
inline constexpr int64_t kScriptPieceLimit = int64_t{64} << 20;

class TScriptBounds;

namespace detail {
// The innermost bounds in force on this thread (a lift sets it to none for its lifetime).
extern thread_local constinit const TScriptBounds* innermostScriptBounds;
} // namespace detail

// Puts the bounds in force on this thread for its lifetime (nests). Inline: every script call
// takes one.
class TScriptBounds {
public:
    explicit TScriptBounds(const void* writer = nullptr) : writer_(writer), outer_(detail::innermostScriptBounds)
    {
        detail::innermostScriptBounds = this;
    }
    ~TScriptBounds() { detail::innermostScriptBounds = outer_; }
    TScriptBounds(const TScriptBounds&) = delete;
    TScriptBounds& operator=(const TScriptBounds&) = delete;

    static bool InForce() { return detail::innermostScriptBounds != nullptr; }
    // The innermost bounds in force on this thread, none outside a run; Outer() leads on to the
    // bounds it is nested in.
    static const TScriptBounds* Innermost() { return detail::innermostScriptBounds; }
    const TScriptBounds* Outer() const { return outer_; }
    const void* Writer() const { return writer_; }

private:
    const void* writer_;
    const TScriptBounds* outer_;
};

// Lifts the bounds on this thread for its lifetime; bounds put in force meanwhile hold inside.
class TScriptBoundsLift {
public:
    TScriptBoundsLift();
    ~TScriptBoundsLift();
    TScriptBoundsLift(const TScriptBoundsLift&) = delete;
    TScriptBoundsLift& operator=(const TScriptBoundsLift&) = delete;

private:
    const TScriptBounds* saved_;
};

// The largest piece allowed now: kScriptPieceLimit while the bounds are in force, else no limit.
int64_t ScriptPieceLimit();

// Raises EOutOfMemory "Out of memory" when a piece of this many bytes is larger than the limit.
// While the bounds are in force the piece is also shown to the watcher of large pieces, which may
// raise for the run's memory as a whole.
void CheckPieceSize(int64_t bytes, int64_t limit = ScriptPieceLimit());

// Who watches the pieces a running script asks for (the script engine's run guard; none: nobody).
using TLargePieceWatcher = void (*)(int64_t bytes);
void SetLargePieceWatcher(TLargePieceWatcher watcher);

} // namespace plat
