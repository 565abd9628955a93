#pragma once
// The shift tree of a band: for every object, the objects directly below it that move down when
// it grows (its shift children).
#include <cstddef>
#include <functional>
#include <vector>

namespace report {

// An object's place on the page, as the shift tree compares places.
struct TfrxShiftArea {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The shift children of areas given in the order the engine sorts a band's objects (the first
// area stands for the band itself). B is a shift child of an area A before it when the two are
// vertically clear of each other (overlapping by no more than frxSplitEps), A's top is above B's,
// they overlap horizontally by more than frxSplitEps, and no area between them in the order lies
// vertically clear of both while overlapping the part of the width they share by more than
// frxSplitEps. Each list holds indices in ascending order. An area with a coordinate that is not
// finite takes no part. The work is n log n for the layouts of reports (rows, columns, grids,
// scattered objects); keepGoing is asked now and then, and when it answers false the lists built
// so far are returned.
std::vector<std::vector<size_t>> frxShiftTree(const std::vector<TfrxShiftArea>& areas,
                                              const std::function<bool()>& keepGoing = {});

} // namespace report
