#include "script/fs_name_index.h"

#include <algorithm>
#include <functional>

namespace script {

uint32_t TfsNameIndex::Hash(std::string_view key)
{
    const size_t h = std::hash<std::string_view>{}(key);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

void TfsNameIndex::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

void TfsNameIndex::Reserve(size_t count)
{
    if (count * 2 <= slots_.size())
        return;
    size_t size = std::max<size_t>(16, slots_.size());
    while (count * 2 > size)
        size *= 2;
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.entry == 0)
            continue;
        size_t i = slot.hash & Mask();
        while (slots_[i].entry != 0)
            i = (i + 1) & Mask();
        slots_[i] = slot;
    }
}

} // namespace script
