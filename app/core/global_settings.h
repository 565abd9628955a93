#pragma once
// The settings forced once at start-up (the logged-in state is the session, app/core/session.h).
#include <string>

namespace app {

// The program's folder (the executable's), with a trailing "/".
std::string ProgramFolder();

// Forces the number and date formats and stops them following the system, and has Qt's own
// windows (file dialogs, text fields' menus) speak Polish. Called once, first thing after the
// application object exists.
void InitGlobalSettings();

// Waits the given number of milliseconds while the application keeps processing its
// window messages; the pending messages are processed at least once.
void Delay(int milliseconds);

} // namespace app
