#include "controls/kvcdib.h"

#include "platform/rtl/exceptions.h"

#include <QHash>

#include <climits>

namespace kvc {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

QList<QRgb> StandardColors16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QList<QRgb> FixedColors256()
{
    QList<QRgb> table = StandardColors16();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.append(qRgb(r * 51, g * 51, b * 51));
    for (int k = 1; k <= 24; ++k) {
        const int v = k * 255 / 25;
        table.append(qRgb(v, v, v));
    }
    return table;
}

QList<QRgb> ColorTable(const QImage& image, int bits)
{
    switch (bits) {
    case 1: return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 4: return StandardColors16();
    default: break;
    }
    QList<QRgb> own = image.colorTable();
    if (own.isEmpty() || own.size() > 256)
        return FixedColors256();
    for (QRgb& c : own)
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
    while (own.size() < 256)
        own.append(qRgb(0, 0, 0));
    return own;
}

// Maps colours to the index of the nearest table entry, remembering what it has seen.
class NearestColor {
public:
    explicit NearestColor(const QList<QRgb>& table) : table_(table) {}
    int operator()(QRgb c)
    {
        c &= 0xFFFFFF;
        auto it = cache_.constFind(c);
        if (it != cache_.constEnd())
            return *it;
        int best = 0, bestDistance = INT_MAX;
        for (int k = 0; k < table_.size(); ++k) {
            const int dr = qRed(c) - qRed(table_[k]), dg = qGreen(c) - qGreen(table_[k]),
                      db = qBlue(c) - qBlue(table_[k]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                best = k;
                bestDistance = d;
            }
        }
        cache_.insert(c, best);
        return best;
    }

private:
    QList<QRgb> table_;
    QHash<QRgb, int> cache_;
};

void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

void WriteRow(uint8_t* row, const QRgb* pixels, int width, int bits, NearestColor& nearest)
{
    for (int x = 0; x < width; ++x) {
        const QRgb c = pixels[x];
        switch (bits) {
        case 24:
            row[3 * x] = uint8_t(qBlue(c));
            row[3 * x + 1] = uint8_t(qGreen(c));
            row[3 * x + 2] = uint8_t(qRed(c));
            break;
        case 8: row[x] = uint8_t(nearest(c)); break;
        case 4: row[x / 2] |= uint8_t(nearest(c) << (x % 2 ? 0 : 4)); break;
        case 1: row[x / 8] |= uint8_t(nearest(c) << (7 - x % 8)); break;
        }
    }
}

} // namespace

int DibBitCount(const QImage& Bitmap, int ColorCode)
{
    switch (ColorCode) {
    case kDibMono: return 1;
    case kDib16: return 4;
    case kDib256: return 8;
    default: break;
    }
    const int depth = Bitmap.depth();
    return depth == 1 || depth == 4 || depth == 8 ? depth : 24;
}

std::vector<uint8_t> MakeDIBFileImage(const QImage& Bitmap, int ColorCode)
{
    if (Bitmap.isNull())
        throw plat::Exception("Obraz bitmapy nie jest prawidłowy");
    const int bits = DibBitCount(Bitmap, ColorCode);
    const int width = Bitmap.width(), height = Bitmap.height();
    const int rowSize = ((width * bits + 31) / 32) * 4;
    const int imageSize = height * rowSize;
    const QList<QRgb> table = bits == 24 ? QList<QRgb>() : ColorTable(Bitmap, bits);
    const int headerSize = kInfoHeaderSize + 4 * (bits == 24 ? 0 : (1 << bits));
    const int bitsOffset = kFileHeaderSize + headerSize;

    std::vector<uint8_t> block(size_t(bitsOffset + imageSize), 0);
    uint8_t* p = block.data();
    Put16(p, 0x4D42); // "BM"
    Put32(p + 2, uint32_t(block.size()));
    Put32(p + 10, uint32_t(bitsOffset));
    p += kFileHeaderSize;
    Put32(p, kInfoHeaderSize);
    Put32(p + 4, uint32_t(width));
    Put32(p + 8, uint32_t(height));
    Put16(p + 12, 1); // planes
    Put16(p + 14, uint32_t(bits));
    Put32(p + 20, uint32_t(imageSize)); // compression, resolutions and colour counts stay 0
    p += kInfoHeaderSize;
    for (QRgb c : table) { // entries blue, green, red, 0
        p[0] = uint8_t(qBlue(c));
        p[1] = uint8_t(qGreen(c));
        p[2] = uint8_t(qRed(c));
        p += 4;
    }

    const QImage rgb = Bitmap.convertToFormat(QImage::Format_RGB32);
    NearestColor nearest(table);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = block.data() + bitsOffset + size_t(height - 1 - y) * size_t(rowSize);
        WriteRow(row, reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), width, bits, nearest);
    }
    return block;
}

} // namespace kvc
