#pragma once
// Copying and comparing a few bytes in place. Names and most attribute values of prepared pages
// are a few bytes long: a call to memcpy or memcmp costs more than the bytes themselves, so up
// to sixteen bytes are moved as one or two words from each end (overlapping in the middle).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace report {

namespace detail {

template <class Word> Word LoadWord(const char* from)
{
    Word word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

template <class Word> void CopyEnds(char* to, const char* from, size_t n)
{
    const Word head = LoadWord<Word>(from);
    const Word tail = LoadWord<Word>(from + n - sizeof(Word));
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof(Word), &tail, sizeof tail);
}

template <class Word> bool EqualEnds(const char* a, const char* b, size_t n)
{
    return LoadWord<Word>(a) == LoadWord<Word>(b) &&
           LoadWord<Word>(a + n - sizeof(Word)) == LoadWord<Word>(b + n - sizeof(Word));
}

} // namespace detail

// Copies n bytes.
[[gnu::always_inline]] inline void frxCopyShort(char* to, const char* from, size_t n)
{
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        detail::CopyEnds<uint64_t>(to, from, n);
    } else if (n >= 4) {
        detail::CopyEnds<uint32_t>(to, from, n);
    } else if (n > 0) {
        // One to three bytes: the first, the middle and the last cover them all.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Whether the two texts are equal byte for byte.
[[gnu::always_inline]] inline bool frxEqualShort(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n > 16)
        return std::memcmp(a.data(), b.data(), n) == 0;
    if (n >= 8)
        return detail::EqualEnds<uint64_t>(a.data(), b.data(), n);
    if (n >= 4)
        return detail::EqualEnds<uint32_t>(a.data(), b.data(), n);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

} // namespace report
