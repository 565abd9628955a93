#pragma once
// Code completion of the script editor: the text before the caret that the owner completes,
// and the popup list of the owner's items (each item's object is its kind: 0 variable,
// 1 property, 2 procedure, 3 function).
#include <functional>
#include <string>

#include "platform/rtl/stringlist.h"

class QListWidget;
class QPoint;

namespace report {

class TfrxPopupForm;

// The name to complete from a line's text and the caret column: the first caretX characters,
// trimmed, scanned backwards from the second-to-last one; quoted and bracketed parts are
// skipped, and the scan ends at the first character that cannot belong to a qualified name.
std::string frxCompletionScanText(const std::string& lineText, int caretX);

// The text an item inserts: its leading name, with "()" when a bracket follows the name;
// caretBack tells how many columns the caret goes back (1 when brackets were added).
std::string frxCompletionInsertText(const std::string& item, int& caretBack);

// Shows the items in a popup at the screen point; picking one (Enter or a double click) calls
// onPick with the item's text. The popup frees itself when it closes.
TfrxPopupForm* frxShowCompletionPopup(const plat::TStrings& items, const QPoint& screenPoint,
                                      std::function<void(const std::string&)> onPick);

} // namespace report
