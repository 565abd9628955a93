#include "script/fs_stack.h"

#include <pthread.h>

#include <algorithm>

namespace script {

namespace detail {

thread_local constinit std::uintptr_t stackLimit = UINTPTR_MAX;

namespace {

// The part of the stack kept free below the deepest frame the engine starts: room for the
// host's own work below that point, for raising the exception and for unwinding.
constexpr std::size_t kMaxReserve = 256 * 1024;
constexpr std::size_t kMaxUsable = std::size_t(256) * 1024 * 1024;

thread_local constinit bool stackKnown = false;

std::uintptr_t ThreadStackLimit()
{
    pthread_attr_t attr;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return 0;
    const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
    pthread_attr_destroy(&attr);
    if (!ok || !low)
        return 0;
    // An unlimited stack reports all the address space below it: the engine uses a bounded part.
    const std::size_t usable = std::min(size, kMaxUsable);
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(low) + size;
    return top - usable + std::min(kMaxReserve, usable / 4);
}

} // namespace

bool StackExhausted(std::uintptr_t probe)
{
    if (!stackKnown) {
        stackKnown = true;
        stackLimit = ThreadStackLimit();
    }
    return probe < stackLimit;
}

} // namespace detail

void fsRaiseStackOverflow(const std::string& position, const std::string& unitName)
{
    EStackOverflow error;
    error.Position = position;
    error.UnitName = unitName;
    throw error;
}

} // namespace script
