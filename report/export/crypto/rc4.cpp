#include "report/export/crypto/rc4.h"

#include <utility>

namespace report {

void TfrxRC4::SetKey(const void* key, int length)
{
    if (length < 1 || length > 256)
        return;
    const auto* k = static_cast<const uint8_t*>(key);
    for (int i = 0; i < 256; ++i)
        box_[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + box_[i] + k[i % length]);
        std::swap(box_[i], box_[j]);
    }
}

void TfrxRC4::Crypt(const void* source, void* destination, size_t count)
{
    const auto* in = static_cast<const uint8_t*>(source);
    auto* out = static_cast<uint8_t*>(destination);
    uint8_t i = 0, j = 0;
    for (size_t n = 0; n < count; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + box_[i]);
        std::swap(box_[i], box_[j]);
        out[n] = in[n] ^ box_[static_cast<uint8_t>(box_[i] + box_[j])];
    }
}

} // namespace report
