// The program's whole run, from the splash to the end of the message loop: the splash is gone
// once the login window shows, and the log ends with "Program STOP.". The run terminates the
// application object (and points the settings and runtime folders at its own), so it runs in a
// process of its own.
// While the program runs it holds the single-instance lock: a second copy would see it.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/windows/main/f_glowny.h"
#include "app/windows/main/f_server_login.h"
#include "app/windows/main/f_start.h"
#include "app/start/startup.h"
#include "app/core/sys_exceptions.h"
#include "controls/kvcapplication.h"
#include "platform/gui/application.h"
#include "session_support.h"
#include "support/own_process.h"
#include "support/temp_dir.h"

namespace {

// The first top-level window of the class (shown ones only when asked), or null.
template <class W>
W* TopLevel(bool visibleOnly = false)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && (!visibleOnly || w->isVisible()))
            return found;
    return nullptr;
}

bool AnySplash(bool visibleOnly)
{
    return TopLevel<app::TfStart>(visibleOnly) != nullptr;
}

// Notes, at the moment the login window is shown, whether a splash window still exists (a
// splash waiting for its deferred deletion stays on top of everything until an event loop
// gets round to it).
class LoginShowWatch : public QObject {
public:
    bool shown = false;
    bool splashThen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !shown && qobject_cast<app::TfServerLogin*>(watched)) {
            shown = true;
            splashThen = AnySplash(false);
        }
        return false;
    }
};

TEST(ProgramRun, SplashIsGoneWhenTheLoginShowsAndTheLogEndsWithStop)
{
    if (!testsupport::InAProcessOfItsOwn())
        return;
    testsupport::TempDir registry;
    testsupport::TempDir logBase;
    testsupport::TempDir runtime;
    qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(registry.path()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path()));
    app::TSysExceptions::SetBaseFolder(logBase.path());

    bool loginShown = false;
    bool splashAtLogin = true;
    std::string logName;
    bool secondCopySeesTheFirst = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* login = TopLevel<app::TfServerLogin>();
        if (loginShown || !login || !login->isVisible())
            return;
        loginShown = true;
        splashAtLogin = AnySplash(true);
        logName = TopLevel<app::TfGlowny>()->SysExceptions()->LogFileName();
        const std::string exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
        secondCopySeesTheFirst = kvc::TKvcInstanceLock(exe).PreviousInstance();
        plat::Application().Terminate();
    });
    poll.start();
    LoginShowWatch watch;
    qApp->installEventFilter(&watch);
    // A run that never reaches the login window ends here, not at the suite's time-out.
    QTimer::singleShot(60000, [] { plat::Application().Terminate(); });

    EXPECT_EQ(app::RunProgram(), 0);
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(loginShown);
    ASSERT_TRUE(watch.shown);
    EXPECT_FALSE(watch.splashThen);
    EXPECT_TRUE(secondCopySeesTheFirst);
    EXPECT_FALSE(splashAtLogin);
    EXPECT_FALSE(AnySplash(false));
    EXPECT_EQ(TopLevel<app::TfGlowny>(), nullptr);
    const std::string log = sessiontest::ReadFile(logName);
    ASSERT_FALSE(log.empty());
    const std::string last = "Program STOP.";
    std::string trimmed = log;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
        trimmed.pop_back();
    EXPECT_EQ(trimmed.substr(trimmed.size() - std::min(trimmed.size(), last.size())), last) << log;

    app::TSysExceptions::SetBaseFolder("");
    qunsetenv("VUSKAN_REGISTRY_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
