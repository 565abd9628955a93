#pragma once
// Rectangle tests (every edge counts as inside), scaling, rounding and simple frame drawing.
#include <cmath>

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

// The nearest whole pixel of a device length as static_cast<int>(std::lround(v)) gives it
// (halves away from zero), worked out in place for a length within the range of an int (the
// library's call costs more than the work a layout does with the length): there the part after
// the point, v less its whole part, is exact.
inline int prRoundHalfAway(double v)
{
    if (!(v > -2147483648.0 && v < 2147483647.0)) // far outside any page, or not a number
        return static_cast<int>(std::lround(v));
    const auto whole = static_cast<int>(v); // toward zero
    const double rest = v - whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// The one-pixel outline with the canvas's pen; the right and bottom lines on Right - 1 and
// Bottom - 1.
void prDrawRectFrame(plat::TCanvas& canvas, const plat::TRect& r);
// A black 5-pixel horizontal and vertical stroke meeting in each corner.
void prDrawCornerTicks(plat::TCanvas& canvas, const plat::TRect& r);
// A one-pixel border in one colour and the inside in another (system colours resolved).
void prFillRectWithBorder(plat::TCanvas& canvas, const plat::TRect& r, plat::TColor border, plat::TColor fill);

} // namespace auxreport
