#include "screens.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

QString ScreensFolder()
{
    const QString root = qEnvironmentVariable("VUSKAN_SCREENS_DIR");
    if (root.isEmpty())
        return {};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return root;
    // Parameterised tests carry "/" in their names.
    QString name = QString::fromStdString(std::string(test->test_suite_name()) + "." + test->name());
    name.replace('/', '_');
    return QDir(root).filePath(name);
}

bool SaveShot(const QImage& shot, const QString& name)
{
    const QString folder = ScreensFolder();
    if (folder.isEmpty())
        return true;
    const QString file = QDir(folder).filePath(name);
    return QDir().mkpath(QFileInfo(file).absolutePath()) && shot.save(file);
}

} // namespace testsupport
