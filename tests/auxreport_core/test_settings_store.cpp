// The string table, the settings file's location and store, and text bindings of forms.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "auxreport/core/util/mlres.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/core/util/ui_texts.h"
#include "support/temp_dir.h"

using namespace auxreport;

TEST(StringTable, TextsByNumber)
{
    EXPECT_EQ(prLoadStr(-199), "Error");
    EXPECT_EQ(prLoadStr(114), "Cancel");
    EXPECT_EQ(prLoadStr(-147), "Error while calculate expression:\r\n%s");
    EXPECT_EQ(prLoadStr(-160), "Error while compile expression:\r\n%s\r\n\r\n%s"); // every occurrence
    EXPECT_EQ(prLoadStrRaw(-160), "Error while compile expression:#13%s#13#13%s");
    EXPECT_EQ(prLoadStr(-269), "Oktober");
    EXPECT_EQ(prLoadStr(-281), "Oktober");
    EXPECT_EQ(prLoadStr(-200), "Report title");
    EXPECT_EQ(prLoadStr(-217), "Vertical group footer");
    EXPECT_EQ(prLoadStr(-435), "Printer:   %s\r\nnot support paper size %s, selected for page № %d:");
    EXPECT_EQ(prLoadStr(0), "Common");
    EXPECT_EQ(prLoadStr(12345), "");
    EXPECT_EQ(prLoadStr(-574), "");
    EXPECT_EQ(prLoadStrFmt(-161, {"Round", 3, 1, 2}),
              "Invalid parameters count for [Round], passed 3, must be from 1 to 2");
}

TEST(SettingsFile, LocationFromTheEnvironment)
{
    testsupport::TempDir dir;
    setenv("PR_INIFILENAME", dir.file("mine.ini").c_str(), 1);
    prInitIniFileName();
    EXPECT_EQ(prIniFileName(), dir.file("mine.ini"));
    setenv("PR_INIFILENAME", "   ", 1);
    prInitIniFileName();
    EXPECT_EQ(prIniFileName(), prExecutableFolder() + "pr.ini");

    // Without the variable: beside the executable when present, else the config folder.
    unsetenv("PR_INIFILENAME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.file("config")));
    const std::string beside = prExecutableFolder() + "pr.ini";
    ASSERT_FALSE(QFile::exists(QString::fromStdString(beside)));
    prInitIniFileName();
    EXPECT_EQ(prIniFileName(), dir.file("config") + "/vuskan/pr.ini");
    {
        QFile f(QString::fromStdString(beside));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(prLocateIniFile("pr.ini"), beside);
    QFile::remove(QString::fromStdString(beside));
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(SettingsFile, StoreReadsAndWrites)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("pr.ini");
    {
        TvgrIniFileStorage store(file);
        EXPECT_EQ(store.ReadInteger("S", "Missing", 7), 7); // no file yet
        store.WriteString("Tool_TB", "Name", "żółw");
        store.WriteInteger("Tool_TB", "Left", -12);
        store.WriteBool("Tool_TB", "Visible", true);
    }
    TvgrIniFileStorage store(file);
    EXPECT_EQ(store.ReadString("tool_tb", "NAME", ""), "żółw");
    EXPECT_EQ(store.ReadInteger("Tool_TB", "Left", 0), -12);
    EXPECT_TRUE(store.ReadBool("Tool_TB", "Visible", false));
    EXPECT_TRUE(store.ValueExists("Tool_TB", "visible"));
    EXPECT_FALSE(store.ValueExists("Tool_TB", "Top"));
    EXPECT_TRUE(store.SectionExists("Tool_TB"));
    store.EraseSection("Tool_TB");
    EXPECT_FALSE(store.SectionExists("Tool_TB"));
    store.WriteString("S", "Hex", "$1F");
    EXPECT_EQ(store.ReadInteger("S", "Hex", 0), 31);
    store.WriteString("S", "Bad", "1x");
    EXPECT_EQ(store.ReadInteger("S", "Bad", 5), 5);
}

// A batch of writes (a section erased and written again, as the tool bars are saved) reaches the
// file at Flush, in one write, keeping the file's other sections; a batch that changes nothing
// leaves the file as it is; a file that cannot be written says so and stays whole.
TEST(SettingsFile, ABatchOfWritesIsWrittenOnceAtFlush)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("pr.ini");
    TvgrIniFileStorage(file).WriteString("Okno", "Left", "5");
    auto writeBars = [](TvgrIniFileStorage& store, int rows) {
        store.EraseSection("Okno_TB");
        store.WriteInteger("Okno_TB", "RowsCount", rows);
        for (int r = 0; r < rows; ++r)
            store.WriteString("Okno_TB", "Row" + std::to_string(r), "pasek " + std::to_string(r));
    };
    auto fileText = [&] {
        QFile f(QString::fromStdString(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
    };
    {
        TvgrIniFileStorage batch(file, true);
        writeBars(batch, 3);
        EXPECT_EQ(batch.ReadInteger("Okno_TB", "RowsCount", 0), 3);
        EXPECT_EQ(fileText().find("Okno_TB"), std::string::npos) << "nothing written before Flush";
        batch.Flush();
    }
    TvgrIniFileStorage store(file);
    EXPECT_EQ(store.ReadString("Okno", "Left", ""), "5");
    EXPECT_EQ(store.ReadString("Okno_TB", "Row2", ""), "pasek 2");
    const std::string written = fileText();

    const auto stamp = std::filesystem::last_write_time(file);
    {
        TvgrIniFileStorage same(file, true);
        writeBars(same, 3);
        same.Flush();
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    EXPECT_EQ(fileText(), written);
}

namespace {

std::string TextOfFile(const std::string& file)
{
    QFile f(QString::fromStdString(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
}

size_t FilesIn(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ++count;
    return count;
}

// A batch of tool bars flushed into `file`: the error's message, or "" when it was written.
std::string FlushBars(const std::string& file)
{
    TvgrIniFileStorage store(file, true);
    store.EraseSection("Okno_TB");
    store.WriteInteger("Okno_TB", "RowsCount", 2);
    store.WriteString("Okno_TB", "Row0", "pasek 0");
    try {
        store.Flush();
    } catch (const plat::EIniFileException& e) {
        return e.Message();
    }
    return "";
}

} // namespace

// A batch that cannot be written says why, in the system's words, and leaves every file as it
// was: nothing half written, no temporary file left behind.
TEST(SettingsFile, AFailedFlushSaysWhy)
{
    testsupport::TempDir dir;
    const std::string readOnly = dir.file("tylko_odczyt.ini");
    {
        TvgrIniFileStorage(readOnly).WriteString("Okno", "Left", "5");
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string before = TextOfFile(readOnly);
    struct Case {
        const char* what;
        std::string file;
        int error;
    };
    const Case cases[] = {
        {"the file's folder is gone", dir.file("gone/pr.ini"), ENOENT},
        {"a folder of the path is gone", dir.file("gone/deeper/pr.ini"), ENOENT},
        {"the file is read-only", readOnly, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FlushBars(c.file), "Unable to write to " + c.file + ". " + std::strerror(c.error));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
    EXPECT_EQ(TextOfFile(readOnly), before);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(SettingsFile, AFlushIntoAReadOnlyFolderSaysWhy)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    testsupport::TempDir dir;
    const std::string folder = dir.file("tylko_odczyt");
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string file = folder + "/pr.ini";
    const std::string message = FlushBars(file);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(message, "Unable to write to " + file + ". " + std::strerror(EACCES));
    EXPECT_EQ(FilesIn(folder), 0u);
}

TEST(TextBindings, SetsStringPropertiesThatHaveAText)
{
    QWidget form;
    auto* button = new QPushButton("&Button", &form);
    auto* label = new QLabel("label", &form);
    TprMLRes res;
    res.AddLink(button, "Caption", 114);
    res.AddLink(button, "Hint", 113);
    res.AddLink(label, "Caption", 99999); // no such text: left as designed
    res.AddLink(label, "NoSuchProperty", 114);
    res.ApplyTexts();
    EXPECT_EQ(button->text(), "Cancel");
    EXPECT_EQ(button->toolTip(), "OK");
    EXPECT_EQ(label->text(), "label");
    EXPECT_EQ(res.IndexOfComponent(label), 1);
    delete label; // its link goes with it
    EXPECT_EQ(res.ResLinks().size(), 1u);
    EXPECT_EQ(res.IndexOfComponent(button), 0);
    res.ApplyTexts();
}
