#pragma once
// A GIF89a writer for bitmaps: one image with a 256-entry global colour table and the classic
// variable-width LZW encoder.
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

namespace report {

// Reduces the bitmap to at most 256 colours in place (8 bits per pixel) and writes it as a GIF
// file at the stream's position. An empty bitmap, or one wider or taller than a GIF holds
// (65,535 pixels), writes nothing.
void frxBitmapToGIF(plat::TStream& stream, plat::TBitmap& bitmap);

} // namespace report
