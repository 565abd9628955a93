#pragma once
// Field encodings of the generator's stream formats: texts as a 4-byte little-endian length and
// the bytes, single bytes, and rectangles as four 4-byte integers.
#include <cstdint>
#include <string>

#include "platform/graphics/types.h"
#include "platform/rtl/streams.h"

namespace auxreport {

void vgrWriteStringToStream(plat::TStream& stream, const std::string& s);
// A length below 0 or past the end of the stream is a read error.
void vgrReadStringFromStream(plat::TStream& stream, std::string& s);
void vgrWriteByteToStream(plat::TStream& stream, uint8_t b);
uint8_t vgrReadByteFromStream(plat::TStream& stream);

inline void prWriteStringToStream(plat::TStream& stream, const std::string& s) { vgrWriteStringToStream(stream, s); }
inline void prReadStringFromStream(plat::TStream& stream, std::string& s) { vgrReadStringFromStream(stream, s); }
void prWriteRectToStream(plat::TStream& stream, const plat::TRect& r);
void prReadRectFromStream(plat::TStream& stream, plat::TRect& r);

} // namespace auxreport
