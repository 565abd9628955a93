#pragma once
// The server as a whole: the list of its register databases in the main window's database
// combo, switching the connection to the chosen database with the check that it holds the
// register, and whether the login is an administrator of the server.
#include <string>
#include <vector>

namespace app {

class TSession;

// Fills the session's main window's database combo with the server's databases (without the server's
// own), sorted, and selects the one chosen last.
void LoadDatabaseList(const TSession& session);
// Whether a database name belongs to the server itself and is not offered.
bool IsSystemDatabase(const std::string& name);

// Reconnects the session to the database and checks that it holds the register's card table; says so in
// the message window when it does not. A database the server refuses raises a server error.
bool SetCurrentDatabase(const TSession& session, const std::string& name);

// True when the login is an administrator of the server.
bool IsLoginSysAdmin(const TSession& session, const std::string& login);

} // namespace app
