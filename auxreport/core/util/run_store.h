#pragma once
// Storage for what a generation run makes by the ten thousand as short lists (the record and
// cell lists of a generation grid): pieces are cut one after another from blocks of a fixed
// size and all given back at once when the run is over. The blocks stay below the size from
// which the heap maps memory of its own, so that the next run takes again what this one gave
// back instead of the system mapping fresh pages in; lists too long for a block get their own.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <vector>

namespace auxreport {

class TprRunStore : public std::pmr::memory_resource {
public:
    TprRunStore() = default;
    TprRunStore(const TprRunStore&) = delete;
    TprRunStore& operator=(const TprRunStore&) = delete;
    ~TprRunStore() override { Release(); }

    // Every piece goes back at once; nothing cut before may be used afterwards.
    void Release()
    {
        for (void* block : blocks_)
            ::operator delete(block);
        blocks_.clear();
        next_ = end_ = 0;
    }

private:
    static constexpr std::size_t kBlock = 60 * 1024;

    void* do_allocate(std::size_t bytes, std::size_t align) override
    {
        assert(align <= alignof(std::max_align_t));
        if (bytes > kBlock / 4)
            return blocks_.emplace_back(::operator new(bytes));
        std::uintptr_t at = (next_ + align - 1) & ~(align - 1);
        if (!next_ || at + bytes > end_) {
            auto block = reinterpret_cast<std::uintptr_t>(blocks_.emplace_back(::operator new(kBlock)));
            end_ = block + kBlock;
            at = block;
        }
        next_ = at + bytes;
        return reinterpret_cast<void*>(at);
    }
    // A piece given back stays cut until Release.
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<void*> blocks_;
    std::uintptr_t next_ = 0, end_ = 0;
};

} // namespace auxreport
