#pragma once
// The arithmetic of printing prepared pages: which pages go out in which order and how many
// times (copies, collation, ranges, odd or even pages, reverse order, the empty side that
// keeps two-sided copies apart), and how a page meets the sheet in the print modes: scaled
// onto it, split over several sheets, or joined with others on one. Lengths are millimetres.
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "report/core/printing/print_options.h"

namespace report {

// A sheet too small for the split gap and the printer's margins.
using plat::Exception;
VK_DECLARE_EXCEPTION(EPrintLayout, Exception)
inline constexpr const char* kSheetTooSmall =
    "The sheet is too small to print on: it must be larger than the split gap and the printer's margins";

// Pieces of length y needed to cover x: x / y truncated, plus one unless the rest is under
// 11 mm (then x / y to the nearest). Raises EPrintLayout when y is not positive.
int frxPieceCount(double x, double y);

// Page indexes (0-based) in the order the page and split passes visit them: from the range
// text (all pages when empty; entries outside the report are skipped), reversed when asked,
// odd or even page numbers only. A range that is not numbers raises EConvertError.
std::vector<int> frxPagesToPrint(const TfrxPrintOptionValues& options, int pageCount);

// One sheet side of the page and split passes.
struct TfrxPrintStep {
    int Page = -1;    // page index; -1: an empty side
    int Copy = 1;     // the copy number the page is drawn with
    int Copies = 1;   // copies asked from the printer for it
    bool operator==(const TfrxPrintStep&) const = default;
};

// The whole job of the page and split passes. pageDuplex gives each page's own duplex mode
// (missing pages: dmNone); the options' Duplex, when set, overrides them. With Collate every
// copy is a pass of its own, and when two-sided printing left the last sheet of a copy with
// one side printed, an empty side follows so the next copy starts on a new sheet.
std::vector<TfrxPrintStep> frxPrintSequence(const TfrxPrintOptionValues& options, int pageCount,
                                            const std::vector<TfrxDuplexMode>& pageDuplex = {});

// pmScale: the page stretched onto the sheet in each direction; the print scale is the
// smaller of the two.
struct TfrxScale {
    double X = 1, Y = 1, PrintScale = 1;
};
TfrxScale frxScaleToSheet(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight);

struct TfrxMargins {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// pmSplit: a big page cut into across x down sheets, on the sheet turned when that takes fewer
// sheets. Each further piece begins the sheet's printable width (height) less the split gap
// further into the page, so neighbouring pieces share a strip as wide as the gap. The
// printer's margins and the gap count only where a page needs more than one piece.
struct TfrxSplitLayout {
    int Across = 1, Down = 1;
    bool Landscape = false;
    double StepX = 0, StepY = 0;   // how far into the page each further column / row begins
    bool operator==(const TfrxSplitLayout&) const = default;
};
// sheet: portrait size; margins: the printer's unprintable borders on the portrait sheet.
TfrxSplitLayout frxSplitLayout(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight,
                               double gap, const TfrxMargins& margins);

// pmJoin: as many whole pages as fit on the sheet, turned when more fit that way.
struct TfrxJoinLayout {
    int Across = 1, Down = 1;
    bool Landscape = false;
    bool operator==(const TfrxJoinLayout&) const = default;
};
TfrxJoinLayout frxJoinLayout(double sheetWidth, double sheetHeight, double pageWidth, double pageHeight);

// The cells of one joined sheet, row by row.
struct TfrxJoinCell {
    int Page = 0;
    int Copy = 1;
    bool operator==(const TfrxJoinCell&) const = default;
};
// The sheets of pmJoin: without Collate every page fills Copies cells in a row; with Collate
// each page fills one cell and the whole run repeats per copy. Odd/even and Reverse do not
// apply; entries outside the report are skipped.
std::vector<std::vector<TfrxJoinCell>> frxJoinSheets(const TfrxPrintOptionValues& options, int pageCount,
                                                     int cellsPerSheet);

} // namespace report
