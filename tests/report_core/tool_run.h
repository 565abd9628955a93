#pragma once
// Runs the command-line tools the report tests check their output with (xmllint, python3,
// gzip), through the tests' one bounded runner (support/tool_run.h).
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace checktools {

using Result = testsupport::ToolResult;

Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input = {});
// The bytes of a file of the source tree's tests/report_core/data folder.
std::string DataFile(const std::string& name);

} // namespace checktools
