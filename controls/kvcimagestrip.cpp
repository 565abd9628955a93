#include "controls/kvcimagestrip.h"
#include "controls/kvcitemclass.h"
#include "platform/graphics/rasterops.h"

#include <QPainter>

namespace kvc {

using namespace plat;

namespace {

[[noreturn]] void BadSize() { throw EInvalidGraphicOperation("Nieprawidłowy rozmiar obrazu"); }
[[noreturn]] void TooMany() { throw EInvalidGraphicOperation("Za dużo obrazków"); }

// Copies a rectangle of one image onto another, pixel for pixel.
void CopyPixels(QImage& Dest, int X, int Y, const QImage& Source, const QRect& From)
{
    QPainter p(&Dest);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(X, Y), Source, From);
}

// A bitmap of the size, keeping what fits of the old pixels.
void Resize(TBitmap& Bitmap, int Width, int Height, bool Monochrome)
{
    if (Width <= 0 || Height <= 0) {
        Bitmap.SetSize(0, 0);
    } else {
        QImage next(Width, Height, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!Bitmap.Image().isNull())
            CopyPixels(next, 0, 0, Bitmap.Image(), Bitmap.Image().rect());
        Bitmap.SetImage(next);
    }
    Bitmap.SetMonochrome(Monochrome);
}

} // namespace

TKvcImageListItem::TKvcImageListItem(plat::TComponent* Owner) : TKvcListItem(Owner)
{
    ClearData();
}

std::unique_ptr<TKvcImageListItem> TKvcImageListItem::CreateSized(int Width, int Height)
{
    auto item = std::make_unique<TKvcImageListItem>();
    item->width_ = Width;
    item->height_ = Height;
    item->ClearData();
    if (Width < 1 || Height < 1)
        BadSize();
    return item;
}

void TKvcImageListItem::SetWidth(int Value)
{
    if (Value == width_ || Value <= 0)
        return;
    width_ = Value;
    ClearData();
    Change();
}

void TKvcImageListItem::SetHeight(int Value)
{
    if (Value == height_ || Value <= 0)
        return;
    height_ = Value;
    ClearData();
    Change();
}

void TKvcImageListItem::SetMasked(bool Value)
{
    if (Value == masked_)
        return;
    masked_ = Value;
    if (Value) {
        Resize(mask_, strip_.Width(), height_, true);
        if (!mask_.Image().isNull())
            mask_.Image().fill(Qt::black); // every image opaque until it gets a mask
    } else {
        mask_.SetSize(0, 0);
    }
    const int n = Count();
    entries_.clear();
    for (int i = 0; i < n; ++i)
        entries_.push_back(uint32_t(i * width_) | (Value ? 0x10000u : 0u));
    Change();
}

TRect TKvcImageListItem::ImageRect(int Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    return Bounds(int(entries_[size_t(Index)] & 0xFFFF), 0, width_, height_);
}

void TKvcImageListItem::ClearData()
{
    BeginUpdate();
    strip_.SetSize(0, 0);
    strip_.SetMonochrome(false);
    mask_.SetSize(0, 0);
    mask_.SetMonochrome(masked_);
    usedWidth_ = 0;
    entries_.clear();
    EndUpdate(false);
}

uint8_t TKvcImageListItem::GetFlags() const
{
    return TKvcListItem::GetFlags() | PixelFormatFlag(PixelFormat);
}

void TKvcImageListItem::CheckPicture(const TBitmap* Picture) const
{
    if (Picture && (Picture->Height() != height_ || Picture->Width() % width_ != 0 || Picture->Width() == 0))
        BadSize();
}

void TKvcImageListItem::ResizeStrip(int Width)
{
    Resize(strip_, Width, height_, false);
    if (masked_)
        Resize(mask_, Width, height_, true);
}

int TKvcImageListItem::ReserveSlot()
{
    const int offset = usedWidth_;
    if (offset + width_ > strip_.Width()) {
        const int grown = strip_.Width() + allocBy_ * width_;
        if (grown > KvcMaxStripWidth)
            TooMany();
        ResizeStrip(grown);
    }
    usedWidth_ += width_;
    entries_.push_back(uint32_t(offset) | (masked_ ? 0x10000u : 0u));
    return Count() - 1;
}

int TKvcImageListItem::Add(TBitmap* Image, TBitmap* Mask)
{
    if (!Image && !Mask)
        return ReserveSlot();
    CheckPicture(Image);
    if (masked_)
        CheckPicture(Mask);
    if (!Image)
        return -1;
    const int index = ReserveSlot();
    Replace(index, Image, Mask);
    return index;
}

void TKvcImageListItem::Replace(int Index, TBitmap* Image, TBitmap* Mask)
{
    CheckPicture(Image);
    if (masked_)
        CheckPicture(Mask);
    if (!Image || Index < 0 || Index >= Count())
        return;
    const TRect slot = ImageRect(Index);
    CopyPixels(strip_.Image(), slot.Left, 0, Image->Image(), QRect(0, 0, width_, height_));
    if (masked_) {
        if (Mask) {
            // Any colour but white counts as opaque in a monochrome mask.
            QImage mono = Mask->Image().convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32);
            CopyPixels(mask_.Image(), slot.Left, 0, mono, QRect(0, 0, width_, height_));
        } else {
            QPainter p(&mask_.Image());
            p.fillRect(QRect(slot.Left, 0, width_, height_), Qt::black);
        }
    }
    Change();
}

void TKvcImageListItem::ReplaceMasked(int Index, TBitmap* Image, TColor TransparentColor)
{
    CheckPicture(Image);
    if (!Image)
        return;
    if (!masked_) {
        Replace(Index, Image, nullptr);
        return;
    }
    TBitmap image, mask;
    MakeMaskPairFromBitmap(*Image, &mask, &image, TransparentColor);
    Replace(Index, &image, &mask);
}

void TKvcImageListItem::DrawMasked(TCanvas& Canvas, int X, int Y, const TRect& Source)
{
    // The mask's white (transparent) bits must keep the destination: white background, black text.
    const uint32_t mode = Canvas.CopyMode();
    const TColor text = Canvas.TextColor(), back = Canvas.BkColor();
    Canvas.SetTextColor(clBlack);
    Canvas.SetBkColor(clWhite);
    const TRect dest = Bounds(X, Y, width_, height_);
    Canvas.SetCopyMode(SRCAND);
    Canvas.CopyRect(dest, mask_.Canvas(), Source);
    Canvas.SetCopyMode(SRCPAINT);
    Canvas.CopyRect(dest, strip_.Canvas(), Source);
    Canvas.SetCopyMode(mode);
    Canvas.SetTextColor(text);
    Canvas.SetBkColor(back);
}

void TKvcImageListItem::Draw(TCanvas& Canvas, int X, int Y, int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    const TRect source = ImageRect(Index);
    const TRect dest = Bounds(X, Y, width_, height_);
    if (!masked_ || ImageType == 1) {
        const uint32_t mode = Canvas.CopyMode();
        Canvas.SetCopyMode(SRCCOPY);
        Canvas.CopyRect(dest, masked_ ? mask_.Canvas() : strip_.Canvas(), source);
        Canvas.SetCopyMode(mode);
        return;
    }
    if (DrawingStyle == 3 || (DrawingStyle == 2 && BkColor == KvcNoColor)) {
        DrawMasked(Canvas, X, Y, source);
        return;
    }
    TBitmap work;
    FillBitmap(&work, plat::Rect(0, 0, width_, height_), BkColor == KvcNoColor ? clWhite : BkColor);
    DrawMasked(work.Canvas(), 0, 0, source);
    if (DrawingStyle < 2 && BlendColor != KvcNoColor) {
        const QRgb blend = ToQColor(BlendColor).rgb();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (DrawingStyle == 1 ? (x % 2) != (y % 2) : (x % 2 == 0 || y % 2 == 0))
                    work.Image().setPixel(x, y, blend);
    }
    const uint32_t mode = Canvas.CopyMode();
    Canvas.SetCopyMode(SRCCOPY);
    Canvas.CopyRect(dest, work.Canvas(), plat::Rect(0, 0, width_, height_));
    Canvas.SetCopyMode(mode);
}

void TKvcImageListItem::WriteData(plat::TStream& Stream)
{
    WriteHeader(Stream);
    Stream.WriteI32(height_);
    Stream.WriteI32(width_);
    Stream.WriteI32(allocBy_);
    Stream.WriteU8(masked_ ? 1 : 0);
    const int n = Count();
    Stream.WriteI32(n);
    if (n == 0)
        return;
    ResizeStrip(n * width_);
    usedWidth_ = n * width_;
    WriteBitmap(Stream, strip_.Image(), Compressed, PixelFormatColorCode(PixelFormat));
    if (masked_)
        WriteBitmap(Stream, mask_.Image(), Compressed, 2);
}

void TKvcImageListItem::ReadImages(plat::TStream& Stream)
{
    const int n = Stream.ReadI32();
    if (n > 0) {
        QImage image;
        ReadBitmap(Stream, image, Compressed);
        strip_.SetImage(image);
        strip_.SetMonochrome(false);
        if (masked_) {
            QImage mask;
            ReadBitmap(Stream, mask, Compressed);
            mask_.SetImage(mask);
            mask_.SetMonochrome(true);
        }
    } else {
        mask_.SetSize(0, 0);
    }
    usedWidth_ = strip_.Width();
    entries_.clear();
    for (int i = 0; i < std::max(n, 0); ++i)
        entries_.push_back(uint32_t(i * width_) | (masked_ ? 0x10000u : 0u));
}

void TKvcImageListItem::ReadData(plat::TStream& Stream)
{
    const uint8_t flags = ReadHeader(Stream);
    PixelFormat = PixelFormatFromFlags(flags);
    height_ = Stream.ReadI32();
    width_ = Stream.ReadI32();
    allocBy_ = Stream.ReadI32();
    masked_ = Stream.ReadU8() != 0;
    if (height_ < 1 || width_ < 1)
        BadSize();
    ClearData();
    ReadImages(Stream);
}

void TKvcImageListItem::ReadBitmapProperty(plat::TStream& Stream)
{
    ClearData();
    ReadImages(Stream);
}

void TKvcImageListItem::Assign(const TKvcListItem& Source)
{
    const auto& source = SameClass<TKvcImageListItem>(Source, *this);
    if (&source == this)
        return;
    if (source.Count() * source.width_ > KvcMaxStripWidth)
        TooMany();
    BeginUpdate();
    AssignHeader(source);
    PixelFormat = source.PixelFormat;
    allocBy_ = source.allocBy_;
    BkColor = source.BkColor;
    BlendColor = source.BlendColor;
    DrawingStyle = source.DrawingStyle;
    height_ = source.height_;
    ImageType = source.ImageType;
    masked_ = source.masked_;
    ShareImages = source.ShareImages;
    width_ = source.width_;
    ClearData();
    BeginUpdate(); // ClearData ends its own bracket
    const int n = source.Count();
    if (n > 0) {
        ResizeStrip(n * width_);
        auto& src = const_cast<TKvcImageListItem&>(source);
        for (int i = 0; i < n; ++i) {
            const TRect from = src.ImageRect(i);
            CopyPixels(strip_.Image(), usedWidth_, 0, src.strip_.Image(), QRect(from.Left, 0, width_, height_));
            if (masked_ && src.masked_)
                CopyPixels(mask_.Image(), usedWidth_, 0, src.mask_.Image(), QRect(from.Left, 0, width_, height_));
            entries_.push_back(uint32_t(usedWidth_) | (masked_ ? 0x10000u : 0u));
            usedWidth_ += width_;
        }
    }
    EndUpdate(true);
}

// ---------------------------------------------------------------------------------------------

TKvcImageList::TKvcImageList(plat::TComponent* Owner) : TKvcCustomImageList(Owner)
{
    RegisterItemClassOnce<TKvcImageListItem>();
    SetItemClass([](plat::TComponent* owner) { return new TKvcImageListItem(owner); }, 0);
}

TKvcImageListItem* TKvcImageList::Strip(int ListIndex) const
{
    if (ListIndex < 0 || ListIndex >= Count())
        return nullptr;
    return static_cast<TKvcImageListItem*>(GetItem(ListIndex));
}

TKvcImageListItem* TKvcImageList::Valid(int ListIndex, int ImageIndex) const
{
    TKvcImageListItem* item = Strip(ListIndex);
    return item && ImageIndex >= 0 && ImageIndex < item->Count() ? item : nullptr;
}

bool TKvcImageList::IsMasked(int ListIndex) const
{
    const TKvcImageListItem* item = Strip(ListIndex);
    return item && item->Masked();
}

void TKvcImageList::GetImageRect(int ListIndex, int ImageIndex, TRect& Rect) const
{
    const TKvcImageListItem* item = Strip(ListIndex);
    Rect = item ? item->ImageRect(ImageIndex) : TRect{};
}

void TKvcImageList::GetImageSize(int ListIndex, int& Width, int& Height) const
{
    const TKvcImageListItem* item = Strip(ListIndex);
    Width = item ? item->Width() : 0;
    Height = item ? item->Height() : 0;
}

int TKvcImageList::GetImageCount(int ListIndex) const
{
    const TKvcImageListItem* item = Strip(ListIndex);
    return item ? item->Count() : -1;
}

bool TKvcImageList::IsValidImage(int ListIndex, int ImageIndex) const
{
    return Valid(ListIndex, ImageIndex) != nullptr;
}

void TKvcImageList::CopyImage(int ListIndex, int ImageIndex, plat::TBitmap* Bitmap) const
{
    TKvcImageListItem* item = Valid(ListIndex, ImageIndex);
    if (!Bitmap || !item)
        return;
    const TRect r = item->ImageRect(ImageIndex);
    Bitmap->SetImage(item->Strip().Image().copy(r.Left, 0, item->Width(), item->Height()));
}

TColor TKvcImageList::GetTransparentColor(int ListIndex, int ImageIndex) const
{
    TKvcImageListItem* item = Valid(ListIndex, ImageIndex);
    if (!item)
        return clWhite;
    const TRect r = item->ImageRect(ImageIndex);
    return FromPixel(item->Strip().Image().pixel(r.Left, item->Height() - 1));
}

TColor TKvcImageList::GetPixelColor(TPoint Point, int ListIndex, int ImageIndex) const
{
    TKvcImageListItem* item = Valid(ListIndex, ImageIndex);
    if (!item || Point.X < 0 || Point.Y < 0 || Point.X >= item->Width() || Point.Y >= item->Height())
        return clWhite;
    const TRect r = item->ImageRect(ImageIndex);
    return FromPixel(item->Strip().Image().pixel(r.Left + Point.X, Point.Y));
}

void TKvcImageList::DrawAt(TCanvas& Canvas, int X, int Y, int ListIndex, int ImageIndex)
{
    if (TKvcImageListItem* item = Valid(ListIndex, ImageIndex))
        item->Draw(Canvas, X, Y, ImageIndex);
}

void TKvcImageList::DrawInRect(TCanvas& Canvas, const TRect& Rect, TRect& Result, int ListIndex,
                               int ImageIndex, uint16_t Flags)
{
    Result = {};
    TKvcImageListItem* item = Valid(ListIndex, ImageIndex);
    if (!item)
        return;
    const TRect source = item->ImageRect(ImageIndex);
    if (item->Masked())
        DrawBitmapExt(Canvas, Rect, &item->Strip().Canvas(), source, Flags | dbMasked, 0,
                      &item->Mask().Canvas(), nullptr, Result);
    else
        DrawBitmapExt(Canvas, Rect, &item->Strip().Canvas(), source, Flags,
                      GetTransparentColor(ListIndex, ImageIndex) | 0x02000000, nullptr, nullptr, Result);
}

void TKvcImageList::DrawFill(TCanvas& Canvas, const TRect& Rect, int ListIndex, int ImageIndex, int X,
                             int Y, uint16_t Flags)
{
    TKvcImageListItem* item = Valid(ListIndex, ImageIndex);
    if (!item)
        return;
    const TRect source = item->ImageRect(ImageIndex);
    if (item->Masked())
        DrawCanvasClipped(Canvas, Rect, &item->Strip().Canvas(), &item->Mask().Canvas(), nullptr, 0,
                          uint32_t(Y), Flags | dbMasked, source);
    else
        DrawCanvasClipped(Canvas, Rect, &item->Strip().Canvas(), nullptr, nullptr, TColor(X), uint32_t(Y),
                          Flags, source);
}

} // namespace kvc
