#pragma once
// Drawing helpers: cutting button strips into image lists, masked and see-through bitmaps,
// colours as HTML text.
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "report/core/util/image_list.h"

namespace report {

// Cuts the strip row by row, left to right, into tiles of the given size and adds each,
// masked with its own transparent colour (its bottom-left pixel), to the list. With a second
// list the tiles alternate: first list, second list, first list ...
void frxAssignImages(const plat::TBitmap& strip, int tileWidth, int tileHeight,
                     TfrxImageList& list, TfrxImageList* second = nullptr);
// Draws the bitmap at (x, y) with its transparent colour see-through; nothing for null.
void frxDrawBitmapMasked(plat::TCanvas& canvas, int x, int y, const plat::TBitmap* bitmap);
// Draws the bitmap stretched into the rectangle with the pixels of the colour see-through.
void frxDrawTransparentBitmap(plat::TCanvas& canvas, const plat::TRect& rect, const plat::TBitmap& bitmap,
                              plat::TColor transparentColor, bool printing);
// "#RRGGBB" of the colour (system colours resolved).
std::string frxColorToHTML(plat::TColor color);

} // namespace report
