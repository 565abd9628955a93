#pragma once
// The report library's message boxes: modal boxes with their buttons and icon. A hook answers
// the boxes instead (tests, batch runs). The boxes captioned with the library's own texts are in
// resources/message_boxes.h.
#include <string>

#include "platform/gui/message_box_hook.h"

namespace report {

// Button and icon flags, and the codes of the pressed buttons.
enum : int {
    MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_ABORTRETRYIGNORE = 0x02, MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04, MB_RETRYCANCEL = 0x05, MB_YESNOCANCELALL = 0x06,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDALL = 8 };

using TfrxMessageBoxHook = plat::TMessageBoxHook;
// Replaces the boxes by the hook (an empty hook brings the boxes back): the one hook of
// platform/gui, which answers the boxes of the other libraries too.
void frxSetMessageBoxHook(TfrxMessageBoxHook hook);

// A modal box over the window it is over (plat::ShowMessageBox); the code of the pressed button.
int frxMessageBox(const std::string& text, const std::string& caption, int flags);

} // namespace report
