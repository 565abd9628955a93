#pragma once
// Positions and sizes shown to the user in a unit of length: the rulers and position forms of
// the preview and the designer. Pixels are the screen's.
#include <string>

namespace auxreport {

enum TprPosSizeUnits { prpsuPixels, prpsuMM, prpsuSm, prpsuInch, prpsuM };

// Screen pixels along the horizontal (or vertical) axis as a length in the unit.
double prPixelsToPosSizeUnits(int pixels, TprPosSizeUnits units, bool horizontal);
// A length in the unit as screen pixels, to the nearest pixel.
int prPosSizeUnitsToPixels(TprPosSizeUnits units, bool horizontal, double value);
// The length formatted as the unit shows it: pixels "0", mm "0.00", cm and inches "0.000",
// metres "0.00000".
std::string prPixelsToPosSizeUnitsText(int pixels, TprPosSizeUnits units, bool horizontal);

} // namespace auxreport
