#pragma once
// The chunks of a PNG file. Every chunk keeps its type and data; the known types read and write
// their fields, the header also holds the decoded image, and the image-data chunk decodes and
// encodes the pixels (png_idat.cpp). Unknown types are kept as plain chunks and written back
// unchanged.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"

namespace plat {
class TStream;
}

namespace report {

class TPNGObject;
class TChunkIHDR;

// Colour types of the header.
enum : uint8_t {
    COLOR_GRAYSCALE = 0,
    COLOR_RGB = 2,
    COLOR_PALETTE = 3,
    COLOR_GRAYSCALEALPHA = 4,
    COLOR_RGBALPHA = 6,
};

// One colour-table entry (blue, green, red, reserved), as in a device-independent bitmap.
struct TRGBQuad {
    uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
    bool operator==(const TRGBQuad&) const = default;
};

// The decoded image in its stored form: rows of 1, 4, 8 (palette or grey index) or 24 (blue,
// green, red) bits per pixel, each row padded to 4 bytes, top row first; a colour table for the
// indexed forms; alpha values per pixel for the alpha colour types; the low bytes of 16-bit
// samples in the layout of the pixel rows (and of 16-bit alpha, one byte per pixel).
struct TPngImageData {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    int rowSize = 0; // bytes per stored row
    std::vector<uint8_t> bits;
    bool hasPalette = false;
    std::vector<TRGBQuad> colorTable; // 2^bitsPerPixel entries with a palette
    std::vector<uint8_t> alpha;       // width x height, top row first
    std::vector<uint8_t> lowBytes;    // rowSize x height, 16-bit images
    std::vector<uint8_t> alphaLow;    // width x height, 16-bit images with alpha

    uint8_t* Row(int y) { return bits.data() + size_t(y) * rowSize; }
    const uint8_t* Row(int y) const { return bits.data() + size_t(y) * rowSize; }
};

class TChunk {
public:
    explicit TChunk(TPNGObject* owner) : owner_(owner) {}
    virtual ~TChunk() = default;
    TChunk(const TChunk&) = delete;
    TChunk& operator=(const TChunk&) = delete;

    // A new chunk of the same class for another image.
    virtual std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const;
    // Copies the other chunk's content; raises EPngError when its class differs.
    virtual void Assign(const TChunk& source);
    // Reads size data bytes and the CRC (the length and type have been read already).
    virtual bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size);
    virtual bool SaveToStream(plat::TStream& stream);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    std::vector<uint8_t>& Data() { return data_; }
    const std::vector<uint8_t>& Data() const { return data_; }
    uint32_t DataSize() const { return static_cast<uint32_t>(data_.size()); }
    void ResizeData(uint32_t size) { data_.assign(size, 0); }
    int Index() const;
    TPNGObject& Owner() const { return *owner_; }
    TChunkIHDR& Header() const;

protected:
    // Writes length, type, the bytes and their CRC.
    bool WriteChunk(plat::TStream& stream, const uint8_t* bytes, uint32_t size);
    void CheckSameClass(const TChunk& source) const;

private:
    TPNGObject* owner_;
    std::string name_;
    std::vector<uint8_t> data_;
};

class TChunkIEND : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
};

class TChunkIHDR : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;

    // Frees the previous image and builds a blank one from the header fields (EPNGOutMemory when
    // it cannot be held).
    void PrepareImageData();
    // Fills the colour table with the grey ramp of its size.
    void BuildGreyRamp();
    // Bits of one pixel as the file stores it (samples times bit depth).
    int BitsPerFilePixel() const;

    uint32_t Width = 0, Height = 0;
    uint8_t BitDepth = 0, ColorType = 0, CompressionMethod = 0, FilterMethod = 0,
            InterlaceMethod = 0;
    TPngImageData Image;
    int PaletteCount = 0; // colours of the installed palette
};

class TChunkPLTE : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
    // The colour-table entry; EPngError past the entry count.
    TRGBQuad GetPaletteEntry(int index) const;
    int Count = 0;
};

class TChunktRNS : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
    plat::TColor GetTransparentColor() const;
    void SetTransparentColor(plat::TColor color);

    bool BitTransparency = false; // a single transparent colour
    std::array<uint8_t, 256> PaletteValues{};
};

class TChunkgAMA : public TChunk {
public:
    explicit TChunkgAMA(TPNGObject* owner);
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    uint32_t Gamma() const;
    void SetGamma(uint32_t value);
};

class TChunkpHYs : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
    uint32_t PPUnitX = 0, PPUnitY = 0;
    uint8_t UnitType = 0;
};

class TChunktIME : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
    uint16_t Year = 0;
    uint8_t Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

class TChunktEXt : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
    std::string Keyword, Text; // bytes as stored (Latin-1 in the file)
};

class TChunkzTXt : public TChunktEXt {
public:
    using TChunktEXt::TChunktEXt;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    bool SaveToStream(plat::TStream& stream) override;
};

class TChunkIDAT : public TChunk {
public:
    using TChunk::TChunk;
    std::unique_ptr<TChunk> CreateSame(TPNGObject* owner) const override;
    // Decodes the whole image, reading on through the IDAT chunks that follow.
    bool LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size) override;
    // Encodes the image as IDAT chunks of the image's chunk limit.
    bool SaveToStream(plat::TStream& stream) override;
};

// Chunk classes by type.
using TChunkFactory = std::function<std::unique_ptr<TChunk>(TPNGObject*)>;
void pngRegisterChunkClass(const std::string& type, TChunkFactory factory);
// An object of the class registered for the type, else a plain chunk; its type is set.
std::unique_ptr<TChunk> pngCreateChunk(TPNGObject* owner, const std::string& type);

// CRC of the PNG standard over the type and the data.
uint32_t pngChunkCRC(const std::string& type, const uint8_t* data, size_t size);

// Adam7 passes: starting row and column, row and column step.
struct TAdam7Pass {
    int rowStart, colStart, rowStep, colStep;
};
inline constexpr std::array<TAdam7Pass, 7> kAdam7 = {{{0, 0, 8, 8},
                                                       {0, 4, 8, 8},
                                                       {4, 0, 8, 4},
                                                       {0, 2, 4, 4},
                                                       {2, 0, 4, 2},
                                                       {0, 1, 2, 2},
                                                       {1, 0, 2, 1}}};

} // namespace report
