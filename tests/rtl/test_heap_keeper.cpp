// The heap keeper: while one lives, a large block freed stays in the heap for the next use; when
// the last one goes, the kept memory goes back to the system when that pays.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/rtl/heap_keeper.h"

namespace {

constexpr size_t kBlock = 8 << 20;

// Allocates a block of kBlock bytes, touches it and frees it again.
void UseBlockOnce()
{
    auto* block = static_cast<char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    std::free(block);
}

size_t FreeInHeap() { return mallinfo2().fordblks; }

// Whether every whole page inside [begin, begin + size) is in memory.
bool PagesResident(const void* begin, size_t size)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) & ~(page - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(begin) + size) & ~(page - 1);
    if (last <= first)
        return true;
    std::vector<unsigned char> in((last - first) / page);
    if (mincore(reinterpret_cast<void*>(first), last - first, in.data()) != 0)
        return false;
    for (unsigned char p : in)
        if (!(p & 1))
            return false;
    return true;
}

} // namespace

TEST(HeapKeeper, KeepsFreedBlocksWhileHeldAndHandsThemBackAfterTheLast)
{
    std::optional<plat::THeapKeeper> outer(std::in_place);
    {
        const plat::THeapKeeper inner;
        UseBlockOnce();
        EXPECT_GE(FreeInHeap(), kBlock) << "the freed block went back to the system";
    }
    EXPECT_GE(FreeInHeap(), kBlock) << "an inner keeper's end let the outer one's memory go";
    outer.reset();
    EXPECT_LT(FreeInHeap(), kBlock / 2) << "the kept memory stayed after the last keeper";
    // Afterwards a block of that size still comes from the heap and is not mapped afresh.
    UseBlockOnce();
    EXPECT_GE(FreeInHeap(), kBlock);
}

TEST(HeapKeeper, LeavesFreeBlocksBetweenBlocksInUseInPlaceAfterTheLast)
{
    // A run that keeps most of what it made (a generated report's pages) leaves its freed blocks
    // scattered between them; asking the system to drop their pages one block at a time cost
    // more than the run's own work and gave back next to nothing.
    constexpr size_t kPiece = 256 << 10;
    malloc_trim(0); // nothing left at the heap's top from earlier tests
    std::vector<char*> kept, freed;
    {
        const plat::THeapKeeper keeper;
        for (int i = 0; i < 16; ++i) {
            for (auto* list : {&kept, &freed}) {
                list->push_back(static_cast<char*>(std::malloc(kPiece)));
                ASSERT_NE(list->back(), nullptr);
                std::memset(list->back(), 1, kPiece);
            }
        }
        kept.push_back(static_cast<char*>(std::malloc(64))); // the last freed piece is not the top
        for (char* p : freed)
            std::free(p);
    }
    size_t dropped = 0;
    for (char* p : freed)
        dropped += PagesResident(p + 4096, kPiece - 4096) ? 0 : 1;
    for (char* p : kept)
        std::free(p);
    EXPECT_EQ(dropped, 0u) << "free blocks between blocks in use were handed back one by one";
}
