#include "platform/printing/paper.h"

#include <array>
#include <cmath>

namespace plat {

namespace {

struct PaperInfo {
    TPaperSize paper;
    const char* name;
    double width;
    double height;
    QPageSize::PageSizeId id;
};

constexpr std::array<PaperInfo, 5> kPapers = {{
    {TPaperSize::psA4, "A4", 210, 297, QPageSize::A4},
    {TPaperSize::psA3, "A3", 297, 420, QPageSize::A3},
    {TPaperSize::psA5, "A5", 148, 210, QPageSize::A5},
    {TPaperSize::psLetter, "Letter", 215.9, 279.4, QPageSize::Letter},
    {TPaperSize::psLegal, "Legal", 215.9, 355.6, QPageSize::Legal},
}};

const PaperInfo& Info(TPaperSize paper)
{
    for (const auto& p : kPapers)
        if (p.paper == paper)
            return p;
    return kPapers[0];
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1.0; }

} // namespace

QSizeF PaperSizeMM(TPaperSize paper, TPrinterOrientation orientation)
{
    const auto& p = Info(paper);
    return orientation == TPrinterOrientation::poPortrait ? QSizeF(p.width, p.height)
                                                          : QSizeF(p.height, p.width);
}

TPaperSize PaperFromSizeMM(QSizeF size)
{
    for (const auto& p : kPapers) {
        if ((Near(size.width(), p.width) && Near(size.height(), p.height)) ||
            (Near(size.width(), p.height) && Near(size.height(), p.width)))
            return p.paper;
    }
    return TPaperSize::psA4;
}

QPageSize ToQPageSize(TPaperSize paper) { return QPageSize(Info(paper).id); }

const char* PaperName(TPaperSize paper) { return Info(paper).name; }

} // namespace plat
