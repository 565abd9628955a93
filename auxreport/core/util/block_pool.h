#pragma once
// Blocks of one size for objects made by the ten thousand and freed together: taken from
// chunks of many blocks and given back to a list of free blocks of that size, so that making
// and freeing one costs a few instructions instead of a trip through the heap, and the blocks
// of one run lie side by side. Each thread keeps its own list; the chunks are kept for the
// process's life (they are what later runs take their blocks from), so a block given back late,
// or by another thread, is never lost, but objects freed while a run goes on leave their memory
// to objects of their own size only.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace auxreport {

template <std::size_t Size, std::size_t Align>
class TprBlockPool {
public:
    static void* Take()
    {
        Node*& free = FreeList();
        if (!free)
            free = NewChunk();
        Node* node = free;
        free = node->next;
        return node;
    }

    static void Give(void* block)
    {
        auto* node = static_cast<Node*>(block);
        Node*& free = FreeList();
        node->next = free;
        free = node;
    }

private:
    union Node {
        Node* next;
        alignas(Align) unsigned char bytes[Size];
    };
    static constexpr std::size_t kChunk = 256;

    static Node*& FreeList()
    {
        static thread_local Node* free = nullptr;
        return free;
    }

    // A new chunk with its blocks linked, the first one first.
    static Node* NewChunk()
    {
        static std::mutex lock;
        static auto* chunks = new std::vector<std::unique_ptr<Node[]>>; // kept: see above
        std::lock_guard guard(lock);
        Node* chunk = chunks->emplace_back(new Node[kChunk]).get();
        for (std::size_t i = 0; i + 1 < kChunk; ++i)
            chunk[i].next = &chunk[i + 1];
        chunk[kChunk - 1].next = nullptr;
        return chunk;
    }
};

// Class-wide allocation of T through its block pool (a class derived from T of another size
// goes to the heap).
template <class T>
struct TprPooled {
    static void* operator new(std::size_t size)
    {
        return size == sizeof(T) ? TprBlockPool<sizeof(T), alignof(T)>::Take() : ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size)
    {
        if (size == sizeof(T))
            TprBlockPool<sizeof(T), alignof(T)>::Give(block);
        else
            ::operator delete(block);
    }
};

} // namespace auxreport
