#pragma once
// Small text routines of the generator: texts filled to a width, tokens, locale-aware
// comparison, file-name pieces and page lists such as 1,3,5-7. Widths count characters.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QMetaEnum;

namespace plat {
class TStrings;
}

namespace auxreport {

std::string prStringOfChar(char32_t ch, int n);
std::string prPadLeft(char32_t ch, const std::string& text, int width);
std::string prPadRight(char32_t ch, const std::string& text, int width);
std::string prCenterText(const std::string& text, int width);
// The text from pos (1-based, in bytes) up to the next delimiter or the end; pos moves past
// that delimiter (or to the end).
std::string prNextToken(const std::string& text, int& pos, const std::string& delimiters);
// The 1-based byte position of the last ch, 0 when there is none.
int prLastCharPos(const std::string& text, char ch);
// Case-insensitive comparison in the locale's order: negative, 0 or positive.
int prCompareText(const std::string& a, const std::string& b);
std::string prIncludeTrailingBackslash(const std::string& path); // the native separator "/"
std::string prExtractFileNameNoExt(const std::string& path);

// Appends the names of an enumeration's values, lowest first, each without its first
// prefixLength characters (the type prefix).
void vgrFillEnumNames(const QMetaEnum& type, plat::TStrings& strings, int prefixLength);

// A sorted list of page numbers kept as ranges, so 1-2000000000 takes no memory per number.
// Duplicates stay (5-7,6 holds 5, 6, 6, 7).
class TprPageList {
public:
    void Clear() { ranges_.clear(); }
    void AddRange(int first, int last); // nothing when last < first
    int64_t Count() const;
    bool Contains(int page) const;
    // The number at a 0-based index of the sorted list.
    int Item(int64_t index) const;
    const std::vector<std::pair<int, int>>& Ranges() const { return ranges_; }
    // Every number (for short lists).
    std::vector<int> ToVector() const;

private:
    int64_t CountUpTo(int value) const; // how many numbers are <= value
    std::vector<std::pair<int, int>> ranges_;
};

// Numbers and ranges separated by ",", no blanks; an empty or blank text is an empty list.
// False (with what was read so far) at another character, a misplaced "-" or ",".
bool prParsePageList(const std::string& text, TprPageList& list);
bool prIsValidPageList(const std::string& text);

} // namespace auxreport
