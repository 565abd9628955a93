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

void ApplyForcedFormatSettings()
{
    ResetFormatSettings();
    TFormatSettings& fs = FormatSettings();
    fs.ThousandSeparator = ' ';
    fs.DecimalSeparator = ',';
    fs.CurrencyDecimals = 4;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "dd-MM-yyyy";
    fs.LongDateFormat = "d MMMM yyyy";
    fs.TimeSeparator = ':';
    fs.ShortTimeFormat = "HH:mm:ss";
}

} // namespace plat
