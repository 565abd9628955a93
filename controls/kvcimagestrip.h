#pragma once
// Image strips: an item holding a horizontal strip of equally sized images with an optional
// monochrome mask (TKvcImageListItem), and the image list of such items (TKvcImageList), in
// which a list index selects a strip and an image index an image in it.
//
// The item's record (after the common header): Height, Width, AllocBy (int32 each), Masked
// (1 byte), the image count N (int32); when N > 0 the strip's picture block (N x Width pixels
// wide) and, when masked, the mask's picture block at two colours.
#include "controls/kvccontainers.h"
#include "controls/kvcdraw.h"

#include <vector>

namespace kvc {

// "No colour" of the background and blend colours.
inline constexpr TColor KvcNoColor = 0x1FFFFFFF;
// The widest strip an item may hold.
inline constexpr int KvcMaxStripWidth = 32768;

class TKvcImageListItem : public TKvcListItem {
    Q_OBJECT
    Q_PROPERTY(int AllocBy READ AllocBy WRITE SetAllocBy)
    Q_PROPERTY(bool Masked READ Masked WRITE SetMasked)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Ident READ Ident WRITE SetIdent STORED false)
    Q_CLASSINFO("Default.AllocBy", "4")
    Q_CLASSINFO("Default.Masked", "false")
    Q_CLASSINFO("Default.Height", "16")
    Q_CLASSINFO("Default.Width", "16")

public:
    Q_INVOKABLE explicit TKvcImageListItem(plat::TComponent* Owner = nullptr);
    // An item without owner for images of the size; raises plat::EInvalidGraphicOperation
    // "Nieprawidłowy rozmiar obrazu" for a side below 1.
    static std::unique_ptr<TKvcImageListItem> CreateSized(int Width, int Height);

    int AllocBy() const { return allocBy_; }
    void SetAllocBy(int Value) { allocBy_ = std::max(1, Value); }
    bool Masked() const { return masked_; }
    void SetMasked(bool Value);
    int Width() const { return width_; }
    void SetWidth(int Value);
    int Height() const { return height_; }
    void SetHeight(int Value);
    TKvcSavePixelFormat PixelFormat = spfDefault;
    TColor BkColor = KvcNoColor;
    TColor BlendColor = KvcNoColor;
    // 0 and 1: over the background colour with the blend pattern; 2: masked directly unless a
    // background colour is set; 3: masked directly.
    int DrawingStyle = 2;
    // 1: masked items draw their mask.
    int ImageType = 0;
    bool ShareImages = false;

    int Count() const { return int(entries_.size()); }
    // The image's rectangle in the strip.
    TRect ImageRect(int Index) const;
    TBitmap& Strip() { return strip_; }
    TBitmap& Mask() { return mask_; }
    int UsedWidth() const { return usedWidth_; }

    // Adds an image (and its mask); with neither, only reserves a slot. A picture must be Height
    // high and a multiple of Width wide. A mask without an image gives -1.
    int Add(TBitmap* Image, TBitmap* Mask);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    // Derives the mask from the colour while masked.
    void ReplaceMasked(int Index, TBitmap* Image, TColor TransparentColor);
    // Draws the image at the point as the drawing style and the image type say.
    void Draw(TCanvas& Canvas, int X, int Y, int Index);

    void ClearData() override;
    bool IsEmpty() const override { return entries_.empty(); }
    uint8_t GetFlags() const override;
    void ReadData(plat::TStream& Stream) override;
    void WriteData(plat::TStream& Stream) override;
    // Older form files: the binary property "Bitmap" holds the image part alone.
    void ReadBitmapProperty(plat::TStream& Stream);
    void Assign(const TKvcListItem& Source) override;

private:
    void CheckPicture(const TBitmap* Picture) const;
    int ReserveSlot();
    void ResizeStrip(int Width);
    void ReadImages(plat::TStream& Stream);
    void DrawMasked(TCanvas& Canvas, int X, int Y, const TRect& Source);

    int allocBy_ = 4, width_ = 16, height_ = 16;
    bool masked_ = false;
    TBitmap strip_, mask_;
    // Per image: its x offset in the low 16 bits, the masked state when built in bit 16.
    std::vector<uint32_t> entries_;
    int usedWidth_ = 0;
};

class TKvcImageList : public TKvcCustomImageList {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcImageList(plat::TComponent* Owner = nullptr);

    // The strip item at the list index (nullptr out of range).
    TKvcImageListItem* Strip(int ListIndex) const;
    bool IsMasked(int ListIndex) const;

    void GetImageRect(int ListIndex, int ImageIndex, TRect& Rect) const override;
    void GetImageSize(int ListIndex, int& Width, int& Height) const override;
    int GetImageCount(int ListIndex) const override;
    bool IsValidImage(int ListIndex, int ImageIndex) const override;
    void CopyImage(int ListIndex, int ImageIndex, plat::TBitmap* Bitmap) const override;
    plat::TColor GetTransparentColor(int ListIndex, int ImageIndex) const override;
    plat::TColor GetPixelColor(plat::TPoint Point, int ListIndex, int ImageIndex) const override;
    void DrawAt(plat::TCanvas& Canvas, int X, int Y, int ListIndex, int ImageIndex) override;
    void DrawInRect(plat::TCanvas& Canvas, const TRect& Rect, TRect& Result, int ListIndex,
                    int ImageIndex, uint16_t Flags) override;
    void DrawFill(plat::TCanvas& Canvas, const TRect& Rect, int ListIndex, int ImageIndex, int X,
                  int Y, uint16_t Flags) override;

private:
    TKvcImageListItem* Valid(int ListIndex, int ImageIndex) const;
};

} // namespace kvc
