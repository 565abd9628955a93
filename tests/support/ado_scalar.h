// The first field of the first row a query gives over a connection, as text.
#pragma once

#include <string>

#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"

namespace testsupport {

inline std::string AdoScalar(plat::TADOConnection& conn, const std::string& sql)
{
    plat::TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->AsString();
}

} // namespace testsupport
