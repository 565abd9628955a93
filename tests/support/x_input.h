#pragma once
// A user's hands on the test's X server (the private Xvfb of xvfb_rerun.h), through its XTest
// extension: keys pressed on the keyboard the server has (a Polish one after setxkbmap pl, where
// ą is AltGr+a), clicks at a point of the screen. The X server hands them to the window that holds
// the keyboard or lies under the pointer, as it does a person's, not to a widget the test names.
// Also where the X server and its window manager hold the keyboard.
#include <QPoint>
#include <QString>
#include <string>

class QWidget;

namespace testsupport {

// Whether input can be sent: an X server with the XTest extension, and support built with it.
bool XInputAvailable();

// Types the text, each character by the key (with Shift and AltGr as the layout needs) that gives
// it on the server's keyboard; false when a character has no key there or nothing could be sent.
bool XType(const QString& text);

// Presses and releases the key of the X key symbol name ("Return", "Escape", "BackSpace", "f"),
// holding Control, Shift or Alt as asked; false when the key is not on the keyboard.
bool XPressKey(const char* keysymName, bool control = false, bool shift = false, bool alt = false);

// Moves the pointer to the point of the screen and clicks the left button there.
bool XClickAt(const QPoint& global);

// Moves the pointer to the point of the screen (away from every window, say).
bool XMovePointer(const QPoint& global);

// Presses the left button at one point, moves with it held and releases it at another (a drag).
bool XDrag(const QPoint& from, const QPoint& to);

// The window the window manager holds active (_NET_ACTIVE_WINDOW of the root window); 0: none.
unsigned long XActiveWindow();

// The window that holds the keyboard, as the X server says (0 for none or the root).
unsigned long XKeyboardWindow();

// Whether a click sent now at that point of the widget lands in its window: the X server shows
// the window there, mapped and over every other window (another one raised over it, the frame of
// one just closed that the window manager has not yet taken away), and holds it where the program
// believes it to be (mapToGlobal gives the point the server has).
bool XShowsAt(const QWidget& widget, const QPoint& local);

// Waits (at most ten seconds) until the program has taken in all the input sent before: a
// property of its shown window is changed through the server after that input, and the program
// hears of the change once it has read what came before it. False when it did not hear.
bool XSettle(const QWidget& window);

// Whether the shown window has the keys: the window manager holds it active, the X server hands
// it the keyboard, and the program knows it is its active window.
bool XHasTheKeys(const QWidget& window);

// Where the keys are, for a failure to tell: the windows the window manager and the X server hold
// active, the program's active window and its focused widget.
std::string XWhereTheKeysAre();

} // namespace testsupport
