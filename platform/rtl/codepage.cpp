// Conversion between UTF-8 and the single-byte code pages (ANSI = CP1250, OEM = CP852).
// Each code page's 256 characters are taken once from the C library's converter and kept as
// tables both ways, so converting long texts costs one lookup per character.
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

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

} // namespace

std::string FromUtf8(std::string_view utf8, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return std::string(utf8);
    const CodePageTable& table = TableOf(cp);
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t ch;
        const int code = Utf8Next(utf8, pos, ch) ? ByteOf(table, ch) : -1;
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
