#pragma once
// Pens, brushes and border lines of the banded report's objects, drawn on any canvas (screen,
// picture, printer page) in device pixels.
#include "auxreport/core/banded/memo.h"
#include "platform/graphics/canvas.h"

namespace auxreport {

// The canvas's pen: no line for width 0, psClear or clNone; else the style, width and colour
// (a wide pen draws solid).
void prSelectPen(plat::TCanvas& canvas, plat::gfx::TPenStyle style, int width, plat::TColor color);
// The canvas's brush: hollow for bsClear or clNone; else solid or hatched in the colour.
void prSelectBrush(plat::TCanvas& canvas, plat::gfx::TBrushStyle style, plat::TColor color);

// The device width of a border line at a zoom: at least one pixel when shown, 0 when hidden.
int prDeviceBorderWidth(const TprFrameLineData& line, double zoom);

// The four border lines (left, top, right, bottom) in a rectangle with their device widths.
// Four equal shown lines make one rectangle; otherwise each shown line is drawn alone, the top
// and bottom lines owning the corners.
void prDrawFrameLines(plat::TCanvas& canvas, const plat::TRect& r, const TprFrameLineData* const lines[4],
                      const int widths[4]);

} // namespace auxreport
