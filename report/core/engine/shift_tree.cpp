#include "report/core/engine/shift_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <queue>

#include "report/core/engine/band_split.h"

// How the tree is built. For each area A in turn, the areas after it that overlap it horizontally
// and lie clear of it vertically are walked in their order: each may be a child of A (when no
// area walked before it blocks it) and each may block the ones after it. An index by horizontal
// slices finds those areas without looking at the others. Areas walked are kept as intervals
// (those inside another dropped), so that finding one that blocks takes log time; an area is
// known to be clear of every later one once the tops still to come lie below its bottom, and as
// soon as such areas cover A's width, every later area is blocked and A's walk ends. Every answer
// is checked against the definition as it stands, computed the same way, so the tree is the
// same whatever the rounding.

namespace report {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr size_t kNone = std::numeric_limits<size_t>::max();
// Beyond this distance from the origin an area's place is not used to end a walk early by the
// margin below (the rounding of such coordinates could exceed it).
constexpr double kModerate = 1e9;
// The margin by which intervals that together cover A's width must reach into each other's
// halves (see CoverMargin).
constexpr double kCoverMargin = 1e-3;
// Steps between two questions to keepGoing.
constexpr unsigned kPollSteps = 4096;

double VerticalOverlap(const TfrxShiftArea& a, const TfrxShiftArea& b)
{
    return frxSpanOverlap(a.Top, a.Bottom, b.Top, b.Bottom);
}

double HorizontalOverlap(const TfrxShiftArea& a, const TfrxShiftArea& b)
{
    return frxSpanOverlap(a.Left, a.Right, b.Left, b.Right);
}

bool Thin(const TfrxShiftArea& a) { return VerticalOverlap(a, a) <= frxSplitEps; }

bool Finite(const TfrxShiftArea& a)
{
    return std::isfinite(a.Left) && std::isfinite(a.Top) && std::isfinite(a.Right) && std::isfinite(a.Bottom);
}

bool Moderate(const TfrxShiftArea& a)
{
    return std::fabs(a.Left) < kModerate && std::fabs(a.Right) < kModerate;
}

// A widening of query bounds far beyond the rounding of the values compared, so that a query
// never leaves out an area the exact test takes.
double Slack(double a, double b) { return 1e-12 * (1 + std::fabs(a) + std::fabs(b)); }

// Intervals by their left end, without those another one contains: as the lefts ascend the rights
// ascend too, so among the intervals starting before a point the last one reaches furthest.
class TStaircase {
public:
    void Insert(double left, double right, size_t area)
    {
        auto next = steps_.upper_bound(left);
        if (next != steps_.begin() && std::prev(next)->second.first >= right)
            return; // inside one that starts no later
        for (auto it = steps_.lower_bound(left); it != steps_.end() && it->second.first <= right;)
            it = steps_.erase(it);
        steps_[left] = {right, area};
    }

    // Whether accept takes one of the intervals that start before `before` and end beyond
    // `after`, tried from the one reaching furthest.
    template <class Accept> bool Any(double before, double after, Accept accept) const
    {
        for (auto it = steps_.lower_bound(before); it != steps_.begin();) {
            --it;
            if (!(it->second.first > after))
                return false;
            if (accept(it->second.second))
                return true;
        }
        return false;
    }

    // Whether one interval spans [left, right].
    bool Spans(double left, double right) const
    {
        auto it = steps_.upper_bound(left);
        return it != steps_.begin() && std::prev(it)->second.first >= right;
    }

private:
    std::map<double, std::pair<double, size_t>> steps_;
};

// A union of closed intervals, kept as disjoint parts.
class TIntervalUnion {
public:
    void Insert(double low, double high)
    {
        if (low > high)
            return;
        auto it = parts_.upper_bound(low);
        if (it != parts_.begin() && std::prev(it)->second >= low) {
            --it;
            low = it->first;
            high = std::max(high, it->second);
            it = parts_.erase(it);
        }
        while (it != parts_.end() && it->first <= high) {
            high = std::max(high, it->second);
            it = parts_.erase(it);
        }
        parts_[low] = high;
    }

    bool Covers(double low, double high) const
    {
        auto it = parts_.upper_bound(low);
        return it != parts_.begin() && std::prev(it)->second >= high;
    }

private:
    std::map<double, double> parts_;
};

// Lists of areas in their order, each with a tree of the greatest top and least bottom of its
// parts (a thin area counts as reaching both ways): the next area of a list that may lie clear
// of a band of heights is found in log time.
class TAreaList {
public:
    void Add(size_t area) { areas_.push_back(area); }

    void Build(const std::vector<TfrxShiftArea>& areas, const std::vector<char>& thin)
    {
        while (leaves_ < areas_.size())
            leaves_ *= 2;
        maxTop_.assign(2 * leaves_, -kInfinity);
        minBottom_.assign(2 * leaves_, kInfinity);
        for (size_t i = 0; i < areas_.size(); ++i) {
            const size_t a = areas_[i];
            maxTop_[leaves_ + i] = thin[a] ? kInfinity : areas[a].Top;
            minBottom_[leaves_ + i] = thin[a] ? -kInfinity : areas[a].Bottom;
        }
        for (size_t node = leaves_ - 1; node >= 1; --node) {
            maxTop_[node] = std::max(maxTop_[2 * node], maxTop_[2 * node + 1]);
            minBottom_[node] = std::min(minBottom_[2 * node], minBottom_[2 * node + 1]);
        }
    }

    size_t Size() const { return areas_.size(); }
    size_t AreaAt(size_t position) const { return areas_[position]; }
    // The position of the first area after the one given.
    size_t After(size_t area) const
    {
        return static_cast<size_t>(std::upper_bound(areas_.begin(), areas_.end(), area) - areas_.begin());
    }
    // The first position from `from` on whose area has its top at or below minTop or its bottom
    // at or above maxBottom; kNone when there is none.
    size_t Next(size_t from, double minTop, double maxBottom) const
    {
        return from >= areas_.size() ? kNone : Find(1, 0, leaves_, from, minTop, maxBottom);
    }

private:
    size_t Find(size_t node, size_t low, size_t high, size_t from, double minTop, double maxBottom) const
    {
        if (high <= from || !(maxTop_[node] >= minTop || minBottom_[node] <= maxBottom))
            return kNone;
        if (high - low == 1)
            return low < areas_.size() ? low : kNone;
        const size_t middle = (low + high) / 2;
        const size_t found = Find(2 * node, low, middle, from, minTop, maxBottom);
        return found != kNone ? found : Find(2 * node + 1, middle, high, from, minTop, maxBottom);
    }

    std::vector<size_t> areas_;
    size_t leaves_ = 1;
    std::vector<double> maxTop_, minBottom_;
};

// The areas by horizontal place: the width is cut into slices holding about the same number of
// left ends; an area is listed in every slice it reaches, or, reaching more than a few, in the
// list of wide areas. Every area is also in the list of all.
class TAreaIndex {
public:
    TAreaIndex(const std::vector<TfrxShiftArea>& areas, const std::vector<size_t>& taking,
               const std::vector<char>& thin)
    {
        std::vector<double> lefts;
        for (size_t a : taking)
            lefts.push_back(areas[a].Left);
        std::sort(lefts.begin(), lefts.end());
        const size_t slices = std::clamp<size_t>(taking.size() / 16, 1, 1024);
        for (size_t s = 0; s < slices; ++s)
            if (!lefts.empty() && (bounds_.empty() || lefts[s * lefts.size() / slices] > bounds_.back()))
                bounds_.push_back(lefts[s * lefts.size() / slices]);
        if (bounds_.empty())
            bounds_.push_back(0);
        lists_.resize(kFirstSlice + bounds_.size());
        for (size_t a : taking) {
            lists_[kAll].Add(a);
            const size_t first = Slice(areas[a].Left), last = Slice(areas[a].Right);
            if (last - first >= kMostSlices) {
                lists_[kWide].Add(a);
                continue;
            }
            for (size_t s = first; s <= last; ++s)
                lists_[kFirstSlice + s].Add(a);
        }
        for (TAreaList& list : lists_)
            list.Build(areas, thin);
    }

    // The lists that hold every area overlapping [left, right].
    std::vector<const TAreaList*> ListsFor(double left, double right) const
    {
        const size_t first = Slice(left), last = Slice(right);
        if (last - first >= kMostSlices)
            return {&lists_[kAll]};
        std::vector<const TAreaList*> lists{&lists_[kWide]};
        for (size_t s = first; s <= last; ++s)
            lists.push_back(&lists_[kFirstSlice + s]);
        return lists;
    }

private:
    static constexpr size_t kAll = 0, kWide = 1, kFirstSlice = 2, kMostSlices = 8;

    size_t Slice(double x) const
    {
        const auto it = std::upper_bound(bounds_.begin() + 1, bounds_.end(), x);
        return static_cast<size_t>(it - bounds_.begin()) - 1;
    }

    std::vector<double> bounds_; // the left end of each slice (the first reaches left for ever)
    std::vector<TAreaList> lists_;
};

// The areas walked for one area A, which may block the later ones: all of them; those known to
// be clear of every later area (active); the others by bottom and by top.
struct TWalked {
    using TByTop = std::multimap<double, size_t>;
    TStaircase all, active;
    TIntervalUnion cover; // active intervals narrowed by the margin, where A's place is moderate
    TByTop pendingByTop;
    std::multimap<double, std::pair<size_t, TByTop::iterator>> pendingByBottom;
};

class TShiftTreeBuilder {
public:
    TShiftTreeBuilder(const std::vector<TfrxShiftArea>& areas, const std::function<bool()>& keepGoing)
        : areas_(areas), keepGoing_(keepGoing), thin_(areas.size()), children_(areas.size())
    {
        for (size_t a = 0; a < areas.size(); ++a) {
            thin_[a] = Thin(areas[a]);
            // An area as narrow as frxSplitEps overlaps nothing by more: it has no part to play.
            if (Finite(areas[a]) && HorizontalOverlap(areas[a], areas[a]) > frxSplitEps)
                taking_.push_back(a);
        }
        laterTop_.assign(areas.size() + 1, kInfinity);
        std::vector<char> takes(areas.size());
        for (size_t a : taking_)
            takes[a] = 1;
        for (size_t a = areas.size(); a-- > 0;)
            laterTop_[a] = takes[a] && !thin_[a] ? std::min(laterTop_[a + 1], areas[a].Top) : laterTop_[a + 1];
        index_ = std::make_unique<TAreaIndex>(areas, taking_, thin_);
    }

    std::vector<std::vector<size_t>> Build()
    {
        for (size_t a : taking_)
            if (!Walk(a))
                break;
        return std::move(children_);
    }

private:
    // Walks the areas after A that may be its children or block them; false when told to stop.
    bool Walk(size_t a)
    {
        const TfrxShiftArea& A = areas_[a];
        const double minTop = thin_[a] ? -kInfinity : A.Bottom - frxSplitEps - Slack(A.Bottom, 0);
        const double maxBottom = thin_[a] ? kInfinity : A.Top + frxSplitEps + Slack(A.Top, 0);
        using TNext = std::pair<size_t, std::pair<const TAreaList*, size_t>>; // area, list and position
        std::priority_queue<TNext, std::vector<TNext>, std::greater<>> next;
        for (const TAreaList* list : index_->ListsFor(A.Left, A.Right))
            if (const size_t p = list->Next(list->After(a), minTop, maxBottom); p != kNone)
                next.push({list->AreaAt(p), {list, p}});
        TWalked walked;
        size_t last = kNone;
        while (!next.empty()) {
            const auto [x, at] = next.top();
            next.pop();
            if (const size_t p = at.first->Next(at.second + 1, minTop, maxBottom); p != kNone)
                next.push({at.first->AreaAt(p), {at.first, p}});
            if (x == last)
                continue; // listed in two slices
            last = x;
            if (++steps_ % kPollSteps == 0 && keepGoing_ && !keepGoing_())
                return false;
            const TfrxShiftArea& X = areas_[x];
            if (HorizontalOverlap(A, X) <= frxSplitEps || !(VerticalOverlap(A, X) <= frxSplitEps))
                continue;
            Activate(walked, A, laterTop_[x]);
            if (walked.active.Spans(A.Left, A.Right) || (Moderate(A) && walked.cover.Covers(A.Left, A.Right)))
                break; // every later area is blocked
            if (A.Top < X.Top && !Blocked(walked, A, X))
                children_[a].push_back(x);
            Keep(walked, A, x);
        }
        return true;
    }

    // Takes the area walked as one that may block the later ones.
    void Keep(TWalked& walked, const TfrxShiftArea& A, size_t c)
    {
        const TfrxShiftArea& C = areas_[c];
        walked.all.Insert(C.Left, C.Right, c);
        if (thin_[c]) {
            MakeActive(walked, A, c);
            return;
        }
        walked.pendingByBottom.insert({C.Bottom, {c, walked.pendingByTop.insert({C.Top, c})}});
    }

    // The pending areas whose bottom lies above every top still to come (from laterTop) become
    // active: they are clear of every later area.
    void Activate(TWalked& walked, const TfrxShiftArea& A, double laterTop)
    {
        for (auto it = walked.pendingByBottom.begin();
             it != walked.pendingByBottom.end() && it->first - laterTop <= frxSplitEps;) {
            const size_t c = it->second.first;
            walked.pendingByTop.erase(it->second.second);
            it = walked.pendingByBottom.erase(it);
            MakeActive(walked, A, c);
        }
    }

    void MakeActive(TWalked& walked, const TfrxShiftArea& A, size_t c)
    {
        const TfrxShiftArea& C = areas_[c];
        walked.active.Insert(C.Left, C.Right, c);
        if (Moderate(A) && Moderate(C))
            walked.cover.Insert(CoverLeft(A, C), CoverRight(A, C));
    }

    // Active intervals whose narrowed parts cover A's width together block every later area: the
    // middle of any part of A's width lies in one of them, which then overlaps that part either
    // wholly or by at least the margin (an interval reaching past an end of A is not narrowed
    // there).
    static double CoverLeft(const TfrxShiftArea& A, const TfrxShiftArea& C)
    {
        return C.Left <= A.Left ? -kInfinity : C.Left + kCoverMargin;
    }
    static double CoverRight(const TfrxShiftArea& A, const TfrxShiftArea& C)
    {
        return C.Right >= A.Right ? kInfinity : C.Right - kCoverMargin;
    }

    // Whether an area walked before B lies clear of B while overlapping the width A and B share.
    bool Blocked(const TWalked& walked, const TfrxShiftArea& A, const TfrxShiftArea& B) const
    {
        const double left = std::max(A.Left, B.Left), right = std::min(A.Right, B.Right);
        const auto blocks = [&](size_t c) {
            const TfrxShiftArea& C = areas_[c];
            return VerticalOverlap(C, B) <= frxSplitEps && frxSpanOverlap(C.Left, C.Right, left, right) > frxSplitEps;
        };
        const double slack = Slack(left, right);
        const double before = right - frxSplitEps + slack, after = left + frxSplitEps - slack;
        if (Thin(B))
            return walked.all.Any(before, after, blocks); // every area is clear of a thin one
        if (walked.active.Any(before, after, blocks))
            return true;
        // A pending area clear of B ends above B's top, or (when it follows B's top) starts below
        // B's bottom.
        const auto upTo = walked.pendingByBottom.upper_bound(B.Top + frxSplitEps + Slack(B.Top, 0));
        for (auto it = walked.pendingByBottom.begin(); it != upTo; ++it)
            if (blocks(it->second.first))
                return true;
        for (auto it = walked.pendingByTop.lower_bound(B.Bottom - frxSplitEps - Slack(B.Bottom, 0));
             it != walked.pendingByTop.end(); ++it)
            if (blocks(it->second))
                return true;
        return false;
    }

    const std::vector<TfrxShiftArea>& areas_;
    const std::function<bool()>& keepGoing_;
    std::vector<char> thin_;
    std::vector<size_t> taking_;
    std::vector<double> laterTop_; // the least top of the solid areas from each index on
    std::unique_ptr<TAreaIndex> index_;
    std::vector<std::vector<size_t>> children_;
    unsigned steps_ = 0;
};

} // namespace

std::vector<std::vector<size_t>> frxShiftTree(const std::vector<TfrxShiftArea>& areas,
                                              const std::function<bool()>& keepGoing)
{
    return TShiftTreeBuilder(areas, keepGoing).Build();
}

} // namespace report
