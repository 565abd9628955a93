#pragma once
// Checksums and hexadecimal text of whole streams.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"

namespace report {

// CRC-32 (ISO 3309 / ITU-T V.42) of the whole content; the stream keeps its position.
uint32_t frxStreamCRC32(plat::TStream& stream);
// The whole content as upper-case hexadecimal, two digits per byte.
std::string frxStreamToHex(plat::TStream& stream);
// Writes the bytes of the hexadecimal pairs (either case) at position 0 of the stream, which
// is not truncated. An odd last digit is ignored; conversion stops at the first pair that is
// not hexadecimal.
void frxHexToStream(std::string_view hex, plat::TStream& stream);

} // namespace report
