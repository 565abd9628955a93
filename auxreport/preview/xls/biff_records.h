#pragma once
// BIFF8 record framing: every record is a 16-bit id, a 16-bit length and its body; bodies longer
// than 8224 bytes continue in CONTINUE records.
#include <cstdint>
#include <string>
#include <string_view>

#include "auxreport/preview/xls/byte_buffer.h"

namespace vte {

constexpr size_t kBiffMaxBody = 8224;
constexpr uint16_t kBiffContinue = 0x003C;

// Appends the record; a long body is cut into the record and CONTINUE records.
void vteWriteRecord(TvteBytes& out, uint16_t id, std::string_view body);
inline void vteWriteRecord(TvteBytes& out, uint16_t id, const TvteBytes& body) { vteWriteRecord(out, id, body.Data()); }
// The bytes of a text of hexadecimal digit groups: each maximal run of hexadecimal digits is
// one byte value; any other character separates runs.
std::string vteHexToBytes(std::string_view text);
// Appends bytes given as hexadecimal text (a fixed record including its own header).
void vteWriteHexBytes(TvteBytes& out, std::string_view text);

} // namespace vte
