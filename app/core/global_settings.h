#pragma once
// The logged-in state of the register and the settings forced once at start-up.
#include <string>

namespace app {

extern std::string CurrentLogin;     // the login as typed (upper case)
extern std::string CurrentDatabase;  // the current database; empty while none is valid
extern int CurrentUnit;              // number (JK) of the chosen organisational unit; -1 = none
extern int CurrentSummaryMode;       // mode (1..13) in which the summaries window opens
extern std::string TemplatesFolder;  // folder of the report templates, with a trailing "/"
// This program's number among the modules that share the rights and stored-menu tables: an
// installation setting, taken from the environment variable VUSKAN_MODULE_ID; 1 (the number
// the register's rights are written for) when it is not set.
extern int ModuleId;

// The program's folder (the executable's), with a trailing "/".
std::string ProgramFolder();

// Forces the number and date formats, stops them following the system, and sets the
// variables above to their start values. Called once, first thing after the application
// object exists.
void InitGlobalSettings();

// Waits the given number of milliseconds while the application keeps processing its
// window messages; the pending messages are processed at least once.
void Delay(int milliseconds);

} // namespace app
