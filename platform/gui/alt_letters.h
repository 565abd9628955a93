#pragma once
// One Alt letter, one action. Qt hands an Alt letter that several shown controls of the active
// window underline (a button of a child window and a title of the main window's menu bar, or two
// buttons) to each of them in turn, and the one whose turn it is is only focused: the same key
// focuses a button, then opens a menu, then focuses the button again.
//
// The watch decides instead, the same way at every press. The letter belongs to the first control
// (in the window's order) that underlines it in the window the user works in: the child window of
// the MDI area that holds the focus, else the window that does; then in the window around that
// child. The control does what it does with a letter it alone underlines: a button is pressed, a
// label's field gets the focus, a tab is shown. Only a letter that none of those controls
// underlines goes to the menu bar. Letters under an open menu, and keys other than Alt with one
// key, are left to Qt.
namespace plat {

// Starts the watch over the application's shortcuts (later calls for the same application do
// nothing). The program's application object and the form base start it.
void GiveEachAltLetterOneAction();

} // namespace plat
