#include "auxreport/core/text/draw_graphic.h"

#include <optional>

#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// A rectangle of the size centred in r (the smaller half of the free space before it).
plat::TRect Centred(const plat::TRect& r, int width, int height)
{
    const int left = r.Left + (r.Right - r.Left - width) / 2;
    const int top = r.Top + (r.Bottom - r.Top - height) / 2;
    return plat::Bounds(left, top, width, height);
}

} // namespace

void vgrDrawGraphic(plat::TCanvas& Canvas, plat::TGraphic& Graphic, const plat::TRect& Rect,
                    double ScaleX, double ScaleY, int Mode)
{
    const int width = int(plat::Round(Graphic.Width() * ScaleX));
    const int height = int(plat::Round(Graphic.Height() * ScaleY));
    if (width == 0 || height == 0) return;
    const int rw = Rect.Right - Rect.Left, rh = Rect.Bottom - Rect.Top;
    switch (Mode) {
    case vgrDrawStretch:
        Canvas.StretchDraw(Rect, Graphic);
        break;
    case vgrDrawFit: {
        int w = rw, h = rh;
        if (double(rh) / height > double(rw) / width) h = plat::MulDiv(height, rw, width);
        else w = plat::MulDiv(width, rh, height);
        Canvas.StretchDraw(Centred(Rect, w, h), Graphic);
        break;
    }
    case vgrDrawCenter: {
        const std::optional<plat::TRect> saved =
            Canvas.HasClipRect() ? std::optional(Canvas.ClipRect()) : std::nullopt;
        Canvas.SetClipRect(saved ? plat::IntersectRect(*saved, Rect) : Rect);
        Canvas.StretchDraw(Centred(Rect, width, height), Graphic);
        if (saved) Canvas.SetClipRect(*saved);
        else Canvas.ClearClipRect();
        break;
    }
    default:
        break;
    }
}

} // namespace auxreport
