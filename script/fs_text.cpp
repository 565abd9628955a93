#include "script/fs_text.h"

#include "platform/rtl/strings.h"

namespace script {

std::u32string fsToChars(const std::string& text)
{
    std::u32string chars;
    chars.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        if (!plat::Utf8Next(text, pos, c))
            c = plat::CodePageChar(static_cast<unsigned char>(c));
        chars.push_back(c);
    }
    return chars;
}

std::string fsFromChars(const std::u32string& chars)
{
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        plat::Utf8Append(out, c);
    return out;
}

void fsAppendChar(std::string& out, char32_t c) { plat::Utf8Append(out, c); }

int fsAnsiCode(char32_t c) { return c < 0x80 ? static_cast<int>(c) : plat::AnsiCode(c); }

void fsAppendAnsiCode(std::string& out, long long value)
{
    plat::Utf8Append(out, plat::CodePageChar(static_cast<unsigned char>(value & 0xFF)));
}

std::string fsReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::string out;
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size())
        out.append(text, start, at - start).append(to);
    return out.append(text, start, std::string::npos);
}

} // namespace script
