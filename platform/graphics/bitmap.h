#pragma once
// Pictures: the TGraphic base and TBitmap, a bitmap in memory on a QImage. Whatever its pixel
// format, a bitmap keeps its pixels as 32-bit colours; the format decides which colours it can
// hold (a pf1bit bitmap only black and white, a pf4bit one the 16 standard colours) and the bit
// depth of the BMP file it is saved as.
#include <QImage>
#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace plat {

VK_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
VK_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)

class TGraphic : public TGraphicsObject {
    Q_OBJECT

public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int w) = 0;
    virtual void SetHeight(int h) = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool v);

    // Draws the picture stretched over the rectangle of the canvas.
    virtual void Draw(TCanvas& canvas, const TRect& r) = 0;

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual void LoadFromFile(const std::string& fileName);
    virtual void SaveToFile(const std::string& fileName);

protected:
    void Modified() { Changed(); }
    bool transparent_ = false;
};

class TBitmap : public TGraphic {
    Q_OBJECT

public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    void Assign(const TBitmap& source);

    int Width() const override { return image_.isNull() ? emptySize_.width() : image_.width(); }
    int Height() const override { return image_.isNull() ? emptySize_.height() : image_.height(); }
    void SetWidth(int w) override { SetSize(w, Height()); }
    void SetHeight(int h) override { SetSize(Width(), h); }
    // Keeps the pixels that still fit; new pixels are white. A size with a zero side holds no
    // pixels but keeps its other side, so a bitmap sized one side at a time ends at its size.
    void SetSize(int w, int h);

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converting to pf1bit keeps as white the pixels of the canvas's brush colour and turns all
    // others black; pf4bit maps every pixel to the nearest of the 16 standard colours.
    void SetPixelFormat(TPixelFormat f);
    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool v);

    // The colour drawn as see-through when Transparent is set: with tmAuto the colour of the
    // bottom-left pixel, with tmFixed the colour set. Setting it switches to tmFixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode m);

    TCanvas& Canvas();
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // Replaces the pixels with the image (converted to 32 bits); the pixel format follows the
    // image's depth.
    void SetImage(const QImage& image);

    // A pf1bit bitmap of the same size: white where this one has the colour, black elsewhere.
    std::unique_ptr<TBitmap> CreateMask(TColor transparentColor) const;
    // Turns this bitmap into that mask.
    void Mask(TColor transparentColor);

    void Draw(TCanvas& canvas, const TRect& r) override;

    // BMP file images: reading accepts every bit depth the format has; writing uses the bit
    // depth of the pixel format (pf15bit/pf16bit/pfDevice/pfCustom write 24 bits). Reading an
    // invalid image raises EInvalidGraphic "Bitmap image is not valid".
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

private:
    void Reset(QImage image, QSize emptySize = QSize(0, 0));
    void CanvasChanged() { Modified(); }

    QImage image_;
    QSize emptySize_{0, 0};  // the size set while the bitmap has no pixels
    std::unique_ptr<TCanvas> canvas_;
    TPixelFormat pixelFormat_ = pfDevice;
    bool monochrome_ = false;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
};

// The BMP file image of a 32-bit image at 1, 4, 8, 24 or 32 bits per pixel. 1 bit keeps white
// pixels as 1 and everything else as 0; 4 bits use the 16 standard colours; 8 bits a table of
// the image's colours (reduced by Qt when there are more than 256).
std::string EncodeBmp(const QImage& image, int bitsPerPixel);
// The nearest of the 16 standard colours.
TColor NearestStandardColor(TColor color);

} // namespace plat
