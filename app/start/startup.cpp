#include "app/start/startup.h"
#include "app/start/window_factories.h"

#include "app/core/global_settings.h"
#include "app/core/session.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/f_server_login.h"
#include "app/windows/main/f_start.h"
#include "controls/kvcapplication.h"
#include "platform/data/version.h"
#include "platform/gui/application.h"
#include "platform/rtl/sysutils.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace app {

namespace {

constexpr double RequiredADOVersion = 2.3;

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

int RunProgram()
{
    // The control library's application object notes a copy of the program already running
    // (it only notes it: both copies run).
    kvc::KvcGlobalApplication().LockInstance();
    InitGlobalSettings();
    RegisterWindowFactories();
    // The session outlives every window made below.
    TSession session;

    // The splash frees itself when its timer fires (or at the latest below).
    QPointer<TfStart> splash = new TfStart();
    const StartupHooks splashHooks{[&splash](const std::string& text) {
                                       if (splash)
                                           splash->SetStatus(text);
                                   },
                                   Delay};
    splash->Show();
    splash->repaint();

    if (CheckADOVersion(GetADOVersion, splashHooks)) {
        splashHooks.status("Zamykanie programu...");
        Delay(4000);
        delete splash.data();
        plat::Application().Terminate();
        return 0;
    }

    splashHooks.status("Ładowanie...");
    plat::Application().SetTitle("Vuskan");
    // The windows live for the whole run and are freed when the message loop ends (the main
    // window writes "Program STOP." to the log when it goes); the message window goes last.
    const auto freeMessageWindow = qScopeGuard([] { FreeMessageWindow(); });
    std::unique_ptr<TfGlowny> mainWindow(plat::Application().CreateForm<TfGlowny>(session));
    CreateMessageWindow();
    std::unique_ptr<TfServerLogin> login(plat::Application().CreateForm<TfServerLogin>(session));

    mainWindow->Show();
    mainWindow->repaint();

    if (splash) {
        splash->SetStatus("OK");
        splash->Czas->start();
        splash->SetFocus();
    }
    // The timer hides the splash; a key or a click only makes the timer fire sooner.
    while (splash && !splash->isHidden() && !plat::Application().Terminated())
        plat::Delay(10);
    // Freed now, before the login window shows, whatever its own deferred deletion waits for.
    delete splash.data();

    login->Show();
    return plat::Application().Run();
}

} // namespace app
