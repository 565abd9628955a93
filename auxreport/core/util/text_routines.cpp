#include "auxreport/core/util/text_routines.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <map>

#include <QMetaEnum>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

int Chars(const std::string& s)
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
    return prStringOfChar(ch, width - Chars(text)) + text;
}

std::string prPadRight(char32_t ch, const std::string& text, int width)
{
    return text + prStringOfChar(ch, width - Chars(text));
}

std::string prCenterText(const std::string& text, int width)
{
    const int len = Chars(text);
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

void TprPageList::AddRange(int first, int last)
{
    if (last < first)
        return;
    const auto at = std::upper_bound(ranges_.begin(), ranges_.end(), std::pair{first, last});
    ranges_.insert(at, {first, last});
}

int64_t TprPageList::Count() const
{
    int64_t n = 0;
    for (const auto& [first, last] : ranges_)
        n += static_cast<int64_t>(last) - first + 1;
    return n;
}

bool TprPageList::Contains(int page) const
{
    return std::any_of(ranges_.begin(), ranges_.end(),
                       [page](const auto& r) { return page >= r.first && page <= r.second; });
}

int64_t TprPageList::CountUpTo(int value) const
{
    int64_t n = 0;
    for (const auto& [first, last] : ranges_)
        if (value >= first)
            n += static_cast<int64_t>(std::min(value, last)) - first + 1;
    return n;
}

int TprPageList::Item(int64_t index) const
{
    assert(index >= 0 && index < Count());
    // The smallest value with more than index numbers at or below it.
    int64_t lo = ranges_.front().first, hi = ranges_.front().second;
    for (const auto& r : ranges_)
        hi = std::max<int64_t>(hi, r.second);
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (CountUpTo(static_cast<int>(mid)) > index)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<int>(lo);
}

std::vector<int> TprPageList::ToVector() const
{
    std::vector<int> out;
    for (int64_t i = 0, n = Count(); i < n; ++i)
        out.push_back(Item(i));
    return out;
}

bool prParsePageList(const std::string& text, TprPageList& list)
{
    list.Clear();
    if (plat::Trim(text).empty())
        return true;
    enum class Last { Start, Number, Comma, Dash };
    Last last = Last::Start;
    bool inRange = false; // a "-" opened a range at rangeStart
    int64_t number = 0, rangeStart = 0;
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    auto closeNumber = [&]() {
        if (inRange)
            list.AddRange(static_cast<int>(rangeStart), static_cast<int>(number));
        else
            list.AddRange(static_cast<int>(number), static_cast<int>(number));
        inRange = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number = last == Last::Number ? std::min(kMax, number * 10 + (c - '0')) : c - '0';
            last = Last::Number;
        } else if (c == ',') {
            if (last != Last::Number)
                return false;
            closeNumber();
            last = Last::Comma;
        } else if (c == '-') {
            if (last != Last::Number || inRange)
                return false;
            rangeStart = number;
            inRange = true;
            last = Last::Dash;
        } else {
            return false;
        }
    }
    if (last == Last::Comma)
        return false;
    if (last == Last::Number)
        closeNumber();
    else if (last == Last::Dash) // "1-" closes the range at its first number
        list.AddRange(static_cast<int>(rangeStart), static_cast<int>(rangeStart));
    return true;
}

bool prIsValidPageList(const std::string& text)
{
    TprPageList scratch;
    return prParsePageList(text, scratch);
}

} // namespace auxreport
