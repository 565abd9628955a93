#pragma once
// Text of the system: UTF-8 in memory; case, comparison and character counting that treat a
// Polish letter as one character; conversion to and from the single-byte code pages.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum class CodePage { Ansi = 1250, Oem = 852, Utf8 = 65001 };

// Upper and lower case of every letter (Polish ones included).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// ASCII-only case change, as the platform's UpperCase/LowerCase.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Locale-aware comparison (Polish collation): <0, 0, >0.
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b); // case-insensitive
bool AnsiSameText(std::string_view a, std::string_view b);
// Ordinal comparison of ASCII-case-folded text.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Characters (code points) of UTF-8 text; invalid bytes count one each.
size_t Utf8Length(std::string_view s);
// Reads the character at pos and moves pos past it. A byte that does not start a valid
// sequence (overlong forms, surrogates and values past U+10FFFF included) gives false, with
// ch set to the byte's value and pos moved by one. An ASCII character is read in place.
bool Utf8NextSequence(std::string_view s, size_t& pos, char32_t& ch);
inline bool Utf8Next(std::string_view s, size_t& pos, char32_t& ch)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ch = b0;
        ++pos;
        return true;
    }
    return Utf8NextSequence(s, pos, ch);
}
void Utf8Append(std::string& out, char32_t ch);
bool IsValidUtf8(std::string_view s);
// Invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// What becomes of a character the target code page cannot hold: '?', or first its closest
// look-alike that the code page holds ("-" for a dash or minus, '"' and '\'' for typographic
// quotes, a blank for the other blanks, the bare letter for a letter with a diacritic), one
// character for one, so texts laid out in columns keep their widths.
enum class Unmappable { Question, LookAlike };

// Conversion at a code-page boundary.
std::string FromUtf8(std::string_view utf8, CodePage cp, Unmappable unmappable = Unmappable::Question);
std::string ToUtf8(std::string_view bytes, CodePage cp);
// Bytes that are valid UTF-8 stay; otherwise the text is taken as CP1250.
std::string DecodeLegacyText(std::string_view bytes);
// The byte code of one character in the ANSI code page (-1 when it has none).
int AnsiCode(char32_t ch);
// The character of one byte of a code page (the inverse of AnsiCode for CodePage::Ansi).
char32_t CodePageChar(unsigned char code, CodePage cp = CodePage::Ansi);

} // namespace plat
