#include "support/office.h"

#include "support/build_folders.h"
#include "support/tool_run.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Within CTest's limit of 300 seconds a test, with room for the test's own work.
constexpr int kOfficeTimeoutMs = 240000;

// LibreOffice is looked for by the tests that use it (VUSKAN_NEEDS_TOOLS("soffice")).
OfficeResult RunOffice(const std::string& profile, const std::vector<std::string>& args)
{
    std::vector<std::string> list = {"-env:UserInstallation=file://" + profile, "--headless", "--norestore"};
    list.insert(list.end(), args.begin(), args.end());
    const ToolResult run = RunTool("soffice", list, {}, kOfficeTimeoutMs);
    return {run.exitCode, run.out, run.err};
}

bool ProfileIsMade(const std::string& folder)
{
    return std::filesystem::exists(folder + "/profile/user/registrymodifications.xcu");
}

// The profile is what one conversion of a small document leaves behind; it is made beside the
// template and renamed over it, so that a template is always whole.
void MakeProfile(const std::string& folder)
{
    const std::string fresh = folder + ".new";
    std::error_code ec;
    std::filesystem::remove_all(fresh, ec);
    std::filesystem::create_directories(fresh, ec);
    std::ofstream(fresh + "/first.txt") << "profile\n";
    RunOffice(fresh + "/profile", {"--convert-to", "pdf", "--outdir", fresh, fresh + "/first.txt"});
    if (!ProfileIsMade(fresh))
        return;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::rename(fresh, folder, ec);
}

// A copy of the build's profile in `to`; false where none could be had (the run then makes its
// own profile, as LibreOffice does for a missing one).
bool CopyProfile(const std::string& to)
{
    const std::string folder = std::string(BuildFolder()) + "/office-profile";
    const int lock = ::open((folder + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0)
        return false;
    if (::flock(lock, LOCK_SH) == 0 && !ProfileIsMade(folder) && ::flock(lock, LOCK_EX) == 0 &&
        !ProfileIsMade(folder))
        MakeProfile(folder);
    bool copied = false;
    if (::flock(lock, LOCK_SH) == 0 && ProfileIsMade(folder)) {
        std::error_code ec;
        std::filesystem::copy(folder + "/profile", to, std::filesystem::copy_options::recursive, ec);
        copied = !ec;
    }
    ::close(lock);
    return copied;
}

} // namespace

OfficeResult ConvertWithOffice(const std::vector<std::string>& files, const std::string& filter,
                               const std::string& outDir, const std::string& workDir)
{
    const std::string profile = workDir + "/office-profile";
    if (!std::filesystem::exists(profile))
        CopyProfile(profile);
    std::vector<std::string> args = {"--convert-to", filter, "--outdir", outDir};
    args.insert(args.end(), files.begin(), files.end());
    return RunOffice(profile, args);
}

} // namespace testsupport
