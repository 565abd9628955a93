#pragma once
// The key codes and shift states that scripts compare a pressed key with (VK_ESCAPE, VK_F1,
// VK_NUMPAD0, ...: the constants the script engine gives them), for the key handlers of script
// controls and of a report's dialog pages.
//
// A letter is its capital's code (65-90), a digit of the main row its own (48-57) and of the keypad
// VK_NUMPAD0-9 (96-105); the keypad's operators are 106-111 (the decimal key 110 whatever character
// it types); the function keys F1-F24 are 112-135; the named keys (Backspace 8, Tab 9, Enter 13,
// Shift 16, Ctrl 17, Alt 18, Pause 19, Caps Lock 20, Escape 27, Space 32, Page Up to Down 33-40,
// Insert 45, Delete 46, Num Lock 144, Scroll Lock 145, ...) their VK_ codes; the punctuation keys
// the codes of their place on the keyboard (; = , - . / ` 186-192, [ \ ] ' 219-222), with or
// without Shift, and a digit key with Shift (!, @, ...) the digit's code. A Polish letter, typed
// with AltGr on the Polish keyboard, is its base letter's code (ą: 65), and AltGr counts as Ctrl
// and Alt together in the shift state. A key this table does not name has code 0.
#include <functional>

class QKeyEvent;

namespace plat {

// The code of the key the event tells of (0 when it has none).
int VirtualKeyOf(const QKeyEvent& event);

// The shift state of a key event as scripts read it: Shift 1, Alt 2, Ctrl 4; AltGr, held or needed
// by a Polish letter, Alt and Ctrl.
int KeyShiftState(const QKeyEvent& event);

// Gives a key handler the key's code and shift state; true when the handler set the code to 0,
// which swallows the key. A key without a code reaches the handler as 0 and is never swallowed:
// a key the program cannot name still reaches the control.
using TKeyHandler = std::function<void(int& key, int shift)>;
bool SwallowedByHandler(const QKeyEvent& event, const TKeyHandler& handler);

} // namespace plat
