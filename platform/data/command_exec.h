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
    bool returnedRows = false;  // a statement returned a result set (also when streamed)
};

// Takes the rows of a command as they arrive, so that the server's result is never held
// whole: Columns starts a result set (dropping the rows of an earlier one), Row hands over
// one row (row 0 of its result, freed after the call).
class RowReceiver {
public:
    virtual ~RowReceiver() = default;
    virtual void Columns(pg_result* shape) = 0;
    virtual void Row(pg_result* row) = 0;
};

// cmdText: every statement of the text runs in turn, ":name" parameters taken from params;
// the last result set is the result. cmdTable: all rows of the table named by the text.
// cmdStoredProc: "name;1" calls the function or procedure "name", passing the input
// parameters by their names (with or without "@", also as "p_" + name) when the function's
// argument names match, otherwise in order; output parameters and the return value are filled
// from a single-row result. With `prepared` each statement is prepared once per session and
// reused (TADOConnection::ExecPrepared). With a receiver the rows of every result set go to it
// as they arrive and `rows` stays empty.
CommandOutcome ExecuteCommand(TADOConnection& connection, TCommandType type,
                              const std::string& text, TParameters& params, bool prepared = false,
                              RowReceiver* receiver = nullptr);

} // namespace plat
