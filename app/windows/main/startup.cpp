#include "app/windows/main/startup.h"
#include "app/windows/main/window_factories.h"

#include "app/core/baza_danych.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/f_search.h"
#include "app/windows/main/f_server_login.h"
#include "app/windows/main/f_start.h"
#include "app/core/global_settings.h"
#include "platform/data/version.h"
#include "platform/gui/application.h"
#include "platform/rtl/sysutils.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace app {

namespace {

constexpr double RequiredADOVersion = 2.3;

void SplashStatus(const std::string& text)
{
    if (TfStart* splash = fStart())
        splash->SetStatus(text);
}

StartupHooks SplashHooks()
{
    return {SplashStatus, Delay};
}

// The version as shown to the user: the forced format with "," turned back into ".".
std::string VersionText(double version)
{
    return plat::StringReplaceAll(plat::FloatToStr(version), ",", ".");
}

} // namespace

bool ParseADOVersion(const std::string& versionText, double& version)
{
    try {
        version = plat::StrToFloat(plat::StringReplaceAll(versionText, ".", ","));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool GetADOVersion(double& version)
{
    try {
        return ParseADOVersion(plat::DataLayerVersion(), version);
    } catch (const std::exception&) {
        return false;
    }
}

bool CheckADOVersion(const std::function<bool(double&)>& getVersion, const StartupHooks& hooks)
{
    double version = 0;
    if (!getVersion(version)) {
        hooks.status("Bibloteka ADO OLE nie zainstalowana !!!");
        hooks.delay(2000);
        return true;
    }
    const std::string installed = VersionText(version);
    const std::string required = VersionText(RequiredADOVersion);
    if (version < RequiredADOVersion) {
        hooks.status("Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!!");
        hooks.delay(2000);
        hooks.status("aktualnie zainstalowana wersja " + installed + ", wymagana >= " + required);
        hooks.delay(2000);
        return true;
    }
    hooks.status("Bibloteka ADO OLE zainstalowana : wersja " + installed);
    hooks.delay(500);
    return false;
}

bool CheckADOVersion()
{
    return CheckADOVersion(GetADOVersion, SplashHooks());
}

int RunProgram()
{
    InitGlobalSettings();
    RegisterWindowFactories();

    CreateSplash();
    fStart()->Show();
    fStart()->repaint();

    if (CheckADOVersion()) {
        SplashStatus("Zamykanie programu...");
        Delay(4000);
        FreeSplash();
        plat::Application().Terminate();
        return 0;
    }

    SplashStatus("Ładowanie...");
    plat::Application().SetTitle("Vuskan");
    // The windows live for the whole run and are freed when the message loop ends (the main
    // window writes "Program STOP." to the log when it goes); the message window goes last.
    const auto freeMessageWindow = qScopeGuard([] { FreeMessageWindow(); });
    std::unique_ptr<TfGlowny> mainWindow(plat::Application().CreateForm<TfGlowny>());
    CreateMessageWindow();
    std::unique_ptr<TfServerLogin> login(plat::Application().CreateForm<TfServerLogin>());
    std::unique_ptr<TfSearch> search(plat::Application().CreateForm<TfSearch>());
    new TBazaDanych(&mainWindow->Component());

    mainWindow->Show();
    mainWindow->repaint();

    if (TfStart* splash = fStart()) {
        splash->SetStatus("OK");
        splash->Czas->start();
        splash->SetFocus();
    }
    while (fStart() && !plat::Application().Terminated())
        plat::Delay(10);
    FreeSplash();
    // The splash's own deferred deletion is carried out now, before the login window shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    login->Show();
    return plat::Application().Run();
}

} // namespace app
