// Decoding and encoding of the image data: zlib over the IDAT chunks, the five row filters,
// Adam7 passes, and the conversion between file rows and the stored pixel form.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/streams.h"
#include "report/core/png/png_object.h"

namespace report {

namespace {

constexpr uint32_t kInputBlock = 65535;

int GetPacked(const uint8_t* row, int x, int bits)
{
    const int perByte = 8 / bits;
    const int shift = 8 - bits - bits * (x % perByte);
    return (row[x / perByte] >> shift) & ((1 << bits) - 1);
}

void SetPacked(uint8_t* row, int x, int bits, int v)
{
    const int perByte = 8 / bits;
    const int shift = 8 - bits - bits * (x % perByte);
    const int mask = ((1 << bits) - 1) << shift;
    uint8_t& b = row[x / perByte];
    b = static_cast<uint8_t>((b & ~mask) | ((v << shift) & mask));
}

uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

void Unfilter(uint8_t type, uint8_t* row, const uint8_t* prior, int size, int bpp)
{
    switch (type) {
    case 1:
        for (int i = bpp; i < size; ++i)
            row[i] = uint8_t(row[i] + row[i - bpp]);
        break;
    case 2:
        for (int i = 0; i < size; ++i)
            row[i] = uint8_t(row[i] + prior[i]);
        break;
    case 3:
        for (int i = 0; i < size; ++i)
            row[i] = uint8_t(row[i] + (((i >= bpp ? row[i - bpp] : 0) + prior[i]) >> 1));
        break;
    case 4:
        for (int i = 0; i < size; ++i)
            row[i] = uint8_t(row[i] + Paeth(i >= bpp ? row[i - bpp] : 0, prior[i], i >= bpp ? prior[i - bpp] : 0));
        break;
    default: break; // 0 and unknown types leave the row
    }
}

// Reads the compressed bytes across consecutive IDAT chunks, checking each chunk's CRC.
class TIdatReader {
public:
    TIdatReader(plat::TStream& stream, uint32_t size) : stream_(stream), remaining_(size), input_(kInputBlock)
    {
        crc_ = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
        if (inflateInit(&z_) != Z_OK)
            throw EPNGZLIBError(pngtext::kZLIBError + pngtext::ZlibCodeText(Z_MEM_ERROR));
    }
    ~TIdatReader() { inflateEnd(&z_); }

    // Inflates exactly size bytes; data that ends before is an error, not a part-filled image.
    void Read(uint8_t* out, size_t size)
    {
        z_.next_out = out;
        z_.avail_out = static_cast<uInt>(size);
        while (z_.avail_out > 0) {
            if (z_.avail_in == 0)
                Refill();
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (r == Z_OK || (r == Z_BUF_ERROR && z_.avail_in == 0))
                continue; // progress, or the chunk in hand is used up
            if (r == Z_STREAM_END && z_.avail_out == 0)
                return;
            if (r == Z_STREAM_END)
                throw EPNGMissingMultipleIDAT(pngtext::kMissingMultipleIDAT);
            // Any other answer (a preset dictionary, damaged data) can never make progress.
            throw EPNGZLIBError(pngtext::kZLIBError + pngtext::ZlibCodeText(r));
        }
    }

    // Passes over what the chunk in hand still holds and checks its CRC.
    void Finish()
    {
        while (remaining_ > 0) {
            const uint32_t n = std::min(remaining_, kInputBlock);
            ReadData(n);
        }
        CheckCRC();
    }

private:
    void ReadData(uint32_t n)
    {
        if (stream_.Read(input_.data(), n) != n)
            throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
        crc_ = crc32(crc_, input_.data(), n);
        remaining_ -= n;
    }

    void CheckCRC()
    {
        uint8_t crc[4];
        if (stream_.Read(crc, 4) != 4)
            throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
        if (pngReadBE32(crc) != static_cast<uint32_t>(crc_))
            throw EPngInvalidCRC(pngtext::kInvalidCRC);
    }

    void Refill()
    {
        while (remaining_ == 0) {
            CheckCRC();
            uint8_t head[8];
            if (stream_.Read(head, 8) != 8)
                throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
            if (std::memcmp(head + 4, "IDAT", 4) != 0)
                throw EPNGMissingMultipleIDAT(pngtext::kMissingMultipleIDAT);
            remaining_ = pngReadBE32(head);
            if (int64_t(remaining_) > stream_.Size() - stream_.Position())
                throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
            crc_ = crc32(0, head + 4, 4);
        }
        const uint32_t n = std::min(remaining_, kInputBlock);
        ReadData(n);
        z_.next_in = input_.data();
        z_.avail_in = n;
    }

    plat::TStream& stream_;
    uint32_t remaining_;
    uLong crc_;
    std::vector<uint8_t> input_;
    z_stream z_{};
};

// One pass (or the whole image): rows, columns and the bytes of one file row.
struct TPassGeometry {
    int rowStart, colStart, rowStep, colStep;
    int pixels;   // per row
    int rowBytes; // file bytes per row
};

TPassGeometry Geometry(const TChunkIHDR& h, const TAdam7Pass& p, int bitsPerFilePixel)
{
    TPassGeometry g{p.rowStart, p.colStart, p.rowStep, p.colStep, 0, 0};
    const int w = static_cast<int>(h.Width);
    g.pixels = w > p.colStart ? (w + p.colStep - p.colStart - 1) / p.colStep : 0;
    if (static_cast<int>(h.Height) <= p.rowStart)
        g.pixels = 0;
    g.rowBytes = static_cast<int>((int64_t(g.pixels) * bitsPerFilePixel + 7) / 8);
    return g;
}

// File row -> stored pixels of image row y.
void StoreRow(TChunkIHDR& h, const std::array<uint8_t, 256>& gamma, const uint8_t* src, int y,
              const TPassGeometry& g)
{
    TPngImageData& img = h.Image;
    uint8_t* row = img.Row(y);
    uint8_t* low = img.lowBytes.empty() ? nullptr : img.lowBytes.data() + size_t(y) * img.rowSize;
    uint8_t* alpha = img.alpha.empty() ? nullptr : img.alpha.data() + size_t(y) * img.width;
    uint8_t* alphaLow = img.alphaLow.empty() ? nullptr : img.alphaLow.data() + size_t(y) * img.width;
    const int depth = h.BitDepth;
    const bool plain = g.colStart == 0 && g.colStep == 1;
    for (int k = 0, x = g.colStart; k < g.pixels; ++k, x += g.colStep) {
        switch (h.ColorType) {
        case COLOR_GRAYSCALE:
        case COLOR_PALETTE:
            if (depth == 16) {
                row[x] = src[2 * k];
                low[x] = src[2 * k + 1];
            } else if (depth == 2) {
                const int v = GetPacked(src, k, 2);
                SetPacked(row, x, 4, h.ColorType == COLOR_PALETTE ? v : v * 5);
            } else if (plain) {
                std::memcpy(row, src, g.rowBytes);
                k = g.pixels;
            } else if (depth == 8) {
                row[x] = src[k];
            } else {
                SetPacked(row, x, depth, GetPacked(src, k, depth));
            }
            break;
        case COLOR_GRAYSCALEALPHA:
            if (depth == 16) {
                row[x] = src[4 * k], low[x] = src[4 * k + 1];
                alpha[x] = src[4 * k + 2], alphaLow[x] = src[4 * k + 3];
            } else {
                row[x] = src[2 * k], alpha[x] = src[2 * k + 1];
            }
            break;
        default: { // RGB, RGBA
            const int n = h.ColorType == COLOR_RGB ? 3 : 4;
            uint8_t* p = row + 3 * x;
            if (depth == 16) {
                const uint8_t* s = src + 2 * n * k;
                uint8_t* l = low + 3 * x;
                p[2] = gamma[s[0]], l[2] = gamma[s[1]];
                p[1] = gamma[s[2]], l[1] = gamma[s[3]];
                p[0] = gamma[s[4]], l[0] = gamma[s[5]];
                if (n == 4)
                    alpha[x] = s[6], alphaLow[x] = s[7];
            } else {
                const uint8_t* s = src + n * k;
                p[2] = gamma[s[0]], p[1] = gamma[s[1]], p[0] = gamma[s[2]];
                if (n == 4)
                    alpha[x] = s[3];
            }
            break;
        }
        }
    }
}

// Stored pixels of image row y -> file row.
void LoadRow(const TChunkIHDR& h, const std::array<uint8_t, 256>& inverse, uint8_t* dst, int y,
             const TPassGeometry& g)
{
    const TPngImageData& img = h.Image;
    const uint8_t* row = img.Row(y);
    const uint8_t* low = img.lowBytes.empty() ? nullptr : img.lowBytes.data() + size_t(y) * img.rowSize;
    const uint8_t* alpha = img.alpha.empty() ? nullptr : img.alpha.data() + size_t(y) * img.width;
    const uint8_t* alphaLow = img.alphaLow.empty() ? nullptr : img.alphaLow.data() + size_t(y) * img.width;
    const int depth = h.BitDepth;
    const bool plain = g.colStart == 0 && g.colStep == 1;
    if ((h.ColorType == COLOR_GRAYSCALE || h.ColorType == COLOR_PALETTE) && depth < 8)
        std::memset(dst, 0, g.rowBytes);
    for (int k = 0, x = g.colStart; k < g.pixels; ++k, x += g.colStep) {
        switch (h.ColorType) {
        case COLOR_GRAYSCALE:
        case COLOR_PALETTE:
            if (depth == 16) {
                dst[2 * k] = row[x], dst[2 * k + 1] = low ? low[x] : 0;
            } else if (plain) {
                std::memcpy(dst, row, g.rowBytes);
                k = g.pixels;
            } else if (depth == 8) {
                dst[k] = row[x];
            } else {
                SetPacked(dst, k, depth, GetPacked(row, x, depth));
            }
            break;
        case COLOR_GRAYSCALEALPHA:
            if (depth == 16) {
                dst[4 * k] = row[x], dst[4 * k + 1] = low ? low[x] : 0;
                dst[4 * k + 2] = alpha[x], dst[4 * k + 3] = alphaLow ? alphaLow[x] : 0;
            } else {
                dst[2 * k] = row[x], dst[2 * k + 1] = alpha[x];
            }
            break;
        default: {
            const int n = h.ColorType == COLOR_RGB ? 3 : 4;
            const uint8_t* p = row + 3 * x;
            if (depth == 16) {
                uint8_t* d = dst + 2 * n * k;
                const uint8_t* l = low ? low + 3 * x : nullptr;
                d[0] = inverse[p[2]], d[1] = l ? inverse[l[2]] : 0;
                d[2] = inverse[p[1]], d[3] = l ? inverse[l[1]] : 0;
                d[4] = inverse[p[0]], d[5] = l ? inverse[l[0]] : 0;
                if (n == 4)
                    d[6] = alpha[x], d[7] = alphaLow ? alphaLow[x] : 0;
            } else {
                uint8_t* d = dst + n * k;
                d[0] = inverse[p[2]], d[1] = inverse[p[1]], d[2] = inverse[p[0]];
                if (n == 4)
                    d[3] = alpha[x];
            }
            break;
        }
        }
    }
}

std::vector<TAdam7Pass> Passes(bool interlaced)
{
    if (interlaced)
        return {kAdam7.begin(), kAdam7.end()};
    return {TAdam7Pass{0, 0, 1, 1}};
}

// Counts the places where a byte repeats one of the two before it: the measure that picks a
// row's filter when several are allowed.
int RepeatScore(const uint8_t* f, int size)
{
    int score = 0;
    for (int j = 2; j < size; ++j)
        if (f[j] == f[j - 1] || f[j] == f[j - 2])
            ++score;
    return score;
}

void ApplyFilter(int type, const uint8_t* row, const uint8_t* prior, uint8_t* out, int size, int bpp)
{
    for (int i = 0; i < size; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int upLeft = i >= bpp ? prior[i - bpp] : 0;
        switch (type) {
        case 1: out[i] = uint8_t(row[i] - left); break;
        case 2: out[i] = uint8_t(row[i] - prior[i]); break;
        case 3: out[i] = uint8_t(row[i] - ((left + prior[i]) >> 1)); break;
        case 4: out[i] = uint8_t(row[i] - Paeth(left, prior[i], upLeft)); break;
        default: out[i] = row[i]; break;
        }
    }
}

} // namespace

std::unique_ptr<TChunk> TChunkIDAT::CreateSame(TPNGObject* o) const { return std::make_unique<TChunkIDAT>(o); }

bool TChunkIDAT::LoadFromStream(plat::TStream& stream, const std::string& type, uint32_t size)
{
    SetName(type);
    if (int64_t(size) > stream.Size() - stream.Position())
        throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
    TChunkIHDR& h = Header();
    if (h.ColorType == COLOR_GRAYSCALE || h.ColorType == COLOR_GRAYSCALEALPHA)
        h.BuildGreyRamp();
    int lineSize = 0, offset = 0;
    Owner().GetPixelInfo(lineSize, offset);
    const int bpp = std::max(offset, 1);
    const int bitsPerPixel = h.BitsPerFilePixel();
    TIdatReader reader(stream, size);
    std::vector<uint8_t> current(size_t(lineSize) + 1), prior(size_t(lineSize) + 1);
    for (const TAdam7Pass& pass : Passes(Owner().Interlacing == 1)) {
        const TPassGeometry g = Geometry(h, pass, bitsPerPixel);
        if (g.rowBytes == 0)
            continue;
        std::fill(prior.begin(), prior.end(), 0);
        for (int y = g.rowStart; y < static_cast<int>(h.Height); y += g.rowStep) {
            reader.Read(current.data(), size_t(g.rowBytes) + 1);
            Unfilter(current[0], current.data() + 1, prior.data() + 1, g.rowBytes, bpp);
            StoreRow(h, Owner().GammaTable, current.data() + 1, y, g);
            std::swap(current, prior);
        }
    }
    reader.Finish();
    return true;
}

bool TChunkIDAT::SaveToStream(plat::TStream& stream)
{
    TPNGObject& png = Owner();
    const TChunkIHDR& h = Header();
    int lineSize = 0, offset = 0;
    png.GetPixelInfo(lineSize, offset);
    const int bpp = std::max(offset, 1);
    const int bitsPerPixel = h.BitsPerFilePixel();
    const TFilters filters = png.Filters;

    std::vector<uint8_t> row(size_t(lineSize) + 1), prior(size_t(lineSize) + 1);
    std::array<std::vector<uint8_t>, 5> filtered;
    for (int t = 1; t <= 4; ++t)
        if (filters & (1u << t))
            filtered[t].resize(size_t(lineSize) + 1);

    const uint32_t limit = png.IDATChunkLimit();
    std::vector<uint8_t> out(limit);
    z_stream z{};
    if (deflateInit(&z, png.CompressionLevel) != Z_OK)
        throw EPNGZLIBError(pngtext::kCompressError + pngtext::ZlibCodeText(Z_STREAM_ERROR));
    struct Guard {
        z_stream& z;
        ~Guard() { deflateEnd(&z); }
    } guard{z};
    z.next_out = out.data();
    z.avail_out = limit;
    bool wroteChunk = false;
    const auto pump = [&](int flush) {
        for (;;) {
            const int r = deflate(&z, flush);
            if (r < 0 && r != Z_BUF_ERROR)
                throw EPNGZLIBError(pngtext::kCompressError + pngtext::ZlibCodeText(r));
            if (z.avail_out == 0) {
                WriteChunk(stream, out.data(), limit);
                wroteChunk = true;
                z.next_out = out.data();
                z.avail_out = limit;
                continue;
            }
            if (flush == Z_FINISH ? r == Z_STREAM_END : z.avail_in == 0)
                return;
        }
    };

    for (const TAdam7Pass& pass : Passes(png.Interlacing == 1)) {
        const TPassGeometry g = Geometry(h, pass, bitsPerPixel);
        if (g.rowBytes == 0)
            continue;
        std::fill(prior.begin(), prior.end(), 0);
        for (int y = g.rowStart; y < static_cast<int>(h.Height); y += g.rowStep) {
            LoadRow(h, png.InverseTable, row.data() + 1, y, g);
            // Choice of the filter: a single allowed type is taken at once; otherwise the type
            // whose filtered row repeats its bytes most, None when no row scores.
            int chosen = 0, best = 0;
            if ((filters & ~FilterBit(filterNone)) != 0) {
                for (int t = 0; t <= 4; ++t) {
                    if (!(filters & (1u << t)))
                        continue;
                    const uint8_t* f = row.data() + 1;
                    if (t > 0) {
                        ApplyFilter(t, row.data() + 1, prior.data() + 1, filtered[t].data() + 1, g.rowBytes, bpp);
                        f = filtered[t].data() + 1;
                    }
                    if (filters == (1u << t)) {
                        chosen = t;
                        break;
                    }
                    const int score = RepeatScore(f, g.rowBytes);
                    if (score > best)
                        best = score, chosen = t;
                }
            }
            uint8_t* data = chosen == 0 ? row.data() : filtered[chosen].data();
            data[0] = static_cast<uint8_t>(chosen);
            z.next_in = data;
            z.avail_in = static_cast<uInt>(g.rowBytes + 1);
            pump(Z_NO_FLUSH);
            std::swap(row, prior);
        }
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    pump(Z_FINISH);
    const uint32_t rest = limit - z.avail_out;
    if (rest > 0 || !wroteChunk)
        WriteChunk(stream, out.data(), rest);
    return true;
}

} // namespace report
