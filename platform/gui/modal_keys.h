#pragma once
// The keyboard after a modal window: a modal window (a message box, a modal form, a dialog of its
// own wait) that closes gives the keys back to the window that was active when it opened, so the
// user goes on typing there without a click. Each modal window remembers its own: a box over a
// modal form over a window gives them to the form, and the form, once closed, to the window.
//
// Once the modal window has been hidden the window system is given its turn: a window of the
// program that it gives the keyboard to keeps it. Only while the program holds no active window
// does the watch act, and only if the keyboard is still the program's:
// - under X, when the X server already holds the keyboard in a window of the program (a box hidden
//   before the window manager had given it the keyboard, so that it never moved away), the
//   program is told so, as the window manager would have told it;
// - when the keyboard is nobody's (the window manager has given it to no window), the remembered
//   window asks for it;
// - when another program has it, nothing is done: no window of the program takes it back.
// Without a window system that tells where the keyboard is (offscreen), the remembered window
// is activated again.
namespace plat {

// Starts the watch over the application's modal windows (later calls for the same application do
// nothing). The program's application object and the form base start it.
void KeepKeysAfterModalWindows();

} // namespace plat
