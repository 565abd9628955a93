#pragma once
// TJPEGImage: a JPEG picture over libjpeg. It keeps the file's bytes and writes them back
// unchanged until its pixels are replaced (from a bitmap), so loading and saving loses nothing.
#include <QImage>
#include <string>

#include "platform/graphics/bitmap.h"

namespace plat {

class TJPEGImage : public TGraphic {
    Q_OBJECT

public:
    TJPEGImage();
    ~TJPEGImage() override;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    // A JPEG picture has no size of its own to change.
    void SetWidth(int) override;
    void SetHeight(int) override;
    void Draw(TCanvas& canvas, const TRect& r) override;

    // Reads the rest of the stream; data libjpeg cannot decode raises EInvalidGraphic
    // "JPEG error: <libjpeg's text>" and leaves the picture as it was.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    // Encoder settings for pixels that were replaced: quality 1..100 (90 by default), baseline
    // or progressive, colour or grey.
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int q) { quality_ = std::clamp(q, 1, 100); }
    bool ProgressiveEncoding() const { return progressive_; }
    void SetProgressiveEncoding(bool v) { progressive_ = v; }
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool v);

    void Assign(const TBitmap& bitmap);
    // Draws the picture on the bitmap, which takes its size (24 bits).
    void AssignTo(TBitmap& bitmap) const;
    const QImage& Image() const { return image_; }

    // The JPEG file of a 32-bit image (baseline unless progressive).
    static std::string Encode(const QImage& image, int quality, bool grayscale, bool progressive);
    // The pixels of a JPEG file as a 32-bit image; EInvalidGraphic for data libjpeg refuses.
    static QImage Decode(std::string_view data);

private:
    QImage image_;
    std::string data_; // the file as read, empty once the pixels change
    int quality_ = 90;
    bool progressive_ = false;
    bool grayscale_ = false;
};

} // namespace plat
