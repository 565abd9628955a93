// A script writes files only in the allowed places: directly in its report's folders (not in the
// folders below them), anywhere in the temporary folder, and the files the user chose in a save
// dialog. A path outside them, a ".." that leads out, a symbolic link pointing out (to a file
// that exists or not yet), a folder below an allowed one, or a file beside a chosen one stops the
// script with "Script may not write to <path>" and leaves the target untouched, whichever class
// writes and in whichever open mode, in every language; inside, every class writes as before,
// and reading stays free.
#include "platform/rtl/write_policy.h"
#include "run_text.h"
#include "script/fs_script.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace script;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The writing statements of the script classes, each writing the file named by F.
const char* const kWriters[] = {
    "S := TFileStream.Create(F, fmCreate); S.Write('x', 1); S.Free;",
    "S := TFileStream.Create(F, $FF00); S.Write('x', 1); S.Free;",
    "S := TFileStream.Create(F, fmOpenReadWrite); S.Write('x', 1); S.Free;",
    "L := TStringList.Create; L.Add('x'); L.SaveToFile(F); L.Free;",
    "M := TMemoryStream.Create; M.Write('x', 1); M.SaveToFile(F); M.Free;",
    "I := TIniFile.Create(F); I.WriteString('s', 'k', 'x'); I.Free;",
    "I := TIniFile.Create(F); I.EraseSection('s'); I.Free;",
    "X := TfsXMLDocument.Create; X.Root.Name := 'x'; X.SaveToFile(F); X.Free;",
};

// The places of a test: a template's folder ("report", with a folder "sub" below it), the
// templates folder, the temporary folder ("tmp", which TMPDIR names for the test), a home folder
// and a folder outside everything.
class ScriptFileWrites : public ::testing::Test {
protected:
    ScriptFileWrites()
    {
        for (const std::string& folder : {report, report + "/sub", templates, tmp + "/deeper", home, outside})
            fs::create_directories(folder);
        if (const char* old = std::getenv("TMPDIR"))
            oldTmp_ = old;
        setenv("TMPDIR", tmp.c_str(), 1);
        plat::TScriptWritePolicy::Global().SetFolders(this, {report});
        plat::TScriptWritePolicy::Global().SetFolders(&templates, {templates + "/"});
    }
    ~ScriptFileWrites() override
    {
        plat::TScriptWritePolicy::Global().SetFolders(this, {});
        plat::TScriptWritePolicy::Global().SetFolders(&templates, {});
        plat::TScriptWritePolicy::Global().ForgetChosen();
        if (oldTmp_)
            setenv("TMPDIR", oldTmp_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Runs a Pascal writer on the file; the error message, empty when it ran through.
    std::string Run(const char* writer, const std::string& file)
    {
        return RunText("PascalScript", "var S: TFileStream; L: TStringList; M: TMemoryStream; I: TIniFile;\n"
                                       "  X: TfsXMLDocument; F: String;\nbegin\n  F := '" +
                                           file + "';\n  " + writer + "\nend.");
    }
    std::string RunText(const std::string& language, const std::string& text)
    {
        TfsScript script;
        script.AddRTTIModules();
        return scripttest::RunText(script, language, text);
    }

    testsupport::TempDir temp;
    const std::string report = temp.file("report");
    const std::string templates = temp.file("templates");
    const std::string tmp = temp.file("tmp");
    const std::string home = temp.file("home");
    const std::string outside = temp.file("outside");

private:
    std::optional<std::string> oldTmp_;
};

} // namespace

TEST_F(ScriptFileWrites, PathsLeadingOutAreRefusedAndLeftUntouched)
{
    fs::create_symlink(outside + "/target.txt", report + "/link.txt");   // to a file that exists
    fs::create_symlink(outside + "/new.txt", report + "/dangling.txt"); // to one that does not yet
    fs::create_symlink(outside, report + "/dir");                       // to a folder outside
    fs::create_symlink(outside, tmp + "/out");                          // out of the temporary folder
    const std::string paths[] = {
        outside + "/target.txt",                // absolute, outside
        report + "/../outside/target.txt",      // ".." leading out
        report + "/sub/../../outside/new.txt",  // ".." through a folder below
        report + "/none/../../outside/new.txt", // ".." through a folder that does not exist
        report + "/link.txt",                   // link out to an existing file
        report + "/dangling.txt",               // link out to a file not made yet
        report + "/dir/new.txt",                // a file under a linked folder
        tmp + "/out/new.txt",                   // the same from the temporary folder
        report,                                 // the folder itself
        report + "/sub/new.txt",                // a folder below the template's folder
        templates + "/sub/new.txt",             // a folder below the templates folder
    };
    fs::create_directories(templates + "/sub");
    for (const char* writer : kWriters)
        for (const std::string& path : paths) {
            WriteAll(outside + "/target.txt", "old");
            EXPECT_EQ(Run(writer, path), "Script may not write to " + path) << writer << " " << path;
            EXPECT_EQ(ReadAll(outside + "/target.txt"), "old") << writer << " " << path;
            EXPECT_FALSE(fs::exists(outside + "/new.txt")) << writer << " " << path;
            EXPECT_FALSE(fs::exists(report + "/sub/new.txt")) << writer << " " << path;
            EXPECT_FALSE(fs::exists(templates + "/sub/new.txt")) << writer << " " << path;
        }
}

TEST_F(ScriptFileWrites, InsideTheAllowedPlacesEveryClassWrites)
{
    fs::create_symlink(report, outside + "/into"); // a way in from outside
    const std::string paths[] = {report + "/a.txt", report + "/sub/../b.txt", outside + "/into/c.txt",
                                 templates + "/d.txt", tmp + "/e.txt", tmp + "/deeper/f.txt"};
    for (const char* writer : kWriters)
        for (const std::string& path : paths) {
            WriteAll(path, "[s]\r\nk=old\r\n");
            EXPECT_EQ(Run(writer, path), "") << writer << " " << path;
            EXPECT_NE(ReadAll(path), "[s]\r\nk=old\r\n") << writer << " " << path;
        }
}

TEST_F(ScriptFileWrites, AFileChosenInASaveDialogIsAllowedItsFolderIsNot)
{
    const std::string chosen = outside + "/chosen.txt", beside = outside + "/beside.txt";
    ASSERT_EQ(Run(kWriters[3], chosen), "Script may not write to " + chosen);
    plat::TScriptWritePolicy::Global().AddChosen(chosen); // a save dialog's answer
    plat::TScriptWritePolicy::Global().AddChosen(home);   // a folder is no file to write
    EXPECT_EQ(Run(kWriters[3], chosen), "");
    EXPECT_EQ(ReadAll(chosen), "x\r\n");
    EXPECT_EQ(Run(kWriters[3], beside), "Script may not write to " + beside);
    EXPECT_EQ(Run(kWriters[3], home + "/.bashrc"), "Script may not write to " + home + "/.bashrc");
    EXPECT_FALSE(fs::exists(beside));

    // A new run of the report forgets it.
    plat::TScriptWritePolicy::Global().ForgetChosen();
    EXPECT_EQ(Run(kWriters[3], chosen), "Script may not write to " + chosen);
}

TEST_F(ScriptFileWrites, ReadingOutsideStaysAllowed)
{
    WriteAll(outside + "/in.txt", "line\r\n");
    WriteAll(outside + "/in.xml", "<?xml version=\"1.0\"?><a/>");
    TfsScript script;
    script.AddRTTIModules();
    script.SetText("var L: TStringList; I: TIniFile; S: TFileStream; X: TfsXMLDocument; T: String;\nbegin\n"
                   "  L := TStringList.Create; L.LoadFromFile('" + outside + "/in.txt'); T := L.Text; L.Free;\n"
                   "  S := TFileStream.Create('" + outside + "/in.txt', fmOpenRead); S.Free;\n"
                   "  S := TFileStream.Create('" + outside + "/in.txt', fmOpenRead or fmShareDenyNone); S.Free;\n"
                   "  I := TIniFile.Create('" + outside + "/in.txt'); I.ReadString('a', 'b', ''); I.Free;\n"
                   "  X := TfsXMLDocument.Create; X.LoadFromFile('" + outside + "/in.xml'); X.Free;\n"
                   "end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    EXPECT_NO_THROW(script.Execute());
    EXPECT_EQ(ReadAll(outside + "/in.txt"), "line\r\n");
}

namespace {

// Opening a file stream in each language: the program opens F in mode M and writes one byte.
struct OpenInLanguage {
    const char* language;
    std::string (*program)(const std::string& file, int mode);
};

const OpenInLanguage kOpenPrograms[] = {
    {"PascalScript",
     [](const std::string& f, int m) {
         return "var S: TFileStream;\nbegin\n  S := TFileStream.Create('" + f + "', " + std::to_string(m) +
                ");\n  S.Write('x', 1);\n  S.Free;\nend.";
     }},
    {"C++Script",
     [](const std::string& f, int m) {
         return "TFileStream S;\n{\n  S = new TFileStream(\"" + f + "\", " + std::to_string(m) +
                ");\n  S.Write(\"x\", 1);\n  S.Free();\n}";
     }},
    {"BasicScript",
     [](const std::string& f, int m) {
         return "Dim S\nS = TFileStream.Create(\"" + f + "\", " + std::to_string(m) + ")\nS.Write(\"x\", 1)\nS.Free\n";
     }},
    {"JScript",
     [](const std::string& f, int m) {
         return "var S;\nS = TFileStream.Create(\"" + f + "\", " + std::to_string(m) + ");\nS.Write(\"x\", 1);\nS.Free();";
     }},
};

struct OpenMode {
    const char* name;
    int mode;
    bool writes;
};

const OpenMode kModes[] = {
    {"fmCreate", 0xFFFF, true},
    {"$FF00", 0xFF00, true},
    {"$FF00 or fmShareDenyWrite", 0xFF20, true},
    {"fmOpenWrite", 0x0001, true},
    {"fmOpenReadWrite", 0x0002, true},
    {"fmOpenWrite or fmShareDenyNone", 0x0041, true},
    {"fmOpenReadWrite or fmShareExclusive", 0x0012, true},
    {"fmOpenRead", 0x0000, false},
    {"fmOpenRead or fmShareDenyNone", 0x0040, false},
};

} // namespace

TEST_F(ScriptFileWrites, EveryOpenModeThatWritesIsRefusedOutsideInEveryLanguage)
{
    fs::create_symlink(home + "/.bashrc", report + "/link.txt");
    const std::string chosen = outside + "/chosen.txt";
    plat::TScriptWritePolicy::Global().AddChosen(chosen);
    const struct {
        const char* name;
        std::string path;
        std::string file; // what the path reaches
        bool allowed;
    } targets[] = {
        {"a file in the home folder", home + "/.bashrc", home + "/.bashrc", false},
        {"a folder below the template's folder", report + "/sub/x.txt", report + "/sub/x.txt", false},
        {"the template's folder", report + "/x.txt", report + "/x.txt", true},
        {"the templates folder", templates + "/x.txt", templates + "/x.txt", true},
        {"the temporary folder", tmp + "/deeper/x.txt", tmp + "/deeper/x.txt", true},
        {"a file chosen in a save dialog", chosen, chosen, true},
        {"a symbolic link out of the template's folder", report + "/link.txt", home + "/.bashrc", false},
        {"a '..' path out of the template's folder", report + "/../home/.bashrc", home + "/.bashrc", false},
        {"a '..' path within the template's folder", report + "/sub/../y.txt", report + "/y.txt", true},
    };
    for (const OpenInLanguage& language : kOpenPrograms)
        for (const OpenMode& mode : kModes)
            for (const auto& target : targets) {
                SCOPED_TRACE(std::string(language.language) + ", " + mode.name + ", " + target.name);
                WriteAll(target.file, "old");
                const std::string error = RunText(language.language, language.program(target.path, mode.mode));
                const bool written = mode.writes && target.allowed;
                if (mode.writes && !target.allowed)
                    EXPECT_EQ(error, "Script may not write to " + target.path);
                else
                    EXPECT_EQ(error, "");
                EXPECT_EQ(ReadAll(target.file), written ? (mode.mode >= 0xFF00 ? "x" : "xld") : "old");
            }
}
