#pragma once
// Shared routines of the windows: the main window's status line, opening a task window inside
// the main window (or bringing the open one forward) with its stored bounds and state, storing
// them when it closes, and the choice of database and unit, which is locked while any task
// window is open.
//
// Stored bounds live under "WinPrefs\" + the window's name: "Position.Top", "Position.Left",
// "Position.Width", "Position.Height" (pixels) and "WindowState" ("wsMaximized"/"wsNormal").
#include <QPointer>
#include <functional>
#include <string>

#include "platform/gui/form.h"

class QMdiSubWindow;

namespace app {

// Shows the text in the main window's status panel at once (also while the caller keeps the
// user-interface thread busy).
void SetStatusLine(const std::string& text);
std::string StatusLine();

// True when a window of that class is open in the main window; false on any error.
bool IsMDIChildOpen(const std::string& className);

// Opens a task window: brings the open window of its class forward, or creates one with
// `create`, keeps it in `reference` and places it by its stored preferences (8, 8 and its own
// size the first time). A stored position that is not a number raises a conversion error.
void OpenMDIChild(const std::string& className, const std::function<plat::TForm*()>& create,
                  QPointer<plat::TForm>& reference);

// Stores the window's bounds and state and unlocks the database and unit choice when it is
// the last task window. Called when a task window closes.
void SaveMDIChildPrefs(plat::TForm* form);
// Stores the preferences, then closes the window.
void CloseMDIChild(plat::TForm* form);
// Unlocks the database and unit choice when only the closing window is left.
void EnableSessionChoice();

// The frame that holds a task window inside the main window (nullptr when it has none).
QMdiSubWindow* ChildFrame(const plat::TForm* form);

// "Vuskan v.<program> / DB v.<database>".
std::string FormatVersionText();

void SetPanelEnabled(QWidget* panel, bool enabled);

// The text trimmed, without its "-" characters (trimmed again after each removal).
std::string RemoveDashes(const std::string& text);

} // namespace app
