#pragma once
// Registers as earlier db/ scripts made them: before a register recorded its version (version 1,
// the scripts kept in tests/db/register_v1), at version 2 (tests/db/register_v2) and at version 5
// (tests/db/register_v5).
#include <string>

#include "support/pg_cluster.h"

namespace dbtest {

// The psql input that sets up a new, empty database as create_register.sh --demo did with the
// scripts kept in tests/db/<folder>: all of them in one transaction, the demo logins ADMIN and
// REFERENT.
inline std::string KeptRegisterScript(const std::string& kept)
{
    const std::string folder = testsupport::PgCluster::sourceDir() + "/tests/db/" + kept + "/";
    std::string script = "\\set demo true\n\\set admin_login ADMIN\n\\set admin_password admin\n"
                         "\\set clerk_login REFERENT\n\\set clerk_password referent\nBEGIN;\n";
    for (const char* file : {"schema.sql", "procedures.sql", "roles.sql", "demo.sql"})
        script += "\\i '" + folder + file + "'\n";
    return script + "COMMIT;\n";
}

// Version 1: the scripts before a register recorded its version.
inline std::string Version1RegisterScript() { return KeptRegisterScript("register_v1"); }
// Version 2: the scripts whose clerks still held column rights on the dictionaries.
inline std::string Version2RegisterScript() { return KeptRegisterScript("register_v2"); }
// Version 5: the scripts whose sessions had no limit of a lock wait nor of a transaction left idle,
// and whose functions took a row as read only to the microsecond.
inline std::string Version5RegisterScript() { return KeptRegisterScript("register_v5"); }

} // namespace dbtest
