#include "report/designer/wizards/wizard_images.h"

#include <QPainter>
#include <QPolygon>
#include <array>

#include "platform/graphics/colors.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/resources/picture_drawing.h"

namespace report {

namespace {

using WizardDrawing = void (*)(QPainter&);
using pictures::kBlue;
using pictures::kBrown;
using pictures::kInk;
using pictures::kPaper;

// The wizard pictures' own shades beside the designer's palette.
const QColor kWizBand(205, 222, 245);
const QColor kWizGold(235, 180, 30);
const QColor kWizGrey(140, 140, 140);
const QColor kWizGreen(40, 150, 60);

// A page with a folded top-right corner.
void WizardSheet(QPainter& p, int x = 5, int y = 2, int w = 22, int h = 28)
{
    const QPolygon outline({QPoint(x, y), QPoint(x + w - 7, y), QPoint(x + w - 1, y + 6), QPoint(x + w - 1, y + h - 1),
                            QPoint(x, y + h - 1)});
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygon({QPoint(x + w - 7, y), QPoint(x + w - 7, y + 6), QPoint(x + w - 1, y + 6)}));
}

void TextRows(QPainter& p, int x, int y, int w, int rows, int step = 3, const QColor& c = kWizGrey)
{
    for (int i = 0; i < rows; ++i)
        p.fillRect(x, y + i * step, w - (i % 3) * 3, 1, c);
}

// Bands of a banded report: a title bar, column heads and data rows.
void BandedPage(QPainter& p)
{
    WizardSheet(p);
    p.fillRect(8, 6, 12, 3, kBlue);
    p.fillRect(8, 11, 16, 2, kWizBand);
    TextRows(p, 8, 15, 16, 4);
    p.fillRect(8, 27, 16, 1, kInk);
}

void Wand(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(16, 29, 28, 17);
    p.setPen(QPen(kPaper, 1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(26, 19, 27, 18);
    p.setPen(QPen(kWizGold, 1.5));
    for (const auto& [a, b] : {std::pair{QPointF(28, 10), QPointF(28, 15)}, std::pair{QPointF(25.5, 12.5), QPointF(30.5, 12.5)},
                               std::pair{QPointF(22, 14), QPointF(24, 16)}, std::pair{QPointF(30, 18), QPointF(31, 20)}})
        p.drawLine(a, b);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void EmptyReport(QPainter& p) { WizardSheet(p); }

void ReportWizard(QPainter& p)
{
    BandedPage(p);
    Wand(p);
}

void TableWizard(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(3, 6, 26, 20);
    p.fillRect(4, 7, 25, 4, kBlue);
    for (int y = 16; y < 26; y += 5)
        p.fillRect(4, y, 25, 1, kWizGrey);
    for (int x = 12; x < 29; x += 8)
        p.fillRect(x, 11, 1, 15, kWizGrey);
}

void QueryWizard(QPainter& p)
{
    TableWizard(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(20, 18), 6, 6);
    p.setPen(QPen(kBrown, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(24, 22, 29, 28);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DialogForm(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(QColor(236, 236, 236));
    p.drawRect(3, 5, 26, 22);
    p.fillRect(4, 6, 25, 4, kBlue);
    p.setBrush(kPaper);
    p.drawRect(7, 13, 18, 4);
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(16, 20, 9, 4);
}

void ReportTemplate(QPainter& p)
{
    BandedPage(p);
    // A stamp: the page is a pattern for others.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kWizGreen, 2));
    p.setBrush(QColor(230, 245, 230));
    p.drawEllipse(QPointF(23, 23), 7, 7);
    p.setPen(QPen(kWizGreen, 2.2));
    p.drawLine(QPointF(19.5, 20), QPointF(26.5, 20));
    p.drawLine(QPointF(23, 20), QPointF(23, 27));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DotMatrixPage(QPainter& p)
{
    WizardSheet(p);
    // Rows of dots as a needle printer leaves them, and the tractor holes.
    for (int y = 8; y < 27; y += 4)
        for (int x = 9; x < 23; x += 2)
            if ((x + y) % 6 != 1)
                p.fillRect(x, y, 1, 1, kInk);
    for (int y = 5; y < 29; y += 4) {
        p.fillRect(2, y, 2, 2, kWizGrey);
        p.fillRect(28, y, 2, 2, kWizGrey);
    }
}

void InheritedReport(QPainter& p)
{
    WizardSheet(p, 2, 1, 18, 23);
    TextRows(p, 5, 8, 11, 4);
    WizardSheet(p, 12, 8, 18, 23);
    p.fillRect(15, 13, 10, 2, kBlue);
    TextRows(p, 15, 18, 11, 3);
}

constexpr std::array<WizardDrawing, kWizardImageCount> kWizardDrawings = {
    EmptyReport, ReportWizard, TableWizard, QueryWizard, DialogForm, ReportTemplate, DotMatrixPage, InheritedReport,
};

} // namespace

QImage frxWizardImage(int index)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (index < 0 || index >= kWizardImageCount)
        return image;
    {
        QPainter painter(&image);
        kWizardDrawings[static_cast<size_t>(index)](painter);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

void frxAddWizardImages(TfrxResources& resources)
{
    TfrxImageList& list = resources.GetWizardImages();
    list.Clear();
    // Magenta is the key no picture uses: nothing drawn turns see-through.
    for (int i = 0; i < kWizardImageCount; ++i)
        list.AddMasked(frxWizardImage(i), plat::clFuchsia);
}

} // namespace report
