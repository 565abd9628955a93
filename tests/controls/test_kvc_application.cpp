// The single-instance lock and the settings holder of the application object.
#include "controls/kvcapplication.h"
#include "controls/kvcsysinfo.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kvc;

TEST(InstanceLock, SecondLockIsRefusedUntilTheFirstGoes)
{
    testsupport::TempDir dir;
    auto first = std::make_unique<TKvcInstanceLock>("vuskan", dir.path());
    EXPECT_TRUE(first->Held());
    EXPECT_FALSE(first->PreviousInstance());
    EXPECT_EQ(first->FileName(), dir.file("vuskan.lock"));
    {
        TKvcInstanceLock second("vuskan", dir.path());
        EXPECT_TRUE(second.PreviousInstance());
        EXPECT_FALSE(second.Held());
        TKvcInstanceLock other("another", dir.path()); // another program
        EXPECT_FALSE(other.PreviousInstance());
    }
    first.reset();
    TKvcInstanceLock third("vuskan", dir.path());
    EXPECT_TRUE(third.Held());
    EXPECT_FALSE(third.PreviousInstance());

    // The application object takes it for the running executable.
    TKvcApplication application;
    EXPECT_FALSE(application.LockInstance(dir.path()));
    TKvcApplication copy;
    EXPECT_TRUE(copy.LockInstance(dir.path()));
    EXPECT_TRUE(copy.PreviousInstance());
}

TEST(InstanceLock, MissingFolderTellsNothing)
{
    testsupport::TempDir dir;
    TKvcInstanceLock lock("vuskan", dir.file("missing"));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.PreviousInstance());
}

TEST(IniCtrl, SettersKeepTheirRules)
{
    TKvcIniCtrl ini;
    EXPECT_EQ(ini.EffectiveTarget(), TKvcIniCtrl::itRegistry);
    ini.SetMaxEntries(30);
    EXPECT_EQ(ini.MaxEntries(), 30);
    ini.SetAlphaCounter(true); // one letter per entry: at most 26
    EXPECT_EQ(ini.MaxEntries(), 26);
    ini.SetMaxEntries(30);
    EXPECT_EQ(ini.MaxEntries(), 26);
    ini.SetMaxEntries(20);
    EXPECT_EQ(ini.MaxEntries(), 20);

    const struct {
        const char* given;
        const char* stored;
    } names[] = {{"SETTINGS", "SETTINGS.INI"}, {"SETTINGS.CFG", "SETTINGS.CFG"}, {"", ""}};
    for (const auto& n : names) {
        ini.SetIniFile(n.given);
        EXPECT_EQ(ini.IniFile(), n.stored);
    }

    ini.SetTarget(TKvcIniCtrl::itIniFile);
    EXPECT_EQ(ini.EffectiveTarget(), TKvcIniCtrl::itIniFile);
    ini.SetNetUser(true);
    EXPECT_EQ(ini.User(), SysInfoUserName());

    ini.SetAbout("12345678901234");
    EXPECT_EQ(ini.About(), "1234567890");
}
