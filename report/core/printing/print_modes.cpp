#include "report/core/printing/print_modes.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

// Lengths within this much of a whole number of pieces count as that number.
constexpr double kPieceTolerance = 11;

void RequirePositive(double length)
{
    if (!(length > 0))
        throw EPrintLayout(kSheetTooSmall);
}

// Whole pages of length y that fit in x (one more when it overhangs by less than the tolerance).
int FitCount(double x, double y)
{
    RequirePositive(y);
    int n = static_cast<int>(x / y);
    if ((n + 1) * y - x < kPieceTolerance)
        ++n;
    return std::max(1, n);
}

// Page indexes of the range's entries, in entry order; -1 for an entry outside the report.
std::vector<int> Entries(const std::string& range, int pageCount)
{
    std::vector<int> entries;
    plat::TStringList list;
    frxParsePageNumbers(range, list, pageCount);
    if (list.Count() == 0) {
        for (int i = 0; i < pageCount; ++i)
            entries.push_back(i);
        return entries;
    }
    for (int i = 0; i < list.Count(); ++i) {
        const int index = plat::StrToInt(list.Get(i)) - 1;
        entries.push_back(index >= 0 && index < pageCount ? index : -1);
    }
    return entries;
}

bool Selected(TfrxPrintPages pages, int index)
{
    const bool odd = (index + 1) % 2 == 1;
    return pages == TfrxPrintPages::ppAll || (pages == TfrxPrintPages::ppOdd) == odd;
}

struct Counts {
    int Across, Down;
};

Counts SplitCounts(double w, double h, double pageWidth, double pageHeight, double gap, double marginsX,
                   double marginsY)
{
    const Counts first{frxPieceCount(pageWidth, w), frxPieceCount(pageHeight, h)};
    const double usableW = w - (first.Across > 1 ? gap + marginsX : 0);
    const double usableH = h - (first.Down > 1 ? gap + marginsY : 0);
    RequirePositive(usableW);
    RequirePositive(usableH);
    return {frxPieceCount(pageWidth, usableW), frxPieceCount(pageHeight, usableH)};
}

} // namespace

int frxPieceCount(double x, double y)
{
    RequirePositive(y);
    const int n = static_cast<int>(x / y);
    if (std::fabs(n * y - x) < kPieceTolerance)
        return static_cast<int>(std::nearbyint(x / y));
    return n + 1;
}

std::vector<int> frxPagesToPrint(const TfrxPrintOptionValues& options, int pageCount)
{
    std::vector<int> entries = Entries(options.PageNumbers, pageCount);
    if (options.Reverse)
        std::reverse(entries.begin(), entries.end());
    std::vector<int> pages;
    for (int index : entries)
        if (index >= 0 && Selected(options.PrintPages, index))
            pages.push_back(index);
    return pages;
}

std::vector<TfrxPrintStep> frxPrintSequence(const TfrxPrintOptionValues& options, int pageCount,
                                            const std::vector<TfrxDuplexMode>& pageDuplex)
{
    const std::vector<int> pages = frxPagesToPrint(options, pageCount);
    const int copies = std::max(1, options.Copies);
    const bool twoSided = options.PrintMode != TfrxPrintMode::pmSplit;
    std::vector<TfrxPrintStep> steps;
    bool oddSide = false;
    TfrxDuplexMode last = TfrxDuplexMode::dmNone;
    auto pass = [&](int copy, int asked) {
        for (int page : pages) {
            TfrxDuplexMode mode = options.Duplex;
            if (mode == TfrxDuplexMode::dmNone && page < static_cast<int>(pageDuplex.size()))
                mode = pageDuplex[static_cast<size_t>(page)];
            if (twoSided) {
                if (mode != last)
                    oddSide = false;
                if (mode == TfrxDuplexMode::dmVertical || mode == TfrxDuplexMode::dmHorizontal)
                    oddSide = !oddSide;
            }
            last = mode;
            steps.push_back({page, copy, asked});
        }
    };
    if (!options.Collate) {
        pass(1, copies);
        return steps;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        pass(copy, 1);
        if (oddSide) {
            steps.push_back({-1, copy, 1});
            oddSide = false;
        }
    }
    return steps;
}

TfrxScale frxScaleToSheet(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight)
{
    RequirePositive(pageWidth);
    RequirePositive(pageHeight);
    TfrxScale scale;
    scale.X = sheetWidth / pageWidth;
    scale.Y = sheetHeight / pageHeight;
    scale.PrintScale = std::min(scale.X, scale.Y);
    return scale;
}

TfrxSplitLayout frxSplitLayout(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight,
                               double gap, const TfrxMargins& margins)
{
    const double sidesX = margins.Left + margins.Right;
    const double sidesY = margins.Top + margins.Bottom;
    const Counts portrait = SplitCounts(sheetWidth, sheetHeight, pageWidth, pageHeight, gap, sidesX, sidesY);
    // Turned, the sheet's top and bottom borders run down its sides.
    const Counts landscape = SplitCounts(sheetHeight, sheetWidth, pageWidth, pageHeight, gap, sidesY, sidesX);
    TfrxSplitLayout layout;
    layout.Landscape = landscape.Across * landscape.Down < portrait.Across * portrait.Down;
    const Counts& chosen = layout.Landscape ? landscape : portrait;
    layout.Across = chosen.Across;
    layout.Down = chosen.Down;
    const double w = layout.Landscape ? sheetHeight : sheetWidth;
    const double h = layout.Landscape ? sheetWidth : sheetHeight;
    layout.StepX = w - (layout.Landscape ? sidesY : sidesX) - gap;
    layout.StepY = h - (layout.Landscape ? sidesX : sidesY) - gap;
    return layout;
}

TfrxJoinLayout frxJoinLayout(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight)
{
    const int portrait = FitCount(sheetWidth, pageWidth) * FitCount(sheetHeight, pageHeight);
    const int landscape = FitCount(sheetHeight, pageWidth) * FitCount(sheetWidth, pageHeight);
    TfrxJoinLayout layout;
    layout.Landscape = landscape > portrait;
    layout.Across = FitCount(layout.Landscape ? sheetHeight : sheetWidth, pageWidth);
    layout.Down = FitCount(layout.Landscape ? sheetWidth : sheetHeight, pageHeight);
    return layout;
}

std::vector<std::vector<TfrxJoinCell>> frxJoinSheets(const TfrxPrintOptionValues& options, int pageCount,
                                                     int cellsPerSheet)
{
    std::vector<TfrxJoinCell> cells;
    const int copies = std::max(1, options.Copies);
    std::vector<int> pages;
    for (int index : Entries(options.PageNumbers, pageCount))
        if (index >= 0)
            pages.push_back(index);
    const int passes = options.Collate ? copies : 1;
    std::vector<std::vector<TfrxJoinCell>> sheets;
    for (int copy = 1; copy <= passes; ++copy) {
        cells.clear();
        for (int page : pages) {
            if (options.Collate)
                cells.push_back({page, copy});
            else
                for (int c = 1; c <= copies; ++c)
                    cells.push_back({page, c});
        }
        const size_t perSheet = static_cast<size_t>(std::max(1, cellsPerSheet));
        for (size_t i = 0; i < cells.size(); i += perSheet)
            sheets.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(i),
                                cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), i + perSheet)));
    }
    return sheets;
}

} // namespace report
