#include "support/temp_dir.h"

#include <QDir>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/after_exit.h"

namespace testsupport {

namespace {

class ProcessTemporaryFolder {
public:
    ProcessTemporaryFolder()
    {
        const char* system = std::getenv("TMPDIR");
        std::string pattern = std::string(system && *system ? system : "/tmp") + "/vuskan-process-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            return; // the temporary folder stays the system's
        path_ = name.data();
        // Open to every user as the system's is (sticky): what a test runs as another user (the
        // database server's, the print scheduler's when the tests run as root) makes its files
        // there too.
        ::chmod(path_.c_str(), 01777);
        afterExit_ = std::make_unique<AfterExit>("rm -rf " + ShellQuoted(path_));
        qputenv("TMPDIR", QByteArray::fromStdString(path_));
    }
    ~ProcessTemporaryFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ProcessTemporaryFolder(const ProcessTemporaryFolder&) = delete;
    ProcessTemporaryFolder& operator=(const ProcessTemporaryFolder&) = delete;

private:
    std::string path_;
    std::unique_ptr<AfterExit> afterExit_;
};

} // namespace

void UseAFolderOfTheProcessForTemporaryFiles()
{
    static const ProcessTemporaryFolder folder;
}

SystemTempFolder::SystemTempFolder(const std::string& folder)
    : wasSet_(qEnvironmentVariableIsSet("TMPDIR")), saved_(qgetenv("TMPDIR"))
{
    const QString path = QString::fromStdString(folder);
    const bool made = QDir().mkpath(path);
    Q_ASSERT(made);
    (void)made;
    qputenv("TMPDIR", path.toLocal8Bit());
}

SystemTempFolder::~SystemTempFolder()
{
    if (wasSet_)
        qputenv("TMPDIR", saved_);
    else
        qunsetenv("TMPDIR");
}

} // namespace testsupport
