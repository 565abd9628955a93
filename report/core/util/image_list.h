#pragma once
// The report library's image lists: tiles of one size cut from button strips, each kept as a
// QImage whose transparent-colour pixels are see-through (alpha 0).
#include <QImage>
#include <vector>

#include "platform/graphics/colors.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxImageList {
public:
    TfrxImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    const QImage& Image(int index) const { return images_.at(static_cast<size_t>(index)); }
    void Clear() { images_.clear(); }
    // Adds the tile (scaled to the list's size when it differs) with the pixels of the
    // transparent colour made see-through.
    void AddMasked(const QImage& tile, plat::TColor transparentColor);
    // Draws one image at (x, y).
    void Draw(plat::TCanvas& canvas, int x, int y, int index) const;

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};

// The image with every pixel of the colour made see-through.
QImage frxMaskedImage(const QImage& image, plat::TColor transparentColor);

} // namespace report
