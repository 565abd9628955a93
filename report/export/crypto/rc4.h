#pragma once
// The RC4 stream cipher.
#include <cstddef>
#include <cstdint>

namespace report {

class TfrxRC4 {
public:
    // The key schedule; a length outside 1..256 leaves the permutation as it was.
    void SetKey(const void* key, int length);
    // XORs count bytes of source with the key stream into destination (they may be the same
    // buffer). The stream counters start at zero on every call; the permutation carries over.
    void Crypt(const void* source, void* destination, size_t count);

private:
    uint8_t box_[256] = {};
};

} // namespace report
