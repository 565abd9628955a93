#pragma once
// Drawing a report picture's graphic into a rectangle of a canvas, for screen and printer.
#include "platform/graphics/bitmap.h"

namespace report {

// Draws the graphic stretched into the rectangle. For printing, for transparent pictures other
// than plain bitmaps, and in high quality the graphic is first rendered at its own size and
// then stretched smoothly; with the transparent flag the pixels of the transparent colour keep
// the canvas's background.
void frxDrawGraphic(plat::TCanvas& canvas, const plat::TRect& rect, plat::TGraphic& graphic, bool printing,
                    bool highQuality, bool transparent, plat::TColor transparentColor);

} // namespace report
