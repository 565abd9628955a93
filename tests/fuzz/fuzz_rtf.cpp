// Rich text: the reader into a text document and the export's reader of RTF trees.
#include "fuzz_common.h"
#include "platform/graphics/richtext.h"
#include "report/export/rtf/gml_rtf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Bytes(data, size);
    try {
        plat::ReadRtf(text);
    } catch (const plat::Exception&) {
    }
    try {
        report::TGmlRtf rtf(text);
    } catch (const plat::Exception&) {
    }
    return 0;
}
