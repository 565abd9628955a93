#include "report/core/text/hyphenation.h"

#include <QString>

namespace report {

namespace {

const std::u16string kVowels = u"АЕЁИОУЫЭЮЯ";
const std::u16string kConsonants = u"БВГДЖЗЙКЛМНПРСТФХЦЧШЩЬЪ";
const std::u16string kSigns = u"ЬЪ";
constexpr char16_t kShortI = u'Й';

bool In(const std::u16string& set, char16_t c) { return set.find(c) != std::u16string::npos; }
bool HasVowel(const std::u16string& s)
{
    for (char16_t c : s)
        if (In(kVowels, c))
            return true;
    return false;
}

} // namespace

std::vector<int> FindBreakPositions(const std::u16string& word)
{
    std::vector<int> positions;
    const int n = static_cast<int>(word.size());
    if (n < 4)
        return positions;
    for (int k = 1; k <= n && positions.size() < 255; ++k) {
        const char16_t c = word[k - 1];
        const bool last = k == n;
        const char16_t next = last ? 0 : word[k];
        bool candidate = false;
        if (In(kConsonants, c)) {
            candidate = last || (!In(kVowels, next) && !In(kSigns, next));
        } else if (In(kVowels, c)) {
            const bool doubled = k + 2 <= n - 1 && word[k] == word[k + 1] && In(kConsonants, word[k]) &&
                                 In(kVowels, word[k + 2]);
            candidate = last || (next != kShortI && !doubled);
        }
        if (!candidate)
            continue;
        const std::u16string before = word.substr(0, k), after = word.substr(k);
        if (before.size() > 1 && after.size() > 1 && HasVowel(before) && HasVowel(after))
            positions.push_back(k);
    }
    return positions;
}

std::u16string FindHyphenation(const std::u16string& text, size_t wordStart, size_t overflow)
{
    if (overflow <= wordStart)
        return {};
    size_t end = wordStart;
    while (end < text.size() && std::u16string_view(u" .,-;").find(text[end]) == std::u16string_view::npos)
        ++end;
    const std::u16string word = text.substr(wordStart, end - wordStart);
    const QString upper = QString::fromStdU16String(word).toUpper();
    const std::vector<int> positions = FindBreakPositions(upper.size() == qsizetype(word.size()) ? upper.toStdU16String() : word);
    int chosen = 0;
    for (int p : positions)
        if (size_t(p) < overflow - wordStart)
            chosen = p;
    return word.substr(0, chosen);
}

} // namespace report
