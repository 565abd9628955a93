#pragma once
// The help viewer of the report library's dialogs. No viewer is bound by default, so asking
// for help does nothing; a program that has one binds it with frxSetHtmlHelpViewer.
#include <functional>
#include <string>

class QWidget;

namespace report {

// Called with the owner window, the help path ("<folder>DARava.chm::/Topic.htm"), the command
// (1 = display the topic) and 0.
using TfrxHtmlHelpViewer = std::function<void(QWidget* owner, const std::string& path, int command, int data)>;

void frxSetHtmlHelpViewer(TfrxHtmlHelpViewer viewer);
bool frxHtmlHelpBound();
// Calls the bound viewer; nothing when none is bound.
void frxHtmlHelp(QWidget* owner, const std::string& path, int command, int data);

} // namespace report
