#include "tool_run.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace checktools {

Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input)
{
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.start(QString::fromStdString(program), list);
    Result result;
    if (!process.waitForStarted(30000))
        return result;
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

std::string Python3()
{
    return QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

std::string DataFile(const std::string& name)
{
    QFile file(qEnvironmentVariable("VUSKAN_SOURCE_DIR") + "/tests/report_core/data/" +
               QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace checktools
