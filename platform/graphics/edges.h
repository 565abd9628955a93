#pragma once
// Three-dimensional edges and the focus rectangle, in the classic colours.
#include "platform/graphics/canvas.h"

namespace plat {

// Edge kinds: the outer and inner line of a border, raised or sunken.
enum : unsigned {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    BDR_OUTER = 0x0003,
    BDR_INNER = 0x000C,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

// Edge flags.
enum : unsigned {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_TOPLEFT = BF_TOP | BF_LEFT,
    BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x0800,  // fill the inside
    BF_SOFT = 0x1000,    // the softer colour pairing of buttons
    BF_ADJUST = 0x2000,  // shrink the rectangle by the edges drawn
    BF_FLAT = 0x4000,    // one-colour edges
    BF_MONO = 0x8000,    // black-and-white edges
};

// Draws the edge kinds on the flagged sides of the rectangle: the outer line on the rectangle's
// border, the inner line one pixel in. When the right (bottom) side is drawn too, the top (left)
// line stops one pixel short, so the right and bottom lines own the shared corners. Colours:
//   raised outer: left/top 3D light (button highlight with BF_SOFT), right/bottom 3D dark shadow
//   raised inner: left/top button highlight (3D light with BF_SOFT), right/bottom button shadow
//   sunken outer: left/top button shadow (3D dark shadow with BF_SOFT), right/bottom highlight
//   sunken inner: left/top 3D dark shadow (button shadow with BF_SOFT), right/bottom 3D light
// BF_FLAT draws the outer line in button shadow and the inner one in button face; BF_MONO the
// outer line in window frame and the inner one in window colour. BF_MIDDLE fills the inside
// with button face (window colour with BF_FLAT or BF_MONO). With BF_ADJUST the rectangle comes
// back shrunk by one pixel per line drawn on each flagged side. Returns true.
bool DrawEdge(TCanvas& canvas, TRect& rect, unsigned edge, unsigned flags);

// Inverts every other pixel of the rectangle's one-pixel border, so drawing it twice restores
// the picture.
void DrawFocusRect(TCanvas& canvas, const TRect& rect);

} // namespace plat
