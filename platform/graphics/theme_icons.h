#pragma once
// Pictures of tool buttons and menu items from the desktop's icon theme, by their freedesktop
// names ("document-print", "go-next", "zoom-in" ...). Where the desktop has no theme, or its
// theme lacks a name, the theme the program installs stands in; a picture that no theme has is
// drawn in code by its window, at 16 by 16 pixels.
#include <QIcon>
#include <QStringList>
#include <functional>

class QPainter;

namespace plat {

// The icon theme the program installs (Debian's gnome-icon-theme: full-colour pictures).
inline constexpr const char* kFallbackIconTheme = "gnome";

using TIconDrawing = std::function<void(QPainter& painter)>;

// The first of the names that the icon themes have; else the drawing; else a null icon. While
// the installed theme is the theme, its pale paging arrows and zoom signs (go-first, go-previous,
// go-next, go-last, zoom-in, zoom-out) are drawn in a dark colour instead.
QIcon ThemeIcon(const QStringList& names, const TIconDrawing& draw = {});
// The drawing on a transparent 16 by 16 pixel picture.
QIcon DrawnIcon(const TIconDrawing& draw);

} // namespace plat
