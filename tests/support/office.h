#pragma once
// LibreOffice, headless, as the tests run it to read what the exports write. Each run gets a
// copy of one user profile made once per build (a fresh profile costs LibreOffice most of its
// start, which on a loaded machine is tens of seconds), and the conversion gets the time the
// slowest machine needs within CTest's limit for a test.
#include <string>
#include <vector>

namespace testsupport {

struct OfficeResult {
    int exitCode = -1; // -1 when LibreOffice could not be started or was stopped
    std::string out;
    std::string err;
};

// Converts the files with `soffice --convert-to <filter> --outdir <outDir>`, with a copy of the
// shared profile in workDir/office-profile.
OfficeResult ConvertWithOffice(const std::vector<std::string>& files, const std::string& filter,
                               const std::string& outDir, const std::string& workDir);

} // namespace testsupport
