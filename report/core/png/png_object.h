#pragma once
// TPNGObject: a PNG picture. It keeps the file's chunks in order (the header chunk holds the
// decoded image), reads and writes the format, and behaves as a picture of the graphics layer:
// drawing with its own transparency, pixel access, resizing and conversion from and to bitmaps.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "report/core/png/png_chunks.h"
#include "report/core/png/png_errors.h"

namespace report {

// A big-endian 32-bit number, as PNG stores its lengths and sizes.
inline uint32_t pngReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

enum TFilter : uint8_t { filterNone, filterSub, filterUp, filterAverage, filterPaeth };
// A set of filter types: bit n for type n.
using TFilters = uint8_t;
inline constexpr TFilters FilterBit(TFilter f) { return static_cast<TFilters>(1u << f); }

enum TPNGTransparencyMode { transparencyNone, transparencyColour, transparencyAlpha };

class TPNGList {
public:
    explicit TPNGList(TPNGObject* owner) : owner_(owner) {}
    int Count() const { return static_cast<int>(items_.size()); }
    // nullptr past the end.
    TChunk* Item(int index) const;
    // The first chunk of the class (or one derived from it); nullptr when none.
    template <class T>
    T* ItemFromClass() const
    {
        for (const auto& c : items_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    // Adds a new chunk of the class where the format wants it (raises EPngError where the image
    // may not get one).
    template <class T>
    T* Add()
    {
        auto chunk = std::make_unique<T>(owner_);
        T* raw = chunk.get();
        Insert(std::move(chunk));
        return raw;
    }

    int IndexOf(const TChunk* chunk) const;
    void Append(std::unique_ptr<TChunk> chunk) { items_.push_back(std::move(chunk)); }
    void InsertAt(int index, std::unique_ptr<TChunk> chunk);
    void Remove(const TChunk* chunk);
    void Clear() { items_.clear(); }

private:
    void Insert(std::unique_ptr<TChunk> chunk);

    TPNGObject* owner_;
    std::vector<std::unique_ptr<TChunk>> items_;
};

class TPNGObject : public plat::TGraphic {
    Q_OBJECT

public:
    TPNGObject();
    ~TPNGObject() override;
    // A blank image of the format; EPNGInvalidSpec for a combination the format lacks.
    static std::unique_ptr<TPNGObject> CreateWithFormat(int colorType, int bitDepth, int width,
                                                        int height);

    // Settings of the encoder.
    TFilters Filters = FilterBit(filterSub);
    int CompressionLevel = 7;
    uint32_t IDATChunkLimit() const { return idatChunkLimit_; }
    void SetIDATChunkLimit(uint32_t limit) { idatChunkLimit_ = limit < 65535 ? 65535 : limit; }
    int Interlacing = 0;

    TPNGList& Chunks() { return chunks_; }
    const TPNGList& Chunks() const { return chunks_; }
    TChunkIHDR& Header() const; // EPNGHeaderNotPresent without one
    bool HasHeader() const;
    void ClearChunks();
    // Bytes of one file row and of one complete pixel (0, 0 without a header).
    void GetPixelInfo(int& lineSize, int& offset) const;
    bool BeingCreated() const { return beingCreated_; }

    // Gamma tables: file sample to stored sample and back.
    std::array<uint8_t, 256> GammaTable{}, InverseTable{};
    void ResetGamma();
    void ApplyGamma(uint32_t gamma);

    // The picture.
    int Width() const override;
    int Height() const override;
    void SetWidth(int w) override { Resize(w, Height()); }
    void SetHeight(int h) override { Resize(Width(), h); }
    bool Empty() const override { return chunks_.Count() == 0; }
    void Draw(plat::TCanvas& canvas, const plat::TRect& r) override;
    void LoadFromStream(plat::TStream& stream) override;
    void SaveToStream(plat::TStream& stream) override;

    TPNGTransparencyMode TransparencyMode() const;
    bool IsTransparent() const { return HasHeader() && TransparencyMode() != transparencyNone; }
    plat::TColor GetTransparentColor() const;
    void SetTransparentColor(plat::TColor color);
    // The colours of the image's palette (EPNGHeaderNotPresent without a header); installing one
    // refills the colour table (images with a palette bitmap only).
    std::vector<plat::TColor> GetPalette() const;
    void SetPalette(const std::vector<plat::TColor>& palette);

    plat::TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, plat::TColor color);
    uint8_t* Scanline(int y);
    uint8_t* AlphaScanline(int y);
    uint8_t* LowByteScanline(int y);
    void Resize(int w, int h);

    // A canvas that paints into the image (created on first use).
    plat::TCanvas& Canvas();

    // nullptr empties the image; a PNG is copied; a bitmap converted.
    void Assign(const plat::TGraphic* source);
    void AssignFromBitmap(const plat::TBitmap& bitmap, bool transparent, plat::TColor transparentColor);
    // Into another PNG (a copy) or a bitmap (drawn on it). Raises EInvalidGraphicOperation for
    // other targets and for an image without header.
    void AssignToTarget(plat::TGraphic& target);

    // The clipboard holds the picture as a bitmap (drawn over white); loading takes the
    // clipboard's bitmap (EInvalidGraphic when it holds none).
    void SaveToClipboard();
    void LoadFromClipboard();

    // The decoded image as 32-bit colours (alpha from the alpha plane or the transparency).
    QImage ToImage(bool withAlpha) const;

private:
    friend class TChunkIDAT;
    void FlushCanvas() const;
    void RefreshCanvas();
    void DrawAlphaBlended(plat::TCanvas& canvas, const plat::TRect& r);
    int PackedIndex(const TPngImageData& img, int x, int y) const;

    TPNGList chunks_{this};
    uint32_t idatChunkLimit_ = 65535;
    bool beingCreated_ = false;
    // Canvas drawing reaches the stored pixels when they are next read.
    QImage canvasImage_;
    std::unique_ptr<plat::TCanvas> canvas_;
    mutable bool canvasDirty_ = false;
};

// Registers the picture class for ".png" with the graphics layer's picture holder (once).
void RegisterPngPictureFormat();

} // namespace report
