// PNG pictures: decoded, then written again.
#include "fuzz_common.h"
#include "report/core/png/png_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        report::TPNGObject png;
        plat::TStringStream in(fuzz::Bytes(data, size));
        png.LoadFromStream(in);
        plat::TStringStream out;
        png.SaveToStream(out);
    } catch (const plat::Exception&) {
    }
    return 0;
}
