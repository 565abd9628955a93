#include "auxreport/core/banded/pos_size_units.h"

#include <cmath>

#include "auxreport/core/util/messages.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// Inches per unit.
double InchesPer(TprPosSizeUnits units)
{
    switch (units) {
    case prpsuMM: return 1 / 25.4;
    case prpsuSm: return 1 / 2.54;
    case prpsuInch: return 1;
    case prpsuM: return 1 / 0.0254;
    case prpsuPixels: break;
    }
    return 0;
}

int ScreenPixelsPerInch(bool horizontal)
{
    return horizontal ? prGetScreenPixelsPerInchX() : prGetScreenPixelsPerInchY();
}

} // namespace

double prPixelsToPosSizeUnits(int pixels, TprPosSizeUnits units, bool horizontal)
{
    if (units == prpsuPixels)
        return pixels;
    return static_cast<double>(pixels) / ScreenPixelsPerInch(horizontal) / InchesPer(units);
}

int prPosSizeUnitsToPixels(TprPosSizeUnits units, bool horizontal, double value)
{
    if (units == prpsuPixels)
        return static_cast<int>(std::lround(value));
    return static_cast<int>(std::lround(value * InchesPer(units) * ScreenPixelsPerInch(horizontal)));
}

std::string prPixelsToPosSizeUnitsText(int pixels, TprPosSizeUnits units, bool horizontal)
{
    static const char* const kFormats[] = {"0", "0.00", "0.000", "0.000", "0.00000"};
    return plat::FormatFloat(kFormats[units], prPixelsToPosSizeUnits(pixels, units, horizontal));
}

} // namespace auxreport
