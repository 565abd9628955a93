// The text-mode generator's prepared text (the device's stream).
#include "auxreport/core/startup.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/text/tx_startup.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    auxreport::prInitReportCore();
    auxreport::prInitTextReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        auxreport::TprTxReport report;
        plat::TStringStream in(fuzz::Bytes(data, size));
        report.LoadPreparedReport(in);
    } catch (const plat::Exception&) {
    }
    return 0;
}
