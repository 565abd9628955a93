#include "platform/graphics/theme_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace plat {

namespace {

// Without a desktop (or with one whose theme is only the bare "hicolor") the installed theme is
// the theme; otherwise it is where the desktop's theme looks for the names it lacks.
void UseFallbackTheme()
{
    static const bool done = [] {
        // Platforms without a desktop (offscreen) look only into the program's resources.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& folder :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
            if (!paths.contains(folder))
                paths << folder;
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(kFallbackIconTheme);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
            QIcon::setThemeName(kFallbackIconTheme);
        return true;
    }();
    (void)done;
}

} // namespace

QIcon ThemeIcon(const QStringList& names, const TIconDrawing& draw)
{
    UseFallbackTheme();
    for (const QString& name : names) {
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon;
    }
    return draw ? DrawnIcon(draw) : QIcon();
}

QIcon DrawnIcon(const TIconDrawing& draw)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        draw(painter);
    }
    return QIcon(picture);
}

} // namespace plat
