#include "support/tool_run.h"

#include <QProcess>
#include <QStringList>

namespace testsupport {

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
