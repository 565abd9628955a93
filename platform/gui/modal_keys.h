#pragma once
// The keyboard after a modal window: a modal window (a message box, a modal form, a dialog of its
// own wait) that closes gives the keys back to the window it was raised from, so the user goes on
// typing there without a click. Each modal window remembers its own: a box over a modal form over
// a window gives them to the form, and the form, once closed, to the window.
//
// The window a modal window is raised from is its parent's window; else the window it was made a
// dialog of (its owner); else the window whose handler raises it: for one shown before the program
// has been back in its event loop since the previous modal window went (a handler asking one
// question after another), the window that previous one was raised from; else, for one shown
// while the user's key or click is being handled, the window that key or click reached (a button
// of a tool window clicked while the window under it is the active one, a menu's item acting for
// its window); else the active window. So a chain of boxes gives the keys back to the window that
// raised the first, though no window is active between two of them.
//
// As the modal window goes, while the program has the keyboard, the window asks for it at once:
// under X through the window manager, which hears the request after the modal window's going, on
// which it gives the keyboard to a window of its own choice (openbox to the last ordinary window
// it focused, never to a tool window such as a find window raised from a designer), and before
// anything the program or the user does next.
//
// For a few seconds after the modal window has been hidden the watch looks where the keyboard is,
// as long as the program has not moved on (another modal window, or another of its windows given
// the keyboard), and acts only while the program knows no window of its own to have it:
// - under X, when the X server holds the keyboard in the window (a box hidden before the window
//   manager had given it the keyboard, so that it never moved away), the program is told so, as
//   the window manager would have told it;
// - when the keyboard is nobody's (given to no window, or taken away again by a window manager
//   late with the box), the remembered window asks for it, and takes it itself where the window
//   manager holds it as the active window already (and so would not move the keyboard again);
// - when another program has it, the watch ends: no window of the program takes it back.
// Without a window system that tells where the keyboard is (offscreen), the remembered window
// is activated again.
class QWidget;

namespace plat {

// Starts the watch over the application's modal windows (later calls for the same application do
// nothing). The program's application object and the form base start it.
void KeepKeysAfterModalWindows();

// The window a modal window shown now belongs to when nothing else names one (see above): the
// window the modal window that has just gone was raised from, while the program has not been back
// in its event loop since; else the window the user's key or click being handled reached; else the
// active window (nullptr: none).
QWidget* WindowRaisingModals();

} // namespace plat
