#include "report/core/zlib/adler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace report {

namespace {

constexpr uint32_t kAdlerBase = 65521;
// The most bytes whose sums fit 32 bits before they must be reduced (255 n (n + 1) / 2 +
// (n + 1) (kAdlerBase - 1) < 2^32), a whole number of sixteen-byte rows.
constexpr size_t kAdlerBlock = 5552;
static_assert(kAdlerBlock % 16 == 0);

#if defined(__SSE2__)
uint32_t SumLanes(__m128i v)
{
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

// Adds `rows` rows of sixteen bytes to the unreduced sums: s2 gains s1 for every byte, then
// every byte times its distance from the end (16 down to 1 within a row, 16 more for every row
// that follows it).
void AddRows(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t rows)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i bytes = zero;    // the rows' bytes summed (two 64-bit lanes)
    __m128i before = zero;   // for every row, the bytes of the rows before it
    __m128i weighted = zero; // every byte times its place within its row
    s2 += static_cast<uint32_t>(rows * 16) * s1;
    for (size_t r = 0; r < rows; ++r, data += 16) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        before = _mm_add_epi32(before, bytes);
        bytes = _mm_add_epi32(bytes, _mm_sad_epu8(row, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(row, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(row, zero), weightsHigh));
    }
    s1 += SumLanes(bytes);
    s2 += 16 * SumLanes(before) + SumLanes(weighted);
}
#else
void AddRows(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t rows)
{
    for (const uint8_t* end = data + rows * 16; data != end; ++data) {
        s1 += *data;
        s2 += s1;
    }
}
#endif

} // namespace

uint32_t frxAdler32(uint32_t adler, const uint8_t* data, size_t size)
{
    uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    while (size > 0) {
        const size_t block = size < kAdlerBlock ? size : kAdlerBlock;
        AddRows(s1, s2, data, block / 16);
        for (size_t i = block / 16 * 16; i < block; ++i) {
            s1 += data[i];
            s2 += s1;
        }
        s1 %= kAdlerBase;
        s2 %= kAdlerBase;
        data += block;
        size -= block;
    }
    return s2 << 16 | s1;
}

} // namespace report
