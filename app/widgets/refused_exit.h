#pragma once
// A control that refuses to be left with what it holds (a date its month does not have, a text
// its field does not take) keeps the focus when the clerk's own move took it away: a click on
// another control of the window, Tab, or a shortcut that gave another control the focus. The
// click that took it does nothing where it landed: no button is pressed, no box ticked, no list
// opened; the clerk reads the message and corrects the value first.
#include <Qt>

class QWidget;

namespace app {

// Called by the control as it loses the focus for `reason`, once it has refused what it holds
// and said why. The focus comes back to it after the move that took it; the rest of a click
// (the press on its way to the control it landed on, the moves with the button held, the
// release) is dropped. A focus taken by the program (another window opened) or by another
// window is left where it went.
void KeepFocusAfterRefusal(QWidget& control, Qt::FocusReason reason);

} // namespace app
