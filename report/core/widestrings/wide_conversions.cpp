// UTF-8 and code-page conversions of wide text. The ANSI (1250) and OEM (852) code pages go
// through the platform's code-page tables; the other charsets' code pages through iconv by name.
#include "report/core/widestrings/wide_conversions.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <type_traits>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace report {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

void AppendUnit3(std::string& out, char16_t u)
{
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
}

// Reads one sequence at pos; returns false (pos unchanged) when the bytes form none.
bool ReadSequence(std::string_view s, size_t& pos, char32_t& ch)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(pos);
    int extra = 0;
    char32_t value = 0, minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (pos + extra >= s.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        if (!IsContinuation(b(pos + i)))
            return false;
        value = (value << 6) | (b(pos + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF)
        return false;
    ch = value;
    pos += extra + 1;
    return true;
}

std::string IconvName(int codePage)
{
    switch (codePage) {
    case 10000: return "MACINTOSH";
    case 1361: return "JOHAB";
    default: return "CP" + std::to_string(codePage);
    }
}

// Converts with iconv; a character the target lacks becomes '?' (in the target's encoding).
std::string IconvConvert(std::string_view in, const std::string& from, const std::string& to,
                         std::string_view replacement)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw EOSError("Code page " + (to == "UTF-16LE" ? from : to) + " is not available");
    std::string out;
    char buffer[4096];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // An unconvertible or cut-off character: skip one unit of the source.
            const size_t unit = from == "UTF-16LE" ? 2 : 1;
            const size_t skip = std::min(unit, inLeft);
            inPtr += skip;
            inLeft -= skip;
            out += replacement;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::string ToUtf16Bytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

std::u16string FromUtf16Bytes(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

// The symbol code page puts its 256 characters in the private-use range at U+F000.
constexpr int kSymbolCodePage = 42;

int CodePageOf(int charset, int codePage) { return codePage != 0 ? codePage : frxCharsetToCodePage(charset); }

} // namespace

namespace {

// How many units from the start are ASCII: report texts mostly are, up to a Polish letter or
// their end, and that part is copied in one go.
template <class Unit>
size_t AsciiPrefix(std::basic_string_view<Unit> text)
{
    size_t n = 0;
    while (n < text.size() && static_cast<std::make_unsigned_t<Unit>>(text[n]) < 0x80)
        ++n;
    return n;
}

} // namespace

std::string frxWideToUTF8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    const size_t ascii = AsciiPrefix(text);
    out.resize(ascii);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii), out.begin());
    for (size_t i = ascii; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            const char32_t ch = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            plat::Utf8Append(out, ch);
            ++i;
        } else {
            AppendUnit3(out, u);
        }
    }
    return out;
}

char16_t* frxReadUTF8Char(std::string_view utf8, size_t& pos, char16_t* to, bool& exact)
{
    char32_t ch = 0;
    if (!ReadSequence(utf8, pos, ch)) {
        *to++ = static_cast<char16_t>(plat::CodePageChar(static_cast<unsigned char>(utf8[pos]), plat::CodePage::Ansi));
        ++pos;
        exact = false;
    } else if (ch >= 0x10000) {
        *to++ = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
        *to++ = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
        *to++ = static_cast<char16_t>(ch); // surrogate halves written one by one included
        exact = exact && (ch < 0xD800 || ch > 0xDFFF);
    }
    return to;
}

bool frxAppendUTF8ToWide(std::u16string& out, std::string_view utf8)
{
    bool exact = true;
    // No UTF-8 text has more UTF-16 units than bytes: the room is made once, then cut to size.
    const size_t start = out.size();
    out.resize(start + utf8.size());
    size_t pos = 0;
    const char16_t* end = frxConvertUTF8(utf8, pos, out.data() + start, false, exact);
    out.resize(static_cast<size_t>(end - out.data()));
    return exact;
}

std::u16string frxUTF8ToWide(std::string_view utf8)
{
    std::u16string out;
    frxAppendUTF8ToWide(out, utf8);
    return out;
}

std::u16string frxVarToWideStr(const plat::Variant& v)
{
    return v.IsNull() ? std::u16string() : plat::Utf8ToUtf16(plat::VarToStr(v));
}

std::u16string frxVarToWideStrDef(const plat::Variant& v, const std::u16string& def)
{
    return v.IsNull() ? def : plat::Utf8ToUtf16(plat::VarToStr(v));
}

std::string frxOemToAnsi(std::string_view oemText)
{
    return plat::FromUtf8(plat::ToUtf8(oemText, plat::CodePage::Oem), plat::CodePage::Ansi);
}

int frxCharsetToCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;   // ANSI_CHARSET
    case DEFAULT_CHARSET: return static_cast<int>(plat::CodePage::Ansi);
    case 2: return kSymbolCodePage; // SYMBOL_CHARSET
    case MAC_CHARSET: return 10000;
    case 128: return 932;  // SHIFTJIS
    case 129: return 949;  // HANGEUL
    case 130: return 1361; // JOHAB
    case 134: return 936;  // GB2312
    case 136: return 950;  // CHINESEBIG5
    case 161: return 1253; // GREEK
    case 162: return 1254; // TURKISH
    case 163: return 1258; // VIETNAMESE
    case 177: return 1255; // HEBREW
    case 178: return 1256; // ARABIC
    case 186: return 1257; // BALTIC
    case 204: return 1251; // RUSSIAN
    case 222: return 874;  // THAI
    case 238: return static_cast<int>(plat::CodePage::Ansi); // EASTEUROPE
    case OEM_CHARSET: return static_cast<int>(plat::CodePage::Oem);
    default: break;
    }
    throw EOSError(plat::Format("A call to an OS function failed: no code page for charset %d",
                                {charset}));
}

std::u16string frxAnsiToWide(std::string_view text, int charset, int codePage)
{
    const int cp = CodePageOf(charset, codePage);
    if (text.empty())
        return {};
    if (cp == kSymbolCodePage) {
        std::u16string out;
        for (char c : text)
            out += static_cast<char16_t>(0xF000 + static_cast<unsigned char>(c));
        return out;
    }
    if (cp == static_cast<int>(plat::CodePage::Ansi) || cp == static_cast<int>(plat::CodePage::Oem))
        return plat::Utf8ToUtf16(plat::ToUtf8(text, static_cast<plat::CodePage>(cp)));
    return FromUtf16Bytes(IconvConvert(text, IconvName(cp), "UTF-16LE", std::string("?\0", 2)));
}

std::string frxWideToAnsi(std::u16string_view text, int charset, int codePage)
{
    const int cp = CodePageOf(charset, codePage);
    if (text.empty())
        return {};
    if (cp == kSymbolCodePage) {
        std::string out;
        for (char16_t u : text)
            out += u >= 0xF000 && u <= 0xF0FF ? char(u - 0xF000) : u < 0x100 ? char(u) : '?';
        return out;
    }
    if (cp == static_cast<int>(plat::CodePage::Ansi) || cp == static_cast<int>(plat::CodePage::Oem))
        return plat::FromUtf8(plat::Utf16ToUtf8(text), static_cast<plat::CodePage>(cp));
    return IconvConvert(ToUtf16Bytes(text), "UTF-16LE", IconvName(cp), "?");
}

int frxCharsetToLocale(int charset)
{
    switch (charset) {
    case 128: return 1041;
    case 129: return 1042;
    case 130: return 2066;
    case 134: return 2052;
    case 136: return 3076;
    case 161: return 1032;
    case 162: return 1055;
    case 163: return 1066;
    case 177: return 1037;
    case 178: return 13313;
    case 186: return 1061;
    case 204: return 1049;
    case 222: return 1054;
    case 238: return 1029;
    default: return 1045; // the thread's locale: Polish
    }
}

} // namespace report
