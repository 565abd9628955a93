// Start-up: forced settings, a new session's start values, the data-layer version check and the
// splash window.
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/core/session.h"
#include "app/windows/main/f_start.h"
#include "app/core/global_settings.h"
#include "app/start/startup.h"
#include "platform/data/connection.h"
#include "platform/rtl/sysutils.h"

namespace {

struct Recorded {
    std::vector<std::string> texts;
    std::vector<int> delays;
    app::StartupHooks hooks()
    {
        return {[this](const std::string& t) { texts.push_back(t); }, [this](int ms) { delays.push_back(ms); }};
    }
};

TEST(StartupTest, GlobalSettingsAreForcedAndANewSessionStartsEmpty)
{
    app::InitGlobalSettings();
    const plat::TFormatSettings& fs = plat::FormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, ' ');
    EXPECT_EQ(fs.CurrencyDecimals, 4);
    EXPECT_EQ(fs.ShortDateFormat, "dd-MM-yyyy");
    EXPECT_EQ(fs.LongDateFormat, "d MMMM yyyy");
    EXPECT_EQ(fs.ShortTimeFormat, "HH:mm:ss");
    const app::TSession session;
    EXPECT_EQ(session.Unit, -1);
    EXPECT_EQ(session.Login, "");
    EXPECT_EQ(session.Database, "");
    EXPECT_EQ(session.SummaryMode, 0);
    EXPECT_EQ(session.TemplatesFolder, app::ProgramFolder() + "Wzorce/QX/");
    EXPECT_FALSE(session.Connection()->Connected());
    EXPECT_EQ(session.MainWindow(), nullptr);
    EXPECT_TRUE(session.OpenWindows().empty());
    EXPECT_EQ(plat::FormatDateTime("ddddd", plat::EncodeDate(2026, 12, 1)), "01-12-2026");
}

TEST(StartupTest, VersionCheckMessagesAndPauses)
{
    app::InitGlobalSettings();
    struct Case {
        std::string version; // empty: no data layer at all
        bool stop;
        std::vector<std::string> texts;
        std::vector<int> delays;
    };
    const std::string missing = "Bibloteka ADO OLE nie zainstalowana !!!";
    const std::vector<Case> cases = {
        {"2.8", false, {"Bibloteka ADO OLE zainstalowana : wersja 2.8"}, {500}},
        {"2.3", false, {"Bibloteka ADO OLE zainstalowana : wersja 2.3"}, {500}},
        {"2.29", true,
         {"Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!!",
          "aktualnie zainstalowana wersja 2.29, wymagana >= 2.3"},
         {2000, 2000}},
        {"2.6.1", true, {missing}, {2000}},
        {"abc", true, {missing}, {2000}},
        {"", true, {missing}, {2000}},
    };
    for (const Case& c : cases) {
        Recorded rec;
        auto source = [&](double& v) { return !c.version.empty() && app::ParseADOVersion(c.version, v); };
        EXPECT_EQ(app::CheckADOVersion(source, rec.hooks()), c.stop) << c.version;
        EXPECT_EQ(rec.texts, c.texts) << c.version;
        EXPECT_EQ(rec.delays, c.delays) << c.version;
    }
}

TEST(StartupTest, InstalledDataLayerPassesTheCheck)
{
    app::InitGlobalSettings();
    double version = 0;
    ASSERT_TRUE(app::GetADOVersion(version));
    EXPECT_GE(version, 2.3);
}

TEST(StartupTest, SplashClosesSoonAfterAKeyOnceItsTimerRuns)
{
    QPointer<app::TfStart> splash = new app::TfStart();
    EXPECT_EQ(splash->Caption(), "Ładowanie programu - QX");
    EXPECT_EQ(splash->Status(), "Prosze czekać !!!");
    EXPECT_EQ(splash->size(), QSize(390, 234));
    splash->Show();

    QTest::keyClick(splash, Qt::Key_A);
    EXPECT_EQ(splash->Czas->interval(), 1);
    EXPECT_FALSE(splash->Czas->isActive()); // a key only shortens the wait
    EXPECT_TRUE(splash->isVisible());

    splash->Czas->start();
    // Hidden when the timer fires, and freed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull() || splash->isHidden(); }, 1000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

} // namespace
