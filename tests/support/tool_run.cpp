#include "support/tool_run.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

bool ToolsRequired()
{
    const QByteArray value = qgetenv("VUSKAN_REQUIRE_TOOLS");
    return !value.isEmpty() && value != "0";
}

QString FindTool(const QString& name, const QStringList& folders)
{
    QString path;
    if (name.contains('/')) {
        path = QFileInfo(name).isExecutable() ? name : QString();
    } else {
        if (!folders.isEmpty())
            path = QStandardPaths::findExecutable(name, folders);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(name);
    }
    if (path.isEmpty() && ToolsRequired())
        ADD_FAILURE() << name.toStdString()
                      << " is not installed, and this run needs every tool the tests use (VUSKAN_REQUIRE_TOOLS; "
                         "./setup.sh installs them)";
    return path;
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
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), list);
    ToolResult result;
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
