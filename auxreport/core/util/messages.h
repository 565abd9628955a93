#pragma once
// Message boxes, window centring, printer names and screen resolution for the generator's
// windows. Message boxes go through a replaceable hook, so tests answer them without a dialog.
#include <string>
#include <vector>

#include "platform/gui/message_box_hook.h"

class QWidget;

namespace auxreport {

// Flags as the platform's message box takes them: buttons in the low bits (0 OK, 1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No), icons 16 error, 32 question, 48 warning, 64 information.
// Returns the button pressed: 1 OK, 2 Cancel, 6 Yes, 7 No.
int prMessageBox(const std::string& text, const std::string& caption, int flags);
// Replaces the message box (nullptr restores the dialog): the one hook of platform/gui, which
// answers the boxes of the other libraries too.
using TprMessageBoxHook = plat::TMessageBoxHook;
void prSetMessageBoxHook(TprMessageBoxHook hook);

void prShowError(const std::string& text); // caption "Error", the error icon
void prShowInfo(const std::string& text, const std::string& caption);

// Moves a window, keeping its size, to the horizontal centre of the main window's screen (the
// first screen without one), its top at a third of the free height.
void prCenterWindow(QWidget* window);

// The installed printers after firstItem (when not empty).
std::vector<std::string> prGetPrinterNames(const std::string& firstItem);
std::string prGetDefaultPrinterName();

void prGetScreenPixelsPerInch(int& x, int& y);
int prGetScreenPixelsPerInchX();
int prGetScreenPixelsPerInchY();

} // namespace auxreport
