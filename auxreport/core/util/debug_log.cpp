#include "auxreport/core/util/debug_log.h"

#include <cstdlib>
#include <fstream>

namespace auxreport {

void vgrAppendToFile(const std::string& fileName, const std::string& text)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::app);
    if (out)
        out << text;
}

void vgrDebugLog(const std::string& text)
{
    if (const char* file = std::getenv("VUSKAN_AUX_TRACE"); file && *file)
        vgrAppendToFile(file, text);
}

void vgrDebugLogFmt(const std::string& format, const std::vector<plat::TVarRec>& args)
{
    if (const char* file = std::getenv("VUSKAN_AUX_TRACE"); file && *file)
        vgrAppendToFile(file, plat::Format(format, args));
}

} // namespace auxreport
