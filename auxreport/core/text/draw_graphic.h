#pragma once
// Drawing a picture into a rectangle: stretched, fitted keeping its proportions, or at its own
// (scaled) size centred and clipped.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace auxreport {

enum : int {
    vgrDrawCenter = 0,  // at its scaled size, centred, clipped to the rectangle
    vgrDrawStretch = 1, // over the whole rectangle
    vgrDrawFit = 2,     // as large as fits, proportions kept, centred
};

// ScaleX and ScaleY scale the picture's own size; a scaled size of 0 draws nothing, as does
// any other mode.
void vgrDrawGraphic(plat::TCanvas& Canvas, plat::TGraphic& Graphic, const plat::TRect& Rect,
                    double ScaleX, double ScaleY, int Mode);

} // namespace auxreport
