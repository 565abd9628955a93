#include "report/core/util/image_list.h"

#include "platform/graphics/canvas.h"

namespace report {

QImage frxMaskedImage(const QImage& image, plat::TColor transparentColor)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const uint32_t key = plat::ToPixel(transparentColor) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
    }
    return out;
}

void TfrxImageList::AddMasked(const QImage& tile, plat::TColor transparentColor)
{
    QImage image = tile.size() == QSize(width_, height_) ? tile : tile.scaled(width_, height_);
    images_.push_back(frxMaskedImage(image, transparentColor));
}

void TfrxImageList::Draw(plat::TCanvas& canvas, int x, int y, int index) const
{
    const QImage& image = Image(index);
    canvas.Paint([&](QPainter& p) { p.drawImage(x, y, image); });
}

} // namespace report
