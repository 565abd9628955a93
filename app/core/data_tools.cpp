#include "app/core/data_tools.h"

#include <algorithm>

#include "app/core/lista_sql.h"
#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "platform/data/ado_command.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"

namespace app {

namespace {

class TNoClock : public TWorkstationClock {
public:
    bool SetLocalTime(plat::TDateTime) override { return false; }
};

std::unique_ptr<TWorkstationClock>& ClockHolder()
{
    static std::unique_ptr<TWorkstationClock> clock = std::make_unique<TNoClock>();
    return clock;
}

} // namespace

bool CreateADOCommand(const TSession& session, std::unique_ptr<plat::TADOCommand>& command)
{
    try {
        plat::TADOConnection* connection = session.Connection();
        if (!connection)
            return false;
        command = std::make_unique<plat::TADOCommand>();
        command->SetCommandTimeout(30);
        command->SetCommandType(plat::TCommandType::cmdText);
        command->SetConnection(connection);
        return true;
    } catch (...) {
        command.reset();
        return false;
    }
}

bool CreateADODataSet(const TSession& session, std::unique_ptr<plat::TADODataSet>& dataset)
{
    try {
        plat::TADOConnection* connection = session.Connection();
        if (!connection)
            return false;
        dataset = std::make_unique<plat::TADODataSet>();
        dataset->SetCommandTimeout(30);
        dataset->SetCommandType(plat::TCommandType::cmdText);
        dataset->SetConnection(connection);
        dataset->SetAutoCalcFields(true);
        dataset->SetCacheSize(10);
        dataset->SetCursorLocation(plat::TCursorLocation::clUseClient);
        dataset->SetCursorType(plat::TCursorType::ctKeyset);
        dataset->SetFiltered(false);
        dataset->SetFilter("");
        dataset->SetLockType(plat::TADOLockType::ltOptimistic);
        return true;
    } catch (...) {
        dataset.reset();
        return false;
    }
}

namespace {

// The limits of a statement the register database holds (its own settings, made by the register's
// scripts) applied to the session over whatever the login chose for its own sessions (ALTER ROLE
// ... SET): the time of a statement and of its wait for a lock, the time a session may stay idle
// in a transaction, and the memory of its sorts and hashes. The limit of temporary files only a
// superuser may change, and so only a superuser's session takes it again.
constexpr const char* kSessionLimits =
    "SELECT set_config(d.name, d.value, false) "
    "FROM (SELECT split_part(s, '=', 1) AS name, substr(s, strpos(s, '=') + 1) AS value "
    "        FROM pg_catalog.pg_db_role_setting r, unnest(r.setconfig) s "
    "       WHERE r.setrole = 0 "
    "         AND r.setdatabase = (SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database())) d "
    "WHERE d.name IN ('statement_timeout', 'lock_timeout', 'idle_in_transaction_session_timeout', 'work_mem', "
    "                 'hash_mem_multiplier') "
    "   OR (d.name = 'temp_file_limit' "
    "       AND (SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user))";

// Runs the text on the session's connection now, and after every reconnection (a change of
// database reconnects; the new session gets the same settings).
void RunForEverySession(const TSession& session, const std::string& text)
{
    std::unique_ptr<plat::TADOCommand> command;
    if (!CreateADOCommand(session, command))
        return;
    command->SetCommandText(text);
    command->Execute();
    auto& setup = command->Connection()->SessionSetup();
    if (std::find(setup.begin(), setup.end(), text) == setup.end())
        setup.push_back(text);
}

} // namespace

void SetSessionLanguage(const TSession& session)
{
    session.SetStatusLine("Ustawianie języka roboczego sesji...");
    RunForEverySession(session, ListaSQLText(sqlSetPolski));
    session.SetStatusLine("OK");
}

void SetSessionLimits(const TSession& session)
{
    RunForEverySession(session, kSessionLimits);
}

void SetWorkstationClock(std::unique_ptr<TWorkstationClock> clock)
{
    ClockHolder() = clock ? std::move(clock) : std::make_unique<TNoClock>();
}

TWorkstationClock& WorkstationClock()
{
    return *ClockHolder();
}

bool ClockSyncEnabled()
{
    return ReadRegString("Opcje", "SynchronizujZegar") == "1";
}

void SyncClockWithServer(const TSession& session)
{
    try {
        if (!ClockSyncEnabled())
            return;
        session.SetStatusLine("Synchronizacja zegara systemowego...");
        std::unique_ptr<plat::TADODataSet> dataset;
        if (CreateADODataSet(session, dataset)) {
            try {
                dataset->SetCommandText(ListaSQLText(sqlSetData));
                dataset->Open();
                WorkstationClock().SetLocalTime(dataset->FieldByName("DataSQL")->AsDateTime());
            } catch (...) {
                // a refused clock or a failed read does not concern the login
            }
            dataset->Close();
        }
        session.SetStatusLine("OK");
    } catch (...) {
    }
}

} // namespace app
