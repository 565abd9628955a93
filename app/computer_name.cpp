#include "app/computer_name.h"

#include <QString>
#include <QSysInfo>

namespace app {

std::string ComputerName()
{
    const std::string name = QSysInfo::machineHostName().toStdString();
    return name.empty() ? "(Nieznany)" : name;
}

std::string LogFileNameFor(const std::string& computerName)
{
    std::string name = computerName;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return "Vuskan_LOG_" + name + ".TXT";
}

} // namespace app
