#include "report/core/png/draw_graphic.h"

#include <QPainter>

#include "platform/graphics/metafile.h"

namespace frx {

namespace {

// The bitmap stretched into the rectangle; its pixels of the transparent colour leave the
// canvas as it was.
void DrawTransparentBitmap(plat::TCanvas& canvas, const plat::TRect& rect, const plat::TBitmap& bitmap,
                           plat::TColor transparentColor)
{
    if (rect.Width() == 0 || rect.Height() == 0 || bitmap.Empty())
        return;
    QImage scaled = plat::Resample(bitmap.Image().convertToFormat(QImage::Format_RGB32), rect.Width(), rect.Height())
                        .convertToFormat(QImage::Format_ARGB32);
    const uint32_t key = plat::ToPixel(transparentColor) & 0xFFFFFF;
    for (int y = 0; y < scaled.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
    }
    const int left = std::min(rect.Left, rect.Right), top = std::min(rect.Top, rect.Bottom);
    canvas.Paint([&](QPainter& p) { p.drawImage(left, top, scaled); });
}

} // namespace

void frxDrawGraphic(plat::TCanvas& canvas, const plat::TRect& rect, plat::TGraphic& graphic, bool printing,
                    bool highQuality, bool transparent, plat::TColor transparentColor)
{
    canvas.Brush().SetColor(plat::clWhite);
    if (graphic.Empty())
        return;
    const bool metafile = dynamic_cast<plat::TMetafile*>(&graphic) != nullptr;
    const bool plainBitmap = dynamic_cast<plat::TBitmap*>(&graphic) != nullptr;
    if ((!metafile && printing) || (graphic.Transparent() && !plainBitmap) || highQuality) {
        // Rendered at its own size on the transparent colour (white when opaque), so that a
        // picture with its own transparency keeps the background where it is see-through.
        plat::TBitmap rendered(graphic.Width(), graphic.Height());
        rendered.SetPixelFormat(printing ? plat::pf32bit : plat::pf24bit);
        rendered.Canvas().Brush().SetColor(transparent ? transparentColor : plat::clWhite);
        rendered.Canvas().FillRect({0, 0, graphic.Width(), graphic.Height()});
        graphic.Draw(rendered.Canvas(), {0, 0, graphic.Width(), graphic.Height()});
        if (transparent) {
            DrawTransparentBitmap(canvas, rect, rendered, transparentColor);
            return;
        }
        const QImage source = rendered.Image();
        const QRect target(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::abs(rect.Width()),
                           std::abs(rect.Height()));
        canvas.Paint([&](QPainter& p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(target, source);
        });
        return;
    }
    graphic.SetTransparent(transparent);
    if (plainBitmap && transparent)
        DrawTransparentBitmap(canvas, rect, static_cast<plat::TBitmap&>(graphic), transparentColor);
    else
        canvas.StretchDraw(rect, graphic);
}

} // namespace frx
