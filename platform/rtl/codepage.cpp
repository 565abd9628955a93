// Conversion between UTF-8 and the single-byte code pages (ANSI = CP1250, OEM = CP852).
// Each code page's 256 characters are taken once from the C library's converter and kept as
// tables both ways, so converting long texts costs one lookup per character.
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <QChar>
#include <QString>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <unordered_map>

namespace plat {

namespace {

struct CodePageTable {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
};

const char* IconvName(CodePage cp)
{
    switch (cp) {
    case CodePage::Ansi: return "CP1250";
    case CodePage::Oem: return "CP852";
    case CodePage::Utf8: break;
    }
    return "UTF-8";
}

// The character of one byte through iconv; 0xFFFFFFFF when the code page leaves it undefined.
char32_t ConvertByte(iconv_t cd, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 4)
        return 0xFFFFFFFF;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
}

CodePageTable BuildTable(CodePage cp)
{
    iconv_t cd = iconv_open("UTF-32LE", IconvName(cp));
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Exception(std::string("Code page ") + IconvName(cp) + " is not available");
    CodePageTable table;
    for (int b = 0; b < 256; ++b) {
        char32_t ch = ConvertByte(cd, static_cast<unsigned char>(b));
        // A byte the code page leaves undefined stands for the control character of the same
        // number, so such bytes survive a round trip.
        if (ch == 0xFFFFFFFF)
            ch = static_cast<char32_t>(b);
        table.toUnicode[b] = ch;
        table.fromUnicode.emplace(ch, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
    return table;
}

const CodePageTable& TableOf(CodePage cp)
{
    static const CodePageTable ansi = BuildTable(CodePage::Ansi);
    static const CodePageTable oem = BuildTable(CodePage::Oem);
    return cp == CodePage::Oem ? oem : ansi;
}

int ByteOf(const CodePageTable& table, char32_t ch)
{
    const auto it = table.fromUnicode.find(ch);
    return it == table.fromUnicode.end() ? -1 : it->second;
}

// The plain character that looks most like a punctuation mark or blank: 0 for none.
char LookAlikePunctuation(char32_t ch)
{
    switch (ch) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: case 0x2043:
    case 0xFE63: case 0xFF0D:
        return '-';
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2039: case 0x203A:
        return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return '"';
    case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006: case 0x2007:
    case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F: case 0x3000:
        return ' ';
    case 0x2024:
        return '.';
    case 0x2044: case 0x2215:
        return '/';
    default:
        return 0;
    }
}

// The byte of the character's closest look-alike in the code page, or -1.
int LookAlikeByteOf(const CodePageTable& table, char32_t ch)
{
    if (const char plain = LookAlikePunctuation(ch)) {
        const int code = ByteOf(table, static_cast<unsigned char>(plain));
        if (code >= 0)
            return code;
    }
    // A letter with a diacritic the code page lacks: the letter it is built on.
    if (ch <= 0xFFFF) {
        const QString parts = QChar(static_cast<char16_t>(ch)).decomposition();
        if (!parts.isEmpty() && !parts.front().isSurrogate())
            return ByteOf(table, parts.front().unicode());
    }
    return -1;
}

} // namespace

std::string FromUtf8(std::string_view utf8, CodePage cp, Unmappable unmappable)
{
    if (cp == CodePage::Utf8)
        return std::string(utf8);
    const CodePageTable& table = TableOf(cp);
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t ch;
        const bool decoded = Utf8Next(utf8, pos, ch);
        int code = decoded ? ByteOf(table, ch) : -1;
        if (code < 0 && decoded && unmappable == Unmappable::LookAlike)
            code = LookAlikeByteOf(table, ch);
        out += code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
}

std::string ToUtf8(std::string_view bytes, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return std::string(bytes);
    const CodePageTable& table = TableOf(cp);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes)
        Utf8Append(out, table.toUnicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string DecodeLegacyText(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : ToUtf8(bytes, CodePage::Ansi);
}

int AnsiCode(char32_t ch) { return ByteOf(TableOf(CodePage::Ansi), ch); }

char32_t CodePageChar(unsigned char code, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return code < 0x80 ? code : 0xFFFD;
    return TableOf(cp).toUnicode[code];
}

} // namespace plat
