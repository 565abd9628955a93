#pragma once
// Rectangle tests (every edge counts as inside), scaling and simple frame drawing.
#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"

namespace plat {
class TCanvas;
}

namespace auxreport {

bool prPointInRect(int x, int y, const plat::TRect& r);
// All four corners of inner lie in outer.
bool prRectInRect(const plat::TRect& inner, const plat::TRect& outer);
// A corner of either lies in the other, or the two cross (a plus sign).
bool prRectsIntersect(const plat::TRect& a, const plat::TRect& b);
// The normalised rectangle of two corners.
plat::TRect prMakeRect(int x1, int y1, int x2, int y2);

plat::TRect prMulRect(const plat::TRect& r, int mulX, int mulY);
plat::TRect prDivRect(const plat::TRect& r, int divX, int divY);
plat::TRect prMulDivRect(const plat::TRect& r, int numX, int denX, int numY, int denY);
// Multiplied or divided by doubles, then to the nearest integer (halves to even).
plat::TRect prScaleRect(const plat::TRect& r, double scaleX, double scaleY);
plat::TRect prUnscaleRect(const plat::TRect& r, double scaleX, double scaleY);

// The one-pixel outline with the canvas's pen; the right and bottom lines on Right - 1 and
// Bottom - 1.
void prDrawRectFrame(plat::TCanvas& canvas, const plat::TRect& r);
// A black 5-pixel horizontal and vertical stroke meeting in each corner.
void prDrawCornerTicks(plat::TCanvas& canvas, const plat::TRect& r);
// A one-pixel border in one colour and the inside in another (system colours resolved).
void prFillRectWithBorder(plat::TCanvas& canvas, const plat::TRect& r, plat::TColor border, plat::TColor fill);

} // namespace auxreport
