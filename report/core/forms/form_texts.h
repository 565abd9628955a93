#pragma once
// Texts of the report core's windows, from the resource table.
#include <QString>
#include <string>

#include "report/core/resources/frx_res.h"

namespace report {

inline std::string ResText(const char* key)
{
    return frxGetResources().Get(key);
}

inline QString ResQText(const char* key)
{
    return QString::fromStdString(frxGetResources().Get(key));
}

} // namespace report
