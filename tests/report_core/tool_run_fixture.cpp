#include "tool_run.h"

#include <QFile>

namespace checktools {

Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input)
{
    return testsupport::RunTool(program, args, input);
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
