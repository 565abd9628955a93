#pragma once
// The rectangle arithmetic of editing that the preview and the designers share: snapping a
// moving rectangle to the edges of others, and the sixteen alignment actions worked out as
// moves and size changes. Both work on rectangles only; the callers apply the results to
// their own objects.
#include <functional>
#include <vector>

#include "auxreport/preview/selection.h"
#include "platform/graphics/types.h"

namespace auxreport {

// The snap corrections of a moving rectangle. edges: bit 0 left, 1 top, 2 right, 3 bottom (see
// prHandleEdgeMask). A candidate counts on an axis when it overlaps the moving rectangle on the
// other axis; over lets an edge snap onto the outside of a neighbour's edge. The smallest
// correction strictly below limit wins, the first on equal distance; 0 when none.
void prFindStuck(const plat::TRect& moving, int edges, bool over, int limit, const std::vector<plat::TRect>& candidates,
                 int& dx, int& dy);

// One rectangle of an alignment: whether it may be moved or resized, and the rectangle it is
// centred in by the centre-in-window actions.
struct TprAlignItem {
    plat::TRect Rect;
    plat::TRect Container;
    bool Movable = true;
    bool Resizable = true;
};

// What an alignment does to one rectangle: first a move, then a change of its right and bottom
// edges.
struct TprAlignDelta {
    int DX = 0, DY = 0, DRight = 0, DBottom = 0;
    bool operator==(const TprAlignDelta&) const = default;
};

// The deltas of an alignment action, one per item; item 0 is the reference. snap puts a point
// on the grid. Moves (0-5) skip the reference and items that cannot move; centring (6, 7) and
// spacing (14, 15) take only items that can move; sizes (8-11) take every item; the grid
// actions move the movable items to the grid, and 13 then puts the right and bottom of every
// resizable item one pixel past a grid point.
std::vector<TprAlignDelta> prAlignRects(TprAlignActionCode code, const std::vector<TprAlignItem>& items,
                                        const std::function<plat::TPoint(plat::TPoint)>& snap);

} // namespace auxreport
