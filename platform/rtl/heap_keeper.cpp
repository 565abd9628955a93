#include "platform/rtl/heap_keeper.h"

#include <malloc.h>

#include <mutex>

namespace plat {

namespace {

constexpr int kLargestHeapBlock = 32 << 20; // the largest mmap threshold the C library accepts
constexpr int kKeptTrimThreshold = 1 << 30;

std::mutex& HeapKeeperLock()
{
    static std::mutex lock;
    return lock;
}

int heapKeepers = 0; // guarded by HeapKeeperLock

} // namespace

THeapKeeper::THeapKeeper()
{
    const std::lock_guard<std::mutex> guard(HeapKeeperLock());
    if (heapKeepers++ > 0)
        return;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
}

THeapKeeper::~THeapKeeper()
{
    const std::lock_guard<std::mutex> guard(HeapKeeperLock());
    if (--heapKeepers > 0)
        return;
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
    malloc_trim(0);
}

} // namespace plat
