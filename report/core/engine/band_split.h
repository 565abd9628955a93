#pragma once
// TfrxBandSplit: how a band taller than the room left on the page is printed in parts.
//
// The band's objects are taken by their top and height. Each part is what prints in the room
// left on the current page (space, measured from the band's top): an object that ends within it
// goes whole. A stretching text that starts within it keeps the lines that fit and stays for the
// next part with the rest of its text; the objects below it (those overlapping it sideways) move
// down by the height its lines leave unused, so they keep their distance to its text. An object
// that does not fit and is short enough for an empty page moves to the next part, the objects
// below it moving down with it; one taller than an empty page is printed cut in this part. A text
// of which not one line fits at the top of an empty page, twice running, prints its first line
// anyway. A part that takes nothing three times running ends the split: the rest goes whole.
// After a part is printed, what is left moves up by the space, so that it starts at the top of the
// next part (a stretching text that found no room while nothing was printed yet keeps its place).
//
// The split knows only the objects' geometry and, of a stretching text, how much of it fits in a
// given height (TfrxSplitObject): the engine prints the parts it hands out.
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace report {

// Positions closer than this are the same (the report's units are pixels kept as doubles).
constexpr double frxSplitEps = 0.0001;

// How far two spans overlap (negative when apart).
inline double frxSpanOverlap(double a1, double a2, double b1, double b2)
{
    return std::min(a2, b2) - std::max(a1, b1);
}

// What the split asks of one object of the band.
class TfrxSplitObject {
public:
    virtual ~TfrxSplitObject() = default;
    virtual double Left() const = 0;
    virtual double Width() const = 0;
    virtual double Top() const = 0;
    virtual void SetTop(double top) = 0;
    virtual double Height() const = 0;
    virtual void SetHeight(double height) = 0;

    // Whether the object prints in parts (a stretching text); the calls below are for those.
    virtual bool Stretches() const { return false; }
    // Starts the parts with the whole text.
    virtual void BeginParts() {}
    // With the height set to the room for this part: keeps what fits of the rest and returns the
    // height it leaves unused (the whole height when nothing fits).
    virtual double FitPart() { return 0; }
    virtual bool HasMoreParts() { return false; }
    // Keeps the first line of the rest whatever its height; true when more is left after it.
    virtual bool ForceFirstLine() { return false; }
};

class TfrxBandSplit {
public:
    // The band's objects, in the band's order (the split neither owns nor frees them).
    explicit TfrxBandSplit(std::vector<TfrxSplitObject*> objects);

    // Nothing left to print.
    bool Done() const { return rest_.empty(); }
    // This part's objects, their tops and heights set for it: space is the room left on the
    // page from the band's top, emptyPageRoom the room of an empty page. A stretching text
    // with more to print is in the part and stays in the rest.
    std::vector<TfrxSplitObject*> NextPart(double space, double emptyPageRoom);
    // After the part is printed: what is left moves up by the space of that part.
    void MoveRestUp(double space);

private:
    // An object still to print, with the height its rest needs and the top it had before the
    // part moved it.
    struct Entry {
        TfrxSplitObject* Object;
        double FullHeight;
        double TopBefore = 0;
    };
    // Moves the objects of the rest that lie below the given one and overlap it sideways down by
    // the distance (each once a part).
    void ShiftBelow(const TfrxSplitObject* above, double by, std::unordered_set<const TfrxSplitObject*>& shifted);

    std::vector<Entry> rest_;
    // Stretching texts found at the top of the last part with no line fitting.
    std::unordered_set<const TfrxSplitObject*> stuck_;
    int emptyParts_ = 0;
    bool printedAnything_ = false;
};

} // namespace report
