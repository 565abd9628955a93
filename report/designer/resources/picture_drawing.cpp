#include "report/designer/resources/picture_drawing.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

namespace report::pictures {

void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& line)
{
    p.fillRect(x, y, w, h, line);
    if (w > 2 && h > 2)
        p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

void HLine(QPainter& p, int x, int y, int w, const QColor& c, int thick)
{
    p.fillRect(x, y, w, thick, c);
}

void VLine(QPainter& p, int x, int y, int h, const QColor& c, int thick)
{
    p.fillRect(x, y, thick, h, c);
}

void Sheet(QPainter& p, int x, int y, int w, int h)
{
    Box(p, x, y, w, h, kPaper);
    // The folded corner.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(x + w - 3, y, 3, 3, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(kInk);
    p.drawLine(x + w - 4, y, x + w - 1, y + 3);
    HLine(p, x + w - 4, y + 3, 3);
    VLine(p, x + w - 4, y, 3);
}

void TextLines(QPainter& p, int x, int y, int w, int count, int step)
{
    for (int i = 0; i < count; ++i)
        HLine(p, x, y + i * step, w - (i % 2) * 2, kGrey);
}

void Plus(QPainter& p, int cx, int cy, const QColor& c)
{
    HLine(p, cx - 3, cy - 1, 7, c, 3);
    VLine(p, cx - 1, cy - 3, 7, c, 3);
}

void Cross(QPainter& p, int x, int y, int size, const QColor& c)
{
    QPen pen(c, 2);
    p.setPen(pen);
    p.drawLine(x, y, x + size, y + size);
    p.drawLine(x + size, y, x, y + size);
}

void Letter(QPainter& p, const QString& text, int pixelSize, bool bold, bool italic, bool underline, const QRect& rect,
            const QColor& c)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(c);
    p.drawText(rect, Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPoint from, QPoint to, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(from, to);
    const QPointF d = QPointF(to - from) / std::max(1.0, QLineF(from, to).length());
    const QPointF n(-d.y(), d.x());
    const QPointF tip(to);
    QPolygonF head{tip + d * 1.5, tip - d * 3 + n * 3, tip - d * 3 - n * 3};
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

void CurvedArrow(QPainter& p, bool left)
{
    QPainterPath path;
    if (left) {
        path.moveTo(13, 12);
        path.cubicTo(13, 4, 6, 3, 4, 8);
    } else {
        path.moveTo(3, 12);
        path.cubicTo(3, 4, 10, 3, 12, 8);
    }
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    if (left)
        p.drawPolygon(QPolygon{QPoint(1, 6), QPoint(7, 6), QPoint(4, 11)});
    else
        p.drawPolygon(QPolygon{QPoint(15, 6), QPoint(9, 6), QPoint(12, 11)});
}

void Folder(QPainter& p, const QColor& fill)
{
    Box(p, 1, 4, 14, 10, fill, kBrown);
    Box(p, 1, 2, 6, 3, fill, kBrown);
}

void Magnifier(QPainter& p, int x, int y, int r)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPoint(x, y), r, r);
    p.setPen(QPen(kBrown, 3));
    p.drawLine(x + r - 1, y + r - 1, x + r + 3, y + r + 3);
}

void Grid(QPainter& p)
{
    for (int x = 1; x < 16; x += 3)
        for (int y = 1; y < 16; y += 3)
            p.fillRect(x, y, 1, 1, kGrey);
}

void Window(QPainter& p, int x, int y, int w, int h)
{
    Box(p, x, y, w, h, QColor(235, 235, 235));
    HLine(p, x, y, w, kBlue, 3);
}

void Cylinder(QPainter& p, const QColor& line, const QColor& fill)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
    p.drawEllipse(QRectF(2.5, 10, 11, 5));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(3, 4, 10, 8.5));
    p.setPen(QPen(line, 1));
    p.drawEllipse(QRectF(2.5, 1, 11, 5));
}

} // namespace report::pictures
