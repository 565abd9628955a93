#pragma once
// Pictures of the preview window's tool buttons and menu items, looked up by the action's or
// button's object name ("aPrint", "bBold", "bTprShapeObj" ...): the icon theme's picture of the
// command where a theme has one, else drawn in code at 16 by 16 pixels.
#include <QIcon>
#include <string>

class QWidget;

namespace auxreport {

// The picture for the name; a null icon for a name without one.
QIcon prPreviewButtonIcon(const std::string& name);

// Every action and tool button of the window that has no picture yet gets the one of its name.
void prSetPreviewButtonIcons(QWidget* form);

} // namespace auxreport
