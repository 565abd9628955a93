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
        plat::TScriptWritePolicy::Global().SetFolders(&home, {});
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

// A symbolic link in the home folder that points into the temporary folder, at a file not made
// yet, is judged at its target: every writer either writes that target or is refused, and the
// link stays a link; nothing is written in the home folder.
TEST_F(ScriptFileWrites, ALinkIntoTheTemporaryFolderStaysALinkAndItsTargetIsWritten)
{
    const std::string link = home + "/link.txt", target = tmp + "/deeper/target.txt";
    fs::create_symlink(target, link);
    for (const char* writer : kWriters) {
        SCOPED_TRACE(writer);
        fs::remove(target);
        const std::string error = Run(writer, link);
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), target);
        EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1) << "only the link";
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp + "/deeper"), fs::directory_iterator()),
                  fs::exists(target) ? 1 : 0)
            << "nothing beside the target";
        if (!error.empty()) {
            EXPECT_FALSE(fs::exists(target)) << error;
        }
    }
    // The writers that replace a file whole write the target.
    for (const char* writer : {kWriters[3], kWriters[4], kWriters[5], kWriters[7]}) {
        SCOPED_TRACE(writer);
        fs::remove(target);
        EXPECT_EQ(Run(writer, link), "");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(ReadAll(target), "");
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

namespace {

// A path as the refusal names it: a NUL byte is shown as "#0".
std::string Shown(const std::string& path)
{
    std::string shown;
    for (char c : path)
        shown += c == '\0' ? std::string("#0") : std::string(1, c);
    return shown;
}

// Opening the file named by the host's variable F in mode M in each language, writing one byte.
struct OpenNamedInLanguage {
    const char* language;
    std::string (*program)(int mode);
};

const OpenNamedInLanguage kOpenNamedPrograms[] = {
    {"PascalScript",
     [](int m) {
         return "var S: TFileStream;\nbegin\n  S := TFileStream.Create(F, " + std::to_string(m) +
                ");\n  S.Write('x', 1);\n  S.Free;\nend.";
     }},
    {"C++Script",
     [](int m) {
         return "TFileStream S;\n{\n  S = new TFileStream(F, " + std::to_string(m) + ");\n  S.Write(\"x\", 1);\n  S.Free();\n}";
     }},
    {"BasicScript",
     [](int m) { return "Dim S\nS = TFileStream.Create(F, " + std::to_string(m) + ")\nS.Write(\"x\", 1)\nS.Free\n"; }},
    {"JScript",
     [](int m) {
         return "var S;\nS = TFileStream.Create(F, " + std::to_string(m) + ");\nS.Write(\"x\", 1);\nS.Free();";
     }},
};

} // namespace

// Paths that the system would open otherwise than they read (cut at a NUL byte), hidden files and
// folders in the allowed places, the shell's start file beside a template kept in the home folder
// and a hard link to a file outside: refused in every mode that writes, in every language and by
// every class, and no file changes.
TEST_F(ScriptFileWrites, NoPathTrickReachesAHiddenALinkedOrAnOutsideFile)
{
    plat::TScriptWritePolicy::Global().SetFolders(&home, {home}); // a template kept in the home folder
    const std::string bashrc = home + "/.bashrc", target = outside + "/target.txt";
    const std::string nul(1, '\0');
    fs::create_directories(tmp + "/.hidden");
    WriteAll(target, "old");
    fs::create_hard_link(target, report + "/linked.txt");
    const struct {
        const char* name;
        std::string path;
        std::string file; // the file the path could reach
    } targets[] = {
        {"the start file cut at a NUL before a way into the temporary folder", bashrc + nul + "/../../tmp/x.txt",
         bashrc},
        {"a file outside cut at a NUL before a way into the template's folder", target + nul + "/../../report/x.txt",
         target},
        {"an allowed file followed by a NUL", report + "/x.txt" + nul, report + "/x.txt"},
        {"a hidden file in the template's folder", report + "/.hidden", report + "/.hidden"},
        {"a hidden file in the templates folder", templates + "/.profile", templates + "/.profile"},
        {"a hidden file in the temporary folder", tmp + "/.x", tmp + "/.x"},
        {"a file in a hidden folder of the temporary folder", tmp + "/.hidden/x.txt", tmp + "/.hidden/x.txt"},
        {"the start file beside a template in the home folder", bashrc, bashrc},
        {"a hard link in the template's folder to a file outside", report + "/linked.txt", target},
    };
    const auto check = [&](const auto& t, const std::string& error, const std::string& what) {
        EXPECT_EQ(error, "Script may not write to " + Shown(t.path)) << what;
        EXPECT_EQ(ReadAll(t.file), "old") << what;
        EXPECT_EQ(ReadAll(target), "old") << what;
        EXPECT_FALSE(fs::exists(tmp + "/x.txt")) << what;
        EXPECT_FALSE(fs::exists(report + "/x.txt") && t.file != report + "/x.txt") << what;
    };
    for (const auto& t : targets) {
        for (const OpenNamedInLanguage& language : kOpenNamedPrograms)
            for (const OpenMode& mode : kModes) {
                if (!mode.writes)
                    continue;
                WriteAll(t.file, "old");
                TfsScript script;
                script.AddRTTIModules();
                script.AddVariable("F", "String", plat::Variant(t.path));
                const std::string error = scripttest::RunText(script, language.language, language.program(mode.mode));
                check(t, error, std::string(t.name) + ", " + language.language + ", " + mode.name);
            }
        for (const char* writer : kWriters) {
            WriteAll(t.file, "old");
            TfsScript script;
            script.AddRTTIModules();
            script.AddVariable("F", "String", plat::Variant(t.path));
            const std::string error = scripttest::RunText(
                script, "PascalScript",
                "var S: TFileStream; L: TStringList; M: TMemoryStream; I: TIniFile; X: TfsXMLDocument;\nbegin\n  " +
                    std::string(writer) + "\nend.");
            check(t, error, std::string(t.name) + ", " + writer);
        }
        fs::remove(report + "/x.txt"); // the next target starts without it
    }
    // The NUL typed in the script itself.
    WriteAll(bashrc, "old");
    EXPECT_EQ(RunText("PascalScript", "var S: TFileStream;\nbegin\n  S := TFileStream.Create('" + bashrc +
                                          "' + #0 + '/../../tmp/x.txt', fmCreate);\n  S.Write('x', 1);\nend."),
              "Script may not write to " + bashrc + "#0/../../tmp/x.txt");
    EXPECT_EQ(ReadAll(bashrc), "old");
}
