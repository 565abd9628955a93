// Report templates (".zu3"), read as a user opens one: errors are collected silently.
#include "fuzz_report.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartReportLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ReadIntoReport(data, size, [](report::TfrxReport& report, plat::TStream& in) { report.LoadFromStream(in); });
    return 0;
}
