#pragma once
// Amounts of money and numbers written in (Russian) words: the "GSN" function of the
// expression language. The vocabulary is part of the generator.
#include <cstdint>
#include <string>

namespace auxreport {

struct TprNumberWordsOptions {
    int mode = 0;              // 0 money, 1 number; any other value gives the empty text
    int kopeckMode = 1;        // 0 none, 1 two digits and the kopeck word, 2 two digits and kopeckShort
    std::string kopeckShort = "коп.";
    int gender = 1;            // number mode: 0 feminine, 1 masculine
    std::string unitOne, unitFew, unitMany; // number mode: after 1 / 2 to 4 / other (and fractions: unitFew)
    std::string roubleOne = "рубль", roubleFew = "рубля", roubleMany = "рублей";
    std::string kopeckOne = "копейка", kopeckFew = "копейки", kopeckMany = "копеек";
};

// The text of a number; its first letter in upper case. A whole part beyond the 32-bit range
// raises a conversion error.
std::string prNumberInWords(double value, const TprNumberWordsOptions& options);

// The words of a whole number (0 gives the empty text); gender of the units group: 0 feminine,
// 1 masculine, other values write no units word there.
std::string prWholeNumberInWords(int64_t value, int gender);

} // namespace auxreport
