#include "report/core/printing/page_printer.h"

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <optional>

#include "report/core/printing/print_modes.h"

namespace report {

namespace {

class PrintJob {
public:
    PrintJob(TfrxPrintablePages& pages, TfrxCustomPrinter& printer, const TfrxPrintOptionValues& options)
        : pages_(pages), printer_(printer), options_(options)
    {
    }

    bool Run()
    {
        // Everything that can refuse the options is worked out before the first sheet.
        const bool join = options_.PrintMode == TfrxPrintMode::pmJoin;
        const std::vector<TfrxPrintStep> steps = join ? std::vector<TfrxPrintStep>() : frxPrintSequence(options_, pages_.Count(), Duplexes());
        if (options_.PrintMode != TfrxPrintMode::pmDefault) {
            const bool custom = options_.PrintOnSheet == kCustomPaper;
            printer_.SetPageGeometry(options_.PrintOnSheet, custom ? printer_.PaperWidth() : 0,
                                     custom ? printer_.PaperHeight() : 0, TPrinterOrientation::poPortrait);
            sheetWidth_ = printer_.PaperWidth();
            sheetHeight_ = printer_.PaperHeight();
            margins_ = {printer_.LeftMargin(), printer_.TopMargin(), printer_.RightMargin(), printer_.BottomMargin()};
        }
        try {
            const bool done = join ? JoinPass() : Steps(steps);
            if (started_ && done)
                printer_.EndJob();
            return done;
        } catch (...) {
            if (started_)
                printer_.AbortJob();
            throw;
        }
    }

private:
    struct Settings {
        int Paper = 0;
        long Width = 0, Height = 0;
        TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
        int Bin = 0;
        TfrxDuplexMode Duplex = TfrxDuplexMode::dmNone;
        int Copies = 0;
        bool operator==(const Settings&) const = default;
    };

    std::vector<TfrxDuplexMode> Duplexes()
    {
        std::vector<TfrxDuplexMode> modes;
        for (int i = 0; i < pages_.Count(); ++i)
            modes.push_back(pages_.Page(i).Duplex);
        return modes;
    }

    TfrxDuplexMode DuplexOf(const TfrxPrintablePages::TPage& page) const
    {
        return options_.Duplex != TfrxDuplexMode::dmNone ? options_.Duplex : page.Duplex;
    }

    // Sets the printer up when anything differs from the last set-up.
    void SetUp(const Settings& wanted, double width, double height)
    {
        if (last_ && *last_ == wanted)
            return;
        printer_.SetJobSettings(wanted.Paper, width, height, wanted.Orientation, wanted.Bin,
                                static_cast<int>(wanted.Duplex), wanted.Copies);
        last_ = wanted;
    }

    // A sheet; false when the job was stopped before it.
    bool Sheet(const std::function<void(plat::TCanvas&)>& draw)
    {
        if (pages_.Terminated()) {
            printer_.AbortJob();
            return false;
        }
        if (!started_) {
            printer_.StartJob();
            started_ = true;
        }
        printer_.StartSheet();
        draw(printer_.Canvas());
        printer_.EndSheet();
        QCoreApplication::processEvents();
        return true;
    }

    // Copies the printer cannot make itself are printed as sheets of their own.
    int DeviceCopies(int copies) const { return printer_.CopiesByDevice() ? copies : 1; }
    int SheetCopies(int copies) const { return printer_.CopiesByDevice() ? 1 : copies; }

    bool Steps(const std::vector<TfrxPrintStep>& steps)
    {
        for (const TfrxPrintStep& step : steps) {
            if (step.Page < 0) {
                if (!Sheet([](plat::TCanvas&) {}))
                    return false;
                continue;
            }
            const TfrxPrintablePages::TPage page = pages_.Page(step.Page);
            const bool done = options_.PrintMode == TfrxPrintMode::pmSplit ? SplitPage(step, page) : WholePage(step, page);
            if (!done)
                return false;
        }
        return true;
    }

    bool WholePage(const TfrxPrintStep& step, const TfrxPrintablePages::TPage& page)
    {
        const int bin = step.Page == 0 ? page.Bin : page.BinOtherPages;
        const bool scale = options_.PrintMode == TfrxPrintMode::pmScale;
        Settings wanted{scale ? options_.PrintOnSheet : page.PaperSize, 0, 0, page.Orientation, bin, DuplexOf(page),
                        DeviceCopies(step.Copies)};
        if (!scale) {
            wanted.Width = std::lround(page.PaperWidth);
            wanted.Height = std::lround(page.PaperHeight);
            SetUp(wanted, page.PaperWidth, page.PaperHeight);
        } else {
            SetUp(wanted, sheetWidth_, sheetHeight_);
        }
        const TfrxScale ratio = scale ? frxScaleToSheet(printer_.PaperWidth(), printer_.PaperHeight(), page.PaperWidth,
                                                        page.PaperHeight)
                                      : TfrxScale();
        for (int copy = 0; copy < SheetCopies(step.Copies); ++copy) {
            const bool done = Sheet([&](plat::TCanvas& canvas) {
                pages_.Draw(step.Page, canvas, ratio.X * printer_.DPIX() / 96.0, ratio.Y * printer_.DPIY() / 96.0, 0, 0,
                            step.Copy);
            });
            if (!done)
                return false;
        }
        return true;
    }

    bool SplitPage(const TfrxPrintStep& step, const TfrxPrintablePages::TPage& page)
    {
        const TfrxSplitLayout layout =
            frxSplitLayout(sheetWidth_, sheetHeight_, page.PaperWidth, page.PaperHeight, options_.SplitGap, margins_);
        const int bin = step.Page == 0 ? page.Bin : page.BinOtherPages;
        const TPrinterOrientation orientation =
            layout.Landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
        SetUp({options_.PrintOnSheet, 0, 0, orientation, bin, DuplexOf(page), DeviceCopies(step.Copies)}, sheetWidth_,
              sheetHeight_);
        const double dpmmX = printer_.DPIX() / 25.4, dpmmY = printer_.DPIY() / 25.4;
        const double gap = options_.SplitGap;
        const double stepX = printer_.PaperWidth() - printer_.LeftMargin() - printer_.RightMargin() - gap;
        const double stepY = printer_.PaperHeight() - printer_.TopMargin() - printer_.BottomMargin() - gap;
        for (int copy = 0; copy < SheetCopies(step.Copies); ++copy)
            for (int row = 0; row < layout.Down; ++row)
                for (int col = 0; col < layout.Across; ++col) {
                    const plat::TRect clip = plat::Rect(
                        static_cast<int>(std::lround((printer_.LeftMargin() + (col ? gap : 0)) * dpmmX)),
                        static_cast<int>(std::lround((printer_.TopMargin() + (row ? gap : 0)) * dpmmY)),
                        static_cast<int>(std::lround((printer_.PaperWidth() - printer_.RightMargin()) * dpmmX)),
                        static_cast<int>(std::lround((printer_.PaperHeight() - printer_.BottomMargin()) * dpmmY)));
                    const bool done = Sheet([&](plat::TCanvas& canvas) {
                        canvas.SetClipRect(clip);
                        pages_.Draw(step.Page, canvas, printer_.DPIX() / 96.0, printer_.DPIY() / 96.0,
                                    -col * stepX * dpmmX, -row * stepY * dpmmY, step.Copy);
                        canvas.ClearClipRect();
                    });
                    if (!done)
                        return false;
                }
        return true;
    }

    bool JoinPass()
    {
        TfrxPrintOptionValues once = options_;
        once.Copies = 1;
        const auto entries = frxJoinSheets(once, pages_.Count(), 1);
        if (entries.empty())
            return true;
        const TfrxPrintablePages::TPage first = pages_.Page(entries.front().front().Page);
        const TfrxJoinLayout layout = frxJoinLayout(sheetWidth_, sheetHeight_, first.PaperWidth, first.PaperHeight);
        const auto sheets = frxJoinSheets(options_, pages_.Count(), layout.Across * layout.Down);
        SetUp({options_.PrintOnSheet, 0, 0,
               layout.Landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait, first.Bin,
               DuplexOf(first), 1},
              sheetWidth_, sheetHeight_);
        const double cellX = first.PaperWidth * printer_.DPIX() / 25.4;
        const double cellY = first.PaperHeight * printer_.DPIY() / 25.4;
        for (const auto& cells : sheets) {
            const bool done = Sheet([&](plat::TCanvas& canvas) {
                for (size_t i = 0; i < cells.size(); ++i) {
                    const int col = static_cast<int>(i) % layout.Across, row = static_cast<int>(i) / layout.Across;
                    pages_.Draw(cells[i].Page, canvas, printer_.DPIX() / 96.0, printer_.DPIY() / 96.0, col * cellX,
                                row * cellY, cells[i].Copy);
                }
            });
            if (!done)
                return false;
        }
        return true;
    }

    TfrxPrintablePages& pages_;
    TfrxCustomPrinter& printer_;
    const TfrxPrintOptionValues& options_;
    std::optional<Settings> last_;
    bool started_ = false;
    double sheetWidth_ = 0, sheetHeight_ = 0;
    TfrxMargins margins_;
};

} // namespace

bool frxPrintPreparedPages(TfrxPrintablePages& pages, TfrxCustomPrinter& printer, const TfrxPrintOptionValues& options,
                           const std::string& title)
{
    printer.SetTitle(title);
    return PrintJob(pages, printer, options).Run();
}

} // namespace report
