#include "auxreport/preview/xls/biff_records.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/hex_digits.h"

namespace vte {

void vteWriteRecord(TvteBytes& out, uint16_t id, std::string_view body)
{
    size_t pos = 0;
    do {
        const size_t piece = std::min(kBiffMaxBody, body.size() - pos);
        out.U16(pos == 0 ? id : kBiffContinue).U16(static_cast<uint32_t>(piece));
        out.Raw(body.substr(pos, piece));
        pos += piece;
    } while (pos < body.size());
}

std::string vteHexToBytes(std::string_view text)
{
    std::string bytes;
    size_t i = 0;
    while (i < text.size()) {
        if (plat::HexDigitValue(text[i]) < 0) {
            ++i;
            continue;
        }
        unsigned value = 0;
        for (; i < text.size() && plat::HexDigitValue(text[i]) >= 0; ++i)
            value = value * 16 + static_cast<unsigned>(plat::HexDigitValue(text[i]));
        bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return bytes;
}

void vteWriteHexBytes(TvteBytes& out, std::string_view text) { out.Raw(vteHexToBytes(text)); }

} // namespace vte
