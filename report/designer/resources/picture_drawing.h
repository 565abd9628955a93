#pragma once
// The drawing helpers of the designer's 16 x 16 pictures: framed boxes, lines, sheets of paper,
// letters, arrows and the like, in a small palette of their own.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace report::pictures {

inline const QColor kInk(40, 40, 40);
inline const QColor kPaper(255, 255, 255);
inline const QColor kBlue(30, 80, 190);
inline const QColor kLightBlue(150, 190, 240);
inline const QColor kRed(200, 30, 30);
inline const QColor kGreen(20, 140, 40);
inline const QColor kYellow(240, 200, 60);
inline const QColor kGrey(130, 130, 130);
inline const QColor kBrown(150, 100, 40);

void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& line = kInk);
void HLine(QPainter& p, int x, int y, int w, const QColor& c = kInk, int thick = 1);
void VLine(QPainter& p, int x, int y, int h, const QColor& c = kInk, int thick = 1);
void Sheet(QPainter& p, int x = 2, int y = 1, int w = 11, int h = 14);
void TextLines(QPainter& p, int x, int y, int w, int count, int step = 2);
void Plus(QPainter& p, int cx, int cy, const QColor& c = kGreen);
void Cross(QPainter& p, int x, int y, int size, const QColor& c = kRed);
// A text centred in the rectangle, in DejaVu Sans of that pixel size.
void Letter(QPainter& p, const QString& text, int pixelSize, bool bold, bool italic, bool underline,
            const QRect& rect = QRect(0, 0, 16, 16), const QColor& c = kInk);
void Arrow(QPainter& p, QPoint from, QPoint to, const QColor& c = kBlue);
void CurvedArrow(QPainter& p, bool left);
void Folder(QPainter& p, const QColor& fill = kYellow);
void Magnifier(QPainter& p, int x, int y, int r);
void Grid(QPainter& p);
void Window(QPainter& p, int x, int y, int w, int h);
// A data store: a cylinder seen from the side.
void Cylinder(QPainter& p, const QColor& line, const QColor& fill);

} // namespace report::pictures
