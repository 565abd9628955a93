#pragma once
// Printing prepared pages on a printer of the list in the four print modes: each page on its
// own paper, scaled onto one sheet size, big pages split over several sheets, or small pages
// joined on one sheet; with copies, collation, ranges, odd or even pages, reverse order, bins
// and duplex. The pages are reached through TfrxPrintablePages, which the prepared report
// implements.
#include <string>

#include "platform/graphics/canvas.h"
#include "report/core/printing/print_options.h"
#include "report/core/printing/printers.h"

namespace report {

class TfrxPrintablePages {
public:
    struct TPage {
        int PaperSize = plat::kPaperA4;
        double PaperWidth = 210;    // millimetres, as the page lies (landscape: the longer side)
        double PaperHeight = 297;
        TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
        int Bin = kDefaultBin;
        int BinOtherPages = kDefaultBin;
        TfrxDuplexMode Duplex = TfrxDuplexMode::dmNone;
    };

    virtual ~TfrxPrintablePages() = default;
    virtual int Count() const = 0;
    virtual TPage Page(int index) = 0;
    // Draws the page: pixels of the page (96 per inch) times the scales, then moved by the
    // offsets (device pixels).
    virtual void Draw(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY,
                      int copy) = 0;
    // Asked before every sheet: true stops the job, which is then aborted.
    virtual bool Terminated() { return false; }
};

// Prints the pages with the options on the printer; the job's title is the report's name
// (empty: the printer's own default). False when the job was cancelled. A range that is not
// numbers raises EConvertError before anything is printed; a sheet too small for the split or
// join raises EPrintLayout.
bool frxPrintPreparedPages(TfrxPrintablePages& pages, TfrxCustomPrinter& printer, const TfrxPrintOptionValues& options,
                           const std::string& title);

} // namespace report
