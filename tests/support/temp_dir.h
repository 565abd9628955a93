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

} // namespace testsupport
