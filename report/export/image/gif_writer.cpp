#include "report/export/image/gif_writer.h"

#include <QImage>
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace report {

namespace {

// The LZW encoder of GIF image data with the 5003-slot hash of the classic compressor.
class GifLzwEncoder {
public:
    explicit GifLzwEncoder(std::string& out) : out_(out) { ClearHash(); }

    void Encode(const uint8_t* pixels, size_t count)
    {
        if (count == 0)
            return;
        Output(kClearCode);
        int current = pixels[0];
        for (size_t n = 1; n < count; ++n) {
            const int c = pixels[n];
            const int32_t key = (c << kMaxBits) + current;
            int slot = (c << 4) ^ current;
            if (Find(key, slot)) {
                current = codes_[slot];
                continue;
            }
            Output(current);
            if (freeCode_ < kMaxMaxCode) {
                codes_[slot] = static_cast<uint16_t>(freeCode_++);
                keys_[slot] = key;
            } else {
                ClearHash();
                freeCode_ = kClearCode + 2;
                clearPending_ = true;
                Output(kClearCode);
            }
            current = c;
        }
        Output(current);
        Output(kEndCode);
    }

private:
    static constexpr int kHashSize = 5003;
    static constexpr int kMaxBits = 12;
    static constexpr int kMaxMaxCode = 1 << kMaxBits; // 4096: codes go up to 4095
    static constexpr int kInitBits = 9;
    static constexpr int kClearCode = 256;
    static constexpr int kEndCode = 257;
    static constexpr size_t kSubBlock = 254;

    static int MaxCode(int bits) { return (1 << bits) - 1; }

    void ClearHash() { keys_.fill(-1); }

    // Looks the key up from the slot, stepping back on collisions; leaves the slot at the hit
    // or at the empty slot where the key belongs.
    bool Find(int32_t key, int& slot) const
    {
        if (keys_[slot] == key)
            return true;
        if (keys_[slot] < 0)
            return false;
        const int step = slot == 0 ? 1 : kHashSize - slot;
        for (;;) {
            slot -= step;
            if (slot < 0)
                slot += kHashSize;
            if (keys_[slot] == key)
                return true;
            if (keys_[slot] < 0)
                return false;
        }
    }

    void Output(int code)
    {
        accumulator_ |= static_cast<uint32_t>(code) << pendingBits_;
        pendingBits_ += bits_;
        while (pendingBits_ >= 8) {
            PutByte(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            pendingBits_ -= 8;
        }
        if (freeCode_ > maxCode_ || clearPending_) {
            if (clearPending_) {
                bits_ = kInitBits;
                maxCode_ = MaxCode(bits_);
                clearPending_ = false;
            } else {
                ++bits_;
                maxCode_ = bits_ == kMaxBits ? kMaxMaxCode : MaxCode(bits_);
            }
        }
        if (code == kEndCode) {
            while (pendingBits_ > 0) {
                PutByte(static_cast<uint8_t>(accumulator_));
                accumulator_ >>= 8;
                pendingBits_ = pendingBits_ > 8 ? pendingBits_ - 8 : 0;
            }
            FlushBlock();
        }
    }

    void PutByte(uint8_t b)
    {
        block_.push_back(static_cast<char>(b));
        if (block_.size() >= kSubBlock)
            FlushBlock();
    }

    void FlushBlock()
    {
        if (block_.empty())
            return;
        out_ += static_cast<char>(block_.size());
        out_ += block_;
        block_.clear();
    }

    std::string& out_;
    std::array<int32_t, kHashSize> keys_{};
    std::array<uint16_t, kHashSize> codes_{};
    int bits_ = kInitBits;
    int maxCode_ = MaxCode(kInitBits);
    int freeCode_ = kClearCode + 2;
    bool clearPending_ = false;
    uint32_t accumulator_ = 0;
    int pendingBits_ = 0;
    std::string block_;
};

void PutU16(std::string& out, int v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

} // namespace

void frxBitmapToGIF(plat::TStream& stream, plat::TBitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return;
    // At most 256 colours: Qt keeps the exact colours of a bitmap that has no more, and picks a
    // palette for one that has.
    const QImage indexed = bitmap.Image().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    bitmap.SetImage(indexed);

    std::string out = "GIF89a";
    PutU16(out, width);
    PutU16(out, height);
    out += '\xE7';
    out += '\0';
    out += '\0';
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb rgb = i < table.size() ? table[i] : 0;
        out += static_cast<char>(qRed(rgb));
        out += static_cast<char>(qGreen(rgb));
        out += static_cast<char>(qBlue(rgb));
    }
    out += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    out += std::string("\x21\xFE\x0A" "DovaVavudo" "\x00", 14);
    out += '\x2C';
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, width);
    PutU16(out, height);
    out += '\0';
    out += '\x08';

    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = indexed.constScanLine(y);
        pixels.insert(pixels.end(), row, row + width);
    }
    GifLzwEncoder(out).Encode(pixels.data(), pixels.size());
    out += '\0';
    out += ';';
    stream.WriteBytes(out);
}

} // namespace report
