#pragma once
// Whole-stream compression for the exports and the reading of the library's gzip-packed
// resources.
#include <string>

#include "platform/rtl/streams.h"
#include "report/core/zlib/zstream.h"

namespace report {

// Compresses the whole source (from its position 0) into a zlib stream written at the
// destination's position.
void frxCompressStream(plat::TStream& source, plat::TStream& destination,
                       TZCompressionLevel level = TZCompressionLevel::zcDefault);

// Unpacks one of the library's packed resources: a gzip member (deflate, optionally with a
// file name) whose MTIME field holds the Adler-32 of the data in big-endian order. The data is
// written at the destination's position; the stored file name is returned. A stream that is
// not such a member, or whose data does not match, raises EZDecompressionError.
std::string frxGZipDecompress(plat::TStream& source, plat::TStream& destination);

} // namespace report
