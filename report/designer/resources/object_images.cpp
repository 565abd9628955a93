#include "report/designer/resources/object_images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <array>
#include <iterator>
#include <utility>

#include "report/core/resources/frx_res.h"
#include "report/core/util/image_list.h"
#include "report/designer/resources/designer_images.h"
#include "report/designer/resources/picture_drawing.h"

namespace report {

namespace {

using namespace pictures;
using ObjectDrawing = void (*)(QPainter&);

const QColor kPale(255, 250, 215);
const QColor kFace(225, 225, 225);

void Smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }

// A shape outlined in blue and filled light blue.
void Outlined(QPainter& p)
{
    Smooth(p);
    p.setPen(QPen(kBlue, 1.2));
    p.setBrush(kLightBlue);
}

void SelectArrow(QPainter& p)
{
    Smooth(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygon{{4, 1}, {4, 13}, {7, 10}, {9, 15}, {11, 14}, {9, 9}, {13, 9}});
}

void TextObject(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kPaper);
    Letter(p, "A", 12, true, false, false, QRect(1, 0, 14, 15), kBlue);
}

void PictureObject(QPainter& p)
{
    Box(p, 1, 2, 14, 12, QColor(200, 225, 250));
    Smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(11, 5.5), 2, 2);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon{{2, 13}, {6, 6}, {9, 10}, {11, 8}, {14, 13}});
}

void SubreportObject(QPainter& p)
{
    Sheet(p);
    Box(p, 4, 6, 7, 7, kLightBlue, kBlue);
    HLine(p, 5, 8, 5, kBlue);
    HLine(p, 5, 10, 4, kBlue);
}

// A line between its two end handles.
void LineObject(QPainter& p)
{
    HLine(p, 2, 7, 12, kInk, 2);
    Box(p, 0, 6, 4, 4, kPaper, kBlue);
    Box(p, 12, 6, 4, 4, kPaper, kBlue);
}

void DiagonalLine(QPainter& p)
{
    Smooth(p);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(2, 14, 14, 2);
}

void ArrowLine(QPainter& p, bool atEnd, bool atStart)
{
    Smooth(p);
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(3, 13, 13, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    if (atEnd)
        p.drawPolygon(QPolygon{{15, 1}, {8, 3}, {13, 8}});
    if (atStart)
        p.drawPolygon(QPolygon{{1, 15}, {8, 13}, {3, 8}});
}
void EndArrowLine(QPainter& p) { ArrowLine(p, true, false); }
void StartArrowLine(QPainter& p) { ArrowLine(p, false, true); }
void BothArrowsLine(QPainter& p) { ArrowLine(p, true, true); }

void Rectangle(QPainter& p) { Box(p, 1, 3, 14, 10, kLightBlue, kBlue); }
void RoundRect(QPainter& p)
{
    Outlined(p);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 3.5, 3.5);
}
void Ellipse(QPainter& p)
{
    Outlined(p);
    p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
}
void Triangle(QPainter& p)
{
    Outlined(p);
    p.drawPolygon(QPolygonF{{8, 1.5}, {14.5, 14}, {1.5, 14}});
}
void Diamond(QPainter& p)
{
    Outlined(p);
    p.drawPolygon(QPolygonF{{8, 1}, {15, 8}, {8, 15}, {1, 8}});
}

// A square, a circle and a triangle: the drawing objects.
void DrawCategory(QPainter& p)
{
    Box(p, 1, 1, 8, 8, kLightBlue, kBlue);
    Smooth(p);
    p.setPen(QPen(kRed, 1.2));
    p.setBrush(QColor(250, 200, 200));
    p.drawEllipse(QRectF(6.5, 6.5, 8, 8));
    p.setPen(QPen(kGreen, 1.2));
    p.setBrush(QColor(190, 235, 190));
    p.drawPolygon(QPolygonF{{4, 9}, {7.5, 15}, {0.5, 15}});
}

// Three small objects: the objects of other kinds.
void OtherCategory(QPainter& p)
{
    Box(p, 1, 6, 4, 4, kLightBlue, kBlue);
    Box(p, 6, 6, 4, 4, kYellow, kBrown);
    Box(p, 11, 6, 4, 4, QColor(190, 235, 190), kGreen);
}

void LabelControl(QPainter& p) { Letter(p, "Ab", 11, false, false, false, QRect(0, 0, 16, 16), kInk); }

void EditControl(QPainter& p)
{
    Box(p, 0, 4, 16, 9, kPaper, kGrey);
    Letter(p, "ab", 8, false, false, false, QRect(1, 4, 9, 9), kInk);
    VLine(p, 11, 6, 5, kInk);
}

void MemoControl(QPainter& p)
{
    Box(p, 0, 1, 16, 14, kPaper, kGrey);
    TextLines(p, 2, 3, 9, 5);
    Box(p, 12, 2, 3, 12, kFace, kFace);
    Box(p, 12, 4, 3, 4, kGrey, kGrey);
}

void ButtonControl(QPainter& p)
{
    Box(p, 0, 3, 16, 11, kFace, kInk);
    HLine(p, 1, 4, 14, kPaper);
    VLine(p, 1, 4, 9, kPaper);
    Letter(p, "OK", 7, true, false, false, QRect(1, 4, 14, 9), kInk);
}

void Tick(QPainter& p, int x, int y)
{
    Smooth(p);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygon{{x, y + 4}, {x + 3, y + 7}, {x + 8, y}});
}

void CheckBoxObject(QPainter& p)
{
    Box(p, 2, 2, 12, 12, kPaper, kInk);
    Tick(p, 4, 4);
}

void CheckBoxControl(QPainter& p)
{
    Box(p, 0, 4, 8, 8, kPaper, kInk);
    Tick(p, 1, 5);
    TextLines(p, 10, 7, 6, 2);
}

void RadioButton(QPainter& p)
{
    Smooth(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(0.5, 4.5, 8, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(2.5, 6.5, 4, 4));
    TextLines(p, 10, 7, 6, 2);
}

void ListBox(QPainter& p)
{
    Box(p, 0, 1, 16, 14, kPaper, kGrey);
    HLine(p, 1, 6, 14, kBlue, 3);
    for (int y : {3, 10, 12})
        HLine(p, 2, y, 10, kGrey);
    HLine(p, 2, 7, 10, kPaper);
}

void ComboBox(QPainter& p)
{
    Box(p, 0, 4, 16, 9, kPaper, kGrey);
    HLine(p, 2, 8, 7, kGrey);
    Box(p, 10, 5, 5, 7, kFace, kFace);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygon{{11, 7}, {14, 7}, {12, 10}, {12, 10}});
}

void RichText(QPainter& p)
{
    Sheet(p);
    Letter(p, "A", 8, true, false, false, QRect(3, 2, 6, 7), kRed);
    HLine(p, 9, 5, 2, kBlue);
    HLine(p, 4, 9, 7, kGreen);
    HLine(p, 4, 11, 6, kBlue);
    HLine(p, 4, 13, 7, kInk);
}

// A printer with a line of command codes above it: the dot-matrix command.
void PrinterCommand(QPainter& p)
{
    Box(p, 4, 1, 8, 6, kPaper, kInk);
    HLine(p, 5, 3, 6, kRed);
    Box(p, 1, 6, 14, 7, kFace, kInk);
    HLine(p, 3, 10, 10, kGrey);
    Box(p, 12, 8, 2, 1, kGreen, kGreen);
}

void Barcode(QPainter& p)
{
    static const int kBars[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1};
    int x = 1;
    for (size_t i = 0; i < std::size(kBars) && x < 15; ++i) {
        if (i % 2 == 0)
            VLine(p, x, 2, 10, kInk, kBars[i]);
        x += kBars[i];
    }
    for (int dx = 1; dx < 15; dx += 2)
        p.fillRect(dx, 13, 1, 2, kGrey);
}

void Chart(QPainter& p)
{
    VLine(p, 1, 1, 14, kInk);
    HLine(p, 1, 14, 14, kInk);
    Box(p, 3, 8, 3, 6, kBlue, kBlue);
    Box(p, 7, 4, 3, 10, kRed, kRed);
    Box(p, 11, 6, 3, 8, kGreen, kGreen);
}

void Gradient(QPainter& p)
{
    QLinearGradient fill(1, 0, 15, 0);
    fill.setColorAt(0, kBlue);
    fill.setColorAt(1, kPaper);
    p.fillRect(1, 2, 14, 12, kInk);
    p.fillRect(2, 3, 12, 10, fill);
}

void SystemText(QPainter& p)
{
    Box(p, 1, 1, 14, 14, kPaper);
    Letter(p, "#", 11, true, false, false, QRect(1, 1, 14, 14), kRed);
}

// A table of three columns and rows, the header cells shaded.
void CrossTab(QPainter& p)
{
    Box(p, 0, 1, 16, 14, kPaper, kInk);
    p.fillRect(1, 2, 14, 4, kLightBlue);
    p.fillRect(1, 2, 5, 12, kLightBlue);
    for (int x : {5, 10})
        VLine(p, x, 1, 14, kInk);
    for (int y : {5, 10})
        HLine(p, 0, y, 16, kInk);
}

void ReportObject(QPainter& p)
{
    Sheet(p);
    HLine(p, 4, 4, 6, kBlue, 2);
    TextLines(p, 4, 8, 7, 3);
}

void ReportPage(QPainter& p)
{
    Sheet(p);
    HLine(p, 3, 5, 9, kYellow, 2);
    HLine(p, 3, 8, 9, kLightBlue, 2);
    HLine(p, 3, 11, 9, kLightBlue, 2);
}

void DialogPage(QPainter& p)
{
    Window(p, 1, 2, 14, 12);
    Box(p, 3, 7, 6, 3, kPaper, kGrey);
    Box(p, 10, 10, 4, 3, kFace, kInk);
}

void DataPage(QPainter& p) { Cylinder(p, kBrown, kYellow); }

// A band: a strip across the page with its caption tab.
void Band(QPainter& p)
{
    Box(p, 0, 4, 16, 8, kPale, kBrown);
    p.fillRect(1, 5, 14, 2, kYellow);
    TextLines(p, 2, 9, 10, 1);
}

// The tools share their pictures with the designer's buttons of the same index.
void HandTool(QPainter& p) { p.drawImage(0, 0, frxDesignerButtonImage(oiHandTool)); }
void ZoomTool(QPainter& p) { p.drawImage(0, 0, frxDesignerButtonImage(oiZoomTool)); }
void TextTool(QPainter& p) { p.drawImage(0, 0, frxDesignerButtonImage(oiTextTool)); }
void FormatTool(QPainter& p) { p.drawImage(0, 0, frxDesignerButtonImage(oiFormatTool)); }

constexpr std::array<std::pair<int, ObjectDrawing>, 41> kObjectDrawings = {{
    {oiSelect, SelectArrow},         {oiText, TextObject},
    {oiPicture, PictureObject},      {oiSubreport, SubreportObject},
    {oiLine, LineObject},            {oiDrawCategory, DrawCategory},
    {oiDiagonalLine, DiagonalLine},  {oiRectangle, Rectangle},
    {oiRoundRect, RoundRect},        {oiEllipse, Ellipse},
    {oiTriangle, Triangle},          {oiLabel, LabelControl},
    {oiEdit, EditControl},           {oiMemo, MemoControl},
    {oiButton, ButtonControl},       {oiCheckBoxControl, CheckBoxControl},
    {oiRadioButton, RadioButton},    {oiListBox, ListBox},
    {oiComboBox, ComboBox},          {oiRichText, RichText},
    {oiPrinterCommand, PrinterCommand}, {oiBarcode, Barcode},
    {oiCheckBox, CheckBoxObject},    {oiChart, Chart},
    {oiGradient, Gradient},          {oiHandTool, HandTool},
    {oiZoomTool, ZoomTool},          {oiTextTool, TextTool},
    {oiFormatTool, FormatTool},      {oiDiamond, Diamond},
    {oiSystemText, SystemText},      {oiCrossTab, CrossTab},
    {oiReport, ReportObject},        {oiReportPage, ReportPage},
    {oiDialogPage, DialogPage},      {oiDataPage, DataPage},
    {oiBand, Band},                  {oiArrowLine, EndArrowLine},
    {oiBackArrowLine, StartArrowLine}, {oiDoubleArrowLine, BothArrowsLine},
    {oiOtherCategory, OtherCategory},
}};

} // namespace

QImage frxObjectButtonImage(int index)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (const auto& [at, drawing] : kObjectDrawings)
        if (at == index) {
            QPainter painter(&image);
            drawing(painter);
            break;
        }
    return image.convertToFormat(QImage::Format_ARGB32);
}

void frxAddObjectButtonImages(TfrxResources& resources)
{
    TfrxImageList& images = resources.GetObjectImages();
    images.Clear();
    // Magenta is the key no picture uses: nothing drawn turns see-through.
    for (int i = 0; i < kObjectButtonImageCount; ++i)
        images.AddMasked(frxObjectButtonImage(i), plat::clFuchsia);
}

} // namespace report
