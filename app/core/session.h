#pragma once
// The program's session in one object: who is logged in, the current database and unit, this
// program's module number, the summaries mode and templates folder, the connection (through the
// data module) and the open task windows. Windows read and change the session through
// Session(); InitGlobalSettings sets it to its start values.
#include <string>

namespace plat {
class TADOConnection;
class TForm;
} // namespace plat

namespace app {

class TBazaDanych;

class TSession {
public:
    std::string Login;          // the login as typed (upper case)
    std::string Database;       // the current database; empty while none is valid
    int Unit = -1;              // number (JK) of the chosen organisational unit; -1 = none
    int SummaryMode = 0;        // mode (1..13) in which the summaries window opens
    std::string TemplatesFolder; // folder of the report templates, with a trailing "/"
    // This program's number among the modules that share the rights and stored-menu tables: an
    // installation setting, taken from the environment variable VUSKAN_MODULE_ID; 1 (the number
    // the register's rights are written for) when it is not set.
    int ModuleId = 1;

    // The start values (no login, no database, no unit).
    void Reset(const std::string& templatesFolder);

    // The data module and its connection while they exist, else nullptr.
    TBazaDanych* Data() const;
    plat::TADOConnection* Connection() const;
    // The open task window of a class, or nullptr.
    plat::TForm* OpenWindow(const std::string& className) const;
};

// The one session of the program.
TSession& Session();

} // namespace app
