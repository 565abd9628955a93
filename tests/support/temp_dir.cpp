#include "support/temp_dir.h"

#include <QDir>

namespace testsupport {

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
