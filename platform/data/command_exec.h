#pragma once
// Running a command text or a stored procedure on a connection; shared by TADOCommand and the
// ADO datasets.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/parameters.h"

namespace plat {

enum class TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc };

struct CommandOutcome {
    PgResult rows;              // the last result set (none when no statement returned rows)
    long long rowsAffected = -1;
};

// cmdText: every statement of the text runs in turn, ":name" parameters taken from params;
// the last result set is the result. cmdTable: all rows of the table named by the text.
// cmdStoredProc: "name;1" calls the function or procedure "name", passing the input
// parameters by their names (with or without "@", also as "p_" + name) when the function's
// argument names match, otherwise in order; output parameters and the return value are filled
// from a single-row result. With `prepared` each statement is prepared once per session and
// reused (TADOConnection::ExecPrepared).
CommandOutcome ExecuteCommand(TADOConnection& connection, TCommandType type,
                              const std::string& text, TParameters& params, bool prepared = false);

} // namespace plat
