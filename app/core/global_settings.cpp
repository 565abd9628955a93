#include "app/core/global_settings.h"

#include <QCoreApplication>

#include "platform/gui/application.h"
#include "platform/gui/qt_translation.h"
#include "platform/rtl/sysutils.h"

namespace app {

std::string ProgramFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(".");
    return dir.toStdString() + "/";
}

void InitGlobalSettings()
{
    plat::ApplyForcedFormatSettings();
    // The settings object never follows the system's regional settings on its own, so
    // nothing can overwrite these while the program runs.
    // Qt's own windows speak Polish too, as the program does whatever the desktop's language.
    plat::LoadQtTranslation(QLocale(QLocale::Polish, QLocale::Poland));
}

void Delay(int milliseconds)
{
    plat::Delay(milliseconds);
}

} // namespace app
