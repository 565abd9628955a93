#include "support/limited_folder.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

// The calling thread gets a mount namespace of its own whose mounts never reach the machine's;
// true when that is allowed. Done once per process.
bool PrivateMounts()
{
    static const bool allowed = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return allowed;
}

rlimit savedLimit;

} // namespace

LimitedFolder::LimitedFolder(Kind kind) : kind_(kind)
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vuskan-limited-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    path_ = pattern;
    if (PrivateMounts() && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0) {
        mounted_ = usable_ = true;
        error_ = kind == Full ? ENOSPC : EROFS;
        return;
    }
    usable_ = kind == Full || ::geteuid() != 0;
    error_ = kind == Full ? EFBIG : EACCES;
}

LimitedFolder::~LimitedFolder()
{
    Lift();
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
    else
        ::chmod(path_.c_str(), 0755);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void LimitedFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream(file(name), std::ios::binary) << bytes;
}

void LimitedFolder::Limit(size_t room)
{
    if (kind_ == ReadOnly) {
        if (mounted_)
            ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        else
            ::chmod(path_.c_str(), 0555);
        return;
    }
    if (!mounted_) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit);
        rlimit limit = savedLimit;
        limit.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        sizeLimited_ = true;
        return;
    }
    // Fill the tmpfs to the last page, then give back the room asked for.
    const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::vector<char> block(4096, 'x');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;)
        size += n;
    if (room > 0)
        ::ftruncate(fd, size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0);
    ::close(fd);
}

void LimitedFolder::Lift()
{
    if (sizeLimited_)
        ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    sizeLimited_ = false;
}

} // namespace testsupport
