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

void SetSessionLanguage(const TSession& session)
{
    session.SetStatusLine("Ustawianie języka roboczego sesji...");
    std::unique_ptr<plat::TADOCommand> command;
    if (!CreateADOCommand(session, command))
        return;
    const std::string text = ListaSQLText(sqlSetPolski);
    command->SetCommandText(text);
    command->Execute();
    // A change of database reconnects; the new session gets the same settings.
    auto& setup = command->Connection()->SessionSetup();
    if (std::find(setup.begin(), setup.end(), text) == setup.end())
        setup.push_back(text);
    session.SetStatusLine("OK");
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
