#pragma once
// A temporary folder that is removed with everything in it when the object goes, and the
// system's temporary folder moved into one while a test looks at what is written there.
#include <QByteArray>
#include <QTemporaryDir>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir() : dir_(QDir::tempPath() + "/vuskan-test-XXXXXX") {}
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

// While it lives, the system's temporary folder (TMPDIR, so QDir::tempPath()) is `folder`, which
// it creates; the variable is put back as it was when it goes.
class SystemTempFolder {
public:
    explicit SystemTempFolder(const std::string& folder);
    ~SystemTempFolder();
    SystemTempFolder(const SystemTempFolder&) = delete;
    SystemTempFolder& operator=(const SystemTempFolder&) = delete;

private:
    bool wasSet_;
    QByteArray saved_;
};

// Gives the test process a folder of its own in the system's temporary folder and makes it the
// temporary folder (TMPDIR) of the process and of what it starts: what the tests put there (their
// TempDir and QTemporaryDir folders, the test main's settings and runtime folders, a child's own)
// goes with it, at the end of the process, however it ends (a crash, a terminal's Ctrl+C, CTest's
// kill at its timeout). Made once, at the start of the test main, and removed after every other
// object of the process that lives until its end (a shared cluster or scheduler).
void UseAFolderOfTheProcessForTemporaryFiles();

} // namespace testsupport
