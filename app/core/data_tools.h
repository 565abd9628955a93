#pragma once
// Commands and datasets on the program's connection with its standard settings, and the
// connection set-up steps that follow a login: the session's settings, the register's limits of
// a statement and, when the installation asks for it, the workstation clock.
#include <memory>
#include <string>

#include "platform/rtl/sysutils.h"

namespace plat {
class TADOCommand;
class TADODataSet;
} // namespace plat

namespace app {

class TSession;

// A text command on the session's connection `SERWER` (time-out 30 s); false when it cannot be made.
bool CreateADOCommand(const TSession& session, std::unique_ptr<plat::TADOCommand>& command);
// A text dataset on the session's `SERWER` (time-out 30 s, client-side keyset cursor, optimistic locking,
// 10 rows cached, calculated fields on, no filter); false when it cannot be made.
bool CreateADODataSet(const TSession& session, std::unique_ptr<plat::TADODataSet>& dataset);

// Runs the session's settings (stored text "SetPolski") now and after every reconnection.
void SetSessionLanguage(const TSession& session);
// Applies the limits of a statement that the register database sets (db/roles.sql: the time of a
// statement and of its wait for a lock, the time idle in a transaction, the memory of sorts and
// hashes) to the program's session, now and after every reconnection, over the values a login may
// have chosen for its own sessions.
void SetSessionLimits(const TSession& session);

// Setting the workstation's clock. The default does nothing: setting the clock needs a
// privilege the program does not have.
class TWorkstationClock {
public:
    virtual ~TWorkstationClock() = default;
    // True when the clock was set.
    virtual bool SetLocalTime(plat::TDateTime serverTime) = 0;
};
void SetWorkstationClock(std::unique_ptr<TWorkstationClock> clock);
TWorkstationClock& WorkstationClock();

// Whether the login sets the workstation's clock to the server's time: the setting
// "Opcje"/"SynchronizujZegar" = "1". Off unless set.
bool ClockSyncEnabled();

// When ClockSyncEnabled: reads the server's time and hands it to the workstation clock.
// Never fails: every error of this step is ignored.
void SyncClockWithServer(const TSession& session);

} // namespace app
