#pragma once
// A folder where writing really fails, also for the superuser (whom permission bits do not
// stop): a full disk or a read-only folder. Where the test may mount, the folder is a small
// tmpfs in a mount namespace of the test's own thread (a full one, or one remounted
// read-only), so the system gives its own errors (ENOSPC, EROFS). Without that right a full
// disk is a limit on the size of the files the process writes (EFBIG) while the limit is on,
// and a read-only folder is one without write permission (EACCES) for a user other than root.
#include <cstddef>
#include <string>

namespace testsupport {

class LimitedFolder {
public:
    enum Kind { Full, ReadOnly };

    explicit LimitedFolder(Kind kind);
    ~LimitedFolder();
    LimitedFolder(const LimitedFolder&) = delete;
    LimitedFolder& operator=(const LimitedFolder&) = delete;

    // False when this machine offers no way (root without the right to mount): skip the test.
    bool Usable() const { return usable_; }
    std::string path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file while the folder still takes it (before Limit).
    void Put(const std::string& name, const std::string& bytes) const;
    // From here on writing fails: the disk is full (only `room` more bytes fit, rounded down to
    // whole pages on a tmpfs) or the folder is read-only.
    void Limit(size_t room = 0);
    // Lifts a size limit of the process (the fallback of a full disk); the folder stays.
    void Lift();
    // The error number writing there gives.
    int Error() const { return error_; }

private:
    Kind kind_;
    std::string path_;
    bool mounted_ = false;
    bool usable_ = false;
    bool sizeLimited_ = false;
    int error_ = 0;
};

} // namespace testsupport
