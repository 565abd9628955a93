#include "report/core/png/png_object.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <cstring>

#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"

namespace report {

namespace {

const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};


uint32_t QuadPixel(const TRGBQuad& q)
{
    return 0xFF000000u | (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

int NearestEntry(const std::vector<TRGBQuad>& table, int count, int r, int g, int b)
{
    int best = 0, bestDistance = INT32_MAX;
    for (int i = 0; i < count && i < int(table.size()); ++i) {
        const int dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance)
            best = i, bestDistance = d;
    }
    return best;
}

int GetPackedField(const uint8_t* row, int x, int bits)
{
    if (bits == 8)
        return row[x];
    const int perByte = 8 / bits;
    return (row[x / perByte] >> (8 - bits - bits * (x % perByte))) & ((1 << bits) - 1);
}

void SetPackedField(uint8_t* row, int x, int bits, int v)
{
    if (bits == 8) {
        row[x] = static_cast<uint8_t>(v);
        return;
    }
    const int perByte = 8 / bits;
    const int shift = 8 - bits - bits * (x % perByte);
    const int mask = ((1 << bits) - 1) << shift;
    row[x / perByte] = static_cast<uint8_t>((row[x / perByte] & ~mask) | ((v << shift) & mask));
}

} // namespace

// ---- TPNGList ----

TChunk* TPNGList::Item(int index) const
{
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

int TPNGList::IndexOf(const TChunk* chunk) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == chunk)
            return i;
    return -1;
}

void TPNGList::InsertAt(int index, std::unique_ptr<TChunk> chunk)
{
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(chunk));
}

void TPNGList::Remove(const TChunk* chunk)
{
    const int i = IndexOf(chunk);
    if (i >= 0)
        items_.erase(items_.begin() + i);
}

void TPNGList::Insert(std::unique_ptr<TChunk> chunk)
{
    TChunk* c = chunk.get();
    const bool critical = dynamic_cast<TChunkIHDR*>(c) || dynamic_cast<TChunkIDAT*>(c) ||
                          dynamic_cast<TChunkPLTE*>(c) || dynamic_cast<TChunkIEND*>(c);
    if (critical && !owner_->BeingCreated())
        throw EPngError(pngtext::kExistentCriticalChunk);
    if ((dynamic_cast<TChunkgAMA*>(c) && ItemFromClass<TChunkgAMA>()) ||
        (dynamic_cast<TChunktRNS*>(c) && ItemFromClass<TChunktRNS>()) ||
        (dynamic_cast<TChunkpHYs*>(c) && ItemFromClass<TChunkpHYs>()))
        throw EPngError(pngtext::kExistentCriticalChunk);
    if (!owner_->BeingCreated() && (!ItemFromClass<TChunkIHDR>() || !ItemFromClass<TChunkIEND>()))
        throw EPngError(pngtext::kInvalidImage);

    const auto after = [&](const TChunk* anchor) { return anchor ? IndexOf(anchor) + 1 : -1; };
    int at = -1;
    if (dynamic_cast<TChunkIHDR*>(c)) {
        at = 0;
    } else if (dynamic_cast<TChunkIEND*>(c)) {
        at = Count();
    } else if (dynamic_cast<TChunkgAMA*>(c) || dynamic_cast<TChunkpHYs*>(c) || dynamic_cast<TChunkPLTE*>(c)) {
        at = after(ItemFromClass<TChunkIHDR>());
    } else if (dynamic_cast<TChunktRNS*>(c)) {
        at = after(ItemFromClass<TChunkPLTE>());
        if (at < 0 && ItemFromClass<TChunkIDAT>())
            at = IndexOf(ItemFromClass<TChunkIDAT>());
        if (at < 0)
            at = after(ItemFromClass<TChunkIHDR>());
    } else if (const TChunk* end = ItemFromClass<TChunkIEND>()) {
        at = IndexOf(end);
    }
    InsertAt(at < 0 ? Count() : at, std::move(chunk));
}

// ---- TPNGObject: chunks and format ----

TPNGObject::TPNGObject()
{
    RegisterPngPictureFormat();
    ResetGamma();
}

TPNGObject::~TPNGObject() = default;

std::unique_ptr<TPNGObject> TPNGObject::CreateWithFormat(int colorType, int bitDepth, int width, int height)
{
    const bool known = colorType == 0 || colorType == 2 || colorType == 3 || colorType == 4 || colorType == 6;
    const bool depthKnown = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    const bool lowDepth = bitDepth < 8;
    if (!known || !depthKnown || (colorType == COLOR_PALETTE && bitDepth == 16) ||
        (lowDepth && (colorType == COLOR_RGB || colorType == COLOR_GRAYSCALEALPHA || colorType == COLOR_RGBALPHA)) ||
        width < 1 || height < 1 || width > 65535 || height > 65535)
        throw EPNGInvalidSpec(pngtext::kInvalidSpec);
    if (bitDepth == 2)
        bitDepth = 4;
    auto png = std::make_unique<TPNGObject>();
    png->beingCreated_ = true;
    png->chunks_.Add<TChunkIEND>()->SetName("IEND");
    TChunkIHDR* h = png->chunks_.Add<TChunkIHDR>();
    h->SetName("IHDR");
    h->ColorType = static_cast<uint8_t>(colorType);
    h->BitDepth = static_cast<uint8_t>(bitDepth);
    h->Width = static_cast<uint32_t>(width);
    h->Height = static_cast<uint32_t>(height);
    h->PrepareImageData();
    if (colorType == COLOR_PALETTE) {
        TChunkPLTE* p = png->chunks_.Add<TChunkPLTE>();
        p->SetName("PLTE");
        p->Count = 1 << bitDepth;
    }
    png->chunks_.Add<TChunkIDAT>()->SetName("IDAT");
    png->beingCreated_ = false;
    return png;
}

bool TPNGObject::HasHeader() const { return dynamic_cast<TChunkIHDR*>(chunks_.Item(0)) != nullptr; }

TChunkIHDR& TPNGObject::Header() const
{
    auto* h = dynamic_cast<TChunkIHDR*>(chunks_.Item(0));
    if (!h)
        throw EPNGHeaderNotPresent(pngtext::kHeaderNotPresent);
    return *h;
}

void TPNGObject::ClearChunks()
{
    ResetGamma();
    chunks_.Clear();
    canvasDirty_ = false;
}

void TPNGObject::ResetGamma()
{
    for (int i = 0; i < 256; ++i)
        GammaTable[i] = InverseTable[i] = static_cast<uint8_t>(i);
}

void TPNGObject::ApplyGamma(uint32_t gamma)
{
    const double exponent = 1.0 / (gamma / 100000.0 * 2.2);
    for (int i = 0; i < 256; ++i) {
        const uint8_t v = static_cast<uint8_t>(std::nearbyint(255.0 * std::pow(i / 255.0, exponent)));
        GammaTable[i] = v;
        InverseTable[v] = static_cast<uint8_t>(i);
    }
}

void TPNGObject::GetPixelInfo(int& lineSize, int& offset) const
{
    lineSize = offset = 0;
    if (!HasHeader())
        return;
    const TChunkIHDR& h = Header();
    const int64_t w = h.Width, d = h.BitDepth;
    switch (h.ColorType) {
    case COLOR_GRAYSCALE:
        lineSize = static_cast<int>((w * d + 7) / 8);
        offset = d == 16 ? 2 : 1;
        break;
    case COLOR_PALETTE:
        lineSize = static_cast<int>((w * d + 7) / 8);
        offset = 1;
        break;
    case COLOR_RGB:
        lineSize = static_cast<int>(w * d * 3 / 8);
        offset = static_cast<int>(d * 3 / 8);
        break;
    case COLOR_GRAYSCALEALPHA:
        lineSize = static_cast<int>(w * d * 2 / 8);
        offset = static_cast<int>(d / 4);
        break;
    case COLOR_RGBALPHA:
        lineSize = static_cast<int>(w * d * 4 / 8);
        offset = static_cast<int>(d / 2);
        break;
    default: break;
    }
}

void TPNGObject::LoadFromStream(plat::TStream& stream)
{
    ClearChunks();
    uint8_t signature[8];
    if (stream.Read(signature, 8) != 8 || std::memcmp(signature, kSignature, 8) != 0)
        throw EPNGInvalidFileHeader(pngtext::kInvalidFileHeader);
    bool hasImageData = false;
    for (int count = 1;; ++count) {
        uint8_t head[8];
        if (stream.Read(head, 8) != 8)
            throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
        const uint32_t size = pngReadBE32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (count == 1 && type != "IHDR")
            throw EPNGIHDRNotFirst(pngtext::kIHDRNotFirst);
        if (type == "cHRM" || (type == "IDAT" && hasImageData)) {
            if (int64_t(size) + 4 > stream.Size() - stream.Position())
                throw EPngUnexpectedEnd(pngtext::kUnexpectedEnd);
            stream.Seek(int64_t(size) + 4, plat::soFromCurrent);
            continue;
        }
        std::unique_ptr<TChunk> owned = pngCreateChunk(this, type);
        TChunk* chunk = owned.get();
        chunks_.Append(std::move(owned));
        if (typeid(*chunk) == typeid(TChunk) && !(type[0] & 0x20))
            throw EPNGUnknownCriticalChunk(pngtext::kUnknownCriticalChunk);
        if (dynamic_cast<TChunkIDAT*>(chunk) && !HasHeader())
            throw EPNGIHDRNotFirst(pngtext::kIHDRNotFirst);
        if (!chunk->LoadFromStream(stream, type, size))
            break;
        if (dynamic_cast<TChunkIDAT*>(chunk))
            hasImageData = true;
        if (type == "IEND")
            break;
    }
    if (!hasImageData)
        throw EPNGNoImageData(pngtext::kNoImageData);
    RefreshCanvas();
    Modified();
}

void TPNGObject::SaveToStream(plat::TStream& stream)
{
    FlushCanvas();
    // The file is built in memory first, so a failure leaves the target stream untouched.
    plat::TStringStream out;
    out.WriteBuffer(kSignature, 8);
    for (int i = 0; i < chunks_.Count(); ++i)
        chunks_.Item(i)->SaveToStream(out);
    stream.WriteBytes(out.DataString());
}

// ---- the canvas ----

plat::TCanvas& TPNGObject::Canvas()
{
    if (!canvas_) {
        canvasImage_ = ToImage(false);
        if (canvasImage_.isNull())
            canvasImage_ = QImage(1, 1, QImage::Format_RGB32);
        canvas_ = std::make_unique<plat::TCanvas>(&canvasImage_);
        canvas_->OnChange = [this] { canvasDirty_ = true; };
    }
    return *canvas_;
}

void TPNGObject::RefreshCanvas()
{
    if (!canvas_)
        return;
    const QImage fresh = ToImage(false);
    canvasImage_ = fresh.isNull() ? QImage(1, 1, QImage::Format_RGB32) : fresh;
    canvasDirty_ = false;
}

// What was painted on the canvas goes into the stored pixels (nearest entry for indexed images).
void TPNGObject::FlushCanvas() const
{
    if (!canvasDirty_ || !HasHeader())
        return;
    canvasDirty_ = false;
    TPngImageData& img = Header().Image;
    if (canvasImage_.width() != img.width || canvasImage_.height() != img.height)
        return;
    const int count = img.hasPalette ? int(img.colorTable.size()) : 0;
    for (int y = 0; y < img.height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(canvasImage_.constScanLine(y));
        uint8_t* row = img.Row(y);
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = src[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (img.bitsPerPixel == 24) {
                row[3 * x] = uint8_t(b), row[3 * x + 1] = uint8_t(g), row[3 * x + 2] = uint8_t(r);
            } else {
                SetPackedField(row, x, img.bitsPerPixel, NearestEntry(img.colorTable, count, r, g, b));
            }
        }
    }
}

QImage TPNGObject::ToImage(bool withAlpha) const
{
    FlushCanvas();
    if (!HasHeader())
        return {};
    const TChunkIHDR& h = Header();
    const TPngImageData& img = h.Image;
    if (img.width == 0 || img.height == 0)
        return {};
    QImage out(img.width, img.height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto* trns = withAlpha ? chunks_.ItemFromClass<TChunktRNS>() : nullptr;
    for (int y = 0; y < img.height; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
        const uint8_t* row = img.Row(y);
        const uint8_t* alpha = img.alpha.empty() ? nullptr : img.alpha.data() + size_t(y) * img.width;
        for (int x = 0; x < img.width; ++x) {
            uint32_t p;
            int index = -1;
            if (img.bitsPerPixel == 24) {
                p = 0xFF000000u | (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
            } else {
                index = GetPackedField(row, x, img.bitsPerPixel);
                p = QuadPixel(img.colorTable[std::min<size_t>(index, img.colorTable.size() - 1)]);
            }
            if (withAlpha) {
                uint32_t a = 255;
                if (alpha)
                    a = alpha[x];
                else if (trns && h.ColorType == COLOR_PALETTE && index >= 0)
                    a = trns->PaletteValues[index];
                p = (p & 0xFFFFFF) | (a << 24);
            }
            dst[x] = p;
        }
    }
    if (withAlpha && trns && trns->BitTransparency && h.ColorType != COLOR_PALETTE) {
        const uint32_t key = plat::ToPixel(GetTransparentColor()) & 0xFFFFFF;
        for (int y = 0; y < out.height(); ++y) {
            auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                if ((dst[x] & 0xFFFFFF) == key)
                    dst[x] &= 0xFFFFFF;
        }
    }
    return out;
}

// ---- the picture ----

int TPNGObject::Width() const { return HasHeader() ? static_cast<int>(Header().Width) : 0; }
int TPNGObject::Height() const { return HasHeader() ? static_cast<int>(Header().Height) : 0; }

TPNGTransparencyMode TPNGObject::TransparencyMode() const
{
    const TChunkIHDR& h = Header();
    const auto* trns = chunks_.ItemFromClass<TChunktRNS>();
    switch (h.ColorType) {
    case COLOR_GRAYSCALE:
    case COLOR_RGB: return trns ? transparencyColour : transparencyNone;
    case COLOR_PALETTE:
        if (!trns)
            return transparencyNone;
        return trns->BitTransparency ? transparencyColour : transparencyAlpha;
    default: return transparencyAlpha;
    }
}

plat::TColor TPNGObject::GetTransparentColor() const
{
    const auto* trns = chunks_.ItemFromClass<TChunktRNS>();
    return trns ? trns->GetTransparentColor() : 0;
}

void TPNGObject::SetTransparentColor(plat::TColor color)
{
    if (!HasHeader())
        return;
    const uint8_t type = Header().ColorType;
    if (type == COLOR_GRAYSCALEALPHA || type == COLOR_RGBALPHA)
        throw EPNGCannotChangeTransparent(pngtext::kCannotChangeTransparent);
    FlushCanvas();
    auto* trns = chunks_.ItemFromClass<TChunktRNS>();
    if (!trns) {
        trns = chunks_.Add<TChunktRNS>();
        trns->SetName("tRNS");
    }
    trns->SetTransparentColor(color);
    Modified();
}

std::vector<plat::TColor> TPNGObject::GetPalette() const
{
    const TChunkIHDR& h = Header();
    std::vector<plat::TColor> colors;
    for (const TRGBQuad& q : h.Image.colorTable)
        colors.push_back(plat::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    return colors;
}

void TPNGObject::SetPalette(const std::vector<plat::TColor>& palette)
{
    if (!HasHeader() || !Header().Image.hasPalette)
        return;
    FlushCanvas();
    TChunkIHDR& h = Header();
    const int count = std::min<int>(static_cast<int>(palette.size()), 256);
    for (int i = 0; i < count && i < int(h.Image.colorTable.size()); ++i) {
        const plat::TColor c = plat::ColorToRGB(palette[i]);
        h.Image.colorTable[i] = {uint8_t(plat::GetBValue(c)), uint8_t(plat::GetGValue(c)), uint8_t(plat::GetRValue(c)), 0};
    }
    h.PaletteCount = std::min<int>(count, int(h.Image.colorTable.size()));
    RefreshCanvas();
    Modified();
}

int TPNGObject::PackedIndex(const TPngImageData& img, int x, int y) const
{
    return GetPackedField(img.Row(y), x, img.bitsPerPixel);
}

plat::TColor TPNGObject::GetPixel(int x, int y)
{
    if (!HasHeader() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    FlushCanvas();
    const TChunkIHDR& h = Header();
    const TPngImageData& img = h.Image;
    switch (h.ColorType) {
    case COLOR_PALETTE: {
        const auto* plte = chunks_.ItemFromClass<TChunkPLTE>();
        const int index = PackedIndex(img, x, y);
        TRGBQuad q;
        if (plte)
            q = plte->GetPaletteEntry(index);
        else
            q = img.colorTable.at(index);
        return plat::RGB(GammaTable[q.rgbRed], GammaTable[q.rgbGreen], GammaTable[q.rgbBlue]);
    }
    case COLOR_GRAYSCALE: {
        const int d = img.bitsPerPixel;
        const uint8_t g = GammaTable[PackedIndex(img, x, y) * 255 / ((1 << d) - 1)];
        return plat::RGB(g, g, g);
    }
    case COLOR_GRAYSCALEALPHA: {
        const uint8_t g = img.Row(y)[x];
        return plat::RGB(g, g, g);
    }
    default: {
        const uint8_t* p = img.Row(y) + 3 * x;
        return plat::RGB(p[2], p[1], p[0]);
    }
    }
}

void TPNGObject::SetPixel(int x, int y, plat::TColor color)
{
    if (!HasHeader() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    FlushCanvas();
    TChunkIHDR& h = Header();
    TPngImageData& img = h.Image;
    const plat::TColor c = plat::ColorToRGB(color);
    const int r = plat::GetRValue(c), g = plat::GetGValue(c), b = plat::GetBValue(c);
    switch (h.ColorType) {
    case COLOR_PALETTE:
    case COLOR_GRAYSCALE:
        SetPackedField(img.Row(y), x, img.bitsPerPixel, NearestEntry(img.colorTable, int(img.colorTable.size()), r, g, b));
        break;
    case COLOR_GRAYSCALEALPHA: img.Row(y)[x] = uint8_t(r); break;
    default: {
        uint8_t* p = img.Row(y) + 3 * x;
        p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
    }
    }
    RefreshCanvas();
    Modified();
}

uint8_t* TPNGObject::Scanline(int y)
{
    FlushCanvas();
    TPngImageData& img = Header().Image;
    if (y < 0 || y >= img.height)
        return nullptr;
    return img.Row(y);
}

uint8_t* TPNGObject::AlphaScanline(int y)
{
    TPngImageData& img = Header().Image;
    if (img.alpha.empty() || y < 0 || y >= img.height)
        return nullptr;
    return img.alpha.data() + size_t(y) * img.width;
}

uint8_t* TPNGObject::LowByteScanline(int y)
{
    TPngImageData& img = Header().Image;
    if (img.lowBytes.empty() || y < 0 || y >= img.height)
        return nullptr;
    return img.lowBytes.data() + size_t(y) * img.rowSize;
}

void TPNGObject::Resize(int w, int h)
{
    if (w < 1 || h < 1)
        throw EPNGInvalidNewSize(pngtext::kInvalidNewSize);
    TChunkIHDR& header = Header();
    if (w > 65535 || h > 65535)
        throw EPNGInvalidNewSize(pngtext::kInvalidNewSize);
    FlushCanvas();
    const TPngImageData old = header.Image;
    const int paletteCount = header.PaletteCount;
    header.Width = static_cast<uint32_t>(w);
    header.Height = static_cast<uint32_t>(h);
    header.PrepareImageData();
    TPngImageData& img = header.Image;
    img.colorTable = old.colorTable;
    header.PaletteCount = paletteCount;
    const int rows = std::min(h, old.height);
    const size_t rowBytes = std::min(img.rowSize, old.rowSize);
    for (int y = 0; y < rows; ++y) {
        std::memcpy(img.Row(y), old.Row(y), rowBytes);
        if (!old.lowBytes.empty())
            std::memcpy(img.lowBytes.data() + size_t(y) * img.rowSize, old.lowBytes.data() + size_t(y) * old.rowSize, rowBytes);
    }
    if (!img.alpha.empty()) {
        std::fill(img.alpha.begin(), img.alpha.end(), 255);
        const int cols = std::min(w, old.width);
        for (int y = 0; y < rows; ++y) {
            std::memcpy(img.alpha.data() + size_t(y) * w, old.alpha.data() + size_t(y) * old.width, cols);
            if (!img.alphaLow.empty())
                std::memcpy(img.alphaLow.data() + size_t(y) * w, old.alphaLow.data() + size_t(y) * old.width, cols);
        }
    }
    RefreshCanvas();
    Modified();
}

// ---- drawing ----

void TPNGObject::Draw(plat::TCanvas& canvas, const plat::TRect& r)
{
    if (Empty() || !HasHeader())
        return;
    switch (TransparencyMode()) {
    case transparencyNone: {
        const QImage scaled = plat::Resample(ToImage(false), r.Width(), r.Height());
        const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
        canvas.Paint([&](QPainter& p) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(left, top, scaled);
        });
        break;
    }
    case transparencyColour: {
        // Pixels of the transparent colour keep the destination; the others are copied.
        QImage image = ToImage(true);
        QImage scaled = plat::Resample(image, r.Width(), r.Height()).convertToFormat(QImage::Format_ARGB32);
        const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
        canvas.Paint([&](QPainter& p) { p.drawImage(left, top, scaled); });
        break;
    }
    case transparencyAlpha: DrawAlphaBlended(canvas, r); break;
    }
}

// Each target pixel takes the source pixel that falls on it (nearest sample) and is blended
// with the background: (source x a + (255 - a) x background + 255) / 256, per channel.
void TPNGObject::DrawAlphaBlended(plat::TCanvas& canvas, const plat::TRect& r)
{
    if (r.Width() == 0 || r.Height() == 0)
        return;
    const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
    const int w = std::abs(r.Width()), h = std::abs(r.Height());
    const QImage source = ToImage(true);
    QImage work;
    try {
        work = QImage(w, h, QImage::Format_ARGB32);
    } catch (const std::bad_alloc&) {
        throw EPNGOutMemory(pngtext::kOutMemory);
    }
    if (work.isNull())
        throw EPNGOutMemory(pngtext::kOutMemory);
    const QImage* dest = canvas.Image();
    const double fx = double(w) / source.width(), fy = double(h) / source.height();
    const bool same = w == source.width() && h == source.height();
    for (int y = 0; y < h; ++y) {
        const int sy = same ? y : std::min(source.height() - 1, static_cast<int>(y / fy));
        const auto* src = reinterpret_cast<const uint32_t*>(source.constScanLine(sy));
        auto* out = reinterpret_cast<uint32_t*>(work.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = same ? x : std::min(source.width() - 1, static_cast<int>(x / fx));
            const uint32_t s = src[sx];
            const uint32_t a = s >> 24;
            const int dx = left + x, dy = top + y;
            if (!dest || dx < 0 || dy < 0 || dx >= dest->width() || dy >= dest->height()) {
                out[x] = s; // no readable background: the painter blends
                continue;
            }
            const uint32_t bg = dest->pixel(dx, dy);
            if (a == 0) {
                out[x] = 0xFF000000u | bg;
            } else if (a == 255) {
                out[x] = s;
            } else {
                uint32_t result = 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t sc = (s >> shift) & 0xFF, bc = (bg >> shift) & 0xFF;
                    result |= (((sc * a + (255 - a) * bc + 255) / 256) & 0xFF) << shift;
                }
                out[x] = result;
            }
        }
    }
    canvas.Paint([&](QPainter& p) { p.drawImage(left, top, work); });
}

// ---- copies and conversions ----

void TPNGObject::Assign(const plat::TGraphic* source)
{
    if (!source) {
        ClearChunks();
        Modified();
        return;
    }
    if (const auto* png = dynamic_cast<const TPNGObject*>(source)) {
        if (png == this)
            return;
        png->FlushCanvas();
        Interlacing = png->Interlacing;
        idatChunkLimit_ = png->idatChunkLimit_;
        CompressionLevel = png->CompressionLevel;
        Filters = png->Filters;
        ClearChunks();
        for (int i = 0; i < png->chunks_.Count(); ++i) {
            const TChunk* from = png->chunks_.Item(i);
            std::unique_ptr<TChunk> copy = from->CreateSame(this);
            chunks_.Append(std::move(copy));
            chunks_.Item(i)->Assign(*from);
        }
        RefreshCanvas();
        Modified();
        return;
    }
    if (const auto* bitmap = dynamic_cast<const plat::TBitmap*>(source)) {
        AssignFromBitmap(*bitmap, bitmap->Transparent(), plat::ColorToRGB(bitmap->TransparentColor()));
        return;
    }
    throw plat::EConvertError(std::string("Cannot assign a ") + source->metaObject()->className() +
                              " to a TPNGObject");
}

void TPNGObject::AssignFromBitmap(const plat::TBitmap& bitmap, bool transparent, plat::TColor transparentColor)
{
    int depth = 24;
    switch (bitmap.PixelFormat()) {
    case plat::pf1bit: depth = 1; break;
    case plat::pf4bit: depth = 4; break;
    case plat::pf8bit: depth = 8; break;
    default: break;
    }
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    ClearChunks();
    if (bitmap.Empty()) { // a PNG image cannot be empty: the picture becomes empty instead
        RefreshCanvas();
        Modified();
        return;
    }
    beingCreated_ = true;
    TChunkIHDR* h = chunks_.Add<TChunkIHDR>();
    h->SetName("IHDR");
    h->Width = static_cast<uint32_t>(std::abs(bitmap.Width()));
    h->Height = static_cast<uint32_t>(std::abs(bitmap.Height()));
    h->ColorType = depth < 16 ? COLOR_PALETTE : COLOR_RGB;
    h->BitDepth = static_cast<uint8_t>(depth < 16 ? depth : 8);
    h->PrepareImageData();
    TPngImageData& img = h->Image;
    if (depth < 16) {
        // The colour table: black and white, the 16 standard colours, or the bitmap's own colours.
        std::vector<QRgb> colors;
        if (depth == 1) {
            colors = {0xFF000000u, 0xFFFFFFFFu};
        } else {
            const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
            const QList<QRgb> table = indexed.colorTable();
            colors.assign(table.begin(), table.end());
            if (int(colors.size()) > (1 << depth))
                colors.resize(1 << depth);
        }
        std::fill(img.colorTable.begin(), img.colorTable.end(), TRGBQuad{});
        for (size_t i = 0; i < colors.size(); ++i)
            img.colorTable[i] = {uint8_t(qBlue(colors[i])), uint8_t(qGreen(colors[i])), uint8_t(qRed(colors[i])), 0};
        h->PaletteCount = static_cast<int>(img.colorTable.size());
        TChunkPLTE* plte = chunks_.Add<TChunkPLTE>();
        plte->SetName("PLTE");
        plte->Count = 1 << depth;
    }
    for (int y = 0; y < img.height && y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint8_t* row = img.Row(y);
        for (int x = 0; x < img.width && x < image.width(); ++x) {
            const int r = qRed(src[x]), g = qGreen(src[x]), b = qBlue(src[x]);
            if (depth < 16)
                SetPackedField(row, x, img.bitsPerPixel, NearestEntry(img.colorTable, int(img.colorTable.size()), r, g, b));
            else
                row[3 * x] = uint8_t(b), row[3 * x + 1] = uint8_t(g), row[3 * x + 2] = uint8_t(r);
        }
    }
    if (transparent) {
        chunks_.Add<TChunktRNS>()->SetName("tRNS");
    }
    chunks_.Add<TChunkIDAT>()->SetName("IDAT");
    chunks_.Add<TChunkIEND>()->SetName("IEND");
    beingCreated_ = false;
    if (transparent)
        chunks_.ItemFromClass<TChunktRNS>()->SetTransparentColor(transparentColor);
    RefreshCanvas();
    Modified();
}

void TPNGObject::AssignToTarget(plat::TGraphic& target)
{
    if (auto* png = dynamic_cast<TPNGObject*>(&target)) {
        png->Assign(this);
        return;
    }
    auto* bitmap = dynamic_cast<plat::TBitmap*>(&target);
    if (!bitmap || !HasHeader())
        throw plat::EConvertError(std::string("Cannot assign a TPNGObject to a ") + target.metaObject()->className());
    const TPNGTransparencyMode mode = TransparencyMode();
    const TChunkIHDR& h = Header();
    // The bitmap's 1- and 4-bit formats hold only the standard colours, so those images go to
    // 24 bits; 8-bit palette images keep 8 bits.
    const bool indexed8 = mode != transparencyAlpha && h.ColorType == COLOR_PALETTE && h.BitDepth == 8;
    bitmap->SetSize(Width(), Height());
    bitmap->SetPixelFormat(indexed8 ? plat::pf8bit : plat::pf24bit);
    Draw(bitmap->Canvas(), plat::TRect{0, 0, Width(), Height()});
    if (mode == transparencyColour) {
        bitmap->SetTransparentColor(GetTransparentColor());
        bitmap->SetTransparent(true);
    }
}

// ---- clipboard ----

void TPNGObject::SaveToClipboard()
{
    if (!HasHeader())
        return;
    plat::TBitmap bitmap(Width(), Height());
    Draw(bitmap.Canvas(), plat::TRect{0, 0, Width(), Height()});
    QGuiApplication::clipboard()->setImage(bitmap.Image());
}

void TPNGObject::LoadFromClipboard()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        throw plat::EInvalidGraphic("Unsupported clipboard format");
    plat::TBitmap bitmap;
    bitmap.SetImage(image);
    bitmap.SetPixelFormat(plat::pf24bit);
    AssignFromBitmap(bitmap, false, 0);
}

// ---- registration ----

void RegisterPngPictureFormat()
{
    static const bool registered = [] {
        if (!plat::TPicture::IsFileFormatRegistered("TPNGObject"))
            plat::TPicture::RegisterFileFormat<TPNGObject>("png", "Portable Network Graphics", "TPNGObject");
        return true;
    }();
    (void)registered;
}

} // namespace report
