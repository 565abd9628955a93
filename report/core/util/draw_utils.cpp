#include "report/core/util/draw_utils.h"

#include "platform/rtl/sysutils.h"

namespace report {

namespace {

plat::TColor TileTransparentColor(const QImage& tile)
{
    return plat::FromPixel(tile.pixel(0, tile.height() - 1));
}

void AddTile(const QImage& strip, int x, int y, int w, int h, TfrxImageList& list)
{
    const QImage tile = strip.copy(x, y, w, h);
    list.AddMasked(tile, TileTransparentColor(tile));
}

} // namespace

void frxAssignImages(const plat::TBitmap& strip, int tileWidth, int tileHeight,
                     TfrxImageList& list, TfrxImageList* second)
{
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    const QImage& image = strip.Image();
    for (int y = 0; y < image.height(); y += tileHeight)
        for (int x = 0; x < image.width(); x += tileWidth) {
            AddTile(image, x, y, tileWidth, tileHeight, list);
            if (second) {
                x += tileWidth;
                AddTile(image, x, y, tileWidth, tileHeight, *second);
            }
        }
}

void frxDrawBitmapMasked(plat::TCanvas& canvas, int x, int y, const plat::TBitmap* bitmap)
{
    if (!bitmap || bitmap->Empty())
        return;
    TfrxImageList list(bitmap->Width(), bitmap->Height());
    list.AddMasked(bitmap->Image(), bitmap->TransparentColor());
    list.Draw(canvas, x, y, 0);
}

void frxDrawTransparentBitmap(plat::TCanvas& canvas, const plat::TRect& rect, const plat::TBitmap& bitmap,
                              plat::TColor transparentColor, bool printing)
{
    plat::TBitmap copy;
    copy.Assign(bitmap);
    copy.SetTransparentColor(transparentColor);
    copy.SetTransparent(true);
    copy.Draw(canvas, rect);
}

std::string frxColorToHTML(plat::TColor color)
{
    const plat::TColor rgb = plat::ColorToRGB(color);
    return plat::Format("#%.2x%.2x%.2x", {plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb)});
}

} // namespace report
