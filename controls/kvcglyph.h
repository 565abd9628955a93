#pragma once
// Button glyphs: a glyph strip turned into one ready image per button state, kept in image
// lists shared by every button of the process (one list per cell size). Images the strip does
// not hold (grey, disabled) are made on first use.
#include "controls/kvcgraph.h"
#include "controls/kvctext.h"

#include <array>
#include <memory>
#include <vector>

namespace kvc {

// A strip of equal cells with a monochrome mask and free-cell reuse.
class TKvcGlyphList {
public:
    TKvcGlyphList(int Width, int Height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return count_; }
    // Stores the bitmap masked with the colour in the lowest free cell and returns its index.
    int AddMasked(TBitmap& Bitmap, TColor TransparentColor);
    // Frees a used cell (its pixels stay until the cell is reused).
    void Delete(int Index);
    TRect CellRect(int Index) const { return Bounds(Index * width_, 0, width_, height_); }
    TBitmap& Strip() { return strip_; }
    TBitmap& Mask() { return mask_; }

private:
    int width_, height_, count_ = 0;
    std::vector<bool> used_;
    TBitmap strip_, mask_;
};

// The process-wide set of glyph lists.
class TKvcGlyphCache {
public:
    TKvcGlyphList* GetList(int Width, int Height);
    // Frees the list when none of its cells is used.
    void ReturnList(TKvcGlyphList* List);
    bool IsEmpty() const { return lists_.empty(); }
    int ListCount() const { return int(lists_.size()); }

private:
    std::vector<std::unique_ptr<TKvcGlyphList>> lists_;
};

// The cache while it exists (nullptr otherwise).
TKvcGlyphCache* GlyphCache();

class TKvcGlyph {
public:
    TKvcGlyph();
    ~TKvcGlyph();
    TKvcGlyph(const TKvcGlyph&) = delete;
    TKvcGlyph& operator=(const TKvcGlyph&) = delete;

    TBitmap& Bitmap() { return *strip_; }
    // Takes a copy of the bitmap (nullptr empties the strip).
    void SetBitmap(const TBitmap* Bitmap);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int N);
    bool Grey() const { return style_ == 1; }
    void SetStyle(bool Grey);
    // Drops the made images.
    void Invalidate();
    // The list cell of the state's image (made when needed), or -1 without a strip.
    int ImageIndexFor(uint8_t State);
    TKvcGlyphList* List() const { return list_; }
    TColor TransparentColor() const { return transparentColor_; }

    // Draws glyph, caption and arrow of the state into Target.
    void Draw(TCanvas& Canvas, std::string_view Caption, unsigned Format, bool WordWrap,
              unsigned Options, TKvcGlyphTextLayout* Layout, uint8_t State, const TRect& Target,
              TKvc3DCaption* Effects);

    std::function<void()> OnChange;

private:
    void StripChanged();

    std::unique_ptr<TBitmap> strip_;
    std::array<int, 8> cells_;
    TKvcGlyphList* list_ = nullptr;
    int numGlyphs_ = 1;
    TColor transparentColor_ = plat::clWhite;
    int style_ = 0;
    bool settingBitmap_ = false;
};

} // namespace kvc
