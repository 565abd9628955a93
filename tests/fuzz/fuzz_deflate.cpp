// Deflate streams: a zlib stream and a gzip member.
#include "fuzz_common.h"
#include "report/core/zlib/gzip.h"
#include "report/core/zlib/zstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        report::frxInflateBuffer(data, size);
    } catch (const plat::Exception&) {
    }
    try {
        plat::TStringStream in(fuzz::Bytes(data, size));
        plat::TStringStream out;
        report::frxGZipDecompress(in, out);
    } catch (const plat::Exception&) {
    }
    return 0;
}
