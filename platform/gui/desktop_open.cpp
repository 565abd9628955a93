#include "platform/gui/desktop_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace plat {

namespace {

TOpenFileHook& Hook()
{
    static TOpenFileHook hook;
    return hook;
}

} // namespace

void SetOpenFileHook(TOpenFileHook hook) { Hook() = std::move(hook); }

void OpenFileWithDesktop(const std::string& fileName)
{
    if (Hook()) {
        Hook()(fileName);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)));
}

} // namespace plat
