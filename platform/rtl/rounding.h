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

} // namespace plat
