#pragma once
// What the report library's targets share: the library started once, and the input read into a
// fresh report that collects its errors silently, as when a user opens a file.
#include "fuzz_common.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"

namespace fuzz {

inline void StartReportLibrary()
{
    StartApplication();
    report::frxStartUp();
}

// Gives read a silent report and the input as a stream; the reader's own exceptions are the
// expected answer.
template <class Read>
void ReadIntoReport(const uint8_t* data, size_t size, Read read)
{
    report::TfrxReport report;
    report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
    try {
        plat::TStringStream in(Bytes(data, size));
        read(report, in);
    } catch (const plat::Exception&) {
    }
}

} // namespace fuzz
