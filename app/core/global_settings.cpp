#include "app/core/global_settings.h"

#include <QCoreApplication>

#include "platform/gui/application.h"
#include "platform/rtl/sysutils.h"

namespace app {

std::string CurrentLogin;
std::string CurrentDatabase;
int CurrentUnit = -1;
int CurrentSummaryMode = 0;
std::string TemplatesFolder;
int ModuleId = 1;

std::string ProgramFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(".");
    return dir.toStdString() + "/";
}

void InitGlobalSettings()
{
    plat::TFormatSettings& fs = plat::FormatSettings();
    fs.ThousandSeparator = ' ';
    fs.DecimalSeparator = ',';
    fs.CurrencyDecimals = 4;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "dd-MM-yyyy";
    fs.LongDateFormat = "d MMMM yyyy";
    fs.TimeSeparator = ':';
    fs.ShortTimeFormat = "HH:mm:ss";
    // The settings object never follows the system's regional settings on its own, so
    // nothing can overwrite these while the program runs.

    CurrentLogin.clear();
    CurrentDatabase.clear();
    CurrentUnit = -1;
    CurrentSummaryMode = 0;
    TemplatesFolder = ProgramFolder() + "Wzorce/QX/";
    bool ok = false;
    const int module = qEnvironmentVariable("VUSKAN_MODULE_ID").trimmed().toInt(&ok);
    ModuleId = ok ? module : 1;
}

void Delay(int milliseconds)
{
    plat::Delay(milliseconds);
}

} // namespace app
