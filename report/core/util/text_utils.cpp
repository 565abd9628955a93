#include "report/core/util/text_utils.h"

#include <algorithm>

namespace report {

void frxSplitString(std::string_view text, plat::TStrings& list, char delimiter)
{
    list.Clear();
    size_t from = 0;
    while (from < text.size()) {
        const size_t at = text.find(delimiter, from);
        if (at == std::string_view::npos) {
            list.Add(std::string(text.substr(from)));
            break;
        }
        list.Add(std::string(text.substr(from, at - from)));
        from = at + 1;
    }
}

std::string frxReplaceChar(std::string_view text, char what, char replacement)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), what, replacement);
    return out;
}

std::string frxSlashesToBackslashes(std::string_view text)
{
    return frxReplaceChar(text, '/', '\\');
}

namespace {

template <class Char>
std::basic_string<Char> ExtractBracketed(std::basic_string_view<Char> text, std::basic_string_view<Char> open,
                                         std::basic_string_view<Char> close, int& start, int& end)
{
    end = start;
    const int length = static_cast<int>(text.size());
    if (length == 0 || start < 1 || start > length)
        return {};
    int depth = 0;
    bool inDouble = false, inSingle = false;
    int p = start;
    for (;; ++p) {
        const std::basic_string_view<Char> rest = text.substr(static_cast<size_t>(p - 1));
        if (!inDouble && !inSingle) {
            if (!open.empty() && rest.starts_with(open)) {
                if (depth++ == 0)
                    start = p;
            } else if (!close.empty() && rest.starts_with(close)) {
                --depth;
            }
        }
        if (rest[0] == Char('"') && !inSingle)
            inDouble = !inDouble;
        else if (rest[0] == Char('\'') && !inDouble)
            inSingle = !inSingle;
        if (depth == 0 || p == length)
            break;
    }
    const int innerStart = start + static_cast<int>(open.size()); // 1-based
    std::basic_string<Char> inner;
    if (p > innerStart)
        inner = text.substr(static_cast<size_t>(innerStart - 1), static_cast<size_t>(p - innerStart));
    end = p;
    if (end != start)
        end += static_cast<int>(close.size()) - 1;
    return inner;
}

} // namespace

std::string frxExtractBracketed(std::string_view text, std::string_view open, std::string_view close,
                                int& start, int& end)
{
    return ExtractBracketed<char>(text, open, close, start, end);
}

std::u16string frxExtractBracketedW(std::u16string_view text, std::u16string_view open,
                                    std::u16string_view close, int& start, int& end)
{
    return ExtractBracketed<char16_t>(text, open, close, start, end);
}

} // namespace report
