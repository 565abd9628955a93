#include "controls/kvcglyph.h"

namespace kvc {

using namespace plat;

namespace {
std::unique_ptr<TKvcGlyphCache> cache;

TKvcGlyphCache& EnsureCache()
{
    if (!cache)
        cache = std::make_unique<TKvcGlyphCache>();
    return *cache;
}
} // namespace

TKvcGlyphCache* GlyphCache() { return cache.get(); }

// ---------------------------------------------------------------------------------------------

TKvcGlyphList::TKvcGlyphList(int Width, int Height) : width_(Width), height_(Height)
{
    strip_.SetSize(0, Height);
    mask_.SetSize(0, Height);
    mask_.SetMonochrome(true);
}

int TKvcGlyphList::AddMasked(TBitmap& Bitmap, TColor TransparentColor)
{
    int index = 0;
    while (index < int(used_.size()) && used_[size_t(index)])
        ++index;
    if (index >= int(used_.size())) {
        used_.resize(size_t(index) + 1, false);
        strip_.SetSize((index + 1) * width_, height_);
        mask_.SetSize((index + 1) * width_, height_);
    }
    used_[size_t(index)] = true;
    TBitmap image, mask;
    MakeMaskPairFromBitmap(Bitmap, &mask, &image, TransparentColor);
    const TRect cell = CellRect(index);
    const TRect src = plat::Rect(0, 0, std::min(width_, image.Width()), std::min(height_, image.Height()));
    strip_.Canvas().SetCopyMode(SRCCOPY);
    strip_.Canvas().CopyRect(Bounds(cell.Left, 0, src.Right, src.Bottom), image.Canvas(), src);
    for (int y = 0; y < src.Bottom; ++y)
        for (int x = 0; x < src.Right; ++x)
            mask_.Image().setPixel(cell.Left + x, y, mask.Image().pixel(x, y));
    ++count_;
    return index;
}

void TKvcGlyphList::Delete(int Index)
{
    if (Index < 0 || Index >= int(used_.size()) || !used_[size_t(Index)])
        return;
    used_[size_t(Index)] = false;
    --count_;
}

TKvcGlyphList* TKvcGlyphCache::GetList(int Width, int Height)
{
    for (auto& l : lists_)
        if (l->Width() == Width && l->Height() == Height)
            return l.get();
    lists_.push_back(std::make_unique<TKvcGlyphList>(Width, Height));
    return lists_.back().get();
}

void TKvcGlyphCache::ReturnList(TKvcGlyphList* List)
{
    if (!List || List->Count() != 0)
        return;
    std::erase_if(lists_, [List](const auto& l) { return l.get() == List; });
}

// ---------------------------------------------------------------------------------------------

TKvcGlyph::TKvcGlyph() : strip_(std::make_unique<TBitmap>())
{
    cells_.fill(-1);
    EnsureCache();
    strip_->OnChange = [this](TGraphicsObject&) { StripChanged(); };
}

TKvcGlyph::~TKvcGlyph()
{
    strip_->OnChange = nullptr;
    strip_.reset();
    Invalidate();
    if (cache && cache->IsEmpty())
        cache.reset();
}

void TKvcGlyph::StripChanged()
{
    if (settingBitmap_)
        return;
    transparentColor_ = strip_->TransparentColor();
    Invalidate();
    if (OnChange)
        OnChange();
}

void TKvcGlyph::SetBitmap(const TBitmap* Bitmap)
{
    Invalidate();
    settingBitmap_ = true;
    if (Bitmap)
        strip_->Assign(*Bitmap);
    else
        strip_->SetSize(0, 0);
    settingBitmap_ = false;
    if (Bitmap && Bitmap->Height() > 0) {
        transparentColor_ = strip_->TransparentColor();
        const int w = Bitmap->Width(), h = Bitmap->Height();
        if (w % h == 0)
            numGlyphs_ = w / h > 5 ? 1 : std::max(1, w / h);
    }
}

void TKvcGlyph::SetNumGlyphs(int N)
{
    if (N == 0 || N == numGlyphs_)
        return;
    Invalidate();
    numGlyphs_ = N;
}

void TKvcGlyph::SetStyle(bool Grey)
{
    const int s = Grey ? 1 : 0;
    if (s == style_)
        return;
    Invalidate();
    style_ = s;
}

void TKvcGlyph::Invalidate()
{
    for (int& c : cells_) {
        if (c >= 0 && list_)
            list_->Delete(c);
        c = -1;
    }
    if (list_ && cache)
        cache->ReturnList(list_);
    list_ = nullptr;
}

int TKvcGlyph::ImageIndexFor(uint8_t State)
{
    if (State > 7)
        return -1;
    const bool grey = style_ == 1;
    int slot = State;
    if (State == 1 || State == 7)
        slot = 1;
    else if (State >= numGlyphs_)
        slot = grey ? (State == 6 ? 4 : 2) : 0;
    // In grey style the up image is the grey one: it keeps a slot of its own.
    const int key = (grey && slot == 0) ? 0 : slot;
    if (cells_[size_t(key)] >= 0)
        return cells_[size_t(key)];
    if (!strip_ || strip_->Empty())
        return -1;
    const int w = strip_->Width() / std::max(1, numGlyphs_), h = strip_->Height();
    if (w <= 0)
        return -1;
    if (!list_)
        list_ = EnsureCache().GetList(w, h);
    TBitmap cell(w, h);
    auto stripCell = [&](int n, TBitmap& out) {
        out.SetSize(w, h);
        out.Canvas().SetCopyMode(SRCCOPY);
        out.Canvas().CopyRect(plat::Rect(0, 0, w, h), strip_->Canvas(), Bounds(n * w, 0, w, h));
    };
    if (slot < numGlyphs_ && !(grey && slot == 0)) {
        stripCell(slot, cell);
    } else if (slot == 0) {
        TBitmap first;
        stripCell(0, first);
        MakeGreyGlyph(cell, first);
    } else if (slot == 1) {
        TBitmap first;
        stripCell(0, first);
        first.SetTransparentColor(transparentColor_);
        MakeDisabledGlyph(cell, first, 0, 0);
    } else {
        stripCell(0, cell);
    }
    const int index = list_->AddMasked(cell, transparentColor_);
    cells_[size_t(key)] = index;
    return index;
}

void TKvcGlyph::Draw(TCanvas& Canvas, std::string_view Caption, unsigned Format, bool WordWrap,
                     unsigned Options, TKvcGlyphTextLayout* Layout, uint8_t State, const TRect& Target,
                     TKvc3DCaption* Effects)
{
    const int index = ImageIndexFor(State);
    if (index < 0 || !list_) {
        DrawGlyphTextLayout(Canvas, Caption, Effects, Format, Options, true, true, WordWrap, Layout,
                            transparentColor_, nullptr, TRect{}, nullptr, Target);
        return;
    }
    DrawGlyphTextLayout(Canvas, Caption, Effects, Format, Options, true, true, WordWrap, Layout,
                        transparentColor_, &list_->Mask().Canvas(), list_->CellRect(index),
                        &list_->Strip().Canvas(), Target);
}

} // namespace kvc
