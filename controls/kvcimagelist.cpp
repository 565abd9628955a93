// Drawing and queries of the bitmap list: the list index selects a bitmap item, the image index
// is ignored.
#include "controls/kvccontainers.h"
#include "controls/kvcdraw.h"

namespace kvc {

using namespace plat;

TBitmap* TKvcBitmapList::BitmapOf(int ListIndex) const
{
    if (ListIndex < 0 || ListIndex >= Count())
        return nullptr;
    auto* item = static_cast<TKvcBitmapListItem*>(GetItem(ListIndex));
    if (item->IsEmpty())
        return nullptr;
    if (cache_.size() <= size_t(ListIndex))
        cache_.resize(size_t(ListIndex) + 1);
    auto& bitmap = cache_[size_t(ListIndex)];
    if (!bitmap)
        bitmap = std::make_unique<TBitmap>();
    if (bitmap->Image().cacheKey() != item->Bitmap().cacheKey())
        bitmap->SetImage(item->Bitmap());
    return bitmap.get();
}

void TKvcBitmapList::GetImageRect(int ListIndex, int, TRect& Rect) const
{
    int w, h;
    GetImageSize(ListIndex, w, h);
    Rect = plat::Rect(0, 0, w, h);
}

void TKvcBitmapList::GetImageSize(int ListIndex, int& Width, int& Height) const
{
    const TBitmap* b = BitmapOf(ListIndex);
    Width = b ? b->Width() : 0;
    Height = b ? b->Height() : 0;
}

int TKvcBitmapList::GetImageCount(int ListIndex) const { return BitmapOf(ListIndex) ? 1 : 0; }

bool TKvcBitmapList::IsValidImage(int ListIndex, int) const { return BitmapOf(ListIndex) != nullptr; }

void TKvcBitmapList::CopyImage(int ListIndex, int, TBitmap* Bitmap) const
{
    const TBitmap* b = BitmapOf(ListIndex);
    if (!Bitmap)
        return;
    if (b)
        Bitmap->Assign(*b);
    else
        Bitmap->SetSize(0, 0);
}

TColor TKvcBitmapList::GetTransparentColor(int ListIndex, int) const
{
    const TBitmap* b = BitmapOf(ListIndex);
    return b ? b->TransparentColor() : clWhite;
}

TColor TKvcBitmapList::GetPixelColor(TPoint Point, int ListIndex, int) const
{
    const TBitmap* b = BitmapOf(ListIndex);
    if (!b || !b->Image().valid(Point.X, Point.Y))
        return clWhite;
    return FromPixel(b->Image().pixel(Point.X, Point.Y));
}

void TKvcBitmapList::DrawAt(TCanvas& Canvas, int X, int Y, int ListIndex, int)
{
    TBitmap* b = BitmapOf(ListIndex);
    if (!b)
        return;
    TRect covered;
    DrawBitmap(Canvas, Bounds(X, Y, b->Width(), b->Height()), b, covered, b->TransparentColor(), 0);
}

void TKvcBitmapList::DrawInRect(TCanvas& Canvas, const TRect& Rect, TRect& Result, int ListIndex,
                                int, uint16_t Flags)
{
    Result = {};
    TBitmap* b = BitmapOf(ListIndex);
    if (b)
        DrawBitmap(Canvas, Rect, b, Result, b->TransparentColor(), Flags);
}

void TKvcBitmapList::DrawFill(TCanvas& Canvas, const TRect& Rect, int ListIndex, int, int X, int Y,
                              uint16_t Flags)
{
    TBitmap* b = BitmapOf(ListIndex);
    if (b)
        DrawBitmapClipped(Canvas, Rect, b, TColor(X), uint32_t(Y), Flags);
}

} // namespace kvc
