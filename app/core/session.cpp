#include "app/core/session.h"

#include <QString>

#include "app/core/baza_danych.h"
#include "app/windows/main/task_windows.h"

namespace app {

void TSession::Reset(const std::string& templatesFolder)
{
    Login.clear();
    Database.clear();
    Unit = -1;
    SummaryMode = 0;
    TemplatesFolder = templatesFolder;
    bool ok = false;
    const int module = qEnvironmentVariable("VUSKAN_MODULE_ID").trimmed().toInt(&ok);
    ModuleId = ok ? module : 1;
}

TBazaDanych* TSession::Data() const
{
    return BazaDanych();
}

plat::TADOConnection* TSession::Connection() const
{
    TBazaDanych* data = Data();
    return data ? data->SERWER : nullptr;
}

plat::TForm* TSession::OpenWindow(const std::string& className) const
{
    return TaskWindow(className);
}

TSession& Session()
{
    static TSession session;
    return session;
}

} // namespace app
