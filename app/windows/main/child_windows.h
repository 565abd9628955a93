#pragma once
// Shared routines of the windows: opening a task window inside the session's main window (or
// bringing the open one of its class forward) with its stored bounds and state, storing them
// when it closes, and the choice of database and unit, which is locked while any task window is
// open. The status line is the session's (TSession::SetStatusLine).
//
// Stored bounds live under "WinPrefs\" + the window's name: "Position.Top", "Position.Left",
// "Position.Width", "Position.Height" (pixels) and "WindowState" ("wsMaximized"/"wsNormal").
#include <functional>
#include <string>

#include "platform/gui/form.h"

class QMdiSubWindow;

namespace app {

class TSession;

// Opens a task window: brings the session's open window of its class forward, or creates one
// with `create`, adds it to the session's open windows and places it in the main window by its
// stored preferences (8, 8 and its own client size the first time). The window becomes a form of
// style fsMDIChild in the main window's area; closing its subwindow removes the subwindow at
// once, and the window frees itself (its OnClose answers caFree, as every task window's does).
// A stored position that is not a number raises a conversion error. Nothing happens while there
// is no main window.
void OpenMDIChild(TSession& session, const std::string& className, const std::function<plat::TForm*()>& create);

// Stores the window's bounds and state and unlocks the database and unit choice when it is
// the last task window. Called when a task window closes.
void SaveMDIChildPrefs(const TSession& session, plat::TForm* form);
// Stores the preferences, then closes the window.
void CloseMDIChild(const TSession& session, plat::TForm* form);
// Unlocks the database and unit choice when only the closing window is left.
void EnableSessionChoice(const TSession& session);

// The frame that holds a task window inside the main window (nullptr when it has none).
QMdiSubWindow* ChildFrame(const plat::TForm* form);

// "Vuskan v.<program> / DB v.<database>".
std::string FormatVersionText(const TSession& session);

void SetPanelEnabled(QWidget* panel, bool enabled);

// The text trimmed, without its "-" characters (trimmed again after each removal).
std::string RemoveDashes(const std::string& text);

} // namespace app
