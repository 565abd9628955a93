#include "report/core/png/draw_graphic.h"

#include <QPainter>

#include "platform/graphics/metafile.h"
#include "report/core/util/draw_utils.h"

namespace report {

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
            frxDrawTransparentBitmap(canvas, rect, rendered, transparentColor, printing);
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
        frxDrawTransparentBitmap(canvas, rect, static_cast<plat::TBitmap&>(graphic), transparentColor, printing);
    else
        canvas.StretchDraw(rect, graphic);
}

} // namespace report
