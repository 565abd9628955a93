#include "platform/rtl/heap_keeper.h"

#include <malloc.h>

#include <mutex>

namespace plat {

namespace {

constexpr int kLargestHeapBlock = 32 << 20; // the largest mmap threshold the C library accepts
constexpr int kKeptTrimThreshold = 1 << 30;
// Handing memory back walks every free block of the heap and asks the system to drop the pages
// of each, one call per block: a run that leaves its heap in fragments (a generated report keeps
// its pages, and what its passes freed lies between them) paid a third of its time for a
// megabyte back. So the kept memory goes back when that pays: a heap top of at least this much
// (one call), or free blocks inside as large as the heap's own trim threshold below.
constexpr size_t kWorthHandingBackTop = 1 << 20;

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
    const struct mallinfo2 heap = mallinfo2();
    if (heap.keepcost >= kWorthHandingBackTop || heap.fordblks >= size_t{2} * kLargestHeapBlock)
        malloc_trim(0);
}

} // namespace plat
