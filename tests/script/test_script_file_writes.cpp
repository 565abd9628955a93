// A script writes files only inside the allowed folders: a path outside them, a ".." that leads
// out, or a symbolic link pointing out (to a file that exists or not yet) stops the script with
// "Script may not write to <path>" and leaves the target untouched, whichever class writes;
// inside the allowed folders every class writes as before, and reading stays free.
#include "platform/rtl/write_policy.h"
#include "script/fs_script.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    "S := TFileStream.Create(F, fmOpenReadWrite); S.Write('x', 1); S.Free;",
    "L := TStringList.Create; L.Add('x'); L.SaveToFile(F); L.Free;",
    "M := TMemoryStream.Create; M.Write('x', 1); M.SaveToFile(F); M.Free;",
    "I := TIniFile.Create(F); I.WriteString('s', 'k', 'x'); I.Free;",
    "I := TIniFile.Create(F); I.EraseSection('s'); I.Free;",
    "X := TfsXMLDocument.Create; X.Root.Name := 'x'; X.SaveToFile(F); X.Free;",
};

// A report folder inside a base folder that is not the temporary folder; a folder beside it is
// outside, as is the base itself.
class ScriptFileWrites : public ::testing::Test {
protected:
    ScriptFileWrites()
    {
        fs::create_directories(allowed);
        fs::create_directories(outside);
        plat::TScriptWritePolicy::Global().SetTempAllowed(false);
        plat::TScriptWritePolicy::Global().SetFolders(this, {allowed});
    }
    ~ScriptFileWrites() override
    {
        plat::TScriptWritePolicy::Global().SetFolders(this, {});
        plat::TScriptWritePolicy::Global().SetTempAllowed(true);
    }

    // Runs a writer on the file; the error message, empty when it ran through.
    std::string Run(const char* writer, const std::string& file)
    {
        TfsScript script;
        script.AddRTTIModules();
        script.SetText("var S: TFileStream; L: TStringList; M: TMemoryStream; I: TIniFile; X: TfsXMLDocument;\n"
                       "  F: String;\nbegin\n  F := '" + file + "';\n  " + writer + "\nend.");
        EXPECT_TRUE(script.Compile()) << script.ErrorMessage;
        try {
            script.Execute();
        } catch (const plat::Exception& e) {
            return e.Message();
        }
        return {};
    }

    testsupport::TempDir temp;
    const std::string allowed = temp.file("report");
    const std::string outside = temp.file("outside");
};

} // namespace

TEST_F(ScriptFileWrites, PathsLeadingOutAreRefusedAndLeftUntouched)
{
    fs::create_symlink(outside + "/target.txt", allowed + "/link.txt");          // to a file that exists
    fs::create_symlink(outside + "/new.txt", allowed + "/dangling.txt");        // to one that does not yet
    fs::create_symlink(outside, allowed + "/dir");                              // to a folder outside
    const std::string paths[] = {
        outside + "/target.txt",                  // absolute, outside
        allowed + "/../outside/target.txt",       // ".." leading out
        allowed + "/sub/../../outside/new.txt",   // ".." through a folder that does not exist
        allowed + "/link.txt",                    // link out to an existing file
        allowed + "/dangling.txt",                // link out to a file not made yet
        allowed + "/dir/new.txt",                 // a file under a linked folder
        allowed,                                  // the folder itself
    };
    for (const char* writer : kWriters)
        for (const std::string& path : paths) {
            WriteAll(outside + "/target.txt", "old");
            EXPECT_EQ(Run(writer, path), "Script may not write to " + path) << writer << " " << path;
            EXPECT_EQ(ReadAll(outside + "/target.txt"), "old") << writer << " " << path;
            EXPECT_FALSE(fs::exists(outside + "/new.txt")) << writer << " " << path;
        }
}

TEST_F(ScriptFileWrites, InsideTheAllowedFoldersEveryClassWrites)
{
    fs::create_directories(allowed + "/sub");
    fs::create_symlink(allowed + "/sub", allowed + "/inner");
    const std::string paths[] = {allowed + "/a.txt", allowed + "/sub/../b.txt", allowed + "/inner/c.txt"};
    for (const char* writer : kWriters)
        for (const std::string& path : paths) {
            WriteAll(path, "[s]\r\nk=old\r\n");
            EXPECT_EQ(Run(writer, path), "") << writer << " " << path;
            EXPECT_NE(ReadAll(path), "[s]\r\nk=old\r\n") << writer << " " << path;
        }
}

TEST_F(ScriptFileWrites, ChosenFoldersAndTheTemporaryFolderAreAllowed)
{
    const std::string chosen = outside + "/chosen.txt";
    ASSERT_NE(Run(kWriters[2], chosen), "");
    plat::TScriptWritePolicy::Global().AddChosen(outside + "/picked.txt"); // a save dialog's answer
    EXPECT_EQ(Run(kWriters[2], chosen), "");
    EXPECT_EQ(ReadAll(chosen), "x\r\n");

    plat::TScriptWritePolicy::Global().SetTempAllowed(true);
    const std::string inTemp = (fs::temp_directory_path() / "vuskan-script-write.txt").string();
    EXPECT_EQ(Run(kWriters[2], inTemp), "");
    fs::remove(inTemp);
}

TEST_F(ScriptFileWrites, ReadingOutsideStaysAllowed)
{
    WriteAll(outside + "/in.txt", "line\r\n");
    TfsScript script;
    script.AddRTTIModules();
    script.SetText("var L: TStringList; I: TIniFile; S: TFileStream; T: String;\nbegin\n"
                   "  L := TStringList.Create; L.LoadFromFile('" + outside + "/in.txt'); T := L.Text; L.Free;\n"
                   "  S := TFileStream.Create('" + outside + "/in.txt', fmOpenRead); S.Free;\n"
                   "  I := TIniFile.Create('" + outside + "/in.txt'); I.ReadString('a', 'b', ''); I.Free;\n"
                   "end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    EXPECT_NO_THROW(script.Execute());
    EXPECT_EQ(ReadAll(outside + "/in.txt"), "line\r\n");
}
