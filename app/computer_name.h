#pragma once
// This computer's name and the log file name made from it.
#include <string>

namespace app {

std::string ComputerName();
// "Vuskan_LOG_%s.TXT" for a computer name (path separators in it become "_").
std::string LogFileNameFor(const std::string& computerName);

} // namespace app
