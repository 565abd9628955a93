#pragma once
// Small text routines of the generator: texts filled to a width, tokens, locale-aware
// comparison, file-name pieces and page lists such as 1,3,5-7. Widths count characters.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/page_list.h"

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

// Page lists of the print and export dialogs (1,3,5-7), in the strict form: digits, "," and "-"
// only. The list keeps the order written; its sorted view (Item, ToVector) is what the dialogs
// check against the page count.
using TprPageList = plat::TPageList;
inline bool prParsePageList(const std::string& text, TprPageList& list)
{
    return plat::ParsePageList(text, list);
}
bool prIsValidPageList(const std::string& text);

} // namespace auxreport
