// The auxiliary generator's templates in the component stream: binary ("TPF0") or text form,
// read into a report as a user opens one, and the binary form turned into text.
#include <cstring>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/model/component_stream.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    auxreport::prInitReportCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const bool binary = size >= 4 && std::memcmp(data, "TPF0", 4) == 0;
    try {
        auxreport::TprReport report;
        plat::TStringStream in(bytes);
        report.LoadTemplateFromStream(in, binary);
    } catch (const plat::Exception&) {
    }
    try {
        plat::TStringStream in(bytes);
        plat::TStringStream out;
        if (binary)
            auxreport::prObjectBinaryToText(in, out);
        else
            auxreport::prObjectTextToBinary(in, out);
    } catch (const plat::Exception&) {
    }
    return 0;
}
