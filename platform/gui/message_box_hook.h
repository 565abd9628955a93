#pragma once
// The message boxes of every library: a box with its text, caption, buttons and icon, and one
// hook that answers the boxes in place of the user (tests, batch runs). Buttons and icon are given
// as the platform's message box numbers them, and so are the codes of the buttons pressed.
#include <functional>
#include <string>

namespace plat {

// The hook is given the box's text, caption and flags and returns the code of the button it
// "pressed".
using TMessageBoxHook = std::function<int(const std::string& text, const std::string& caption, int flags)>;
// Replaces the boxes by the hook (an empty hook brings the boxes back).
void SetMessageBoxHook(TMessageBoxHook hook);
// The hook in force (empty: the boxes are shown).
const TMessageBoxHook& MessageBoxHook();

// Buttons in the low four bits: 0 OK, 1 OK and Cancel, 2 Abort, Retry and Ignore, 3 Yes, No and
// Cancel, 4 Yes and No, 5 Retry and Cancel, 6 Yes, No, Cancel and Yes to all; the icon in the
// next four: 16 error, 32 question, 48 warning, 64 information. Answers: 1 OK, 2 Cancel (also a
// box closed from its frame), 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 8 Yes to all.
// The hook answers when there is one; else the box is shown modally over the window it is over
// (modal_window.h) and its answer returned.
int ShowMessageBox(const std::string& text, const std::string& caption, int flags);

} // namespace plat
