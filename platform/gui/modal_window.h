#pragma once
// What the modal windows of every library share, forms and boxes alike: while one waits, nothing
// else of the program answers, so it must never be lost from sight. It is a dialog of the window
// it is over (the window manager keeps it above that window and takes it along when that window
// is minimised), and one minimised anyway comes back at once.
class QDialog;
class QWidget;

namespace plat {

// Brings the window back from the event loop when it is still modal and minimised then (called
// when a modal window has been minimised).
void BringBackFromMinimised(QWidget& window);

// Runs a small modal dialog of Qt's (a message box, an input box) as a box of the window it is
// over: the dialog's parent, else `over`, else the window modal windows are raised from now
// (modal_keys.h: the active one, or in a chain of boxes the one that raised the first), the modal
// window or the main form, without making the box that window's child. The window manager is offered closing and
// moving it only (and resizing it, for a `sizeable` dialog such as the file dialog), never
// minimising or maximising; minimised anyway, it comes back. A modal dialog the box opens itself
// (Qt's printer properties from its print dialog) is a box of it the same way. The window it is
// over, the dialog's parent and the window that has the keyboard (a child window of the MDI area
// too) are neither freed, closed nor hidden while it waits: they stay shown, and a request to free,
// close or hide one is carried out once the dialog has returned (deletion_hold.h). Returns what
// QDialog::exec returns.
int ExecBox(QDialog& box, QWidget* over = nullptr, bool sizeable = false);

} // namespace plat
