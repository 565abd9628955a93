// The auxiliary generator's prepared reports (".pr").
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    auxreport::prInitReportCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        auxreport::TprReport report;
        plat::TStringStream in(fuzz::Bytes(data, size));
        report.LoadPreparedReport(in);
    } catch (const plat::Exception&) {
    }
    return 0;
}
