// Report templates (".zu3"), read as a user opens one: errors are collected silently.
#include "fuzz_common.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    report::frxStartUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    report::TfrxReport report;
    report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
    try {
        plat::TStringStream in(fuzz::Bytes(data, size));
        report.LoadFromStream(in);
    } catch (const plat::Exception&) {
    }
    return 0;
}
