#include "platform/rtl/edit_mask.h"

#include "platform/rtl/strings.h"

namespace plat {

namespace {

std::u32string ToChars(std::string_view text)
{
    std::u32string out;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        Utf8Next(text, pos, ch);
        out.push_back(ch);
    }
    return out;
}

std::string FromChars(const std::u32string& chars)
{
    std::string out;
    for (char32_t c : chars)
        Utf8Append(out, c);
    return out;
}

// One character in upper (mode > 0) or lower (mode < 0) case.
char32_t ChangeCase(char32_t c, int mode)
{
    if (mode == 0)
        return c;
    std::string one;
    Utf8Append(one, c);
    const std::u32string r = ToChars(mode > 0 ? AnsiUpperCase(one) : AnsiLowerCase(one));
    return r.size() == 1 ? r[0] : c;
}

} // namespace

std::string FormatMaskText(const std::string& editMask, const std::string& value)
{
    return FormatMaskText(editMask, value, FormatSettings());
}

std::string FormatMaskText(const std::string& editMask, const std::string& value, const TFormatSettings& fs)
{
    // Fields: the mask, whether literals are part of the value, the character for missing input.
    std::string mask = editMask;
    bool saveLiterals = true;
    char32_t blank = U' ';
    const size_t last = mask.rfind(';');
    if (last != std::string::npos && last > 0) {
        const size_t second = mask.rfind(';', last - 1);
        if (second != std::string::npos) {
            const std::u32string b = ToChars(mask.substr(last + 1));
            if (!b.empty())
                blank = b[0];
            saveLiterals = mask.substr(second + 1, last - second - 1) != "0";
            mask = mask.substr(0, second);
        }
    }
    const std::u32string m = ToChars(mask);
    const std::u32string v = ToChars(value);
    std::u32string out;
    size_t vi = 0;
    int caseMode = 0; // 1 upper, -1 lower
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        switch (c) {
        case U'!':
            continue;
        case U'>':
            caseMode = i + 1 < m.size() && m[i + 1] == U'<' ? (++i, 0) : 1;
            continue;
        case U'<':
            caseMode = -1;
            continue;
        case U'L': case U'l': case U'A': case U'a': case U'C': case U'c':
        case U'0': case U'9': case U'#':
            out.push_back(vi < v.size() ? ChangeCase(v[vi++], caseMode) : blank);
            continue;
        default: {
            char32_t literal = c;
            if (c == U'\\' && i + 1 < m.size())
                literal = m[++i];
            else if (c == U':')
                literal = static_cast<unsigned char>(fs.TimeSeparator);
            else if (c == U'/')
                literal = static_cast<unsigned char>(fs.DateSeparator);
            out.push_back(literal);
            if (saveLiterals && vi < v.size())
                ++vi;
        }
        }
    }
    return FromChars(out);
}

} // namespace plat
