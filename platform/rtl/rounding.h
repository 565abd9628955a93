#pragma once
// The nearest int of a floating value (pixel places, sizes).
#include <cmath>

#include "platform/rtl/sysutils.h"

namespace plat {

// The nearest integer, halves to even as Round gives it. Values that fit an int take the
// processor's rounding; others go through Round (which raises for those out of range).
inline int RoundInt(double v)
{
    const double r = std::nearbyint(v);
    if (r > -2147483648.0 && r < 2147483647.0)
        return static_cast<int>(r);
    return static_cast<int>(Round(v));
}

// The nearest integer, halves to even; values beyond the range of an int are held at its ends and
// a value that is not a number gives 0 (for layout widths and places that may be any size).
inline int RoundIntClamped(double v)
{
    const double r = std::nearbyint(v);
    if (r > -2147483648.0 && r < 2147483647.0)
        return static_cast<int>(r);
    return r > 0 ? 2147483647 : r < 0 ? -2147483647 - 1 : 0;
}

// The nearest integer, halves away from zero, as static_cast<int>(std::lround(v)) gives it,
// worked out in place for a value within the range of an int (a layout rounds every position
// and length, and the library's call costs more than that work): there the part after the point,
// v less its whole part, is exact. Values outside that range, or not a number, go to the library.
inline int RoundHalfAway(double v)
{
    if (!(v > -2147483648.0 && v < 2147483647.0))
        return static_cast<int>(std::lround(v));
    const auto whole = static_cast<int>(v); // toward zero
    const double rest = v - whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

} // namespace plat
