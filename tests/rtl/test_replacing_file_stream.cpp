// A file replaced only when its new content is complete.
#include <gtest/gtest.h>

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
