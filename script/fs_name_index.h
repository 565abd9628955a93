// The index of a script's table of names: finds, by its upper-case key, the entry a script added
// last under that key, among the entries it keeps in the order they were added. Open addressing
// over the entries' numbers: adding and clearing tens of thousands of names allocates nothing
// per name. The keys stay with the entries; the index is told how to read them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace script {

class TfsNameIndex {
public:
    // Forgets every entry; keeps the room.
    void Clear();
    // Makes room for this many entries in all, so that adding them moves nothing.
    void Reserve(size_t count);

    // Records entry under key; an entry added earlier under an equal key is no longer found.
    // keyAt(n) gives the key of entry n.
    template <class KeyAt>
    void Add(std::string_view key, size_t entry, const KeyAt& keyAt)
    {
        assert(entry < UINT32_MAX);
        Reserve(count_ + 1);
        const uint32_t hash = Hash(key);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (slot.entry == 0) {
                slot = Slot{static_cast<uint32_t>(entry + 1), hash};
                ++count_;
                return;
            }
            if (slot.hash == hash && keyAt(slot.entry - 1) == key) {
                slot.entry = static_cast<uint32_t>(entry + 1);
                return;
            }
        }
    }

    template <class KeyAt>
    std::optional<size_t> Find(std::string_view key, const KeyAt& keyAt) const
    {
        if (count_ == 0)
            return std::nullopt;
        const uint32_t hash = Hash(key);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0)
                return std::nullopt;
            if (slot.hash == hash && keyAt(slot.entry - 1) == key)
                return slot.entry - 1;
        }
    }

private:
    struct Slot {
        uint32_t entry = 0; // the entry's number + 1; 0: free
        uint32_t hash = 0;
    };
    static uint32_t Hash(std::string_view key);
    size_t Mask() const { return slots_.size() - 1; }

    std::vector<Slot> slots_; // a power of two, at most half taken
    size_t count_ = 0;
};

} // namespace script
