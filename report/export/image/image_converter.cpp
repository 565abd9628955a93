#include "report/export/image/image_converter.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "report/core/png/png_object.h"
#include "report/export/image/gif_writer.h"
#include "report/export/image/metafile_writer.h"

namespace report {

namespace {

constexpr plat::TColor kTransparentFill = 0x123456;

void DrawInto(plat::TCanvas& canvas, plat::TGraphic& graphic)
{
    canvas.Draw(0, 0, graphic);
}

std::unique_ptr<plat::TBitmap> DrawnBitmap(plat::TGraphic& graphic)
{
    auto bitmap = std::make_unique<plat::TBitmap>(graphic.Width(), graphic.Height());
    DrawInto(bitmap->Canvas(), graphic);
    return bitmap;
}

} // namespace

void frxConvertGraphic(plat::TGraphic& graphic, plat::TStream& stream, TfrxPictureType type)
{
    const int w = graphic.Width();
    const int h = graphic.Height();
    if (w <= 0 || h <= 0)
        return;
    switch (type) {
    case gpPNG: {
        auto png = TPNGObject::CreateWithFormat(2, 8, w, h);
        png->SetTransparentColor(kTransparentFill);
        plat::TCanvas& canvas = png->Canvas();
        canvas.Brush().SetColor(png->GetTransparentColor());
        canvas.FillRect(plat::TRect{0, 0, w, h});
        DrawInto(canvas, graphic);
        png->SaveToStream(stream);
        break;
    }
    case gpBMP: {
        plat::TBitmap bitmap(w, h);
        bitmap.SetPixelFormat(plat::pf24bit);
        bitmap.SetTransparentColor(kTransparentFill);
        bitmap.Canvas().Brush().SetColor(kTransparentFill);
        bitmap.Canvas().FillRect(plat::TRect{0, 0, w, h});
        DrawInto(bitmap.Canvas(), graphic);
        bitmap.SaveToStream(stream);
        break;
    }
    case gpEMF:
    case gpWMF: {
        // A metafile of one stretch-bitmap record over the rendered picture.
        plat::TBitmap bitmap(w, h);
        bitmap.SetPixelFormat(plat::pf24bit);
        DrawInto(bitmap.Canvas(), graphic);
        const std::string metafile = type == gpEMF ? frxBitmapToEMF(bitmap) : frxBitmapToWMF(bitmap);
        stream.WriteBytes(metafile);
        break;
    }
    case gpJPG: {
        plat::TJPEGImage jpeg;
        jpeg.Assign(*DrawnBitmap(graphic));
        jpeg.SaveToStream(stream);
        break;
    }
    case gpGIF:
        frxBitmapToGIF(stream, *DrawnBitmap(graphic));
        break;
    }
}

} // namespace report
