#include "script/fs_run_guard.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThread>

#include <malloc.h>

// clang tells of the address sanitizer by __has_feature, GCC by __SANITIZE_ADDRESS__.
#if defined(__SANITIZE_ADDRESS__)
#define VK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef VK_ADDRESS_SANITIZER
// The sanitizer's runtime gives it with either compiler; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#ifndef VK_ADDRESS_SANITIZER
#define VK_ADDRESS_SANITIZER 0
#endif

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"
#include "script/fs_script.h"
#include "script/fs_stack.h"

namespace script {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Ticks between two looks at the clock; the first look of a run comes sooner.
constexpr int kTicksBetweenLooks = 256;
constexpr int kTicksToFirstLook = 16;
constexpr auto kYieldInterval = 50ms;
constexpr auto kMemoryInterval = 10ms;

// Bytes the process's heap holds in use (freed memory the heap keeps for reuse not counted, so
// a run that fills memory freed before it is measured as well). Under the address sanitizer,
// which keeps the heap itself, its own count.
size_t HeapInUse()
{
#if VK_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The host's word that the program is ending; none: it never ends under a run.
std::function<bool()>& ProgramEnded()
{
    static std::function<bool()> ended;
    return ended;
}

// Lets the window system handle what is pending, when the script runs on the program's thread.
void LetEventsIn(TfsRunState& run)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const QScopedValueRollback<bool> yielding(run.Yielding, true);
    const plat::TScriptBoundsLift hostWork; // the handlers let in are the program's own
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// What the runs on this thread have grown the heap by: the outermost run is measured from its
// start (heap in use then) to its end, and a session adds up the runs it holds.
struct TMemoryWatch {
    int Sessions = 0;
    int64_t Spent = 0; // by the measured runs of the session before this one
    size_t Start = 0;  // heap in use when this run's measure began
    Clock::time_point LastCheck;
};
thread_local TMemoryWatch watch;
std::atomic<size_t> growthLimit{kScriptRunGrowthLimit};

// Pieces this large are watched as they are asked for: a run that asks for a few of them grows
// the heap fast, even in a handful of statements.
constexpr int64_t kLargePiece = static_cast<int64_t>(kScriptLargePiece);
constexpr int64_t kCheckedAtOnce = int64_t{16} << 20;

void StartMeasure()
{
    watch.Start = HeapInUse();
    watch.LastCheck = Clock::now();
    detail::runMeasured = true;
}

// Raises "out of memory in script" when the runs have grown the heap past the ceiling, or would
// with the piece coming.
void CheckGrowth(int64_t coming)
{
    watch.LastCheck = Clock::now();
    const int64_t grown = watch.Spent + (static_cast<int64_t>(HeapInUse()) - static_cast<int64_t>(watch.Start));
    if (grown + coming > static_cast<int64_t>(growthLimit.load(std::memory_order_relaxed)))
        fsRaiseOutOfMemory();
}

void WatchLargePiece(int64_t bytes)
{
    if (detail::scriptRuns == 0 || bytes < kLargePiece)
        return;
    if (!detail::runMeasured)
        StartMeasure();
    if (bytes >= kCheckedAtOnce || Clock::now() - watch.LastCheck >= kMemoryInterval)
        CheckGrowth(bytes);
}

const bool largePiecesWatched = (plat::SetLargePieceWatcher(&WatchLargePiece), true);

} // namespace

thread_local constinit int fsTickCountdown = kTicksToFirstLook;
thread_local constinit int detail::scriptRuns = 0;
thread_local constinit bool detail::runMeasured = false;

void detail::StartThreadRun()
{
    (void)largePiecesWatched;
    runMeasured = false;
    if (watch.Sessions == 0)
        watch.Spent = 0;
    else if (watch.Spent > static_cast<int64_t>(growthLimit.load(std::memory_order_relaxed)))
        fsTickCountdown = 1; // the session is over its ceiling: the run's first statement ends it
}

void detail::EndThreadRun()
{
    runMeasured = false;
    watch.Spent = std::max<int64_t>(0, watch.Spent + (static_cast<int64_t>(HeapInUse()) -
                                                      static_cast<int64_t>(watch.Start)));
}

void fsSetProgramEnded(std::function<bool()> ended) { ProgramEnded() = std::move(ended); }

void fsWatchPiece(size_t bytes) { WatchLargePiece(static_cast<int64_t>(bytes)); }

void fsWatchMemory()
{
    if (detail::scriptRuns > 0 && !detail::runMeasured)
        StartMeasure();
}

TfsMemorySession::TfsMemorySession()
{
    if (watch.Sessions++ == 0)
        watch.Spent = 0;
}

TfsMemorySession::~TfsMemorySession() { --watch.Sessions; }

size_t fsScriptGrowthLimit() { return growthLimit.load(std::memory_order_relaxed); }
void fsSetScriptGrowthLimit(size_t bytes) { growthLimit.store(bytes, std::memory_order_relaxed); }

void fsTick(TfsScript* prog)
{
    fsTickCountdown = kTicksBetweenLooks;
    if (ProgramEnded() && ProgramEnded()())
        prog->Root()->Terminate();
    TfsRunState& run = prog->Root()->Run;
    const Clock::time_point now = Clock::now();
    if (!run.Watched) {
        run.Watched = true;
        run.LastYield = now;
        if (!detail::runMeasured)
            StartMeasure();
        if (watch.Spent > static_cast<int64_t>(growthLimit.load(std::memory_order_relaxed)))
            fsRaiseOutOfMemory();
        return;
    }
    if (now - watch.LastCheck >= kMemoryInterval)
        CheckGrowth(0);
    if (now - run.LastYield >= kYieldInterval && !run.Yielding) {
        LetEventsIn(run);
        run.LastYield = Clock::now();
    }
}

namespace {

const char* const kOutOfMemory = "out of memory in script";

} // namespace

void fsRaiseOutOfMemory() { throw plat::EOutOfMemory(kOutOfMemory); }

namespace {

TfsPlacedErrorText& HandlerErrorText()
{
    static TfsPlacedErrorText text;
    return text;
}

// The handler's error last worded with its place, and its own message.
struct WordedError {
    std::exception_ptr error;
    std::string message;
};
thread_local WordedError worded;

// An error worded by fsRaiseHandlerError that came back into a run: its own message again.
void Unword(const std::exception_ptr& error)
{
    if (!worded.error || worded.error != error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (plat::Exception& e) {
        e.SetMessage(worded.message);
    } catch (...) {
    }
    worded = {};
}

} // namespace

void fsSetHandlerErrorText(TfsPlacedErrorText text) { HandlerErrorText() = std::move(text); }

void fsRaiseHandlerError(TfsScript* prog)
{
    const std::exception_ptr error = std::current_exception();
    const std::string place = prog->RunErrorPlace(error);
    if (!place.empty()) {
        try {
            throw;
        } catch (plat::Exception& e) {
            if (worded.error != error) {
                worded = {error, e.Message()};
                e.SetMessage(HandlerErrorText() ? HandlerErrorText()(place, worded.message)
                                                : place + ": " + worded.message);
            }
        } catch (...) {
        }
    }
    std::rethrow_exception(error);
}

void fsRaiseRunError(TfsScript* prog, const std::string& position, const std::string& unitName)
{
    std::exception_ptr error = std::current_exception();
    Unword(error);
    std::string message, where = position, unit = unitName;
    try {
        throw;
    } catch (const EStackOverflow& e) {
        message = e.Message();
        where = e.Position;
        unit = e.UnitName;
    } catch (plat::EOutOfMemory& e) {
        e.SetMessage(message = kOutOfMemory);
    } catch (const plat::Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        error = std::make_exception_ptr(plat::EOutOfMemory(message = kOutOfMemory));
    } catch (const std::length_error&) { // a container asked for more than it can hold
        error = std::make_exception_ptr(plat::EOutOfMemory(message = kOutOfMemory));
    } catch (const std::exception& e) {
        error = std::make_exception_ptr(plat::Exception(message = e.what()));
    } catch (...) {
        error = std::make_exception_ptr(plat::Exception(message = "Unknown exception"));
    }
    TfsScript* root = prog->Root();
    if (!where.empty() && root->Run.PlacedError != error) {
        root->Run.PlacedError = error;
        root->ErrorMessage = message;
        root->ErrorPosition = where;
        root->ErrorUnitName = unit;
    }
    std::rethrow_exception(error);
}

void fsCheckArrayBounds(const std::vector<int>& bounds)
{
    double elements = 1;
    for (size_t i = 0; i + 1 < bounds.size(); i += 2)
        elements *= std::max(0.0, static_cast<double>(bounds[i + 1]) - bounds[i] + 1);
    if (elements * static_cast<double>(sizeof(plat::Variant)) > static_cast<double>(kScriptArrayLimit))
        fsRaiseOutOfMemory();
}

thread_local constinit const TfsRunScope* TfsRunScope::innermost_ = nullptr;

void TfsRunScope::Start(TfsRunState& run)
{
    run.Watched = false;
    fsTickCountdown = kTicksToFirstLook;
}

} // namespace script
