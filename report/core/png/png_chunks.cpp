#include "report/core/png/png_chunks.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "platform/rtl/streams.h"
#include "report/core/png/png_errors.h"
#include "report/core/png/png_object.h"

namespace report {

namespace pngtext {
std::string ZlibCodeText(int code)
{
    switch (code) {
    case -6: return "incompatible version (-6)";
    case -5: return "buffer error (-5)";
    case -4: return "insufficient memory (-4)";
    case -3: return "data error (-3)";
    case -2: return "stream error (-2)";
    case -1: return "file error (-1)";
    case 0: return "(0)";
    case 1: return "stream end (1)";
    case 2: return "need dictionary (2)";
    default: return "(" + std::to_string(code) + ")";
    }
}
} // namespace pngtext

namespace {

void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

struct TChunkClass {
    std::string type;
    TChunkFactory factory;
};

std::vector<TChunkClass>& ChunkClasses()
{
    static std::vector<TChunkClass> classes = [] {
        std::vector<TChunkClass> c;
        const auto add = [&](const char* type, TChunkFactory f) { c.push_back({type, std::move(f)}); };
        add("IEND", [](TPNGObject* o) { return std::make_unique<TChunkIEND>(o); });
        add("IHDR", [](TPNGObject* o) { return std::make_unique<TChunkIHDR>(o); });
        add("IDAT", [](TPNGObject* o) { return std::make_unique<TChunkIDAT>(o); });
        add("PLTE", [](TPNGObject* o) { return std::make_unique<TChunkPLTE>(o); });
        add("gAMA", [](TPNGObject* o) { return std::make_unique<TChunkgAMA>(o); });
        add("tRNS", [](TPNGObject* o) { return std::make_unique<TChunktRNS>(o); });
        add("pHYs", [](TPNGObject* o) { return std::make_unique<TChunkpHYs>(o); });
        add("tIME", [](TPNGObject* o) { return std::make_unique<TChunktIME>(o); });
        add("tEXt", [](TPNGObject* o) { return std::make_unique<TChunktEXt>(o); });
        add("zTXt", [](TPNGObject* o) { return std::make_unique<TChunkzTXt>(o); });
        return c;
    }();
    return classes;
}

// Reads exactly size bytes, or raises EPngUnexpectedEnd.
void ReadExact(plat::TStream& stream, void* buffer, int64_t size)
{
    if (size > 0 && stream.Read(buffer, size) != size)
        throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
}

// The 6x6x6 colour cube with a grey ramp, standing in for the system's halftone palette.
std::vector<TRGBQuad> HalftonePalette(int count)
{
    std::vector<TRGBQuad> table(count);
    int i = 0;
    for (int r = 0; r < 6 && i < count; ++r)
        for (int g = 0; g < 6 && i < count; ++g)
            for (int b = 0; b < 6 && i < count; ++b, ++i)
                table[i] = {uint8_t(b * 51), uint8_t(g * 51), uint8_t(r * 51), 0};
    for (int k = 0; i < count; ++i, ++k) {
        const uint8_t v = uint8_t(std::min(255, k * 255 / 39));
        table[i] = {v, v, v, 0};
    }
    return table;
}

// Compressed texts beyond this size are taken as broken.
constexpr size_t kMaxTextBytes = size_t(64) << 20;

// Inflates the whole input; false on any zlib failure.
bool InflateAll(const uint8_t* data, size_t size, std::string& out)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = static_cast<uInt>(size);
    char buffer[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
        if ((r == Z_BUF_ERROR && z.avail_in == 0) || out.size() > kMaxTextBytes)
            break;
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

} // namespace

uint32_t pngChunkCRC(const std::string& type, const uint8_t* data, size_t size)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    // zlib answers a null buffer with the initial value, not the running one.
    return static_cast<uint32_t>(size == 0 ? crc : crc32_z(crc, data, size));
}

void pngRegisterChunkClass(const std::string& type, TChunkFactory factory)
{
    ChunkClasses().push_back({type, std::move(factory)});
}

std::unique_ptr<TChunk> pngCreateChunk(TPNGObject* owner, const std::string& type)
{
    std::unique_ptr<TChunk> chunk;
    for (const TChunkClass& c : ChunkClasses())
        if (c.type == type) {
            chunk = c.factory(owner);
            break;
        }
    if (!chunk)
        chunk = std::make_unique<TChunk>(owner);
    chunk->SetName(type);
    return chunk;
}

// ---- TChunk ----

std::unique_ptr<TChunk> TChunk::CreateSame(TPNGObject* owner) const { return std::make_unique<TChunk>(owner); }

void TChunk::CheckSameClass(const TChunk& source) const
{
    if (typeid(source) != typeid(*this))
        throw EPngError(pngtext::kChunksNotCompatible);
}

void TChunk::Assign(const TChunk& source)
{
    name_ = source.name_;
    data_ = source.data_;
}

bool TChunk::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    // A length the rest of the stream cannot hold is a cut file, not a reason to allocate.
    if (int64_t(size) > stream.Size() - stream.Position())
        throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
    name_ = type;
    data_.resize(size);
    ReadExact(stream, data_.data(), size);
    uint8_t crc[4];
    ReadExact(stream, crc, 4);
    if (pngReadBE32(crc) != pngChunkCRC(type, data_.data(), data_.size()))
        throw EPngInvalidCRC(pngtext::kInvalidCRC);
    return true;
}

bool TChunk::WriteChunk(plat::TStream& stream, const uint8_t* bytes, uint32_t size)
{
    uint8_t head[8];
    PutBE32(head, size);
    std::memcpy(head + 4, name_.data(), 4);
    stream.WriteBuffer(head, 8);
    if (size > 0)
        stream.WriteBuffer(bytes, size);
    uint8_t crc[4];
    PutBE32(crc, pngChunkCRC(name_, bytes, size));
    stream.WriteBuffer(crc, 4);
    return true;
}

bool TChunk::SaveToStream(plat::TStream& stream) { return WriteChunk(stream, data_.data(), DataSize()); }

int TChunk::Index() const { return owner_->Chunks().IndexOf(this); }
TChunkIHDR& TChunk::Header() const { return owner_->Header(); }

std::unique_ptr<TChunk> TChunkIEND::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkIEND>(o); }

// ---- IHDR ----

std::unique_ptr<TChunk> TChunkIHDR::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkIHDR>(o); }

void TChunkIHDR::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source);
    const auto& h = static_cast<const TChunkIHDR&>(source);
    Width = h.Width, Height = h.Height, BitDepth = h.BitDepth, ColorType = h.ColorType;
    CompressionMethod = h.CompressionMethod, FilterMethod = h.FilterMethod;
    InterlaceMethod = h.InterlaceMethod;
    Image = h.Image;
    // The low bytes do not travel with a copy.
    std::fill(Image.lowBytes.begin(), Image.lowBytes.end(), 0);
    std::fill(Image.alphaLow.begin(), Image.alphaLow.end(), 0);
    PaletteCount = h.PaletteCount;
}

namespace {
bool ValidFormat(int colorType, int depth)
{
    switch (colorType) {
    case COLOR_GRAYSCALE: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case COLOR_PALETTE: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case COLOR_RGB:
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA: return depth == 8 || depth == 16;
    default: return false;
    }
}
} // namespace

bool TChunkIHDR::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() < 13)
        throw EPngInvalidIHDR(pngtext::kInvalidIHDR);
    const uint8_t* d = Data().data();
    Width = pngReadBE32(d);
    Height = pngReadBE32(d + 4);
    BitDepth = d[8], ColorType = d[9], CompressionMethod = d[10], FilterMethod = d[11];
    InterlaceMethod = d[12];
    if (Width > 65535 || Height > 65535)
        throw EPNGSizeExceeds(pngtext::kSizeExceeds);
    if (CompressionMethod != 0)
        throw EPNGUnknownCompression(pngtext::kUnknownCompression);
    if (InterlaceMethod > 1)
        throw EPNGUnknownInterlace(pngtext::kUnknownInterlace);
    // Formats the decoder has no conversion for, and empty images, are corrupt headers.
    if (Width == 0 || Height == 0 || FilterMethod != 0 || !ValidFormat(ColorType, BitDepth))
        throw EPngInvalidIHDR(pngtext::kInvalidIHDR);
    // The compressed data that follows cannot expand beyond zlib's greatest ratio: a header
    // that declares more pixels than the rest of the file can hold is refused before the
    // image is allocated.
    constexpr uint64_t kMaxInflateRatio = 1032;
    const uint64_t pixelBytes = uint64_t(Width) * Height * uint64_t(BitsPerFilePixel()) / 8;
    const int64_t left = stream.Size() - stream.Position();
    if (left < 0 || pixelBytes > uint64_t(left) * kMaxInflateRatio + 1024)
        throw EPNGMissingMultipleIDAT(pngtext::kMissingMultipleIDAT);
    Owner().Interlacing = InterlaceMethod;
    PrepareImageData();
    return true;
}

bool TChunkIHDR::SaveToStream(plat::TStream& stream)
{
    if (BitDepth == 2)
        BitDepth = 4; // the stored pixels already are 4-bit
    uint8_t d[13];
    PutBE32(d, Width);
    PutBE32(d + 4, Height);
    d[8] = BitDepth, d[9] = ColorType, d[10] = CompressionMethod, d[11] = FilterMethod;
    d[12] = static_cast<uint8_t>(Owner().Interlacing);
    return WriteChunk(stream, d, 13);
}

void TChunkIHDR::BuildGreyRamp()
{
    const int entries = static_cast<int>(Image.colorTable.size());
    const auto& gamma = Owner().GammaTable;
    for (int i = 0; i < entries; ++i) {
        const uint8_t v = gamma[entries > 1 ? (i * 255 * 2 + (entries - 1)) / (2 * (entries - 1)) : 0];
        Image.colorTable[i] = {v, v, v, 0};
    }
    PaletteCount = entries;
}

int TChunkIHDR::BitsPerFilePixel() const
{
    switch (ColorType) {
    case COLOR_RGB: return 3 * BitDepth;
    case COLOR_GRAYSCALEALPHA: return 2 * BitDepth;
    case COLOR_RGBALPHA: return 4 * BitDepth;
    default: return BitDepth;
    }
}

void TChunkIHDR::PrepareImageData()
{
    Image = TPngImageData{};
    Image.width = static_cast<int>(Width);
    Image.height = static_cast<int>(Height);
    switch (ColorType) {
    case COLOR_GRAYSCALE:
    case COLOR_PALETTE:
        Image.bitsPerPixel = BitDepth == 1 ? 1 : BitDepth <= 4 ? 4 : 8;
        break;
    case COLOR_GRAYSCALEALPHA: Image.bitsPerPixel = 8; break;
    default: Image.bitsPerPixel = 24; break;
    }
    Image.rowSize = ((Image.bitsPerPixel * Image.width + 31) / 32) * 4;
    const size_t pixels = size_t(Image.width) * Image.height;
    // Pictures beyond what a report can sensibly hold are refused before any memory is taken.
    constexpr size_t kMaxImageBytes = size_t(1) << 30;
    if (size_t(Image.rowSize) * Image.height > kMaxImageBytes) {
        Image = TPngImageData{};
        throw EPNGOutMemory(pngtext::kTooBig + std::to_string(Width) + " x " + std::to_string(Height) + " pixels.");
    }
    try {
        Image.bits.assign(size_t(Image.rowSize) * Image.height, 0);
        if (ColorType == COLOR_GRAYSCALEALPHA || ColorType == COLOR_RGBALPHA)
            Image.alpha.assign(pixels, 0);
        if (BitDepth == 16) {
            Image.lowBytes.assign(size_t(Image.rowSize) * Image.height, 0);
            if (ColorType == COLOR_GRAYSCALEALPHA || ColorType == COLOR_RGBALPHA)
                Image.alphaLow.assign(pixels, 0);
        }
    } catch (const std::bad_alloc&) {
        Image = TPngImageData{};
        throw EPNGOutMemory(pngtext::kOutMemory);
    }
    Image.hasPalette = Image.bitsPerPixel <= 8;
    PaletteCount = 0;
    if (!Image.hasPalette)
        return;
    Image.colorTable.assign(size_t(1) << Image.bitsPerPixel, TRGBQuad{});
    if (ColorType == COLOR_PALETTE) {
        Image.colorTable = HalftonePalette(1 << Image.bitsPerPixel);
        PaletteCount = 1 << Image.bitsPerPixel;
    } else {
        BuildGreyRamp();
    }
}

// ---- PLTE ----

std::unique_ptr<TChunk> TChunkPLTE::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkPLTE>(o); }

void TChunkPLTE::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source);
    Count = static_cast<const TChunkPLTE&>(source).Count;
}

bool TChunkPLTE::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() % 3 != 0 || DataSize() / 3 > 256)
        throw EPNGInvalidPalette(pngtext::kInvalidPalette);
    Count = static_cast<int>(DataSize() / 3);
    TChunkIHDR& h = Header();
    if (!h.Image.hasPalette)
        return true;
    const auto& gamma = Owner().GammaTable;
    auto& table = h.Image.colorTable;
    std::fill(table.begin(), table.end(), TRGBQuad{});
    for (int i = 0; i < Count && i < int(table.size()); ++i) {
        const uint8_t* p = Data().data() + i * 3;
        table[i] = {gamma[p[2]], gamma[p[1]], gamma[p[0]], 0};
    }
    h.PaletteCount = Count;
    return true;
}

bool TChunkPLTE::SaveToStream(plat::TStream& stream)
{
    TChunkIHDR& h = Header();
    const int count = Count != 0 ? Count : static_cast<int>(h.Image.colorTable.size());
    const auto& inverse = Owner().InverseTable;
    std::vector<uint8_t> d(size_t(count) * 3);
    for (int i = 0; i < count; ++i) {
        const TRGBQuad q = i < int(h.Image.colorTable.size()) ? h.Image.colorTable[i] : TRGBQuad{};
        d[i * 3] = inverse[q.rgbRed], d[i * 3 + 1] = inverse[q.rgbGreen], d[i * 3 + 2] = inverse[q.rgbBlue];
    }
    return WriteChunk(stream, d.data(), static_cast<uint32_t>(d.size()));
}

TRGBQuad TChunkPLTE::GetPaletteEntry(int index) const
{
    const auto& table = Header().Image.colorTable;
    if (index < 0 || index >= Count || index >= int(table.size()))
        throw EPngError(pngtext::kNoSuchPaletteEntry);
    return table[index];
}

// ---- tRNS ----

std::unique_ptr<TChunk> TChunktRNS::CreateSame(TPNGObject* o) const { return std::make_unique<TChunktRNS>(o); }

void TChunktRNS::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source);
    const auto& t = static_cast<const TChunktRNS&>(source);
    BitTransparency = t.BitTransparency;
    PaletteValues = t.PaletteValues;
}

bool TChunktRNS::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() > 256)
        throw EPNGInvalidPalette(pngtext::kInvalidPalette);
    PaletteValues.fill(255);
    std::copy(Data().begin(), Data().end(), PaletteValues.begin());
    const uint8_t colorType = Header().ColorType;
    if (colorType == COLOR_GRAYSCALE && Header().BitDepth == 2 && DataSize() >= 2) {
        // 2-bit samples are held (and written back) as 4-bit ones.
        PaletteValues[1] = static_cast<uint8_t>((PaletteValues[1] & 3) * 5);
        Data()[1] = PaletteValues[1];
    }
    if (colorType == COLOR_GRAYSCALE || colorType == COLOR_RGB) {
        BitTransparency = true;
    } else if (colorType == COLOR_PALETTE) {
        BitTransparency = false;
        for (uint8_t v : Data())
            if (v != 255)
                BitTransparency = true;
    }
    return true;
}

bool TChunktRNS::SaveToStream(plat::TStream& stream)
{
    const uint32_t size = std::min<uint32_t>(DataSize(), 256);
    std::copy(PaletteValues.begin(), PaletteValues.begin() + size, Data().begin());
    return WriteChunk(stream, Data().data(), size);
}

plat::TColor TChunktRNS::GetTransparentColor() const
{
    const TChunkIHDR& h = Header();
    const auto& d = Data();
    switch (h.ColorType) {
    case COLOR_GRAYSCALE: {
        if (d.size() < 2)
            return 0;
        const auto& table = h.Image.colorTable;
        // The sample in the stored pixel's scale (16-bit pixels keep their high byte).
        const int stored = h.BitDepth == 16 ? d[0] : d[1];
        const int index = std::min<int>(stored, int(table.size()) - 1);
        const uint8_t g = table.empty() ? 0 : table[index].rgbRed;
        return plat::RGB(g, g, g);
    }
    case COLOR_RGB: {
        if (d.size() < 6)
            return 0;
        const auto& gamma = Owner().GammaTable;
        const bool wide = h.BitDepth == 16;
        return plat::RGB(gamma[wide ? d[0] : d[1]], gamma[wide ? d[2] : d[3]], gamma[wide ? d[4] : d[5]]);
    }
    case COLOR_PALETTE:
        for (size_t i = 0; i < d.size() && i < h.Image.colorTable.size(); ++i)
            if (PaletteValues[i] == 0) {
                const TRGBQuad q = h.Image.colorTable[i];
                return plat::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
        return 0;
    default: return 0;
    }
}

void TChunktRNS::SetTransparentColor(plat::TColor color)
{
    const plat::TColor c = plat::ColorToRGB(color);
    const uint8_t r = plat::GetRValue(c), g = plat::GetGValue(c), b = plat::GetBValue(c);
    const TChunkIHDR& h = Header();
    PaletteValues.fill(0);
    BitTransparency = true;
    switch (h.ColorType) {
    case COLOR_GRAYSCALE: {
        ResizeData(2);
        // The grey as a sample of the file's depth.
        const int depth = h.BitDepth == 2 ? 4 : h.BitDepth;
        const int sample = depth >= 8 ? r : r * ((1 << depth) - 1) / 255;
        PaletteValues[0] = 0, PaletteValues[1] = static_cast<uint8_t>(sample);
        if (h.BitDepth == 16)
            PaletteValues[0] = r, PaletteValues[1] = 0;
        break;
    }
    case COLOR_RGB:
        ResizeData(6);
        if (h.BitDepth == 16) {
            PaletteValues[0] = r, PaletteValues[2] = g, PaletteValues[4] = b;
        } else {
            PaletteValues[1] = r, PaletteValues[3] = g, PaletteValues[5] = b;
        }
        break;
    case COLOR_PALETTE: {
        const auto& table = h.Image.colorTable;
        const int count = std::min<int>(h.PaletteCount ? h.PaletteCount : int(table.size()), int(table.size()));
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i)
            if (table[i].rgbRed == r && table[i].rgbGreen == g && table[i].rgbBlue == b)
                found = i;
        PaletteValues.fill(255);
        if (found >= 0) {
            PaletteValues[found] = 0;
            ResizeData(found + 1);
        } else {
            ResizeData(count);
        }
        break;
    }
    default: break;
    }
    std::copy(PaletteValues.begin(), PaletteValues.begin() + DataSize(), Data().begin());
}

// ---- gAMA ----

TChunkgAMA::TChunkgAMA(TPNGObject* owner) : TChunk(owner)
{
    SetName("gAMA");
    SetGamma(1);
}

std::unique_ptr<TChunk> TChunkgAMA::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkgAMA>(o); }

void TChunkgAMA::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source); // the tables of the copy stay as they are
}

uint32_t TChunkgAMA::Gamma() const { return DataSize() == 4 ? pngReadBE32(Data().data()) : 1; }

void TChunkgAMA::SetGamma(uint32_t value)
{
    ResizeData(4);
    PutBE32(Data().data(), value);
}

bool TChunkgAMA::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    const uint32_t g = Gamma();
    if (g != 0)
        Owner().ApplyGamma(g);
    return true;
}

// ---- pHYs, tIME ----

std::unique_ptr<TChunk> TChunkpHYs::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkpHYs>(o); }

void TChunkpHYs::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source);
    const auto& p = static_cast<const TChunkpHYs&>(source);
    PPUnitX = p.PPUnitX, PPUnitY = p.PPUnitY, UnitType = p.UnitType;
}

bool TChunkpHYs::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() == 9) {
        PPUnitX = pngReadBE32(Data().data());
        PPUnitY = pngReadBE32(Data().data() + 4);
        UnitType = Data()[8];
    }
    return true;
}

bool TChunkpHYs::SaveToStream(plat::TStream& stream)
{
    uint8_t d[9];
    PutBE32(d, PPUnitX);
    PutBE32(d + 4, PPUnitY);
    d[8] = UnitType;
    return WriteChunk(stream, d, 9);
}

std::unique_ptr<TChunk> TChunktIME::CreateSame(TPNGObject* o) const { return std::make_unique<TChunktIME>(o); }

void TChunktIME::Assign(const TChunk& source)
{
    CheckSameClass(source);
    TChunk::Assign(source);
    const auto& t = static_cast<const TChunktIME&>(source);
    Year = t.Year, Month = t.Month, Day = t.Day, Hour = t.Hour, Minute = t.Minute, Second = t.Second;
}

bool TChunktIME::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() == 7) {
        const uint8_t* d = Data().data();
        Year = static_cast<uint16_t>((d[0] << 8) | d[1]);
        Month = d[2], Day = d[3], Hour = d[4], Minute = d[5], Second = d[6];
    }
    return true;
}

bool TChunktIME::SaveToStream(plat::TStream& stream)
{
    const uint8_t d[7] = {uint8_t(Year >> 8), uint8_t(Year), Month, Day, Hour, Minute, Second};
    return WriteChunk(stream, d, 7);
}

// ---- tEXt, zTXt ----

std::unique_ptr<TChunk> TChunktEXt::CreateSame(TPNGObject* o) const { return std::make_unique<TChunktEXt>(o); }

void TChunktEXt::Assign(const TChunk& source)
{
    TChunk::Assign(source);
    if (const auto* t = dynamic_cast<const TChunktEXt*>(&source))
        Keyword = t->Keyword, Text = t->Text;
}

bool TChunktEXt::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunk::LoadFromStream(stream, type, size);
    if (DataSize() > 2) {
        const std::string d(Data().begin(), Data().end());
        const size_t zero = d.find('\0');
        Keyword = d.substr(0, zero);
        Text = zero == std::string::npos ? std::string() : d.substr(zero + 1);
    }
    return true;
}

bool TChunktEXt::SaveToStream(plat::TStream& stream)
{
    std::string d = Keyword;
    d += '\0';
    d += Text;
    return WriteChunk(stream, reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()));
}

std::unique_ptr<TChunk> TChunkzTXt::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkzTXt>(o); }

bool TChunkzTXt::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    TChunktEXt::LoadFromStream(stream, type, size);
    Text.clear();
    const auto& d = Data();
    const auto zero = std::find(d.begin(), d.end(), uint8_t(0));
    Keyword.assign(d.begin(), zero);
    const size_t method = size_t(zero - d.begin()) + 1;
    if (d.size() >= 4 && method < d.size() && d[method] == 0) {
        std::string text;
        if (InflateAll(d.data() + method + 1, d.size() - method - 1, text))
            Text = std::move(text);
    }
    return true;
}

bool TChunkzTXt::SaveToStream(plat::TStream& stream)
{
    const std::string text = Text.empty() ? std::string(" ") : Text;
    uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> d(Keyword.begin(), Keyword.end());
    d.push_back(0);
    d.push_back(0);
    const size_t head = d.size();
    d.resize(head + packedSize);
    if (compress2(d.data() + head, &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Owner().CompressionLevel) != Z_OK)
        return false; // the chunk is left out
    d.resize(head + packedSize);
    return WriteChunk(stream, d.data(), static_cast<uint32_t>(d.size()));
}

} // namespace report
