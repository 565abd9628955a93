#pragma once
// The twelve commands of the alignment palette over the designer's selection: the first
// selected object is the reference, the others are lined up, centred, spaced or sized after it.
// Objects restricted from moving (rfDontMove) or sizing (rfDontSize) keep their place or size.
#include "report/core/model/component.h"

namespace report {

enum class TfrxAlignCommand {
    AlignLefts,
    AlignHorzCenters,
    AlignRights,
    AlignTops,
    AlignVertCenters,
    AlignBottoms,
    SpaceHorz,
    SpaceVert,
    CenterHorz,
    CenterVert,
    SameWidth,
    SameHeight,
};

// The workspace's size in page units (its pixels divided by the scale): what an object not in
// a band is centred in.
struct TfrxAlignArea {
    double Width = 0;
    double Height = 0;
};

// Runs the command; false when there were too few selected objects for it (nothing changed),
// true otherwise, even when no object moved.
bool frxAlignObjects(TfrxAlignCommand command, const TfrxObjectList& selected, const TfrxAlignArea& area);

} // namespace report
