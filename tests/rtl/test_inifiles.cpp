// Settings files: TIniFile on disk and TMemIniFile in memory.
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

using namespace plat;

namespace {

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string Joined(const TStrings& list) { return list.CommaText(); }

class IniFiles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ResetFormatSettings(); }
    void TearDown() override { ResetFormatSettings(); }
    // The ini file under test: on disk (TIniFile) or in memory (TMemIniFile).
    std::unique_ptr<TCustomIniFile> Open(const std::string& name)
    {
        if (GetParam())
            return std::make_unique<TIniFile>(name);
        return std::make_unique<TMemIniFile>(name);
    }
    testsupport::TempDir dir;
};

} // namespace

TEST_P(IniFiles, ReadsValuesOfAnExistingFile)
{
    WriteFile(dir.file("a.ini"),
              "; settings\r\n[Main]\r\n Name = Zażółć \r\nCount=12\r\nHex=0x1F\r\nBad=12a\r\n"
              "Flag=1\r\nOff=0\r\nWord=true\r\nRate=2,5\r\nEmpty=\r\n# note=x\r\n\r\n[other]\nk=v\n[MAIN]\nLater=yes\n");
    auto ini = Open(dir.file("a.ini"));
    struct Case { const char* section; const char* ident; std::string value; };
    const std::vector<Case> strings = {
        {"Main", "Name", "Zażółć"}, {"main", "NAME", "Zażółć"}, {"Main", "Empty", ""},
        {"Main", "Missing", "(default)"}, {"None", "Name", "(default)"}, {"Main", "Later", "yes"},
        {"Main", "# note", "(default)"}, {"Other", "K", "v"},
    };
    for (const Case& c : strings)
        EXPECT_EQ(ini->ReadString(c.section, c.ident, "(default)"), c.value) << c.section << "/" << c.ident;

    EXPECT_EQ(ini->ReadInteger("Main", "Count", -1), 12);
    EXPECT_EQ(ini->ReadInteger("Main", "Hex", -1), 31);
    EXPECT_EQ(ini->ReadInteger("Main", "Bad", -1), -1);   // not a number: the default
    EXPECT_EQ(ini->ReadInteger("Main", "Empty", 7), 7);
    EXPECT_TRUE(ini->ReadBool("Main", "Flag", false));
    EXPECT_FALSE(ini->ReadBool("Main", "Off", true));
    EXPECT_TRUE(ini->ReadBool("Main", "Word", true));     // "true" is not a number: the default
    EXPECT_FALSE(ini->ReadBool("Main", "Word", false));
    FormatSettings().DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(ini->ReadFloat("Main", "Rate", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini->ReadFloat("Main", "Name", 1.5), 1.5);

    TStringList list;
    ini->ReadSections(list);
    EXPECT_EQ(Joined(list), "Main,other");
    ini->ReadSection("MAIN", list);
    EXPECT_EQ(Joined(list), "Name,Count,Hex,Bad,Flag,Off,Word,Rate,Empty,Later");
    ini->ReadSectionValues("other", list);
    EXPECT_EQ(Joined(list), "k=v");
    EXPECT_TRUE(ini->SectionExists("OTHER"));
    EXPECT_FALSE(ini->SectionExists("none"));
    EXPECT_TRUE(ini->ValueExists("main", "count"));
    EXPECT_FALSE(ini->ValueExists("main", "nothing"));
}

TEST_P(IniFiles, WriteRoundTrip)
{
    const std::string name = dir.file("w.ini");
    {
        auto ini = Open(name);
        FormatSettings().DecimalSeparator = ',';
        ini->WriteString("Okno", "Tytuł", "Ewidencja sprzętu");
        ini->WriteInteger("Okno", "Left", -20);
        ini->WriteBool("Okno", "Max", true);
        ini->WriteFloat("Okno", "Zoom", 1.25);
        ini->WriteString("Drugie", "a", "1");
        ini->WriteString("okno", "LEFT", "30"); // same key, other case: replaced
        ini->WriteString("Drugie", "b", "2");
        ini->DeleteKey("Drugie", "a");
        ini->WriteString("Trzecie", "x", "y");
        ini->EraseSection("TRZECIE");
        ini->UpdateFile();
    }
    EXPECT_EQ(ReadFile(name), "[Okno]\r\nTytuł=Ewidencja sprzętu\r\nLeft=30\r\nMax=1\r\nZoom=1,25\r\n\r\n"
                              "[Drugie]\r\nb=2\r\n\r\n");
    auto again = Open(name);
    EXPECT_EQ(again->ReadString("okno", "tytuł", ""), "Ewidencja sprzętu");
    EXPECT_EQ(again->ReadInteger("Okno", "Left", 0), 30);
    EXPECT_DOUBLE_EQ(again->ReadFloat("Okno", "Zoom", 0), 1.25);
}

TEST_P(IniFiles, KeepsCommentsAndReadsLegacyText)
{
    const std::string name = dir.file("c.ini");
    WriteFile(name, "; top comment\r\n[S]\r\n; about k\r\nk=stare \xBF\xF3\xB3w\r\n");
    auto ini = Open(name);
    EXPECT_EQ(ini->ReadString("S", "k", ""), "stare żółw");
    ini->WriteString("S", "n", "nowe");
    ini->UpdateFile();
    EXPECT_EQ(ReadFile(name), "; top comment\r\n\r\n[S]\r\n; about k\r\nk=stare żółw\r\nn=nowe\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, IniFiles, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "TIniFile" : "TMemIniFile"; });

TEST(IniFile, WritesThroughAndSeesOtherWriters)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("shared.ini");
    TIniFile first(name), second(name);
    first.WriteString("S", "k", "1");
    EXPECT_EQ(ReadFile(name), "[S]\r\nk=1\r\n\r\n"); // on disk at once
    second.WriteString("S", "j", "2");
    EXPECT_EQ(first.ReadString("S", "j", ""), "2");

    TMemIniFile memory(name);
    first.WriteString("S", "k", "changed");
    EXPECT_EQ(memory.ReadString("S", "k", ""), "1"); // a memory copy keeps what it loaded
}

TEST(IniFile, FailedWritesLeaveTheFileAlone)
{
    testsupport::TempDir dir;
    TIniFile nowhere(dir.file("missing/dir/x.ini"));
    try {
        nowhere.WriteString("S", "k", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + dir.file("missing/dir/x.ini") + ". " + std::strerror(ENOENT));
    }
    EXPECT_EQ(nowhere.ReadString("S", "k", "none"), "none");

    // A name that cannot be read (here a folder) reads as defaults and refuses writes.
    TIniFile folder(dir.path());
    EXPECT_EQ(folder.ReadString("S", "k", "default"), "default");
    EXPECT_THROW(folder.WriteString("S", "k", "x"), EIniFileException);
}

TEST(IniFile, AtomicSaveKeepsPermissionsAndLeavesNoTemporaryFiles)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("p.ini");
    WriteFile(name, "[S]\r\n");
    chmod(name.c_str(), 0640);
    TIniFile ini(name);
    ini.WriteString("S", "k", "v");
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1);
}

// Writes that change nothing (a value as the file holds it, a missing key or section removed)
// leave an existing file as it is, its bytes, time and place on the disk; a missing file is made.
TEST(IniFile, WritesThatChangeNothingLeaveTheFileAlone)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("same.ini");
    TIniFile ini(name);
    ini.WriteString("Okno", "Tytuł", "Zażółć");
    ini.WriteInteger("Okno", "Left", 10);
    const std::string bytes = ReadFile(name);
    struct stat before;
    ASSERT_EQ(stat(name.c_str(), &before), 0);
    ini.WriteString("OKNO", "tytuł", "Zażółć");
    ini.WriteInteger("Okno", "Left", 10);
    ini.DeleteKey("Okno", "Brak");
    ini.EraseSection("Brak");
    struct stat after;
    ASSERT_EQ(stat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadFile(name), bytes);

    ini.WriteInteger("Okno", "Left", 11);
    EXPECT_EQ(ini.ReadInteger("Okno", "Left", 0), 11);
    EXPECT_NE(ReadFile(name), bytes);

    const std::string fresh = dir.file("fresh.ini");
    TIniFile(fresh).EraseSection("Brak");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(fresh)));
}

TEST(MemIniFile, StringsAndEmptyFileName)
{
    TMemIniFile ini("");
    TStringList lines;
    lines.SetText("[A]\nx = 1\n[B]\ny=2");
    ini.SetStrings(lines);
    EXPECT_EQ(ini.ReadString("a", "X", ""), "1");
    ini.UpdateFile(); // no file: nothing to do
    TStringList out;
    ini.GetStrings(out);
    EXPECT_EQ(out.Text(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
    ini.Clear();
    EXPECT_EQ(ini.ReadString("A", "x", "gone"), "gone");
}
