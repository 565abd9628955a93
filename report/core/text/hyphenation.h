#pragma once
// Word hyphenation for the text layout: the break rule of Russian words (vowels, consonants and
// signs of the Cyrillic alphabet). Words without Cyrillic letters get no break positions.
#include <string>
#include <vector>

namespace report {

// Positions k (1-based) after which the upper-case word may be broken; at most 255, none for
// words shorter than four characters.
std::vector<int> FindBreakPositions(const std::u16string& word);
// The part of the word starting at wordStart (0-based) to put before a hyphen when the
// character at overflow does not fit: the longest part that ends before it; empty when none.
std::u16string FindHyphenation(const std::u16string& text, size_t wordStart, size_t overflow);

} // namespace report
