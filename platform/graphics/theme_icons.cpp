#include "platform/graphics/theme_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <map>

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

// Paging arrows and zoom signs: the installed theme draws them pale grey (white with a grey
// rim), hard to make out on a light tool bar, so they are drawn here in a dark colour.
const QColor kArrow(32, 74, 135), kLens(60, 60, 60);

void Triangle(QPainter& p, double tipX, double baseX)
{
    const QPointF points[] = {{baseX, 3}, {tipX, 8}, {baseX, 13}};
    p.drawPolygon(points, 3);
}

void Bar(QPainter& p, double x)
{
    p.drawRect(QRectF(x, 3, 2, 10));
}

void Lens(QPainter& p, bool plus)
{
    p.setPen(QPen(kLens, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(6.5, 6.5), 4.7, 4.7);
    p.setPen(QPen(kLens, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.3, 10.3), QPointF(14, 14));
    p.setPen(QPen(kArrow, 1.6));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

// The drawing in place of the installed theme's picture of the name; none for other names.
TIconDrawing ClearDrawing(const QString& name)
{
    static const std::map<QString, TIconDrawing> drawings = {
        {"go-first", [](QPainter& p) { Bar(p, 3); Triangle(p, 6, 13); }},
        {"go-previous", [](QPainter& p) { Triangle(p, 4, 11); }},
        {"go-next", [](QPainter& p) { Triangle(p, 12, 5); }},
        {"go-last", [](QPainter& p) { Triangle(p, 10, 3); Bar(p, 11); }},
        {"zoom-in", [](QPainter& p) { Lens(p, true); }},
        {"zoom-out", [](QPainter& p) { Lens(p, false); }},
    };
    const auto it = drawings.find(name);
    if (it == drawings.end())
        return {};
    return [draw = it->second](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kArrow);
        draw(p);
    };
}

} // namespace

QIcon ThemeIcon(const QStringList& names, const TIconDrawing& draw)
{
    UseFallbackTheme();
    for (const QString& name : names) {
        if (QIcon::themeName() == kFallbackIconTheme)
            if (const TIconDrawing clear = ClearDrawing(name))
                return DrawnIcon(clear);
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
