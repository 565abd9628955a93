#pragma once
// Lists of page numbers typed into print and export dialogs, such as "1,3,5-7", read by both
// report generators. Items are separated by ","; an item is a page number or a range "a-b" (the
// pages a to b, none when b < a). The ranges stay in the order written, so "3,1" prints page 3
// first; duplicates stay. A range takes no memory per page, so "1-2000000000" is cheap.
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

class TPageList {
public:
    struct TRange {
        int First;
        int Last;
        bool operator==(const TRange&) const = default;
    };

    void Clear() { ranges_.clear(); }
    void Add(int first, int last); // nothing when last < first
    bool Empty() const { return ranges_.empty(); }
    int64_t Count() const; // every page, duplicates counted
    int Lowest() const;    // of a list that is not empty
    int Highest() const;
    bool Contains(int page) const;
    // The ranges in the order written.
    const std::vector<TRange>& Ranges() const { return ranges_; }
    // Calls page(n) for every page in the order written; stops when it returns false.
    template <class F>
    void ForEachPage(F page) const
    {
        for (const TRange& r : ranges_)
            for (int64_t n = r.First; n <= r.Last; ++n)
                if (!page(static_cast<int>(n)))
                    return;
    }
    // Every page in the order written (for lists short enough to spell out).
    std::vector<int> Pages() const;
    // The list sorted: the page at a 0-based index, and every page (for short lists).
    int Item(int64_t index) const;
    std::vector<int> ToVector() const;

private:
    int64_t CountUpTo(int64_t value) const; // how many pages are <= value
    std::vector<TRange> ranges_;
};

// The strict form of the auxiliary generator: digits, "," and "-" only, no blanks; a blank text
// is an empty list; a "-" at the very end closes the range at its first page. False, with the
// items read so far, at any other character, an empty item, a second "-" in an item, or a "-"
// with nothing after it before a ",". Numbers past the integer range count as the largest integer.
bool ParsePageList(std::string_view text, TPageList& list);

// The lenient form of the report library: blanks are dropped; a "-" at the end runs to lastPage
// and no range runs past lastPage; in an item of several "-" the last two numbers make the range.
// A piece that is not an integer raises EConvertError "'%s' is not a valid integer value".
void ParsePageRanges(std::string_view text, TPageList& list, int lastPage);

// A page list typed into a dialog of the auxiliary generator, checked as every such dialog checks
// it: Empty when the text is blank, does not parse or names no page; OutOfRange when its lowest or
// its highest page lies outside minPage..maxPage. The parsed list goes to *list when given.
enum class TPageListCheck { Valid, Empty, OutOfRange };
TPageListCheck CheckPageList(std::string_view text, int minPage, int maxPage, TPageList* list = nullptr);

} // namespace plat
