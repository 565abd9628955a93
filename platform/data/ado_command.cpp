#include "platform/data/ado_command.h"

#include "platform/data/sql_text.h"

namespace plat {

void TADOCommand::SetCommandText(const std::string& text)
{
    commandText_ = text;
    if (paramCheck_ && commandType_ != TCommandType::cmdStoredProc)
        parameters_.AssignNames(SqlParameterNames(text));
}

long long TADOCommand::Execute()
{
    if (!connection_)
        DatabaseError(dbmsg::MissingConnection);
    return ExecuteCommand(*connection_, commandType_, commandText_, parameters_, prepared_).rowsAffected;
}

} // namespace plat
