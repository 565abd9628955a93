#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/settings/registry.h"
#include "support/limited_folder.h"
#include "support/temp_dir.h"

using namespace plat;

namespace {

const std::string Prefs = "\\Software\\Kolvina\\Vuskan\\LoginPrefs";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("VUSKAN_REGISTRY_DIR", dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("VUSKAN_REGISTRY_DIR"); }

    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces a store file the way another process would (a new file renamed over it).
    void ReplaceFile(const std::string& path, const std::string& text)
    {
        std::ofstream(path + ".new") << text;
        std::rename((path + ".new").c_str(), path.c_str());
    }

    testsupport::TempDir dir;
};

std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST_F(RegistryTest, ValuesKeepTheirTypes)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Prefs, true));
    reg.WriteString("ServerName", "SERWER\r\nłódź = 100%;[x]");
    reg.WriteInteger("Count", -17);
    reg.WriteBool("Flag", true);
    reg.WriteBinaryData("Blob", {0x00, 0xFF, 0x10});
    reg.WriteString("Empty", "");
    reg.CloseKey();

    TRegistry again; // a fresh reader of the file
    ASSERT_TRUE(again.OpenKey(Prefs, false));
    EXPECT_EQ(again.ReadString("ServerName"), "SERWER\r\nłódź = 100%;[x]");
    EXPECT_EQ(again.ReadInteger("Count"), -17);
    EXPECT_TRUE(again.ReadBool("Flag"));
    EXPECT_EQ(again.ReadBinaryData("Blob"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(again.ReadString("Empty"), "");
    EXPECT_TRUE(again.ValueExists("Empty"));
    EXPECT_EQ(again.GetDataType("Count"), rdInteger);
    EXPECT_EQ(again.GetDataType("Blob"), rdBinary);
    EXPECT_EQ(again.GetDataType("ServerName"), rdString);
    EXPECT_EQ(again.GetDataType("Nothing"), rdUnknown);

    EXPECT_EQ(again.ReadString("Missing"), ""); // a missing string reads as empty
    EXPECT_EQ(ErrorOf([&] { again.ReadString("Count"); }), "Invalid data type for 'Count'");
    EXPECT_EQ(ErrorOf([&] { again.ReadInteger("ServerName"); }), "Invalid data type for 'ServerName'");
    EXPECT_EQ(ErrorOf([&] { again.ReadBinaryData("Flag"); }), "Invalid data type for 'Flag'");
    EXPECT_EQ(ErrorOf([&] { again.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");

    // The file is text, one value per line.
    const std::string text = ReadFile(TRegistry::StoreFile(HKEY_CURRENT_USER));
    EXPECT_NE(text.find("[Software\\Kolvina\\Vuskan\\LoginPrefs]"), std::string::npos) << text;
    EXPECT_NE(text.find("Count=i:-17"), std::string::npos) << text;
}

TEST_F(RegistryTest, KeyAndValueNamesAreCaseInsensitive)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Prefs + "\\ServerList", true));
    reg.WriteString("Server1", "A");
    reg.WriteString("SERVER1", "B"); // the same value
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Server1"});

    TRegistry other;
    ASSERT_TRUE(other.OpenKey("\\SOFTWARE\\kolvina\\VUSKAN\\loginprefs\\serverlist", false));
    EXPECT_EQ(other.CurrentPath(), "Software\\Kolvina\\Vuskan\\LoginPrefs\\ServerList");
    EXPECT_EQ(other.ReadString("server1"), "B");
    EXPECT_TRUE(other.KeyExists("\\software\\KOLVINA"));

    // Relative paths start at the open key.
    ASSERT_TRUE(other.OpenKey("\\Software\\Kolvina", false));
    EXPECT_TRUE(other.KeyExists("vuskan\\LoginPrefs"));
    EXPECT_EQ(other.GetKeyNames(), std::vector<std::string>{"Vuskan"});
    EXPECT_TRUE(other.HasSubKeys());
}

TEST_F(RegistryTest, MissingKeysAreNotCreatedByReaders)
{
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(Prefs, false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(Prefs));
    EXPECT_FALSE(reg.KeyExists(Prefs));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TRegistry::StoreFile(HKEY_CURRENT_USER))));
    EXPECT_EQ(ErrorOf([&] { reg.WriteString("X", "1"); }), "Failed to set data for 'X'"); // no key open

    ASSERT_TRUE(reg.OpenKey(Prefs, true));
    reg.WriteString("X", "1");
    TRegistry readOnly;
    ASSERT_TRUE(readOnly.OpenKeyReadOnly(Prefs));
    EXPECT_EQ(ErrorOf([&] { readOnly.WriteString("X", "2"); }), "Failed to set data for 'X'");
    EXPECT_EQ(readOnly.ReadString("X"), "1");
}

TEST_F(RegistryTest, DeletesKeysAndValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Prefs + "\\ServerList", true));
    reg.WriteString("Server1", "A");
    reg.WriteString("Server2", "B");
    EXPECT_TRUE(reg.DeleteValue("SERVER1"));
    EXPECT_FALSE(reg.DeleteValue("Server1"));
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Server2"});

    EXPECT_TRUE(reg.DeleteKey(Prefs)); // with everything below it
    EXPECT_FALSE(reg.KeyExists(Prefs + "\\ServerList"));
    EXPECT_TRUE(reg.KeyExists("\\Software\\Kolvina\\Vuskan"));
    EXPECT_FALSE(reg.DeleteKey(Prefs));
}

TEST_F(RegistryTest, ChangesByAnotherProcessAreSeen)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Prefs, true));
    reg.WriteString("ServerName", "OLD");
    const std::string file = TRegistry::StoreFile(HKEY_CURRENT_USER);
    ReplaceFile(file, "[Software\\Kolvina\\Vuskan\\LoginPrefs]\nServerName=s:NEW\nOther=i:5\n");
    EXPECT_EQ(reg.ReadString("ServerName"), "NEW");
    reg.WriteInteger("Third", 3); // written on top of the other process's contents
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKey(Prefs, false));
    EXPECT_EQ(fresh.ReadInteger("Other"), 5);
    EXPECT_EQ(fresh.ReadInteger("Third"), 3);
}

TEST_F(RegistryTest, LocalMachineIsReadOnlyAndOtherRootsAreMissing)
{
    ReplaceFile(TRegistry::StoreFile(HKEY_LOCAL_MACHINE), "[Software\\Kolvina]\nPath=s:/opt/x\n");
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kolvina", true));
    EXPECT_EQ(reg.ReadString("Path"), "/opt/x");
    EXPECT_THROW(reg.WriteString("Path", "y"), ERegistryException);
    EXPECT_FALSE(reg.OpenKey("\\Software\\New", true));
    EXPECT_FALSE(reg.CreateKey("\\Software\\New"));

    reg.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(reg.OpenKey("\\x", true));
}

// Lines the store cannot read (another program's comments, values of an unknown type, a
// header too deep) stay in the file, in their section, across writes.
TEST_F(RegistryTest, ForeignLinesSurviveAWrite)
{
    const std::string file = TRegistry::StoreFile(HKEY_CURRENT_USER);
    std::string deep = "[k";
    for (int i = 1; i < 600; ++i)
        deep += "\\k";
    deep += "]";
    ReplaceFile(file, "# written by hand\n"
                      "[Software\\Kolvina]\n"
                      "Path=s:/opt/x\n"
                      "garbage without an equals sign\n"
                      "Odd=q:unknown type\n"
                      "; a comment\n"
                      + deep + "\n"
                      "Hidden=s:kept as text\n"
                      "[Software\\Kolvina\\Sub]\n"
                      "Count=i:twelve\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kolvina", true));
    EXPECT_EQ(reg.ReadString("Path"), "/opt/x");
    EXPECT_FALSE(reg.ValueExists("Odd"));
    reg.WriteString("Path", "/opt/y");
    const std::string text = ReadFile(file);
    for (const std::string line : {"# written by hand", "garbage without an equals sign", "Odd=q:unknown type",
                                   "; a comment", "Hidden=s:kept as text", "Count=i:twelve", "Path=s:/opt/y"})
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
    EXPECT_NE(text.find(deep + "\nHidden=s:kept as text\n"), std::string::npos);
    EXPECT_LT(text.find("garbage"), text.find("[Software\\Kolvina\\Sub]")); // still in its section
    // A second write changes nothing else.
    reg.WriteString("Path", "/opt/y");
    EXPECT_EQ(ReadFile(file), text);
}

// A value written as the store holds it (the same type and data, whatever the spelling of its
// name) leaves the file as it is, even a file that cannot be written; another type or other data
// is written.
TEST_F(RegistryTest, AValueWrittenAsTheStoreHoldsItLeavesTheFileAlone)
{
    const std::string file = TRegistry::StoreFile(HKEY_CURRENT_USER);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Prefs, true));
    const std::vector<std::uint8_t> bytes = {1, 0, 255};
    auto writeAll = [&](const std::string& name) {
        reg.WriteString(name, "Łódź");
        reg.WriteInteger(name + "Int", 42);
        reg.WriteBinaryData(name + "Bin", bytes);
        reg.WriteExpandString(name + "Exp", "%HOME%");
    };
    writeAll("Value");
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file);
    const std::string text = ReadFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    writeAll("VALUE");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(reg.LastErrorMsg(), "");

    struct Change {
        const char* what;
        std::function<void()> write;
    };
    for (const Change& c : {Change{"another type", [&] { reg.WriteExpandString("Value", "Łódź"); }},
                            Change{"other data", [&] { reg.WriteBinaryData("ValueBin", {1, 0}); }},
                            Change{"a new value", [&] { reg.WriteInteger("Nowa", 0); }}}) {
        const std::string before = ReadFile(file);
        c.write();
        EXPECT_NE(ReadFile(file), before) << c.what;
    }
    EXPECT_EQ(reg.GetDataType("Value"), rdExpandString);
    EXPECT_EQ(reg.ReadBinaryData("ValueBin"), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(reg.GetValueNames().front(), "Value");
}

// Keys nest at most 512 deep: deeper ones are refused with a clear error, never a crash, and a
// deep chain is written once, not once per level.
TEST_F(RegistryTest, KeyDepthIsBounded)
{
    std::string path;
    for (int i = 0; i < 50000; ++i)
        path += "\\k";
    TRegistry reg;
    EXPECT_EQ(ErrorOf([&] { reg.OpenKey(path, true); }),
              "Failed to create key: keys nest at most 512 levels deep");
    EXPECT_THROW(reg.CreateKey(path), ERegistryException);
    EXPECT_FALSE(reg.KeyExists(path));
    EXPECT_FALSE(reg.OpenKey(path, false));

    const std::string deepest = path.substr(0, 512 * 2);
    ASSERT_TRUE(reg.OpenKey(deepest, true));
    reg.WriteInteger("Level", 512);
    EXPECT_THROW(reg.OpenKey("k", true), ERegistryException); // 513 below the open key
    const std::string text = ReadFile(TRegistry::StoreFile(HKEY_CURRENT_USER));
    EXPECT_LT(text.size(), 2000u);
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKey(deepest, false));
    EXPECT_EQ(fresh.ReadInteger("Level"), 512);
    EXPECT_TRUE(fresh.KeyExists(path.substr(0, 2 * 300)));
}

namespace {

// A store file that cannot take a write: on a full disk (with no room at all, or room for the
// lock file but not for the settings), in a read-only folder, or read-only itself.
struct Unwritable {
    const char* what;
    testsupport::LimitedFolder::Kind kind;
    size_t room;
    bool readOnlyFile;
};

const Unwritable kUnwritable[] = {
    {"full disk", testsupport::LimitedFolder::Full, 0, false},
    {"full disk, room for the lock", testsupport::LimitedFolder::Full, 4096, false},
    {"read-only folder", testsupport::LimitedFolder::ReadOnly, 0, false},
    {"read-only file", testsupport::LimitedFolder::Full, 0, true},
};

// The reason names the store file and gives the system's words for the error.
void ExpectReason(const std::string& reason, const std::string& file, int error)
{
    EXPECT_NE(reason.find("Cannot create file \"" + file + "\""), std::string::npos) << reason;
    EXPECT_NE(reason.find(std::strerror(error)), std::string::npos) << reason;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A write that fails says why, leaves the file whole and the store as the file has it: the
// settings written before are read as they were, the failed change is not.
TEST(RegistryWriteFailure, TheFileAndTheSettingsStayAndTheReasonIsGiven)
{
    for (const Unwritable& u : kUnwritable) {
        SCOPED_TRACE(u.what);
        testsupport::LimitedFolder folder(u.kind);
        if (!folder.Usable()) {
            std::cout << u.what << ": no such folder here\n";
            continue;
        }
        setenv("VUSKAN_REGISTRY_DIR", folder.path().c_str(), 1);
        const std::string file = TRegistry::StoreFile(HKEY_CURRENT_USER);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(Prefs, true));
        reg.WriteString("ServerName", "SERWER");
        reg.WriteString("Long", std::string(10000, 'x')); // more than the room left on the disk
        const std::string before = FileText(file);
        int error = EACCES;
        if (u.readOnlyFile) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        } else {
            folder.Limit(u.room);
            error = folder.Error();
        }

        const std::string refused = ErrorOf([&] { reg.WriteString("ServerName", "INNY"); });
        EXPECT_EQ(refused.rfind("Failed to set data for 'ServerName'. ", 0), 0u) << refused;
        ExpectReason(refused, file, error);
        ExpectReason(reg.LastErrorMsg(), file, error);
        EXPECT_EQ(reg.ReadString("ServerName"), "SERWER");
        EXPECT_FALSE(reg.DeleteValue("ServerName"));
        ExpectReason(reg.LastErrorMsg(), file, error);
        TRegistry other;
        EXPECT_FALSE(other.OpenKey(Prefs + "\\Nowy", true));
        ExpectReason(other.LastErrorMsg(), file, error);
        EXPECT_FALSE(other.CreateKey(Prefs + "\\Nowy"));
        ExpectReason(other.LastErrorMsg(), file, error);
        EXPECT_FALSE(other.KeyExists(Prefs + "\\Nowy"));
        ASSERT_TRUE(other.OpenKey(Prefs, false));
        EXPECT_EQ(other.ReadString("ServerName"), "SERWER");
        EXPECT_EQ(other.ReadString("Long").size(), 10000u);

        folder.Lift();
        EXPECT_EQ(FileText(file), before);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_TRUE(entry.path().filename() == "registry-user.ini" || entry.path().filename() == "filler")
                << entry.path();
        // A write that goes through again says nothing.
        if (u.readOnlyFile) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            reg.WriteString("ServerName", "INNY");
            EXPECT_EQ(reg.LastErrorMsg(), "");
            EXPECT_EQ(other.ReadString("ServerName"), "INNY");
        }
        unsetenv("VUSKAN_REGISTRY_DIR");
    }
}

TEST(RegistryLocation, ConfigFolderByDefault)
{
    unsetenv("VUSKAN_REGISTRY_DIR");
    const QByteArray own_config = qgetenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", "/nonexistent/cfg", 1);
    EXPECT_EQ(TRegistry::StoreFile(HKEY_CURRENT_USER), "/nonexistent/cfg/vuskan/registry-user.ini");
    EXPECT_EQ(TRegistry::StoreFile(HKEY_LOCAL_MACHINE), "/nonexistent/cfg/vuskan/registry-machine.ini");
    qputenv("XDG_CONFIG_HOME", own_config);
}
