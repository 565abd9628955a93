#include "platform/graphics/bitmap.h"

#include <QByteArray>
#include <QPainter>
#include <array>
#include <climits>
#include <cstdlib>

namespace plat {

namespace {

constexpr std::array<TColor, 16> kStandardColors = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

int StandardColorIndex(TColor color)
{
    const TColor c = ColorToRGB(color);
    int best = 0, bestDistance = INT_MAX;
    for (size_t i = 0; i < kStandardColors.size(); ++i) {
        const int dr = GetRValue(c) - GetRValue(kStandardColors[i]);
        const int dg = GetGValue(c) - GetGValue(kStandardColors[i]);
        const int db = GetBValue(c) - GetBValue(kStandardColors[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool IsLight(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) >= 384;
}

void Put16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutColorTable(std::string& out, const std::vector<uint32_t>& colors, size_t entries)
{
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t c = i < colors.size() ? colors[i] : 0;
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        out.push_back(0);
    }
}

TPixelFormat FormatOfBitCount(int bits)
{
    switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
    }
}

int BitCountOfFormat(TPixelFormat f)
{
    switch (f) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf32bit: return 32;
    default: return 24;
    }
}

uint32_t Get16(const std::string& d, size_t at) { return uint8_t(d[at]) | uint32_t(uint8_t(d[at + 1])) << 8; }
uint32_t Get32(const std::string& d, size_t at) { return Get16(d, at) | Get16(d, at + 2) << 16; }

// Whether the pixels a BMP file's header declares fit in the file, so that no image is made
// for more pixels than the data holds (compressed pixels are checked by the decoder).
bool PixelsFitData(const std::string& data)
{
    if (data.size() < 14 + 16)
        return false;
    const uint32_t pixelsAt = Get32(data, 10);
    const uint32_t infoSize = Get32(data, 14);
    int64_t width, height;
    uint32_t bits, compression = 0;
    if (infoSize == 12) {
        width = Get16(data, 18);
        height = Get16(data, 20);
        bits = Get16(data, 24);
    } else {
        if (infoSize < 40 || data.size() < 14 + 40)
            return false;
        width = static_cast<int32_t>(Get32(data, 18));
        height = static_cast<int32_t>(Get32(data, 22));
        bits = Get16(data, 28);
        compression = Get32(data, 30);
    }
    if (width <= 0 || height == 0 || bits == 0 || bits > 32 || pixelsAt > data.size())
        return false;
    const bool packed = compression == 0 || compression == 3 || compression == 6; // RGB, bit fields
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return !packed || rowBytes * std::abs(height) <= static_cast<int64_t>(data.size() - pixelsAt);
}

} // namespace

TColor NearestStandardColor(TColor color) { return kStandardColors[static_cast<size_t>(StandardColorIndex(color))]; }

std::string EncodeBmp(const QImage& source, int bits)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    std::vector<uint32_t> table;
    QImage indexed;
    if (bits == 1) {
        table = {0x000000, 0xFFFFFF};
    } else if (bits == 4) {
        for (TColor c : kStandardColors) table.push_back(ToPixel(c) & 0xFFFFFF);
    } else if (bits == 8) {
        indexed = img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        for (QRgb c : indexed.colorTable()) table.push_back(c & 0xFFFFFF);
    } else if (bits != 32) {
        bits = 24;
    }
    const size_t entries = bits <= 8 ? size_t(1) << bits : 0;
    const uint32_t rowSize = ((uint32_t(w) * uint32_t(bits) + 31) / 32) * 4;
    const uint32_t headerSize = 40 + 4 * static_cast<uint32_t>(entries);
    const uint32_t imageSize = rowSize * uint32_t(h);

    std::string out;
    out.reserve(14 + headerSize + imageSize);
    out += "BM";
    Put32(out, 14 + headerSize + imageSize);
    Put32(out, 0);
    Put32(out, 14 + headerSize);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    for (int i = 0; i < 6; ++i) Put32(out, i == 1 ? imageSize : 0);
    PutColorTable(out, table, entries);

    for (int y = h - 1; y >= 0; --y) {
        std::string row(rowSize, '\0');
        const auto* in = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint32_t px = in[x];
            switch (bits) {
            case 1:
                if (IsLight(px)) row[size_t(x / 8)] = static_cast<char>(row[size_t(x / 8)] | (0x80 >> (x % 8)));
                break;
            case 4: {
                const int idx = StandardColorIndex(FromPixel(px));
                row[size_t(x / 2)] = static_cast<char>(row[size_t(x / 2)] | (x % 2 ? idx : idx << 4));
                break;
            }
            case 8: row[size_t(x)] = static_cast<char>(indexed.pixelIndex(x, y)); break;
            default: {
                const size_t o = size_t(x) * size_t(bits / 8);
                row[o] = static_cast<char>(px & 0xFF);
                row[o + 1] = static_cast<char>((px >> 8) & 0xFF);
                row[o + 2] = static_cast<char>((px >> 16) & 0xFF);
                break;
            }
            }
        }
        out += row;
    }
    return out;
}

// ---- TGraphic ----

void TGraphic::SetTransparent(bool v)
{
    if (transparent_ == v) return;
    transparent_ = v;
    Modified();
}

void TGraphic::LoadFromFile(const std::string& fileName)
{
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName)
{
    TMemoryStream stream;
    SaveToStream(stream);
    SaveFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(stream.Memory()),
                                                  static_cast<size_t>(stream.Size())));
}

// ---- TBitmap ----

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this) return;
    image_ = source.image_.copy();
    emptySize_ = source.emptySize_;
    pixelFormat_ = source.pixelFormat_;
    monochrome_ = source.monochrome_;
    transparent_ = source.transparent_;
    transparentColor_ = source.transparentColor_;
    transparentMode_ = source.transparentMode_;
    Modified();
}

void TBitmap::Reset(QImage image, QSize emptySize)
{
    image_ = std::move(image);
    emptySize_ = image_.isNull() ? emptySize : QSize(0, 0);
    Modified();
}

void TBitmap::SetSize(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == Width() && h == Height()) return;
    QImage next;
    if (w > 0 && h > 0) {
        next = QImage(w, h, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&next);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
    }
    Reset(std::move(next), QSize(w, h));
}

void TBitmap::SetPixelFormat(TPixelFormat f)
{
    if (f == pixelFormat_) return;
    pixelFormat_ = f;
    monochrome_ = f == pf1bit;
    if (!image_.isNull() && (f == pf1bit || f == pf4bit)) {
        const uint32_t back = ToPixel(Canvas().BkColor()) & 0xFFFFFF;
        for (int y = 0; y < image_.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image_.scanLine(y));
            for (int x = 0; x < image_.width(); ++x) {
                if (f == pf1bit) row[x] = (row[x] & 0xFFFFFF) == back ? 0xFFFFFFFFu : 0xFF000000u;
                else row[x] = ToPixel(NearestStandardColor(FromPixel(row[x])));
            }
        }
    }
    Modified();
}

void TBitmap::SetMonochrome(bool v)
{
    if (v == monochrome_) return;
    SetPixelFormat(v ? pf1bit : pfDevice);
}

TColor TBitmap::TransparentColor() const
{
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    if (image_.isNull()) return clDefault;
    return FromPixel(image_.pixel(0, image_.height() - 1));
}

void TBitmap::SetTransparentColor(TColor c)
{
    transparentColor_ = c;
    transparentMode_ = c == clDefault ? tmAuto : tmFixed;
    Modified();
}

void TBitmap::SetTransparentMode(TTransparentMode m)
{
    if (m == transparentMode_) return;
    if (m == tmAuto) transparentColor_ = clDefault;
    else transparentColor_ = TransparentColor();
    transparentMode_ = m;
    Modified();
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(&image_);
        canvas_->SetMonochromeFlag(&monochrome_);
        canvas_->OnChange = [this] { CanvasChanged(); };
    }
    return *canvas_;
}

void TBitmap::SetImage(const QImage& image)
{
    pixelFormat_ = image.depth() == 1 ? pf1bit : image.depth() == 8 ? pf8bit : pf32bit;
    monochrome_ = pixelFormat_ == pf1bit;
    Reset(image.convertToFormat(QImage::Format_RGB32));
}

std::unique_ptr<TBitmap> TBitmap::CreateMask(TColor transparentColor) const
{
    auto mask = std::make_unique<TBitmap>();
    QImage img(image_.size(), QImage::Format_RGB32);
    const uint32_t key = ToPixel(transparentColor) & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
        auto* out = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) out[x] = (in[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
    }
    mask->image_ = img;
    mask->pixelFormat_ = pf1bit;
    mask->monochrome_ = true;
    return mask;
}

void TBitmap::Mask(TColor transparentColor)
{
    auto mask = CreateMask(transparentColor);
    image_ = mask->image_;
    pixelFormat_ = pf1bit;
    monochrome_ = true;
    Modified();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r)
{
    if (Empty()) return;
    if (!transparent_) {
        canvas.StretchBlt(r, &Canvas(), Rect(0, 0, Width(), Height()), canvas.CopyMode());
        return;
    }
    // See-through: every pixel of the transparent colour keeps the destination.
    QImage scaled = Resample(image_, r.Width(), r.Height()).convertToFormat(QImage::Format_ARGB32);
    const uint32_t key = ToPixel(TransparentColor()) & 0xFFFFFF;
    for (int y = 0; y < scaled.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key) row[x] = 0;
    }
    const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
    canvas.Paint([&](QPainter& p) { p.drawImage(left, top, scaled); });
}

void TBitmap::LoadFromStream(TStream& stream)
{
    static const char* const kInvalid = "Bitmap image is not valid";
    char header[14];
    if (stream.Read(header, 14) != 14 || header[0] != 'B' || header[1] != 'M') throw EInvalidGraphic(kInvalid);
    const uint32_t fileSize = uint8_t(header[2]) | uint32_t(uint8_t(header[3])) << 8 |
                              uint32_t(uint8_t(header[4])) << 16 | uint32_t(uint8_t(header[5])) << 24;
    // The size is checked against the bytes there are before anything is allocated for it.
    if (fileSize < 14 + 12 || fileSize > uint32_t(INT_MAX) || fileSize - 14 > stream.Size() - stream.Position())
        throw EInvalidGraphic(kInvalid);
    std::string data(header, 14);
    std::string rest(fileSize - 14, '\0');
    if (stream.Read(rest.data(), static_cast<int64_t>(rest.size())) != static_cast<int64_t>(rest.size()))
        throw EInvalidGraphic(kInvalid);
    data += rest;
    if (!PixelsFitData(data)) throw EInvalidGraphic(kInvalid);
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()), "BMP"))
        throw EInvalidGraphic(kInvalid);
    const int bits = static_cast<int>(Get16(data, Get32(data, 14) == 12 ? 24 : 28));
    pixelFormat_ = FormatOfBitCount(bits);
    monochrome_ = pixelFormat_ == pf1bit;
    Reset(img.convertToFormat(QImage::Format_RGB32));
}

void TBitmap::SaveToStream(TStream& stream)
{
    stream.WriteBytes(EncodeBmp(image_.isNull() ? QImage(0, 0, QImage::Format_RGB32) : image_,
                                BitCountOfFormat(pixelFormat_)));
}

} // namespace plat
