#pragma once
// Attribute values of the report XML store: escaping, unescaping and the text of a value.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/variant.h"

namespace report {

// Line feed, carriage return, '"', '&', '<' and '>' become decimal character references
// ("&#10;" ...); a "&quot;" already in the text becomes "&#34;". Everything else is copied.
std::string frxEscapeXMLText(std::string_view text);
// The same, appended to the text given.
void frxAppendEscapedXMLText(std::string& out, std::string_view text);
// One attribute of an attribute text: a blank, the name, '=' and the value escaped in quotes.
std::string frxXMLAttribute(std::string_view name, std::string_view value);
// The same, appended to the text given (difference writers build a whole attribute text in one
// string this way).
void frxAppendXMLAttribute(std::string& out, std::string_view name, std::string_view value);
// An integer attribute in decimal, appended.
void frxAppendXMLAttribute(std::string& out, std::string_view name, int64_t value);
// Decimal ("&#233;") and hexadecimal ("&#xE9;") character references become the character
// (as UTF-8); "&quot;", "&amp;", "&lt;" and "&gt;" their characters. A reference that is not
// a valid character, and any other '&', stay as they stand. Produced characters are not
// decoded again. Older files are read as they were meant: a character beyond U+FFFF written as
// two surrogate sequences is joined, and bytes that are not valid UTF-8 are taken as CP1250.
std::string frxUnescapeXMLText(std::string_view text);
// The attribute text of a value: Booleans "1"/"0", integers in decimal, floats through
// FloatToStr, dates through DateToStr, texts escaped; anything else (empty, null, arrays) "".
std::string frxValueToXML(const plat::Variant& value);

} // namespace report
