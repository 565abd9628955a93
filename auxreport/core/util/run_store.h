#pragma once
// Storage for what a generation run makes by the ten thousand as short lists (the record and
// cell lists of a generation grid): pieces are cut one after another from blocks of a fixed
// size. Each block counts its pieces still in use and goes back to the heap as soon as the last
// of them is given back, so that a grid whose rows are freed as pages take them keeps only the
// blocks of the rows still waiting; what is left goes at once when the run is over. The blocks
// stay below the size from which the heap maps memory of its own, so that the next run (and the
// prepared pages filled while rows are freed) takes again what was given back instead of the
// system mapping fresh pages in; lists too long for a block get their own.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory_resource>
#include <new>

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
        for (auto& [start, block] : blocks_)
            ::operator delete(reinterpret_cast<void*>(start));
        blocks_.clear();
        current_ = blocks_.end();
        next_ = end_ = 0;
    }

    // The blocks held now (for tests and measurements).
    std::size_t BlockCount() const { return blocks_.size(); }

private:
    static constexpr std::size_t kBlock = 60 * 1024;

    struct TBlock {
        std::uintptr_t end = 0;
        std::size_t pieces = 0; // cut and not given back yet
    };
    using TBlocks = std::map<std::uintptr_t, TBlock>; // by start

    TBlocks::iterator NewBlock(std::size_t bytes)
    {
        const auto start = reinterpret_cast<std::uintptr_t>(::operator new(bytes));
        return blocks_.emplace(start, TBlock{start + bytes, 0}).first;
    }

    void* do_allocate(std::size_t bytes, std::size_t align) override
    {
        assert(align <= alignof(std::max_align_t));
        if (bytes > kBlock / 4) {
            auto own = NewBlock(bytes);
            own->second.pieces = 1;
            return reinterpret_cast<void*>(own->first);
        }
        std::uintptr_t at = (next_ + align - 1) & ~(align - 1);
        if (current_ == blocks_.end() || at + bytes > end_) {
            // The block cut so far goes as soon as nothing in it is used any more.
            const TBlocks::iterator previous = current_;
            current_ = blocks_.end();
            if (previous != blocks_.end() && previous->second.pieces == 0)
                Free(previous);
            current_ = NewBlock(kBlock);
            end_ = current_->second.end;
            at = current_->first;
        }
        next_ = at + bytes;
        ++current_->second.pieces;
        return reinterpret_cast<void*>(at);
    }

    void do_deallocate(void* piece, std::size_t, std::size_t) override
    {
        const auto at = reinterpret_cast<std::uintptr_t>(piece);
        auto block = blocks_.upper_bound(at);
        assert(block != blocks_.begin());
        if (block == blocks_.begin())
            return;
        --block;
        assert(at < block->second.end && block->second.pieces > 0);
        if (--block->second.pieces > 0)
            return;
        if (block == current_)
            next_ = block->first; // cut again from its start
        else
            Free(block);
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    void Free(TBlocks::iterator block)
    {
        ::operator delete(reinterpret_cast<void*>(block->first));
        blocks_.erase(block);
    }

    TBlocks blocks_;
    TBlocks::iterator current_ = blocks_.end(); // the block pieces are cut from
    std::uintptr_t next_ = 0, end_ = 0;
};

} // namespace auxreport
