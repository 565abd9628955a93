#include "report/core/util/stream_utils.h"

#include <vector>
#include <zlib.h>

#include "platform/rtl/hex_digits.h"

namespace report {

uint32_t frxStreamCRC32(plat::TStream& stream)
{
    const int64_t saved = stream.Position();
    stream.SetPosition(0);
    uLong crc = crc32(0, nullptr, 0);
    std::vector<uint8_t> block(65536);
    int64_t n;
    while ((n = stream.Read(block.data(), static_cast<int64_t>(block.size()))) > 0)
        crc = crc32(crc, block.data(), static_cast<uInt>(n));
    stream.SetPosition(saved);
    return static_cast<uint32_t>(crc);
}

std::string frxStreamToHex(plat::TStream& stream)
{
    static const char digits[] = "0123456789ABCDEF";
    stream.SetPosition(0);
    const std::string bytes = stream.ReadToEnd();
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

void frxHexToStream(std::string_view hex, plat::TStream& stream)
{
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = plat::HexDigitValue(hex[i]), low = plat::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes += static_cast<char>(high * 16 + low);
    }
    stream.SetPosition(0);
    stream.WriteBytes(bytes);
}

} // namespace report
