#include "platform/rtl/page_list.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "platform/rtl/sysutils.h"

namespace plat {

void TPageList::Add(int first, int last)
{
    if (last >= first)
        ranges_.push_back({first, last});
}

int64_t TPageList::Count() const
{
    int64_t n = 0;
    for (const TRange& r : ranges_)
        n += static_cast<int64_t>(r.Last) - r.First + 1;
    return n;
}

int TPageList::Lowest() const
{
    assert(!Empty());
    int lowest = ranges_.front().First;
    for (const TRange& r : ranges_)
        lowest = std::min(lowest, r.First);
    return lowest;
}

int TPageList::Highest() const
{
    assert(!Empty());
    int highest = ranges_.front().Last;
    for (const TRange& r : ranges_)
        highest = std::max(highest, r.Last);
    return highest;
}

bool TPageList::Contains(int page) const
{
    return std::any_of(ranges_.begin(), ranges_.end(), [page](const TRange& r) { return page >= r.First && page <= r.Last; });
}

std::vector<int> TPageList::Pages() const
{
    std::vector<int> pages;
    ForEachPage([&pages](int n) {
        pages.push_back(n);
        return true;
    });
    return pages;
}

int64_t TPageList::CountUpTo(int64_t value) const
{
    int64_t n = 0;
    for (const TRange& r : ranges_)
        if (value >= r.First)
            n += std::min<int64_t>(value, r.Last) - r.First + 1;
    return n;
}

int TPageList::Item(int64_t index) const
{
    assert(index >= 0 && index < Count());
    // The smallest page with more than index pages at or below it.
    int64_t lo = Lowest(), hi = Highest();
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (CountUpTo(mid) > index)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<int>(lo);
}

std::vector<int> TPageList::ToVector() const
{
    std::vector<int> pages = Pages();
    std::sort(pages.begin(), pages.end());
    return pages;
}

namespace {

// Calls item(pieces) for every ","-separated item of text, its pieces split at "-", in order;
// stops and gives false as soon as item does.
template <class F>
bool ForEachItem(std::string_view text, F item)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view itemText = text.substr(start, end - start);
        pieces.clear();
        for (size_t p = 0;;) {
            const size_t dash = std::min(itemText.find('-', p), itemText.size());
            pieces.push_back(itemText.substr(p, dash - p));
            if (dash == itemText.size())
                break;
            p = dash + 1;
        }
        if (!item(pieces, end == text.size()))
            return false;
        if (end == text.size())
            return true;
        start = end + 1;
    }
}

// Digits only, capped at the largest integer; false for anything else.
bool StrictNumber(std::string_view s, int& value)
{
    if (s.empty())
        return false;
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        n = std::min<int64_t>(n * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    value = static_cast<int>(n);
    return true;
}

} // namespace

bool ParsePageList(std::string_view text, TPageList& list)
{
    list.Clear();
    if (Trim(text).empty())
        return true;
    return ForEachItem(text, [&list](const std::vector<std::string_view>& pieces, bool lastItem) {
        int first = 0, last = 0;
        if (pieces.size() > 2 || !StrictNumber(pieces[0], first))
            return false;
        if (pieces.size() == 1)
            last = first;
        else if (pieces[1].empty() && lastItem) // "5-" at the end is the page 5
            last = first;
        else if (!StrictNumber(pieces[1], last))
            return false;
        list.Add(first, last);
        return true;
    });
}

void ParsePageRanges(std::string_view text, TPageList& list, int lastPage)
{
    list.Clear();
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    if (s.empty())
        return;
    if (s.back() == '-')
        s += std::to_string(lastPage);
    ForEachItem(s, [&list, lastPage](const std::vector<std::string_view>& pieces, bool) {
        std::vector<int> numbers;
        for (std::string_view piece : pieces)
            numbers.push_back(StrToInt(piece));
        if (numbers.size() == 1)
            list.Add(numbers[0], numbers[0]);
        else
            list.Add(numbers[numbers.size() - 2], std::min(numbers.back(), lastPage));
        return true;
    });
}

TPageListCheck CheckPageList(std::string_view text, int minPage, int maxPage, TPageList* list)
{
    TPageList scratch;
    TPageList& pages = list ? *list : scratch;
    if (!ParsePageList(text, pages) || pages.Empty())
        return TPageListCheck::Empty;
    if (pages.Lowest() < minPage || pages.Highest() > maxPage)
        return TPageListCheck::OutOfRange;
    return TPageListCheck::Valid;
}

} // namespace plat
