#include "auxreport/core/util/text_routines.h"

#include <algorithm>
#include <map>

#include <QMetaEnum>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

int CodePointCount(const std::string& s)
{
    return static_cast<int>(plat::Utf8Length(s));
}

} // namespace

std::string prStringOfChar(char32_t ch, int n)
{
    std::string one, out;
    plat::Utf8Append(one, ch);
    for (int i = 0; i < n; ++i)
        out += one;
    return out;
}

std::string prPadLeft(char32_t ch, const std::string& text, int width)
{
    return prStringOfChar(ch, width - CodePointCount(text)) + text;
}

std::string prPadRight(char32_t ch, const std::string& text, int width)
{
    return text + prStringOfChar(ch, width - CodePointCount(text));
}

std::string prCenterText(const std::string& text, int width)
{
    const int len = CodePointCount(text);
    if (len >= width)
        return text;
    const int before = width / 2 - len / 2;
    return prStringOfChar(U' ', before) + text + prStringOfChar(U' ', width - len - before);
}

std::string prNextToken(const std::string& text, int& pos, const std::string& delimiters)
{
    const size_t start = pos < 1 ? 0 : static_cast<size_t>(pos - 1);
    if (start >= text.size()) {
        pos = static_cast<int>(text.size()) + 1;
        return std::string();
    }
    const size_t end = text.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        pos = static_cast<int>(text.size()) + 1;
        return text.substr(start);
    }
    pos = static_cast<int>(end) + 2;
    return text.substr(start, end - start);
}

int prLastCharPos(const std::string& text, char ch)
{
    const size_t p = text.rfind(ch);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int prCompareText(const std::string& a, const std::string& b)
{
    return plat::AnsiCompareText(a, b);
}

std::string prIncludeTrailingBackslash(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string prExtractFileNameNoExt(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void vgrFillEnumNames(const QMetaEnum& type, plat::TStrings& strings, int prefixLength)
{
    std::multimap<int, std::string> byValue;
    for (int i = 0; i < type.keyCount(); ++i)
        byValue.emplace(type.value(i), type.key(i));
    for (const auto& [value, name] : byValue)
        strings.Add(name.substr(std::min(name.size(), static_cast<size_t>(std::max(0, prefixLength)))));
}

bool prIsValidPageList(const std::string& text)
{
    TprPageList scratch;
    return prParsePageList(text, scratch);
}

} // namespace auxreport
