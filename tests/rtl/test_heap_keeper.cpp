// The heap keeper: while one lives, a large block freed stays in the heap for the next use; when
// the last one goes, the kept memory goes back to the system.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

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
