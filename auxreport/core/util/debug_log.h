#pragma once
// A debug trace: appended to the file named by the environment variable VUSKAN_AUX_TRACE, and
// nowhere when it is not set.
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"

namespace auxreport {

// Appends the text (no line break added), creating the file; nothing when it cannot be opened.
void vgrAppendToFile(const std::string& fileName, const std::string& text);
void vgrDebugLog(const std::string& text);
void vgrDebugLogFmt(const std::string& format, const std::vector<plat::TVarRec>& args);

} // namespace auxreport
