#include "platform/gui/desktop_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace plat {

namespace {

TOpenFileHook& OpenFileHookSlot()
{
    static TOpenFileHook hook;
    return hook;
}

} // namespace

void SetOpenFileHook(TOpenFileHook hook) { OpenFileHookSlot() = std::move(hook); }

void OpenFileWithDesktop(const std::string& fileName)
{
    if (OpenFileHookSlot()) {
        OpenFileHookSlot()(fileName);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)));
}

} // namespace plat
