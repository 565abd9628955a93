#pragma once
// Pictures of the preview window's tool buttons and menu items, looked up by the action's or
// button's object name ("aPrint", "bBold", "bTprShapeObj" ...): the icon theme's picture of the
// command where a theme has one, else drawn in code at 16 by 16 pixels.
#include <QIcon>
#include <QPixmap>
#include <cstdint>
#include <string>

class QWidget;

namespace auxreport {

enum TprBandType : uint8_t;

// The picture for the name; a null icon for a name without one.
QIcon prPreviewButtonIcon(const std::string& name);

// The picture of a band kind (the names "bthTitle" ... "btvGroupFooter" look it up as well).
QIcon prBandTypeIcon(TprBandType type);
// The picture drawn in code for the name on a transparent size by size pixmap (the 16 by 16
// drawing scaled); a null pixmap for a name without one. "LinkAccepted" and "LinkNotAccepted"
// are the designers' link cursors, their hot spot at the pointer's tip (4, 1) of the drawing.
QPixmap prDrawnPicture(const std::string& name, int size = 16);

// Every action and tool button of the window that has no picture yet gets the one of its name.
void prSetPreviewButtonIcons(QWidget* form);

} // namespace auxreport
