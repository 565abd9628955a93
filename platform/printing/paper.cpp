#include "platform/printing/paper.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace plat {

namespace {

// Code, portrait width and height in tenths of a millimetre, name.
constexpr std::array<TPaperInfo, 66> kPaperTable = {{
    {1, 2159, 2794, "Letter, 8 1/2 x 11\""},
    {2, 2159, 2794, "Letter small, 8 1/2 x 11\""},
    {3, 2794, 4318, "Tabloid, 11 x 17\""},
    {4, 4318, 2794, "Ledger, 17 x 11\""},
    {5, 2159, 3556, "Legal, 8 1/2 x 14\""},
    {6, 1397, 2159, "Statement, 5 1/2 x 8 1/2\""},
    {7, 1842, 2667, "Executive, 7 1/4 x 10 1/2\""},
    {8, 2970, 4200, "A3 297 x 420 мм"},
    {9, 2100, 2970, "A4 210 x 297 мм"},
    {10, 2100, 2970, "A4 small sheet, 210 x 297 мм"},
    {11, 1480, 2100, "A5 148 x 210 мм"},
    {12, 2500, 3540, "B4 250 x 354 мм"},
    {13, 1820, 2570, "B5 182 x 257 мм"},
    {14, 2159, 3302, "Folio, 8 1/2 x 13\""},
    {15, 2150, 2750, "Quarto Sheet, 215 x 275 мм"},
    {16, 2540, 3556, "10 x 14\""},
    {17, 2794, 4318, "11 x 17\""},
    {18, 2159, 2794, "Note, 8 1/2 x 11\""},
    {19, 984, 2254, "9 Envelope, 3 7/8 x 8 7/8\""},
    {20, 1048, 2413, "#10 Envelope, 4 1/8  x 9 1/2\""},
    {21, 1143, 2635, "#11 Envelope, 4 1/2 x 10 3/8\""},
    {22, 1207, 2794, "#12 Envelope, 4 3/4 x 11\""},
    {23, 1270, 2921, "#14 Envelope, 5 x 11 1/2\""},
    {24, 4318, 5588, "C Sheet, 17 x 22\""},
    {25, 5588, 8636, "D Sheet, 22 x 34\""},
    {26, 8636, 11176, "E Sheet, 34 x 44\""},
    {27, 1100, 2200, "DL Envelope, 110 x 220 мм"},
    {28, 1620, 2290, "C5 Envelope, 162 x 229 мм"},
    {29, 3240, 4580, "C3 Envelope,  324 x 458 мм"},
    {30, 2290, 3240, "C4 Envelope,  229 x 324 мм"},
    {31, 1140, 1620, "C6 Envelope,  114 x 162 мм"},
    {32, 1140, 2290, "C65 Envelope, 114 x 229 мм"},
    {33, 2500, 3530, "B4 Envelope,  250 x 353 мм"},
    {34, 1760, 2500, "B5 Envelope,  176 x 250 мм"},
    {35, 1760, 1250, "B6 Envelope,  176 x 125 мм"},
    {36, 1100, 2300, "Italy Envelope, 110 x 230 мм"},
    {37, 984, 1905, "Monarch Envelope, 3 7/8 x 7 1/2\""},
    {38, 920, 1651, "6 3/4 Envelope, 3 5/8 x 6 1/2\""},
    {39, 3778, 2794, "US Std Fanfold, 14 7/8 x 11\""},
    {40, 2159, 3048, "German Std Fanfold, 8 1/2 x 12\""},
    {41, 2159, 3302, "German Legal Fanfold, 8 1/2 x 13\""},
    {42, 2500, 3530, "B4 (ISO) 250 x 353 мм"},
    {43, 1000, 1480, "Japanese Postcard 100 x 148 мм"},
    {44, 2286, 2794, "9 x 11\""},
    {45, 2540, 2794, "10 x 11\""},
    {46, 3810, 2794, "15 x 11\""},
    {47, 2200, 2200, "Envelope Invite 220 x 220 мм"},
    {50, 2355, 3048, "Letter Extra 9 \\ 275 x 12\""},
    {51, 2355, 3810, "Legal Extra 9 \\275 x 15\""},
    {52, 2969, 4572, "Tabloid Extra 11.69 x 18\""},
    {53, 2354, 3223, "A4 Extra 9.27 x 12.69\""},
    {54, 2101, 2794, "Letter Transverse 8 \\275 x 11\""},
    {55, 2100, 2970, "A4 Transverse 210 x 297 мм"},
    {56, 2355, 3048, "Letter Extra Transverse 9\\275 x 12\""},
    {57, 2270, 3560, "SuperASuperAA4 227 x 356 мм"},
    {58, 3050, 4870, "SuperBSuperBA3 305 x 487 мм"},
    {59, 2159, 3223, "Letter Plus 8.5 x 12.69\""},
    {60, 2100, 3300, "A4 Plus 210 x 330 мм"},
    {61, 1480, 2100, "A5 Transverse 148 x 210 мм"},
    {62, 1820, 2570, "B5 (JIS) Transverse 182 x 257 мм"},
    {63, 3220, 4450, "A3 Extra 322 x 445 мм"},
    {64, 1740, 2350, "A5 Extra 174 x 235 мм"},
    {65, 2010, 2760, "B5 (ISO) Extra 201 x 276 мм"},
    {66, 4200, 5940, "A2 420 x 594 мм"},
    {67, 2970, 4200, "A3 Transverse 297 x 420 мм"},
    {68, 3220, 4450, "A3 Extra Transverse 322 x 445 мм"},
}};

struct NamedPaper {
    TPaperSize paper;
    int code;
    const char* name;
};

constexpr std::array<NamedPaper, 5> kNamedPapers = {{
    {TPaperSize::psA4, 9, "A4"},
    {TPaperSize::psA3, 8, "A3"},
    {TPaperSize::psA5, 11, "A5"},
    {TPaperSize::psLetter, 1, "Letter"},
    {TPaperSize::psLegal, 5, "Legal"},
}};

const NamedPaper& Named(TPaperSize paper)
{
    for (const auto& p : kNamedPapers)
        if (p.paper == paper)
            return p;
    return kNamedPapers[0];
}

QSizeF TenthsToMM(int width, int height) { return QSizeF(width / 10.0, height / 10.0); }

QSizeF NamedSizeMM(TPaperSize paper)
{
    const TPaperInfo* info = FindPaperByCode(Named(paper).code);
    assert(info);
    return TenthsToMM(info->Width, info->Height);
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1.0; }

bool SameMM(int a, int b) { return RoundTenthsToMM(a) == RoundTenthsToMM(b); }

} // namespace

QSizeF PaperSizeMM(TPaperSize paper, TPrinterOrientation orientation)
{
    const QSizeF size = NamedSizeMM(paper);
    return orientation == TPrinterOrientation::poPortrait ? size : size.transposed();
}

TPaperSize PaperFromSizeMM(QSizeF size)
{
    for (const auto& p : kNamedPapers) {
        const QSizeF s = NamedSizeMM(p.paper);
        if ((Near(size.width(), s.width()) && Near(size.height(), s.height())) ||
            (Near(size.width(), s.height()) && Near(size.height(), s.width())))
            return p.paper;
    }
    return TPaperSize::psA4;
}

QPageSize ToQPageSize(TPaperSize paper) { return PaperToPageSize(Named(paper).code); }

const char* PaperName(TPaperSize paper) { return Named(paper).name; }

int PaperCode(TPaperSize paper) { return Named(paper).code; }

std::span<const TPaperInfo> PaperTable() { return kPaperTable; }

const TPaperInfo* FindPaperByCode(int code)
{
    const auto it = std::find_if(kPaperTable.begin(), kPaperTable.end(),
                                 [code](const TPaperInfo& p) { return p.Code == code; });
    return it == kPaperTable.end() ? nullptr : &*it;
}

std::optional<QSizeF> PaperDimensionsMM(int code)
{
    const TPaperInfo* info = FindPaperByCode(code);
    if (!info)
        return std::nullopt;
    return TenthsToMM(info->Width, info->Height);
}

int RoundTenthsToMM(int tenths)
{
    const int sign = tenths < 0 ? -1 : 1;
    const int v = tenths * sign;
    int q = v / 10;
    const int r = v % 10;
    if (r > 5 || (r == 5 && q % 2 != 0))
        ++q;
    return q * sign;
}

std::optional<TPaperMatch> FindPaperBySize(std::span<const TPaperInfo> papers, int width, int height,
                                           bool useMillimetres)
{
    for (const TPaperInfo& p : papers) {
        if (width == p.Width && height == p.Height)
            return TPaperMatch{p.Code, false};
        if (useMillimetres && SameMM(width, p.Width) && SameMM(height, p.Height))
            return TPaperMatch{p.Code, false};
        if (height == p.Width && width == p.Height)
            return TPaperMatch{p.Code, true};
        if (useMillimetres && SameMM(height, p.Width) && SameMM(width, p.Height))
            return TPaperMatch{p.Code, true};
    }
    return std::nullopt;
}

std::optional<TPaperMatch> FindPaperBySize(int width, int height, bool useMillimetres)
{
    return FindPaperBySize(kPaperTable, width, height, useMillimetres);
}

QPageSize PaperToPageSize(int code)
{
    const TPaperInfo* info = FindPaperByCode(code);
    if (!info)
        return QPageSize();
    const QSizeF size = TenthsToMM(info->Width, info->Height);
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom) {
        const QSizeF qt = QPageSize::size(id, QPageSize::Millimeter);
        if (std::fabs(qt.width() - size.width()) <= 0.5 && std::fabs(qt.height() - size.height()) <= 0.5)
            return QPageSize(id);
    }
    return QPageSize(size, QPageSize::Millimeter, QString::fromUtf8(info->Name), QPageSize::ExactMatch);
}

int PaperCodeOf(const QPageSize& pageSize)
{
    if (!pageSize.isValid())
        return kPaperCustom;
    const int windowsId = pageSize.windowsId();
    if (FindPaperByCode(windowsId))
        return windowsId;
    const QSizeF mm = pageSize.size(QPageSize::Millimeter);
    const int width = static_cast<int>(std::lround(mm.width() * 10));
    const int height = static_cast<int>(std::lround(mm.height() * 10));
    for (const TPaperInfo& p : kPaperTable)
        if (SameMM(width, p.Width) && SameMM(height, p.Height))
            return p.Code;
    return kPaperCustom;
}

} // namespace plat
