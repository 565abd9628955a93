#include "auxreport/preview/preview_icons.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "auxreport/core/generation/band.h"
#include "platform/graphics/theme_icons.h"

namespace auxreport {

namespace {

const QColor kInk(64, 64, 64);
const QColor kBlue(40, 90, 190);
const QColor kLightBlue(190, 215, 250);
const QColor kRed(190, 40, 40);
const QColor kGreen(30, 130, 50);
const QColor kYellow(235, 190, 60);
const QColor kGrey(150, 150, 150);

using Drawing = std::function<void(QPainter&)>;

// ---- Pieces ----

void Block(QPainter& p, int x, int y, int w, int h, const QColor& c)
{
    p.fillRect(x, y, w, h, c);
}

// A rectangle outline covering w by h pixels, filled.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& line, const QColor& fill)
{
    p.setPen(line);
    p.setBrush(fill);
    p.drawRect(x, y, w - 1, h - 1);
}

void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    p.setPen(c);
    p.drawLine(x1, y1, x2, y2);
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& p, int x, int y, int w, int h)
{
    Box(p, x, y, w, h, kInk, Qt::white);
    Line(p, x + w - 4, y, x + w - 1, y + 3, kInk);
}

// A solid head `depth` rows deep whose tip is at (x, y), pointing along (dx, dy).
void Head(QPainter& p, int x, int y, int dx, int dy, int depth, const QColor& c)
{
    p.setPen(c);
    for (int i = 0; i < depth; ++i) {
        const int cx = x - dx * i, cy = y - dy * i;
        if (dx)
            p.drawLine(cx, cy - i, cx, cy + i);
        else
            p.drawLine(cx - i, cy, cx + i, cy);
    }
}

// An arrow along one axis from (x1, y1) to its tip (x2, y2).
void Arrow(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
    Line(p, x1, y1, x2, y2, c);
    Head(p, x2, y2, dx, dy, 3, c);
}

void Cross(QPainter& p, int x, int y, int size, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(x, y, x + size, y + size);
    p.drawLine(x + size, y, x, y + size);
}

void Magnifier(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(6, 6), 4, 4);
    p.setPen(QPen(kInk, 2.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Four lines of text aligned left (0), centred (1), right (2) or to both sides (3).
void TextLines(QPainter& p, int align)
{
    for (int i = 0; i < 4; ++i) {
        const int width = align == 3 || i % 2 == 0 ? 12 : 8;
        const int x = align == 1 ? 2 + (12 - width) / 2 : align == 2 ? 14 - width : 2;
        Block(p, x, 2 + i * 3, width, 2, kInk);
    }
}

// A box of text lines drawn at its top (0), middle (1) or bottom (2).
void TextInBox(QPainter& p, int place)
{
    Box(p, 1, 1, 14, 14, kGrey, Qt::white);
    const int top = place == 0 ? 3 : place == 1 ? 6 : 9;
    Block(p, 3, top, 10, 2, kInk);
    Block(p, 3, top + 3, 7, 2, kInk);
}

// A letter in the given style.
void Letter(QPainter& p, const QString& letter, bool bold, bool italic, bool underline)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
}

// A dotted square with the given sides drawn solid (top, left, bottom, right).
void Borders(QPainter& p, bool top, bool left, bool bottom, bool right)
{
    for (int i = 1; i <= 14; i += 2) {
        Block(p, i, 1, 1, 1, kGrey);
        Block(p, i, 14, 1, 1, kGrey);
        Block(p, 1, i, 1, 1, kGrey);
        Block(p, 14, i, 1, 1, kGrey);
        Block(p, i, 7, 1, 1, kGrey);
        Block(p, 7, i, 1, 1, kGrey);
    }
    if (top)
        Block(p, 1, 1, 14, 2, Qt::black);
    if (left)
        Block(p, 1, 1, 2, 14, Qt::black);
    if (bottom)
        Block(p, 1, 13, 14, 2, Qt::black);
    if (right)
        Block(p, 13, 1, 2, 14, Qt::black);
}

void GridDots(QPainter& p)
{
    for (int y = 1; y < 16; y += 4)
        for (int x = 1; x < 16; x += 4)
            Block(p, x, y, 1, 1, kInk);
}

// Page navigation: a head pointing left or right, with a bar at the end for first and last.
void Navigate(QPainter& p, int dx, bool toEnd)
{
    const int tip = dx < 0 ? 4 : 11;
    Head(p, tip, 7, dx, 0, 6, kBlue);
    if (toEnd)
        Block(p, dx < 0 ? 2 : 12, 1, 2, 13, kBlue);
}

// ---- Aligning, sizing and nudging (drawn for one direction, turned for the others) ----

void AlignEdge(QPainter& p)
{
    Line(p, 2, 1, 2, 14, kInk);
    Block(p, 3, 3, 10, 3, kBlue);
    Block(p, 3, 9, 6, 3, kBlue);
}

void AlignCentres(QPainter& p)
{
    Block(p, 2, 3, 12, 3, kBlue);
    Block(p, 5, 9, 6, 3, kBlue);
    Line(p, 7, 1, 7, 14, kInk);
}

void CentreInBand(QPainter& p)
{
    Box(p, 0, 2, 16, 12, kGrey, Qt::transparent);
    Block(p, 4, 5, 8, 6, kBlue);
    Line(p, 1, 8, 3, 8, kInk);
    Line(p, 12, 8, 14, 8, kInk);
}

void DrawSpaceEqually(QPainter& p)
{
    for (int x : {1, 6, 11})
        Block(p, x, 3, 4, 10, kBlue);
}

void SizeToOthers(QPainter& p, bool grow)
{
    Block(p, 2, 3, 12, 3, kBlue);
    Block(p, 2, 10, 6, 3, kBlue);
    if (grow)
        Arrow(p, 8, 11, 13, 11, kInk);
    else
        Arrow(p, 13, 4, 8, 4, Qt::white);
}

void ChangeWidth(QPainter& p, bool grow)
{
    Box(p, 1, 4, 9, 8, kInk, kLightBlue);
    if (grow)
        Arrow(p, 10, 7, 14, 7, kRed);
    else
        Arrow(p, 14, 7, 7, 7, kRed);
}

void Nudge(QPainter& p)
{
    Block(p, 9, 5, 6, 6, kBlue);
    Arrow(p, 8, 7, 1, 7, kInk);
}

// The drawing seen across the diagonal (left becomes top) or in a mirror (left becomes right);
// an outer turn applies after the inner one.
Drawing Transposed(Drawing draw)
{
    return [draw](QPainter& p) {
        p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
        draw(p);
    };
}

Drawing Mirrored(Drawing draw)
{
    return [draw](QPainter& p) {
        p.setTransform(QTransform(-1, 0, 0, 1, 15, 0), true);
        draw(p);
    };
}

// ---- Commands ----

void Printer(QPainter& p)
{
    Box(p, 4, 1, 8, 5, kInk, Qt::white);
    Box(p, 1, 5, 14, 7, kInk, QColor(200, 200, 200));
    Block(p, 11, 7, 2, 1, kGreen);
    Box(p, 4, 10, 8, 5, kInk, Qt::white);
}

void Folder(QPainter& p)
{
    Box(p, 1, 3, 6, 3, kInk, kYellow);
    Box(p, 1, 5, 14, 9, kInk, kYellow);
}

void Disk(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kInk, kBlue);
    Block(p, 4, 2, 8, 5, Qt::white);
    Block(p, 4, 10, 8, 4, QColor(200, 200, 200));
    Block(p, 9, 11, 2, 2, kInk);
}

void Sheets(QPainter& p)
{
    Box(p, 1, 2, 12, 12, kGreen, Qt::white);
    for (int x : {5, 9})
        Line(p, x, 2, x, 13, kGreen);
    for (int y : {5, 8, 11})
        Line(p, 1, y, 12, y, kGreen);
    Arrow(p, 9, 12, 15, 12, kRed);
}

void Pencil(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13, 3), QPointF(5, 11));
    p.setPen(QPen(kYellow, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13, 3), QPointF(5, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(3.5, 10), QPointF(6, 12.5), QPointF(2, 14)}));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Star(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(10, 6), QPointF(15, 6), QPointF(11, 9.5), QPointF(12.5, 14.5),
                             QPointF(8, 11.5), QPointF(3.5, 14.5), QPointF(5, 9.5), QPointF(1, 6), QPointF(6, 6)}));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Scissors(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(4, 1), QPointF(10, 10));
    p.drawLine(QPointF(12, 1), QPointF(6, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 1.5));
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Clipboard(QPainter& p)
{
    Box(p, 1, 2, 11, 13, kInk, kYellow);
    Block(p, 4, 1, 5, 3, kInk);
    Sheet(p, 6, 6, 9, 10);
}

void PropertiesList(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kInk, Qt::white);
    for (int y : {4, 7, 10}) {
        Block(p, 3, y, 3, 2, kBlue);
        Block(p, 7, y, 6, 2, kInk);
    }
}

void Stacked(QPainter& p, bool front)
{
    const QColor back = front ? QColor(200, 200, 200) : kBlue;
    const QColor top = front ? kBlue : QColor(200, 200, 200);
    if (front) {
        Box(p, 1, 1, 9, 9, kInk, back);
        Box(p, 6, 6, 9, 9, kInk, top);
    } else {
        Box(p, 6, 6, 9, 9, kInk, top);
        Box(p, 1, 1, 9, 9, kInk, back);
    }
}

void Options(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 5;
        Line(p, 1, y, 14, y, kInk);
        Block(p, i == 1 ? 9 : 4, y - 2, 3, 5, kBlue);
    }
}

void Pages(QPainter& p, int columns, int rows)
{
    const int w = 16 / columns, h = 16 / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Sheet(p, c * w + (columns == 1 ? 3 : 0), r * h, columns == 1 ? 10 : w - 1, h - (rows == 1 ? 0 : 1));
}

// ---- Objects ----

void Pointer(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(10, 15), QPoint(12, 14), QPoint(9, 9),
                            QPoint(13, 9)}));
}

void TextObject(QPainter& p)
{
    Box(p, 0, 2, 16, 12, kInk, Qt::white);
    Letter(p, "A", true, false, false);
}

void ShapeObject(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    p.setBrush(kLightBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setBrush(kYellow);
    p.drawRect(QRectF(6.5, 6.5, 8, 8));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PictureObject(QPainter& p)
{
    Box(p, 0, 2, 16, 12, kInk, kLightBlue);
    Block(p, 10, 4, 3, 3, kYellow);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(6, 6), QPoint(10, 11), QPoint(12, 9), QPoint(15, 13)}));
}

void RichObject(QPainter& p)
{
    Box(p, 0, 1, 16, 14, kInk, Qt::white);
    Block(p, 2, 3, 6, 3, kRed);
    Block(p, 9, 4, 5, 2, kInk);
    Block(p, 2, 8, 12, 2, kBlue);
    Block(p, 2, 11, 8, 2, kInk);
}

void BarCode(QPainter& p)
{
    int x = 1;
    for (int width : {1, 2, 1, 1, 2, 1, 2, 1}) {
        Block(p, x, 2, width, 12, Qt::black);
        x += width + 1;
    }
}

// ---- Band kinds (horizontal; the vertical kinds are the same seen across the diagonal) ----

// A sheet with the band's strip: `top` and `height` place it, detail rows go under or over it.
void BandKind(QPainter& p, int top, int height, const QColor& c, int rowsTop)
{
    Sheet(p, 1, 0, 14, 16);
    if (rowsTop >= 0)
        for (int y = rowsTop; y < rowsTop + 6; y += 3)
            Block(p, 3, y, 9, 1, kGrey);
    Block(p, 2, top, 12, height, c);
}

void BandPicture(QPainter& p, int kind)
{
    switch (kind) {
    case 0: BandKind(p, 1, 5, kBlue, -1); break;          // report title
    case 1: BandKind(p, 10, 5, kBlue, -1); break;         // report summary
    case 2: BandKind(p, 1, 3, kGreen, 6); break;          // page header
    case 3: BandKind(p, 12, 3, kGreen, 4); break;         // page footer
    case 4: BandKind(p, 5, 6, kYellow, -1); break;        // detail
    case 5: BandKind(p, 3, 3, kYellow, 8); break;         // detail header
    case 6: BandKind(p, 10, 3, kYellow, 3); break;        // detail footer
    case 7: BandKind(p, 3, 3, kRed, 8); break;            // group header
    default: BandKind(p, 10, 3, kRed, 3); break;          // group footer
    }
}

// ---- Designer tools ----

void Groups(QPainter& p)
{
    for (int y : {1, 6, 11}) {
        Block(p, y == 6 ? 5 : 1, y, 4, 4, y == 6 ? kRed : kBlue);
        Block(p, (y == 6 ? 5 : 1) + 5, y + 1, 5, 2, kInk);
    }
}

void Sigma(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.drawPolyline(QPolygon({QPoint(13, 3), QPoint(3, 3), QPoint(8, 8), QPoint(3, 13), QPoint(13, 13)}));
}

void Variables(QPainter& p)
{
    Letter(p, "x", false, true, false);
    Block(p, 1, 2, 2, 12, kBlue);
    Block(p, 13, 2, 2, 12, kBlue);
}

// The pointer with a link mark at its foot: a chain when accepted, a barred circle when refused.
void LinkPointer(QPainter& p, bool accepted)
{
    Pointer(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    if (accepted) {
        p.setPen(QPen(kGreen, 1.5));
        p.drawEllipse(QRectF(8.5, 9.5, 4, 4));
        p.drawEllipse(QRectF(11.5, 11.5, 4, 4));
    } else {
        p.setPen(QPen(kRed, 1.5));
        p.drawEllipse(QRectF(9.5, 9.5, 5.5, 5.5));
        p.drawLine(QPointF(10.5, 14), QPointF(14, 10.5));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

const std::map<std::string, Drawing>& Drawings()
{
    static const std::map<std::string, Drawing> drawings = [] {
        std::map<std::string, Drawing> d;
        d["aPrint"] = Printer;
        d["aCustomAction"] = Star;
        d["aOpen"] = Folder;
        d["aSave"] = Disk;
        d["aExportToXLS"] = Sheets;
        d["aPreviewEdit"] = Pencil;
        d["aClose"] = [](QPainter& p) { Cross(p, 3, 3, 9, kRed); };
        d["aWholePage"] = [](QPainter& p) { Pages(p, 1, 1); };
        d["aPageWidth"] = [](QPainter& p) {
            Sheet(p, 2, 0, 12, 16);
            Arrow(p, 7, 8, 3, 8, kBlue);
            Arrow(p, 8, 8, 12, 8, kBlue);
        };
        d["aTwoPages"] = [](QPainter& p) { Pages(p, 2, 1); };
        d["aPages"] = [](QPainter& p) { Pages(p, 2, 2); };
        d["aFind"] = Magnifier;
        d["aFindNext"] = [](QPainter& p) {
            Magnifier(p);
            Head(p, 15, 3, 1, 0, 3, kBlue);
        };
        d["aFindPrev"] = [](QPainter& p) {
            Magnifier(p);
            Head(p, 11, 3, -1, 0, 3, kBlue);
        };
        d["aFindCancel"] = [](QPainter& p) {
            Magnifier(p);
            Cross(p, 10, 1, 4, kRed);
        };
        d["aPreviewFirstPage"] = [](QPainter& p) { Navigate(p, -1, true); };
        d["aPreviewPriorPage"] = [](QPainter& p) { Navigate(p, -1, false); };
        d["aPreviewNextPage"] = [](QPainter& p) { Navigate(p, 1, false); };
        d["aPreviewLastPage"] = [](QPainter& p) { Navigate(p, 1, true); };
        d["aCut"] = Scissors;
        d["aCopy"] = [](QPainter& p) {
            Sheet(p, 1, 1, 9, 11);
            Sheet(p, 6, 4, 9, 11);
        };
        d["aPaste"] = Clipboard;
        d["aDelete"] = d["aClose"];
        d["aProperties"] = PropertiesList;
        d["aBringToFront"] = [](QPainter& p) { Stacked(p, true); };
        d["aSendToBack"] = [](QPainter& p) { Stacked(p, false); };
        d["aShowGrid"] = GridDots;
        d["aNewPage"] = [](QPainter& p) {
            Sheet(p, 1, 0, 11, 15);
            Block(p, 9, 11, 7, 2, kGreen);
            Block(p, 11, 9, 2, 7, kGreen);
        };
        d["aDelPage"] = [](QPainter& p) {
            Sheet(p, 1, 0, 11, 15);
            Cross(p, 9, 9, 5, kRed);
        };
        d["aPageParams"] = [](QPainter& p) {
            Sheet(p, 2, 0, 12, 16);
            p.setPen(QPen(kBlue, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(4, 3, 7, 10);
        };
        d["aOptions"] = Options;

        d["aHToLeft"] = AlignEdge;
        d["aHToRight"] = Mirrored(AlignEdge);
        d["aHCenters"] = AlignCentres;
        d["aHCenterInWindow"] = CentreInBand;
        d["aHSpaceEqually"] = DrawSpaceEqually;
        d["aVToTop"] = Transposed(AlignEdge);
        d["aVToBottom"] = Transposed(Mirrored(AlignEdge));
        d["aVCenters"] = Transposed(AlignCentres);
        d["aVCenterInWindow"] = Transposed(CentreInBand);
        d["aVSpaceEqually"] = Transposed(DrawSpaceEqually);
        d["aWToSmall"] = [](QPainter& p) { SizeToOthers(p, false); };
        d["aWToLarge"] = [](QPainter& p) { SizeToOthers(p, true); };
        d["aHToSmall"] = Transposed([](QPainter& p) { SizeToOthers(p, false); });
        d["aHToLarge"] = Transposed([](QPainter& p) { SizeToOthers(p, true); });
        d["aAlignToGridLeftTop"] = [](QPainter& p) {
            GridDots(p);
            Block(p, 5, 5, 8, 6, kBlue);
        };
        d["aAlignToGridAll"] = [](QPainter& p) {
            GridDots(p);
            Block(p, 5, 5, 7, 7, kBlue);
        };
        d["aAlignToGrid"] = d["aAlignToGridAll"];
        d["aSLeft"] = [](QPainter& p) { ChangeWidth(p, false); };
        d["aSRight"] = [](QPainter& p) { ChangeWidth(p, true); };
        d["aSTop"] = Transposed([](QPainter& p) { ChangeWidth(p, true); });
        d["aSBottom"] = Transposed([](QPainter& p) { ChangeWidth(p, false); });
        d["aOLeft"] = Nudge;
        d["aORight"] = Mirrored(Nudge);
        d["aOTop"] = Transposed(Nudge);
        d["aOBottom"] = Transposed(Mirrored(Nudge));

        d["bBold"] = [](QPainter& p) { Letter(p, "B", true, false, false); };
        d["bItalic"] = [](QPainter& p) { Letter(p, "I", false, true, false); };
        d["bUnderline"] = [](QPainter& p) { Letter(p, "U", false, false, true); };
        d["bHLeft"] = [](QPainter& p) { TextLines(p, 0); };
        d["bHCenter"] = [](QPainter& p) { TextLines(p, 1); };
        d["bHRight"] = [](QPainter& p) { TextLines(p, 2); };
        d["bHJustify"] = [](QPainter& p) { TextLines(p, 3); };
        d["bVTop"] = [](QPainter& p) { TextInBox(p, 0); };
        d["bVCenter"] = [](QPainter& p) { TextInBox(p, 1); };
        d["bVBottom"] = [](QPainter& p) { TextInBox(p, 2); };
        d["bbTop"] = [](QPainter& p) { Borders(p, true, false, false, false); };
        d["bbLeft"] = [](QPainter& p) { Borders(p, false, true, false, false); };
        d["bbBottom"] = [](QPainter& p) { Borders(p, false, false, true, false); };
        d["bbRight"] = [](QPainter& p) { Borders(p, false, false, false, true); };
        d["bbAll"] = [](QPainter& p) { Borders(p, true, true, true, true); };
        d["bbNone"] = [](QPainter& p) { Borders(p, false, false, false, false); };

        d["bObjArrow"] = Pointer;
        d["bTprMemoObj"] = TextObject;
        d["bTprShapeObj"] = ShapeObject;
        d["bTprImageObj"] = PictureObject;
        d["bTprRichObj"] = RichObject;
        d["bTprBarCodeObj"] = BarCode;

        d["aGroups"] = Groups;
        d["aAggregateValues"] = Sigma;
        d["aVariables"] = Variables;
        d["LinkAccepted"] = [](QPainter& p) { LinkPointer(p, true); };
        d["LinkNotAccepted"] = [](QPainter& p) { LinkPointer(p, false); };
        for (int kind = 0; kind < kBandTypeCount; ++kind) {
            const int horizontal = kind % (bthGroupFooter + 1);
            const Drawing band = [horizontal](QPainter& p) { BandPicture(p, horizontal); };
            d[prBandTypeName(static_cast<TprBandType>(kind))] = kind <= bthGroupFooter ? band : Transposed(band);
        }
        return d;
    }();
    return drawings;
}

// The freedesktop names of the commands an icon theme has pictures for, in the order tried.
const std::map<std::string, QStringList>& ThemeNames()
{
    static const std::map<std::string, QStringList> names = {
        {"aPrint", {"document-print"}},
        {"aOpen", {"document-open"}},
        {"aSave", {"document-save"}},
        {"aExportToXLS", {"x-office-spreadsheet"}},
        {"aPreviewEdit", {"document-edit", "accessories-text-editor"}},
        {"aClose", {"window-close"}},
        {"aWholePage", {"zoom-fit-best"}},
        {"aFind", {"edit-find"}},
        {"aPreviewFirstPage", {"go-first"}},
        {"aPreviewPriorPage", {"go-previous"}},
        {"aPreviewNextPage", {"go-next"}},
        {"aPreviewLastPage", {"go-last"}},
        {"aCut", {"edit-cut"}},
        {"aCopy", {"edit-copy"}},
        {"aPaste", {"edit-paste"}},
        {"aDelete", {"edit-delete"}},
        {"aProperties", {"document-properties"}},
        {"aNewPage", {"document-new"}},
        {"aPageParams", {"document-page-setup"}},
        {"aOptions", {"preferences-system"}},
        {"bBold", {"format-text-bold"}},
        {"bItalic", {"format-text-italic"}},
        {"bUnderline", {"format-text-underline"}},
        {"bHLeft", {"format-justify-left"}},
        {"bHCenter", {"format-justify-center"}},
        {"bHRight", {"format-justify-right"}},
        {"bHJustify", {"format-justify-fill"}},
    };
    return names;
}

} // namespace

QIcon prPreviewButtonIcon(const std::string& name)
{
    const auto& drawings = Drawings();
    const auto drawing = drawings.find(name);
    const plat::TIconDrawing draw = drawing == drawings.end() ? plat::TIconDrawing() : drawing->second;
    const auto& themed = ThemeNames();
    if (const auto it = themed.find(name); it != themed.end())
        return plat::ThemeIcon(it->second, draw);
    return draw ? plat::DrawnIcon(draw) : QIcon();
}

QIcon prBandTypeIcon(TprBandType type)
{
    return prPreviewButtonIcon(prBandTypeName(type));
}

QPixmap prDrawnPicture(const std::string& name, int size)
{
    const auto& drawings = Drawings();
    const auto drawing = drawings.find(name);
    if (drawing == drawings.end())
        return QPixmap();
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(size / 16.0, size / 16.0);
    drawing->second(painter);
    return picture;
}

void prSetPreviewButtonIcons(QWidget* form)
{
    for (QAction* action : form->findChildren<QAction*>())
        if (!action->isSeparator() && action->icon().isNull())
            action->setIcon(prPreviewButtonIcon(action->objectName().toStdString()));
    for (QToolButton* button : form->findChildren<QToolButton*>())
        if (!button->defaultAction() && button->icon().isNull())
            button->setIcon(prPreviewButtonIcon(button->objectName().toStdString()));
}

} // namespace auxreport
