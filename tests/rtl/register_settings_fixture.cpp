#include "register_settings.h"

namespace testsupport {

void ApplyRegisterSettings()
{
    plat::ResetFormatSettings();
    plat::TFormatSettings& fs = plat::FormatSettings();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = ' ';
    fs.CurrencyDecimals = 4;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "dd-MM-yyyy";
    fs.LongDateFormat = "d MMMM yyyy";
    fs.TimeSeparator = ':';
    fs.ShortTimeFormat = "HH:mm:ss";
}

} // namespace testsupport
