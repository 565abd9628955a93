#pragma once
// A register as the db/ scripts made it before a register recorded its version (version 1):
// those scripts are kept as they were in tests/db/register_v1.
#include <string>

#include "support/pg_cluster.h"

namespace dbtest {

// The psql input that sets up a new, empty database as create_register.sh --demo did with those
// scripts: all of them in one transaction, the demo logins ADMIN and REFERENT.
inline std::string Version1RegisterScript()
{
    const std::string folder = testsupport::PgCluster::sourceDir() + "/tests/db/register_v1/";
    std::string script = "\\set demo true\n\\set admin_login ADMIN\n\\set admin_password admin\n"
                         "\\set clerk_login REFERENT\n\\set clerk_password referent\nBEGIN;\n";
    for (const char* file : {"schema.sql", "procedures.sql", "roles.sql", "demo.sql"})
        script += "\\i '" + folder + file + "'\n";
    return script + "COMMIT;\n";
}

} // namespace dbtest
