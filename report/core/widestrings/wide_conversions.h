#pragma once
// Conversions of wide (UTF-16) text: UTF-8 for templates and prepared reports, code pages of
// font charsets for the exports, OEM to ANSI for dot-matrix text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

namespace report {

using plat::Exception;

VK_DECLARE_EXCEPTION(EOSError, Exception)

// A surrogate pair becomes one four-byte sequence; a lone surrogate half its own three bytes.
std::string frxWideToUTF8(std::u16string_view text);
// Reads one- to four-byte sequences and surrogate halves written as three bytes each; a byte
// that starts no valid sequence is taken as a character of the ANSI code page (CP1250), so
// older files still load.
std::u16string frxUTF8ToWide(std::string_view utf8);
// The same, added to the end of `out` (whose storage a caller may keep from one text to the next).
// True when frxWideToUTF8 of what was added gives `utf8` back byte for byte (well-formed UTF-8
// without surrogate halves).
bool frxAppendUTF8ToWide(std::u16string& out, std::string_view utf8);
// One character of UTF-8 at `pos` other than plain ASCII, read as frxUTF8ToWide reads it, written
// from `to` on (one or two units) and passed; gives the end of the units written. `exact` turns
// false as frxAppendUTF8ToWide says.
char16_t* frxReadUTF8Char(std::string_view utf8, size_t& pos, char16_t* to, bool& exact);

// The UTF-8 text from `position` read as frxUTF8ToWide reads it, into the units from `to` on
// (room for one unit a byte), up to its end or, with `toBreak`, up to its first line break (NUL,
// LF, CR or U+2028), where `position` is left. Gives the end of the units written. Inline, since
// text objects read their short printed lines at every row.
inline char16_t* frxConvertUTF8(std::string_view utf8, size_t& position, char16_t* to, bool toBreak, bool& exact)
{
    const char* const bytes = utf8.data();
    size_t pos = position;
    while (pos < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[pos]);
        if (b - 14u < 0x80u - 14u || (b < 14 && !(toBreak && (b == 0 || b == 10 || b == 13)))) {
            *to++ = static_cast<char16_t>(b); // ASCII, no break
            ++pos;
        } else if (b < 0x80 || (toBreak && b == 0xE2 && utf8.substr(pos + 1, 2) == "\x80\xA8")) {
            break;
        } else {
            to = frxReadUTF8Char(utf8, pos, to, exact);
        }
    }
    position = pos;
    return to;
}

std::u16string frxVarToWideStr(const plat::Variant& v);                      // empty for Null
std::u16string frxVarToWideStrDef(const plat::Variant& v, const std::u16string& def);

// OEM bytes (CP852) to ANSI bytes (CP1250) of the same length; characters ANSI lacks become '?'.
std::string frxOemToAnsi(std::string_view oemText);

// Windows font charsets and their code pages: DEFAULT_CHARSET (1) and EASTEUROPE_CHARSET (238)
// are the ANSI code page 1250, OEM_CHARSET (255) is the OEM code page 852. A charset without a
// code page raises EOSError.
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int MAC_CHARSET = 77;
inline constexpr int OEM_CHARSET = 255;
int frxCharsetToCodePage(int charset);
// With codePage 0 the charset's code page is used. Characters outside the code page become '?';
// an empty conversion gives the empty text.
std::u16string frxAnsiToWide(std::string_view text, int charset, int codePage);
std::string frxWideToAnsi(std::u16string_view text, int charset, int codePage);

// The language identifier of a charset (1045, Polish, for the charsets the table lacks).
int frxCharsetToLocale(int charset);

} // namespace report
