#pragma once
// Text helpers of the report library: splitting, character replacement and the extraction of
// bracketed expressions ("[Sum(...)]", "<%...%>") from report texts.
#include <string>
#include <string_view>

#include "platform/rtl/stringlist.h"

namespace report {

// Clears the list and adds the pieces between delimiters: "a,,b" gives a, "" and b; a
// trailing delimiter adds no empty last piece; an empty text gives no piece.
void frxSplitString(std::string_view text, plat::TStrings& list, char delimiter);
std::string frxReplaceChar(std::string_view text, char what, char replacement);
std::string frxSlashesToBackslashes(std::string_view text);

// The text between the opening delimiter standing at `start` (1-based byte position) and its
// matching closing one; nested pairs are counted and delimiters inside '...' or "..." are not.
// On return `start` is where the opening delimiter was confirmed and `end` the position of the
// closing delimiter's last character (both equal `start` when no opening delimiter stands
// there). Text is UTF-8; delimiters never match inside a multi-byte character.
std::string frxExtractBracketed(std::string_view text, std::string_view open, std::string_view close,
                                int& start, int& end);
// The same on wide text (positions count UTF-16 units).
std::u16string frxExtractBracketedW(std::u16string_view text, std::u16string_view open,
                                    std::u16string_view close, int& start, int& end);

} // namespace report
