#include "controls/kvcutils.h"

#include "platform/rtl/exceptions.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kvc {

// ---------------------------------------------------------------------------------------------
// Rectangles and numbers

void RectSize(const TRect& Rect, int& Width, int& Height)
{
    Width = Rect.Right - Rect.Left;
    Height = Rect.Bottom - Rect.Top;
}

void FitRectKeepAspect(const TRect& Source, const TRect& Dest, TRect& Result)
{
    int sw, sh, dw, dh;
    RectSize(Source, sw, sh);
    RectSize(Dest, dw, dh);
    if (sw <= 0 || sh <= 0) {
        Result = {Dest.Left, Dest.Top, Dest.Left, Dest.Top};
        return;
    }
    const double s = std::min(double(dw) / sw, double(dh) / sh);
    Result = {Dest.Left, Dest.Top, Dest.Left + int(std::trunc(sw * s)),
              Dest.Top + int(std::trunc(sh * s))};
}

void RotatedBounds(TRect& Rect, double Angle)
{
    if (Angle == 0)
        return;
    int w, h;
    RectSize(Rect, w, h);
    const double hw = w / 2, hh = h / 2; // integer halves, cut towards zero
    const double a = Angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // nearbyint rounds halves to even in the default rounding mode.
    const int L = int(std::nearbyint(hw * c - hh * s));
    const int M = int(std::nearbyint(hw * c + hh * s));
    const int T = int(std::nearbyint(hw * s - hh * c));
    const int U = int(std::nearbyint(hw * s + hh * c));
    Rect = {0, 0, 2 * std::max(std::abs(L), std::abs(M)), 2 * std::max(std::abs(T), std::abs(U))};
}

int ArrayMax(const std::vector<int>& Values)
{
    return *std::max_element(Values.begin(), Values.end());
}

int ArrayMin(const std::vector<int>& Values)
{
    return *std::min_element(Values.begin(), Values.end());
}

double ArrayMinFloat(const std::vector<double>& Values)
{
    return *std::min_element(Values.begin(), Values.end());
}

// ---------------------------------------------------------------------------------------------
// Texts and paths

bool IsBlank(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char c) { return c == ' '; });
}

std::string TrimText(std::string_view Text)
{
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t b = 0, e = Text.size();
    while (b < e && isSpace(Text[b]))
        ++b;
    while (e > b && isSpace(Text[e - 1]))
        --e;
    return std::string(Text.substr(b, e - b));
}

std::string WithBackslash(std::string_view Path)
{
    std::string r(Path);
    if (IsBlank(Path) || r.back() != '/')
        r += '/';
    return r;
}

std::string WithoutBackslash(std::string_view Path)
{
    std::string r(Path);
    if (!IsBlank(Path) && r.back() == '/')
        r.pop_back();
    return r;
}

std::string ProgramFolder()
{
    return WithBackslash(QCoreApplication::applicationDirPath().toStdString());
}

std::string WindowsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

std::string SystemFolder()
{
    return "/etc";
}

std::string PrefixFolder(TKvcPathPrefix Prefix, bool Backslash)
{
    std::string folder;
    switch (Prefix) {
    case ppWindows: folder = WindowsFolder(); break;
    case ppSystem: folder = SystemFolder(); break;
    case ppProgram: folder = ProgramFolder(); break;
    case ppFixed: return {};
    }
    return Backslash ? WithBackslash(folder) : WithoutBackslash(folder);
}

// ---------------------------------------------------------------------------------------------
// LZRW1 block codec

namespace {

constexpr int kMaxRun = 4095;
constexpr int kMinRun = 16;
constexpr int kMinCopy = 3;
constexpr int kMaxCopy = 18;
constexpr int kMaxDistance = 4095;
constexpr uint16_t kNoPosition = 0xFFFF;

using HashTable = std::array<uint16_t, 4096>;

void UtilsPut16(uint8_t* p, unsigned v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

int RunLength(const uint8_t* src, int i, int count)
{
    const int limit = std::min(count - i, kMaxRun);
    int r = 1;
    while (r < limit && src[i + r] == src[i])
        ++r;
    return r;
}

// Length of the match at i with the position its hash last saw (0 when there is none), and that
// position; records i in the table in every case.
int FindMatch(const uint8_t* src, int i, int count, HashTable& table, int& pos)
{
    if (i + 2 >= count)
        return 0;
    const uint32_t k = ((uint32_t(src[i]) << 4 ^ src[i + 1]) << 4) ^ src[i + 2];
    const uint32_t h = ((k * 40543u) >> 4) & 0xFFF;
    const uint16_t p = table[h];
    table[h] = uint16_t(i);
    if (p == kNoPosition)
        return 0;
    // Positions are kept in 16 bits and read back signed, so those of 32768 and above never match.
    pos = int16_t(p);
    if (i - pos >= kMaxDistance + 1 || pos < 0)
        return 0;
    int n = 0;
    while (n < kMaxCopy && i + n < count && src[i + n] == src[pos + n])
        ++n;
    return n >= kMinCopy ? n : 0;
}

[[noreturn]] void CorruptBlock()
{
    throw plat::EReadError("Stream read error");
}

} // namespace

int LZRWCompress(const uint8_t* Source, uint8_t* Dest, uint16_t Count)
{
    HashTable table;
    table.fill(kNoPosition);
    const int count = Count;
    Dest[0] = kLzrwCompressed;
    int ctrlPos = 1, out = 3, i = 0, items = 0;
    unsigned ctrl = 0;
    while (i < count && out <= count) {
        if (items == 16) {
            UtilsPut16(Dest + ctrlPos, ctrl);
            ctrlPos = out;
            out += 2;
            items = 0;
        }
        const int run = RunLength(Source, i, count);
        int pos = 0, n = 0;
        if (run >= kMinRun) {
            Dest[out] = 0;
            UtilsPut16(Dest + out + 1, unsigned(run - kMinRun));
            Dest[out + 3] = Source[i];
            out += 4;
            i += run;
            ctrl = ctrl << 1 | 1;
        } else if ((n = FindMatch(Source, i, count, table, pos)) != 0) {
            const unsigned d = unsigned(i - pos);
            Dest[out] = uint8_t(d >> 4);
            Dest[out + 1] = uint8_t((d & 0x0F) << 4 | unsigned(n - kMinCopy));
            out += 2;
            i += n;
            ctrl = ctrl << 1 | 1;
        } else {
            Dest[out++] = Source[i++];
            ctrl <<= 1;
        }
        ++items;
    }
    UtilsPut16(Dest + ctrlPos, (ctrl << (16 - items)) & 0xFFFF);
    if (out > count) {
        std::memcpy(Dest + 1, Source, size_t(count));
        Dest[0] = kLzrwStored;
        out = count + 1;
    }
    return out;
}

size_t LZRWDecompress(const uint8_t* Source, uint8_t* Dest, size_t BlockLength, size_t DestCapacity)
{
    if (BlockLength == 0)
        CorruptBlock();
    if (Source[0] == kLzrwStored) {
        const size_t n = BlockLength - 1;
        if (n > DestCapacity)
            CorruptBlock();
        if (n)
            std::memcpy(Dest, Source + 1, n);
        return n;
    }
    // Any other method byte is read as compressed.
    if (BlockLength < 3)
        CorruptBlock();
    unsigned ctrl = unsigned(Source[1]) << 8 | Source[2];
    int bits = 16;
    size_t in = 3, out = 0;
    auto need = [&](size_t inBytes, size_t outBytes) {
        if (BlockLength - in < inBytes || DestCapacity - out < outBytes)
            CorruptBlock();
    };
    while (in < BlockLength) {
        if (bits == 0) {
            need(2, 0);
            ctrl = unsigned(Source[in]) << 8 | Source[in + 1];
            in += 2;
            bits = 16;
        }
        if ((ctrl & 0x8000) == 0) {
            need(1, 1);
            Dest[out++] = Source[in++];
        } else {
            need(2, 0);
            const size_t d = size_t(Source[in]) << 4 | Source[in + 1] >> 4;
            if (d == 0) {
                need(4, 0);
                const size_t len = (size_t(Source[in + 1]) << 8 | Source[in + 2]) + kMinRun;
                need(4, len);
                std::memset(Dest + out, Source[in + 3], len);
                out += len;
                in += 4;
            } else {
                const size_t len = size_t(Source[in + 1] & 0x0F) + kMinCopy;
                need(2, len);
                if (d > out)
                    CorruptBlock();
                for (size_t k = 0; k < len; ++k, ++out)
                    Dest[out] = Dest[out - d]; // byte by byte: an overlapping copy repeats
                in += 2;
            }
        }
        ctrl = (ctrl << 1) & 0xFFFF;
        --bits;
    }
    return out;
}

std::vector<uint8_t> LzrwCompressBytes(const std::vector<uint8_t>& Source)
{
    if (Source.size() > 0xFFFF)
        throw plat::EWriteError("Stream write error");
    std::vector<uint8_t> block(LzrwCompressBound(Source.size()));
    block.resize(size_t(LZRWCompress(Source.data(), block.data(), uint16_t(Source.size()))));
    return block;
}

std::vector<uint8_t> LzrwDecompressBytes(const std::vector<uint8_t>& Block, size_t DestCapacity)
{
    std::vector<uint8_t> out(DestCapacity);
    out.resize(LZRWDecompress(Block.data(), out.data(), Block.size(), DestCapacity));
    return out;
}

} // namespace kvc
