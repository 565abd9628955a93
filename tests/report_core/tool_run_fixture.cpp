#include "tool_run.h"

#include <QFile>

namespace checktools {

Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input)
{
    return testsupport::RunTool(program, args, input);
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
