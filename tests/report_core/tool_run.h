#pragma once
// Runs the command-line tools the report tests check their output with (xmllint, python3,
// gzip). A tool that does not end within a minute is killed and counts as failed.
#include <string>
#include <vector>

namespace checktools {

struct Result {
    int exitCode = -1; // -1 when the tool could not be started or was killed
    std::string out;
    std::string err;
};

Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input = {});
// The system's python3 (/usr/bin/python3, the Debian package's) when present, else the first
// on the PATH.
std::string Python3();
// The bytes of a file of the source tree's tests/report_core/data folder.
std::string DataFile(const std::string& name);

} // namespace checktools
