#include "platform/rtl/sysutils.h"

namespace plat {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

void ResetFormatSettings()
{
    FormatSettings() = TFormatSettings();
}

} // namespace plat
