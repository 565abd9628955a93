// A file replaced only when its new content is complete.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/streams.h"
#include "support/temp_dir.h"

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t FilesIn(const std::string& dir)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReplacingFileStream, TheTargetChangesOnlyAtCommit)
{
    testsupport::TempDir dir;
    const std::string target = dir.file("out.txt");
    std::ofstream(target) << "old";
    {
        plat::TReplacingFileStream file(target);
        file.WriteBytes("new contents");
        EXPECT_EQ(Read(target), "old");
        file.Commit();
        EXPECT_TRUE(file.Committed());
    }
    EXPECT_EQ(Read(target), "new contents");
    {
        plat::TReplacingFileStream abandoned(target);
        abandoned.WriteBytes("half");
    }
    EXPECT_EQ(Read(target), "new contents");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// A symbolic link stays a link: the file it names is replaced, also one that does not exist yet
// (a link that leads into another folder, relative or absolute); a link that leads nowhere is an
// error and stays as it was.
TEST(ReplacingFileStream, ALinkStaysALinkAndItsTargetIsWritten)
{
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const std::string home = dir.file("home"), other = dir.file("other");
    fs::create_directories(home);
    fs::create_directories(other);
    std::ofstream(other + "/exists.txt") << "old";
    const struct {
        const char* what;
        std::string link;   // the name written, in the home folder
        std::string points; // what it points to
        std::string target; // the file that gets the bytes
    } cases[] = {
        {"to a file that exists", "a.txt", other + "/exists.txt", other + "/exists.txt"},
        {"to a file not made yet", "b.txt", other + "/new.txt", other + "/new.txt"},
        {"relative, to a file not made yet", "c.txt", "../other/relative.txt", other + "/relative.txt"},
        {"through a second link", "d.txt", home + "/b.txt", other + "/new.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.points, home + "/" + c.link);
        plat::SaveFileAtomically(home + "/" + c.link, std::string("new ") + c.what);
        ASSERT_TRUE(fs::is_symlink(home + "/" + c.link));
        EXPECT_EQ(fs::read_symlink(home + "/" + c.link).string(), c.points);
        EXPECT_EQ(Read(c.target), std::string("new ") + c.what);
        EXPECT_EQ(FilesIn(home), static_cast<size_t>(&c - cases + 1)) << "only the links";
    }
    EXPECT_EQ(FilesIn(other), 3u);

    fs::create_symlink(home + "/loop.txt", home + "/loop.txt");
    try {
        plat::SaveFileAtomically(home + "/loop.txt", "x");
        ADD_FAILURE() << "a link that leads nowhere was written";
    } catch (const plat::EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + home + "/loop.txt\". " + std::strerror(ELOOP));
    }
    EXPECT_TRUE(fs::is_symlink(home + "/loop.txt"));
    EXPECT_EQ(FilesIn(home), 5u);
}

TEST(ReplacingFileStream, AFolderThatIsMissingIsAnErrorNamingTheFile)
{
    testsupport::TempDir dir;
    try {
        plat::TReplacingFileStream file(dir.file("missing/out.txt"));
        FAIL() << "no error";
    } catch (const plat::EFCreateError& e) {
        EXPECT_NE(e.Message().find("missing/out.txt"), std::string::npos);
    }
}

} // namespace

namespace {

// The id of a process that has ended (a child that exited and was reaped).
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(ReplacingFileStream, AReadOnlyTargetIsRefusedAsAReadOnlyFolderIs)
{
    // Also for the superuser, whom permission bits do not stop.
    testsupport::TempDir dir;
    const std::string target = dir.file("out.txt");
    std::ofstream(target) << "old";
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    try {
        plat::TReplacingFileStream file(target);
        FAIL() << "no error";
    } catch (const plat::EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + target + "\". " + std::strerror(EACCES));
    }
    EXPECT_THROW(plat::SaveFileAtomically(target, "new"), plat::EFCreateError);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ReplacingFileStream, TemporaryFilesOfAKilledWriteGoWithTheNextWrite)
{
    testsupport::TempDir dir;
    const std::string target = dir.file("out.txt");
    const std::string ended = std::to_string(EndedProcess());
    const std::string own = std::to_string(::getpid());
    // Left by a killed process, and by an earlier process that had this one's id.
    const std::vector<std::string> stale = {"out.txt.tmp" + ended + "-0", "out.txt.tmp" + own + "-999999"};
    // Another target's, names of another form, and a write of this target still running.
    const std::vector<std::string> kept = {"other.txt.tmp" + ended + "-0", "out.txt.tmp" + ended, "out.txt.tmpx-1",
                                           "out.txt.tmp1-2-3"};
    for (const std::string& name : stale)
        std::ofstream(dir.file(name)) << "half";
    for (const std::string& name : kept)
        std::ofstream(dir.file(name)) << "keep";
    plat::TReplacingFileStream running(target);
    running.WriteBytes("running");

    plat::SaveFileAtomically(target, "new");
    EXPECT_EQ(Read(target), "new");
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_EQ(FilesIn(dir.path()), 1 + kept.size() + 1);   // the target, the kept ones, the running write
    running.Commit();
    EXPECT_EQ(Read(target), "running");
}

TEST(ReplacingFileStream, AWriteErrorNamesTheFileAndTheReason)
{
    // /dev/full takes no byte: the error a full disk gives.
    plat::TFileStream full("/dev/full", plat::fmOpenWrite);
    try {
        full.WriteBuffer("x", 1);
        FAIL() << "no error";
    } catch (const plat::EWriteError& e) {
        EXPECT_EQ(e.Message(), std::string("Cannot write file \"/dev/full\". ") + std::strerror(ENOSPC));
    }
}

} // namespace
