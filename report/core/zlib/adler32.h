#pragma once
// The Adler-32 checksum of zlib streams, summed sixteen bytes at a time where the processor
// allows; the same values as zlib's adler32.
#include <cstddef>
#include <cstdint>

namespace report {

// The checksum of the bytes continued from `adler` (1 for a fresh checksum).
uint32_t frxAdler32(uint32_t adler, const uint8_t* data, size_t size);

} // namespace report
