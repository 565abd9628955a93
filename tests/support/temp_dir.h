#pragma once
// A temporary folder that is removed with everything in it when the object goes.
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

} // namespace testsupport
