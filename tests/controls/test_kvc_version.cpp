// Version information: the program's linked record, file times and attributes of other files.
#include "controls/kvcversion.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace kvc;

TEST(VersionInfo, RunningProgramGivesItsRecordAndTimes)
{
    TKvcVersionInfo info;
    EXPECT_EQ(info.CompanyName(), "Kolvina");
    EXPECT_EQ(info.ProductName(), "Vuskan");
    EXPECT_FALSE(info.FileVersion().isEmpty());
    EXPECT_EQ(info.FileVersion(), info.ProductVersion());
    EXPECT_EQ(info.FileTyp(), TKvcVersionInfo::ftAPP);
    EXPECT_EQ(info.FileSubTyp(), "0");
    EXPECT_GE(info.LastModified().size(), 10);
    EXPECT_FALSE(info.Created().isEmpty());
    EXPECT_TRUE(info.Archive());
    EXPECT_FALSE(info.Directory());
}

TEST(VersionInfo, OtherFilesHaveTimesAndAttributesOnly)
{
    testsupport::TempDir dir;
    const std::string file = dir.file(".hidden.txt");
    std::ofstream(file) << "x";
    chmod(file.c_str(), 0444);

    TKvcVersionInfo info;
    const int reads = info.ReadCount();
    info.SetRetrieveFilename(file);
    EXPECT_EQ(info.ReadCount(), reads + 1);
    info.SetRetrieveFilename(file); // the same name: not read again
    EXPECT_EQ(info.ReadCount(), reads + 1);
    EXPECT_TRUE(info.CompanyName().isEmpty());
    EXPECT_TRUE(info.FileVersion().isEmpty());
    EXPECT_FALSE(info.LastModified().isEmpty());
    EXPECT_TRUE(info.ReadOnly());
    EXPECT_TRUE(info.Hidden());
    EXPECT_TRUE(info.Archive());

    info.SetRetrieveFilename(dir.path());
    EXPECT_TRUE(info.Directory());
    EXPECT_FALSE(info.Archive());

    // A missing file leaves everything empty, the attributes of the previous file included.
    info.SetRetrieveFilename(dir.file("missing.exe"));
    EXPECT_TRUE(info.LastModified().isEmpty());
    EXPECT_FALSE(info.Directory());
}

TEST(VersionInfo, SubtypeNamesOfDriversAndFonts)
{
    TKvcVersionInfo info;
    const struct {
        uint32_t type, subtype;
        const char* text;
    } cases[] = {{3, 0, "UNKNWON"}, {3, 4, "Display"}, {3, 12, "12"}, {4, 3, "TrueType"}, {4, 9, "9"}, {1, 5, "5"}};
    for (const auto& c : cases) {
        TKvcVersionRecord record = KvcProgramVersionRecord();
        record.FileType = c.type;
        record.FileSubtype = c.subtype;
        record.FileFlags = 0x21;
        info.ApplyVersionRecord(record);
        EXPECT_EQ(info.FileSubTyp(), c.text) << c.type << "/" << c.subtype;
        EXPECT_TRUE(info.Debug() && info.SpecialBuild() && !info.Patched());
    }
}
