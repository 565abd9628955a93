#include "report/designer/resources/designer_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <array>

#include "report/core/resources/frx_res.h"
#include "report/designer/resources/picture_drawing.h"

namespace report {

namespace {

using namespace pictures;
using Drawing = void (*)(QPainter&);

// Two objects and a guide line: the alignment pictures.
void AlignPicture(QPainter& p, bool vertical, int guide, int a1, int a2, int b1, int b2)
{
    // a: reference object (start, length), b: other object.
    if (!vertical) {
        VLine(p, guide, 1, 14, kRed);
        Box(p, a1, 2, a2, 5, kLightBlue, kBlue);
        Box(p, b1, 9, b2, 5, kLightBlue, kBlue);
    } else {
        HLine(p, 1, guide, 14, kRed);
        Box(p, 2, a1, 5, a2, kLightBlue, kBlue);
        Box(p, 9, b1, 5, b2, kLightBlue, kBlue);
    }
}

// Text alignment: lines placed left, centre, right or spread over the width.
void Lines(QPainter& p, int align)
{
    const int widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = align == 3 ? 12 : widths[i];
        const int x = align == 0 || align == 3 ? 2 : align == 1 ? 8 - w / 2 : 14 - w;
        HLine(p, x, 3 + i * 3, w);
    }
}

// Vertical text alignment: three lines at the top, middle or bottom of a frame.
void LinesInFrame(QPainter& p, int align)
{
    Box(p, 1, 1, 14, 14, kPaper, kGrey);
    const int top = align == 0 ? 3 : align == 1 ? 6 : 9;
    for (int i = 0; i < 3; ++i)
        HLine(p, 3, top + i * 2, i == 2 ? 6 : 10);
}

void FrameSides(QPainter& p, bool top, bool bottom, bool left, bool right)
{
    for (int x = 2; x < 14; x += 2) {
        p.fillRect(x, 2, 1, 1, kGrey);
        p.fillRect(x, 13, 1, 1, kGrey);
    }
    for (int y = 2; y < 14; y += 2) {
        p.fillRect(2, y, 1, 1, kGrey);
        p.fillRect(13, y, 1, 1, kGrey);
    }
    if (top) HLine(p, 2, 2, 12, kInk, 2);
    if (bottom) HLine(p, 2, 12, 12, kInk, 2);
    if (left) VLine(p, 2, 2, 12, kInk, 2);
    if (right) VLine(p, 12, 2, 12, kInk, 2);
}

// --- the pictures -------------------------------------------------------------------------------

void NewReport(QPainter& p) { Sheet(p); }
void Open(QPainter& p) { Folder(p); Arrow(p, QPoint(9, 10), QPoint(13, 3), kGreen); }
void Save(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kBlue, kInk);
    Box(p, 4, 2, 8, 5, kPaper);
    Box(p, 4, 10, 8, 5, QColor(200, 200, 200));
}
void PreviewPicture(QPainter& p) { Sheet(p, 1, 1, 10, 13); TextLines(p, 3, 5, 6, 3); Magnifier(p, 10, 9, 3); }
void Subreport(QPainter& p) { Sheet(p); Box(p, 4, 7, 6, 6, kLightBlue, kBlue); }
void Cut(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGrey, 2));
    p.drawLine(5, 1, 10, 10);
    p.drawLine(11, 1, 6, 10);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(4, 12), 2, 2);
    p.drawEllipse(QPoint(12, 12), 2, 2);
}
void CopyPicture(QPainter& p) { Sheet(p, 1, 1, 9, 11); Sheet(p, 6, 4, 9, 11); }
void Paste(QPainter& p)
{
    Box(p, 2, 2, 11, 13, kBrown);
    Box(p, 5, 1, 5, 3, kGrey);
    Sheet(p, 7, 6, 8, 9);
}
void Undo(QPainter& p) { CurvedArrow(p, true); }
void Redo(QPainter& p) { CurvedArrow(p, false); }
void NewPage(QPainter& p) { Sheet(p, 1, 1, 10, 13); Plus(p, 12, 11); }
void NewDialog(QPainter& p) { Window(p, 1, 1, 11, 10); Plus(p, 12, 11); }
void DeletePage(QPainter& p) { Sheet(p, 1, 1, 10, 13); Cross(p, 9, 9, 5); }
void PageSettings(QPainter& p)
{
    Sheet(p, 1, 1, 10, 13);
    p.setPen(QPen(kGrey, 1, Qt::DotLine));
    p.drawRect(3, 4, 5, 8);
    HLine(p, 9, 12, 6, kBlue, 2);
    VLine(p, 13, 8, 6, kBlue, 2);
}
void BringToFront(QPainter& p) { Box(p, 1, 1, 9, 9, kPaper, kGrey); Box(p, 6, 6, 9, 9, kLightBlue, kBlue); }
void SendToBack(QPainter& p) { Box(p, 6, 6, 9, 9, kLightBlue, kBlue); Box(p, 1, 1, 9, 9, kPaper, kGrey); }
void Ungroup(QPainter& p)
{
    p.setPen(QPen(kGrey, 1, Qt::DashLine));
    p.drawRect(0, 0, 15, 15);
    Box(p, 2, 2, 6, 6, kLightBlue, kBlue);
    Box(p, 9, 9, 5, 5, kLightBlue, kBlue);
}
void Bold(QPainter& p) { Letter(p, "B", 13, true, false, false); }
void Italic(QPainter& p) { Letter(p, "I", 13, true, true, false); }
void Underline(QPainter& p) { Letter(p, "U", 12, true, false, true); }
void FontColor(QPainter& p) { Letter(p, "A", 11, true, false, false, QRect(0, -2, 16, 14)); HLine(p, 2, 12, 12, kRed, 3); }
void Highlight(QPainter& p)
{
    Letter(p, "ab", 9, true, false, false, QRect(0, 0, 16, 10));
    HLine(p, 1, 11, 14, kYellow, 4);
}
void Rotation(QPainter& p)
{
    p.save();
    p.translate(8, 8);
    p.rotate(-90);
    Letter(p, "A", 11, true, false, false, QRect(-8, -8, 16, 16));
    p.restore();
    Arrow(p, QPoint(13, 13), QPoint(13, 4), kBlue);
}
void TextLeft(QPainter& p) { Lines(p, 0); }
void TextCenter(QPainter& p) { Lines(p, 1); }
void TextRight(QPainter& p) { Lines(p, 2); }
void TextJustify(QPainter& p) { Lines(p, 3); }
void Hand(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 220, 190));
    p.drawRoundedRect(3, 7, 10, 8, 2, 2);
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(3 + i * 2 + (i > 0 ? i / 2 : 0), 2 + (i % 3 == 0 ? 2 : 0), 2, 7, 1, 1);
}
void Zoom(QPainter& p) { Magnifier(p, 6, 6, 4); Plus(p, 6, 6, kBlue); }
void EditText(QPainter& p)
{
    Letter(p, "T", 12, true, false, false, QRect(0, 0, 11, 14));
    p.setPen(QPen(kBrown, 2));
    p.drawLine(9, 14, 14, 6);
}
void CopyFormat(QPainter& p)
{
    Box(p, 2, 1, 12, 5, kYellow, kBrown);
    VLine(p, 7, 6, 3, kInk, 2);
    Box(p, 6, 9, 4, 6, kBrown);
}
void FitToGrid(QPainter& p) { Grid(p); Box(p, 4, 4, 7, 7, kLightBlue, kBlue); }
void FrameTop(QPainter& p) { FrameSides(p, true, false, false, false); }
void FrameBottom(QPainter& p) { FrameSides(p, false, true, false, false); }
void FrameLeft(QPainter& p) { FrameSides(p, false, false, true, false); }
void FrameRight(QPainter& p) { FrameSides(p, false, false, false, true); }
void FrameAll(QPainter& p) { FrameSides(p, true, true, true, true); }
void FrameNone(QPainter& p) { FrameSides(p, false, false, false, false); }
void FrameWidth(QPainter& p)
{
    HLine(p, 1, 2, 14, kInk, 1);
    HLine(p, 1, 6, 14, kInk, 2);
    HLine(p, 1, 11, 14, kInk, 4);
}
void FrameColor(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.drawLine(3, 10, 11, 2);
    HLine(p, 1, 12, 14, kRed, 3);
}
void FrameStyle(QPainter& p)
{
    HLine(p, 1, 2, 14);
    for (int x = 1; x < 15; x += 4)
        HLine(p, x, 7, 3);
    for (int x = 1; x < 15; x += 2)
        HLine(p, x, 12, 1);
}
void AlignLefts(QPainter& p) { AlignPicture(p, false, 2, 3, 11, 3, 7); }
void AlignHorzCenters(QPainter& p) { AlignPicture(p, false, 8, 2, 12, 4, 8); }
// An object centred in its band, arrows pointing in from both sides.
void CenteredInBand(QPainter& p, bool horizontal)
{
    auto at = [horizontal](int along, int across) { return horizontal ? QPoint(along, across) : QPoint(across, along); };
    const QPoint corner = at(0, 2);
    const QPoint size = at(16, 12);
    Box(p, corner.x(), corner.y(), size.x(), size.y(), QColor(235, 235, 235), kGrey);
    Box(p, 5, 5, 6, 6, kLightBlue, kBlue);
    Arrow(p, at(1, 8), at(4, 8), kRed);
    Arrow(p, at(14, 8), at(11, 8), kRed);
}
// Three objects evenly spaced along a line.
void Spaced(QPainter& p, bool horizontal)
{
    for (int along : {1, 6, 11})
        if (horizontal)
            Box(p, along, 4, 4, 8, kLightBlue, kBlue);
        else
            Box(p, 4, along, 8, 4, kLightBlue, kBlue);
    if (horizontal)
        HLine(p, 1, 14, 14, kRed);
    else
        VLine(p, 14, 1, 14, kRed);
}
void CenterHorz(QPainter& p) { CenteredInBand(p, true); }
void SpaceHorz(QPainter& p) { Spaced(p, true); }
void AlignRights(QPainter& p) { AlignPicture(p, false, 13, 2, 11, 6, 7); }
void AlignTops(QPainter& p) { AlignPicture(p, true, 2, 3, 11, 3, 7); }
void AlignVertCenters(QPainter& p) { AlignPicture(p, true, 8, 2, 12, 4, 8); }
void CenterVert(QPainter& p) { CenteredInBand(p, false); }
void SpaceVert(QPainter& p) { Spaced(p, false); }
void AlignBottoms(QPainter& p) { AlignPicture(p, true, 13, 2, 11, 6, 7); }
void Delete(QPainter& p) { Cross(p, 3, 3, 10); }
void Variables(QPainter& p) { Letter(p, "x=", 11, true, true, false, QRect(0, 0, 16, 16), kBlue); }
void DataSet(QPainter& p) { Cylinder(p, kBlue, kLightBlue); }
void Field(QPainter& p)
{
    Box(p, 1, 4, 14, 8, kPaper, kBlue);
    HLine(p, 1, 4, 14, kBlue, 3);
    VLine(p, 6, 4, 8, kBlue);
}
void Cancel(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(1, 1, 14, 14);
    Cross(p, 5, 5, 6, kPaper);
}
void Ok(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGreen, 3));
    p.drawPolyline(QPolygon{QPoint(2, 8), QPoint(6, 12), QPoint(14, 3)});
}
void TextTop(QPainter& p) { LinesInFrame(p, 0); }
void TextMiddle(QPainter& p) { LinesInFrame(p, 1); }
void TextBottom(QPainter& p) { LinesInFrame(p, 2); }
void Shadow(QPainter& p) { Box(p, 4, 4, 11, 11, kGrey, kGrey); Box(p, 1, 1, 11, 11, kPaper); }
void FillColor(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygon{QPoint(2, 6), QPoint(7, 1), QPoint(12, 6), QPoint(7, 11)});
    HLine(p, 1, 12, 14, kYellow, 3);
}
void Position(QPainter& p)
{
    VLine(p, 7, 1, 14, kInk);
    HLine(p, 1, 7, 14, kInk);
    Box(p, 5, 5, 5, 5, kRed, kRed);
}
void Size(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kPaper, kGrey);
    Arrow(p, QPoint(4, 12), QPoint(12, 4), kInk);
}
void HorzLine(QPainter& p) { HLine(p, 1, 7, 14, kInk, 2); }
void VertLine(QPainter& p) { VLine(p, 7, 1, 14, kInk, 2); }
void Category(QPainter& p) { Folder(p); }
void ShowGrid(QPainter& p) { Grid(p); }
void AlignToGrid(QPainter& p) { Grid(p); Box(p, 4, 4, 7, 7, kPaper, kBlue); Arrow(p, QPoint(14, 14), QPoint(11, 11), kRed); }
void FontDialog(QPainter& p) { Letter(p, "Aa", 11, true, false, false, QRect(0, 0, 16, 16), kBlue); }
void Style(QPainter& p) { Letter(p, "S", 13, true, false, false, QRect(0, 0, 16, 16), kRed); }
void Code(QPainter& p) { Sheet(p); Letter(p, "{}", 9, true, false, false, QRect(2, 3, 11, 12), kBlue); }
void Rulers(QPainter& p)
{
    Box(p, 0, 0, 16, 5, kYellow, kBrown);
    Box(p, 0, 0, 5, 16, kYellow, kBrown);
    for (int i = 6; i < 16; i += 3) {
        VLine(p, i, 1, 2, kInk);
        HLine(p, 1, i, 2, kInk);
    }
}
void Guides(QPainter& p)
{
    p.setPen(QPen(kBlue, 1, Qt::DashLine));
    p.drawLine(5, 0, 5, 15);
    p.drawLine(0, 10, 15, 10);
}
void DeleteGuides(QPainter& p) { Guides(p); Cross(p, 8, 1, 6); }
void Options(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGrey, 3));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45 * i);
        p.drawLine(-7, 0, 7, 0);
        p.restore();
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGrey);
    p.drawEllipse(QPoint(8, 8), 5, 5);
    p.setBrush(kPaper);
    p.drawEllipse(QPoint(8, 8), 2, 2);
}
void Find(QPainter& p) { TextLines(p, 1, 2, 10, 4, 3); Magnifier(p, 9, 9, 4); }
void Replace(QPainter& p)
{
    Letter(p, "A", 9, true, false, false, QRect(0, 0, 8, 9));
    Letter(p, "B", 9, true, false, false, QRect(8, 7, 8, 9), kBlue);
    Arrow(p, QPoint(4, 11), QPoint(8, 13), kGreen);
}
void Help(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(1, 1, 14, 14);
    Letter(p, "?", 11, true, false, false, QRect(0, 0, 16, 16), kPaper);
}
void TabOrder(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        Letter(p, QString::number(i + 1), 6, true, false, false, QRect(0, 1 + i * 5, 5, 5), kBlue);
        Box(p, 6, 1 + i * 5, 9, 4, kPaper, kInk);
    }
}
void Variable(QPainter& p)
{
    Box(p, 3, 3, 10, 10, kLightBlue, kBlue);
    Letter(p, "x", 9, true, true, false, QRect(3, 2, 10, 10), kBlue);
}
void Function(QPainter& p) { Letter(p, "f(x)", 8, true, true, false, QRect(0, 0, 16, 16), kGreen); }
void Clear(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 150, 170));
    p.drawPolygon(QPolygon{QPoint(2, 10), QPoint(9, 3), QPoint(14, 8), QPoint(7, 15)});
    HLine(p, 1, 14, 14, kGrey);
}
void SameWidth(QPainter& p)
{
    Box(p, 2, 1, 12, 5, kLightBlue, kBlue);
    Box(p, 2, 10, 12, 5, kLightBlue, kBlue);
    Arrow(p, QPoint(5, 8), QPoint(1, 8), kRed);
    Arrow(p, QPoint(11, 8), QPoint(15, 8), kRed);
}
void SameHeight(QPainter& p)
{
    Box(p, 1, 2, 5, 12, kLightBlue, kBlue);
    Box(p, 10, 2, 5, 12, kLightBlue, kBlue);
    Arrow(p, QPoint(8, 5), QPoint(8, 1), kRed);
    Arrow(p, QPoint(8, 11), QPoint(8, 15), kRed);
}
void Expression(QPainter& p) { Letter(p, "[ ]", 11, true, false, false, QRect(0, 0, 16, 16), kBlue); }
void Aggregate(QPainter& p) { Letter(p, QString(QChar(0x03A3)), 13, true, false, false, QRect(0, 0, 16, 16), kBlue); }
void Styles(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrown, 1));
    p.setBrush(QColor(240, 220, 180));
    p.drawEllipse(1, 2, 14, 12);
    const QColor dots[] = {kRed, kGreen, kBlue, kYellow};
    const QPoint at[] = {{4, 6}, {8, 4}, {11, 7}, {6, 10}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], 2, 2);
    }
}
void DisplayFormat(QPainter& p) { Letter(p, "0.0", 9, true, false, false, QRect(0, 0, 16, 16), kInk); }
void WordWrap(QPainter& p)
{
    HLine(p, 1, 3, 12);
    HLine(p, 1, 11, 6);
    p.setPen(QPen(kBlue, 1));
    p.drawArc(8, 3, 6, 8, 90 * 16, -180 * 16);
    Arrow(p, QPoint(11, 11), QPoint(8, 11), kBlue);
}
void Run(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon{QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)});
}
void TraceInto(QPainter& p)
{
    TextLines(p, 6, 3, 9, 5, 2);
    Arrow(p, QPoint(1, 2), QPoint(1, 10), kBlue);
    Arrow(p, QPoint(1, 10), QPoint(5, 10), kBlue);
}
void Evaluate(QPainter& p) { Box(p, 2, 1, 12, 14, kPaper); Letter(p, "=", 11, true, false, false, QRect(2, 1, 12, 14), kBlue); }
void Stop(QPainter& p) { Box(p, 3, 3, 10, 10, kRed, kRed); }
void Breakpoint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(kRed);
    p.drawEllipse(3, 3, 10, 10);
}
void RunToCursor(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon{QPoint(2, 3), QPoint(10, 8), QPoint(2, 13)});
    VLine(p, 12, 2, 12, kInk, 2);
}
void Glasses(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(1, 3, 6, 5);
    p.drawEllipse(9, 3, 6, 5);
    p.drawLine(7, 5, 9, 5);
}
void AddWatch(QPainter& p) { Glasses(p); Plus(p, 12, 12); }
void DeleteWatch(QPainter& p) { Glasses(p); Cross(p, 9, 9, 5); }
void EditWatch(QPainter& p)
{
    Glasses(p);
    p.setPen(QPen(kBrown, 2));
    p.drawLine(8, 15, 14, 9);
}
void Ancestor(QPainter& p)
{
    Box(p, 1, 7, 9, 8, kYellow, kBrown);
    p.setPen(QPen(kBrown, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(2, 2, 7, 9, 0, 180 * 16);
    Box(p, 4, 10, 3, 3, kBrown, kBrown);
}

constexpr std::array<Drawing, kDesignerButtonImageCount> kDrawings = {
    NewReport, Open, Save, PreviewPicture, Subreport, Cut, CopyPicture, Paste, Undo, Redo,                   // 0
    NewPage, NewDialog, DeletePage, PageSettings, BringToFront, SendToBack, Ungroup, Bold, Italic, Underline, // 10
    FontColor, Highlight, Rotation, TextLeft, TextCenter, TextRight, TextJustify, Hand, Zoom, EditText,        // 20
    CopyFormat, FitToGrid, FrameTop, FrameBottom, FrameLeft, FrameRight, FrameAll, FrameNone, FrameWidth,      // 30
    FrameColor,                                                                                                 // 39
    FrameStyle, AlignLefts, AlignHorzCenters, CenterHorz, SpaceHorz, AlignRights, AlignTops, AlignVertCenters, // 40
    CenterVert, SpaceVert,                                                                                      // 48
    AlignBottoms, Delete, Variables, DataSet, Field, Cancel, Ok, TextTop, TextMiddle, TextBottom,              // 50
    Shadow, FillColor, Position, Size, HorzLine, VertLine, Category, ShowGrid, AlignToGrid, FontDialog,        // 60
    Style, Code, Rulers, Guides, DeleteGuides, Options, Find, Replace, Help, TabOrder,                         // 70
    Variable, Function, Clear, SameWidth, SameHeight, Expression, Aggregate, Styles, DisplayFormat, WordWrap,  // 80
    Run, TraceInto, Evaluate, Stop, Breakpoint, RunToCursor, AddWatch, DeleteWatch, EditWatch, Ancestor,       // 90
};

QImage Greyed(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = 128 + qGray(row[x]) / 3;
            row[x] = qRgba(level, level, level, qAlpha(row[x]));
        }
    }
    return grey;
}

} // namespace

QImage frxDesignerButtonImage(int index, bool disabled)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (index < 0 || index >= kDesignerButtonImageCount)
        return image;
    {
        QPainter painter(&image);
        kDrawings[static_cast<size_t>(index)](painter);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    return disabled ? Greyed(image) : image;
}

void frxAddDesignerButtonImages(TfrxResources& resources)
{
    TfrxImageList& enabled = resources.GetDesignerButtonImages();
    TfrxImageList& disabled = resources.GetDisabledButtonImages();
    enabled.Clear();
    disabled.Clear();
    // Magenta is the key no picture uses: nothing drawn turns see-through.
    for (int i = 0; i < kDesignerButtonImageCount; ++i) {
        enabled.AddMasked(frxDesignerButtonImage(i, false), plat::clFuchsia);
        disabled.AddMasked(frxDesignerButtonImage(i, true), plat::clFuchsia);
    }
}

} // namespace report
