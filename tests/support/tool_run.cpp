#include "support/tool_run.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <map>
#include <mutex>

namespace testsupport {

namespace {

// The programs this process looked for by name, with the path found ("" for one not installed).
struct LookedFor {
    std::mutex mutex;
    std::map<QString, QString> paths;
};

LookedFor& Looked()
{
    static LookedFor looked;
    return looked;
}

void Remember(const QString& name, const QString& path)
{
    LookedFor& looked = Looked();
    const std::lock_guard lock(looked.mutex);
    looked.paths[name] = path;
}

// The path found for a program this process looked for by its name; `known` tells whether it did.
QString PathLookedFor(const QString& name, bool& known)
{
    LookedFor& looked = Looked();
    const std::lock_guard lock(looked.mutex);
    const auto it = looked.paths.find(name);
    known = it != looked.paths.end();
    return known ? it->second : QString();
}

// Where a program is looked for before the PATH: the system's python3, which has the modules of the
// Debian packages the tests' readers import, before one a virtual environment puts first.
QStringList FirstFolders(const QString& name)
{
    return name == "python3" ? QStringList{"/usr/bin"} : QStringList{};
}

} // namespace

bool ToolsRequired()
{
    const QByteArray value = qgetenv("VUSKAN_REQUIRE_TOOLS");
    return !value.isEmpty() && value != "0";
}

std::string NotInstalled(const std::string& name)
{
    return name + " is not installed";
}

QString FindTool(const QString& name, const QStringList& folders)
{
    QString path;
    if (name.contains('/')) {
        path = QFileInfo(name).isExecutable() ? name : QString();
    } else {
        const QStringList first = folders.isEmpty() ? FirstFolders(name) : folders;
        if (!first.isEmpty())
            path = QStandardPaths::findExecutable(name, first);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(name);
        Remember(name, path);
    }
    if (path.isEmpty() && ToolsRequired())
        ADD_FAILURE() << NotInstalled(name.toStdString())
                      << ", and this run needs every tool the tests use (VUSKAN_REQUIRE_TOOLS; ./setup.sh installs them)";
    return path;
}

std::string MissingTool(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (FindTool(QString::fromUtf8(name)).isEmpty())
            return name;
    return {};
}

QProcessEnvironment ToolEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("LANG", "C.UTF-8");
    environment.remove("LANGUAGE");
    return environment;
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   int limitMs)
{
    return RunToolIn(ToolEnvironment(), program, args, input, limitMs);
}

ToolResult RunToolIn(const QProcessEnvironment& environment, const std::string& program,
                     const std::vector<std::string>& args, const std::string& input, int limitMs)
{
    ToolResult result;
    QString path = QString::fromStdString(program);
    if (path.isEmpty()) {
        result.err = "no program: FindTool found none";
        return result;
    }
    if (!path.contains('/')) {
        bool known = false;
        path = PathLookedFor(path, known);
        if (!known) {
            result.err = program + " is run by its name without having been looked for";
            ADD_FAILURE() << result.err
                          << " (testsupport::FindTool, or VUSKAN_NEEDS_TOOLS at the test's start, which skips the "
                             "test where it is not installed)";
            return result;
        }
        if (path.isEmpty()) {
            result.err = NotInstalled(program);
            return result;
        }
    }
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, list);
    if (!process.waitForStarted(limitMs)) {
        result.err = "cannot start " + program;
        return result;
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished(5000);
        result.err = program + " did not finish within " + std::to_string(limitMs / 1000) + " s";
        return result;
    }
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace testsupport
