#include "script/fs_run_guard.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThread>

#include <malloc.h>

#include <algorithm>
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
// a run that fills memory freed before it is measured as well).
size_t HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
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

} // namespace

thread_local constinit int fsTickCountdown = kTicksToFirstLook;

void fsTick(TfsScript* prog)
{
    fsTickCountdown = kTicksBetweenLooks;
    TfsRunState& run = prog->Root()->Run;
    const Clock::time_point now = Clock::now();
    if (!run.Watched) {
        run.Watched = true;
        run.Baseline = HeapInUse();
        run.LastYield = run.LastCheck = now;
        return;
    }
    if (now - run.LastCheck >= kMemoryInterval) {
        run.LastCheck = now;
        if (HeapInUse() > run.Baseline + kScriptRunGrowthLimit)
            fsRaiseOutOfMemory();
    }
    if (now - run.LastYield >= kYieldInterval && !run.Yielding) {
        LetEventsIn(run);
        run.LastYield = Clock::now();
    }
}

namespace {

const char* const kOutOfMemory = "out of memory in script";

} // namespace

void fsRaiseOutOfMemory() { throw plat::EOutOfMemory(kOutOfMemory); }

void fsRaiseRunError(TfsScript* prog, const std::string& position, const std::string& unitName)
{
    std::exception_ptr error = std::current_exception();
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

void TfsRunScope::Start(TfsRunState& run)
{
    run.Watched = false;
    fsTickCountdown = kTicksToFirstLook;
}

} // namespace script
