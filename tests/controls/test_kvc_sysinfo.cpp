// System information: sane values, the property table, harmless writes, the log file name.
#include "controls/kvcsysinfo.h"
#include "platform/component/properties.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

using namespace kvc;

TEST(SysInfo, ComputerAndUserNames)
{
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(SysInfoComputerName(), host); // the whole name, however long
    EXPECT_FALSE(SysInfoUserName().empty());
    EXPECT_EQ(LogFileNameFor("WORKSTATION01"), "Vuskan_LOG_WORKSTATION01.TXT");
    EXPECT_EQ(LogFileNameFor("(Nieznany)"), "Vuskan_LOG_(Nieznany).TXT");
    EXPECT_EQ(LogFileNameFor("a/b"), "Vuskan_LOG_a_b.TXT");
    EXPECT_EQ(VuskanLogFileName(), "Vuskan_LOG_" + std::string(host) + ".TXT");
}

TEST(SysInfo, MemoryAndMachineFactsAreSane)
{
    EXPECT_GT(SysInfoMemory(mkPhysTotal), 0u);
    EXPECT_LE(SysInfoMemory(mkPhysFree), SysInfoMemory(mkPhysTotal));
    EXPECT_LE(SysInfoMemory(mkLoad), 100u);
    EXPECT_GE(SysInfoMemory(mkPageTotal), SysInfoMemory(mkPhysTotal));
    EXPECT_GE(SysInfoProcessorCount(), 1);
    EXPECT_FALSE(SysInfoProcessorType().empty());
    EXPECT_EQ(SysInfoTempPath().back(), '/');
    EXPECT_TRUE(SysInfoEnvironment().filter("=").size() > 0);
    EXPECT_EQ(SysInfoPercentText(37), "37 %");
    const int bias = SysInfoTimeZoneBias();
    EXPECT_TRUE(bias >= -14 * 60 && bias <= 12 * 60 && bias % 15 == 0) << bias;
}

TEST(SysInfo, PropertiesByIndexAndName)
{
    TKvcSysInfo info;
    // Every string item gives a text; the fixed ones their known values.
    for (int index = 0; index < 16; ++index)
        EXPECT_FALSE(TKvcSysInfo::StringInfo(index).isEmpty()) << index;
    EXPECT_EQ(TKvcSysInfo::StringInfo(12).toStdString(), SysInfoComputerName());
    EXPECT_EQ(info.Computername().toStdString(), SysInfoComputerName());
    for (const char* name : {"FreeGdiRes", "FreeUsrRes", "FreeSysRes"})
        EXPECT_EQ(plat::GetPropText(&info, name), "0 %") << name;
    EXPECT_TRUE(info.MemoryLoaded().endsWith(" %"));
    EXPECT_GT(info.MemPhysTotal(), 0);
    EXPECT_GE(info.MemPhysTotal(), info.MemPhysFree());
    EXPECT_NE(info.DefaultLanguageID(), 0);
    EXPECT_GT(info.ScreenWidth(), 0);
    EXPECT_GT(info.ScreenPPi(), 0);
    const QString separator = info.LocaleDecimalSeparator();
    EXPECT_FALSE(separator.isEmpty());

    // Nothing of it is stored, and writes change nothing.
    EXPECT_FALSE(plat::IsStoredProp(&info, "Computername"));
    const bool numLock = info.NumLockState();
    info.SetNumLockState(!numLock);
    EXPECT_EQ(info.NumLockState(), numLock);
    EXPECT_FALSE(TKvcSysInfo::SetBooleanInfo(0, !numLock));
    plat::SetPropText(&info, "Computername", "ELSEWHERE");
    EXPECT_EQ(info.Computername().toStdString(), SysInfoComputerName());
    info.SetLocaleDecimalSeparator(separator == "," ? "." : ",");
    EXPECT_EQ(info.LocaleDecimalSeparator(), separator);
}
