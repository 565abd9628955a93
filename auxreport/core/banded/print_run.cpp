// Printing the banded report's prepared pages: the page choice and copies, a paper the printer
// has for every page (or the user's answer for one it lacks), scaling onto that paper and
// fitting into its printable area.
#include <algorithm>
#include <climits>
#include <cmath>

#include "auxreport/core/banded/paper_size_form.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// The pages of a page list in the order written ("3,1" prints 3 then 1), numbers outside
// 1..count left out; 0-based.
std::vector<int> ListedPages(const TprPageList& list, int count)
{
    std::vector<int> pages;
    for (const auto& [first, last] : list.Ranges())
        for (int n = std::max(first, 1); n <= std::min(last, count); ++n)
            pages.push_back(n - 1);
    return pages;
}

// The paper a page goes on.
struct TPaperChoice {
    int Code = -1;
    bool Landscape = false;
    int Width = 0, Height = 0;
};

bool Holds(int maxWidth, int maxHeight, int width, int height)
{
    return (width <= maxWidth && height <= maxHeight) || (height <= maxWidth && width <= maxHeight);
}

} // namespace

TprPrinter& TprReport::Printer()
{
    if (!printer_) {
        printer_ = std::make_unique<TprPrinter>();
        const std::string name = TprCustomReport::GetPrinterName();
        if (!name.empty())
            printer_->SetPrinterName(name);
    }
    return *printer_;
}

std::string TprReport::GetPrinterName() const
{
    return printer_ ? printer_->PrinterName() : TprCustomReport::GetPrinterName();
}

void TprReport::SetPrinterName(const std::string& name)
{
    TprCustomReport::SetPrinterName(name);
    if (printer_)
        printer_->SetPrinterName(name);
}

bool TprReport::IsPaperOfSize(const TprPageInfo& paper, int width, int height) const
{
    if (UseMMWhenCheckPaperSizes)
        return plat::RoundTenthsToMM(width) == plat::RoundTenthsToMM(paper.Width()) &&
               plat::RoundTenthsToMM(height) == plat::RoundTenthsToMM(paper.Height());
    return width == paper.Width() && height == paper.Height();
}

bool TprReport::PrintPreparedReport()
{
    TprPrinter& printer = Printer();
    if (printer.PrinterName().empty() || printer.IsVirtual())
        printer.SelectDefaultPrinter();
    printer.CheckPrinter();

    printCancelled_ = false;
    std::vector<int> pages;
    const int count = GetEndPagesCount();
    if (PrintPagesMode == ppmPagesList) {
        pages = ListedPages(PrintPagesList(), count);
    } else {
        int first = 0, last = count - 1;
        if (PrintPagesMode == ppmPagesRange) {
            first = std::min(last, std::max(0, FromPage - 1));
            last = std::max(first, std::min(last, ToPage - 1));
        }
        for (int i = first; i <= last; ++i)
            pages.push_back(i);
    }

    if (ShowProgress)
        BeginProgress(prLoadStr(-74), 0);
    printer.Title = Title.empty() ? prLoadStr(-35) : Title;
    if (OnPrintStart)
        OnPrintStart(this);
    paperChoices_.clear();
    docStarted_ = false;
    auto finish = [&](bool printed) {
        paperChoices_.clear();
        if (printed)
            printer.EndDoc();
        else
            printer.AbortDoc();
        EndProgress();
        currentPrintPage_ = 0;
        CurrentCopy = 1;
    };
    try {
        auto printOne = [&](int page, int copy) {
            CurrentCopy = copy;
            currentPrintPage_ = page + 1;
            UpdateProgress(prLoadStrFmt(-76, {page + 1, copy, static_cast<int>(pages.size()), Copies}));
            PrintEndPage(page);
        };
        if (Collate) {
            for (int copy = 1; copy <= Copies; ++copy)
                for (int page : pages)
                    printOne(page, copy);
        } else {
            for (int page : pages)
                for (int copy = 1; copy <= Copies; ++copy)
                    printOne(page, copy);
        }
    } catch (const EActionCanceled&) {
        finish(false);
        printCancelled_ = true;
        return false;
    } catch (...) {
        finish(false);
        throw;
    }
    finish(true);
    if (OnPrintComplete)
        OnPrintComplete(this);
    return true;
}

void TprReport::PrintEndPage(int pageIndex)
{
    TprEndPage& page = *GetEndPage(pageIndex);
    TprPrinter& printer = Printer();
    const int W = page.PageInfo().Width(), H = page.PageInfo().Height();
    const TprPageScaleInfo& S = page.ScaleInfo();

    // 1. The paper.
    if (!IsPaperOfSize(printer.PageInfo(), W, H)) {
        TPaperChoice c;
        if (const auto match = printer.FindPaperBySize(W, H, true)) {
            const auto [pw, ph] = printer.GetPaperSize(match->Code);
            c = {match->Code, match->Landscape, match->Landscape ? ph : pw, match->Landscape ? pw : ph};
        } else if (Holds(printer.MaxPaperWidth(), printer.MaxPaperHeight(), W, H)) {
            c = {-1, H < W, W, H};
        } else if (S.ScaleMode == TprPageScaleInfo::psmToNearest) {
            const int small = std::min(printer.MaxPaperWidth(), printer.MaxPaperHeight());
            const int large = std::max(printer.MaxPaperWidth(), printer.MaxPaperHeight());
            c = {-1, H < W, small, large};
        } else if (S.ScaleMode == TprPageScaleInfo::psmToDefined) {
            c = {S.PaperSize, S.Orientation == TprPageScaleInfo::poLandscape, S.PageWidth, S.PageHeight};
        } else {
            auto remembered = std::find_if(paperChoices_.begin(), paperChoices_.end(),
                                           [&](const TprPaperSubstitution& s) {
                                               return s.PageWidth == W && s.PageHeight == H;
                                           });
            TprPaperSubstitution answer;
            if (remembered != paperChoices_.end()) {
                answer = *remembered;
            } else {
                answer.PageWidth = W;
                answer.PageHeight = H;
                // Closing the question without an answer ends the print run as a cancel.
                if (!TprSelectPrintPaperSizeForm::Execute(this, &page, answer))
                    throw EActionCanceled(prLoadStr(-54));
                if (answer.Remember)
                    paperChoices_.push_back(answer);
            }
            if (answer.Action == 1)
                return;
            c = {answer.PaperCode, answer.Landscape, answer.Width, answer.Height};
        }
        // The platform's print job takes a paper per page, so a paper change goes on in the
        // same document.
        if (!IsPaperOfSize(printer.PageInfo(), c.Width, c.Height))
            printer.SetPaperParams(c.Code, c.Landscape, c.Width, c.Height);
    }
    if (docStarted_)
        printer.NewPage();
    else
        printer.BeginDoc();
    docStarted_ = true;

    // 2. Paper scale.
    double kx1 = std::min(double(printer.PageInfo().Height()) / H, double(printer.PageInfo().Width()) / W);
    double ky1 = kx1;

    // 3. Zoom: the page's pixels onto the paper, lengths converted to the device's pixel shape.
    const int dpiX = printer.PixelsPerInchX(), dpiY = printer.PixelsPerInchY();
    auto shapeX = [&](int v) { return dpiY < dpiX ? plat::MulDiv(v, dpiX, dpiY) : v; };
    auto shapeY = [&](int v) { return dpiX < dpiY ? plat::MulDiv(v, dpiY, dpiX) : v; };
    const int pageWidth = shapeX(plat::MulDiv(W, ScreenPixelsPerInchX() * 100, 25400));
    const int pageHeight = shapeY(plat::MulDiv(H, ScreenPixelsPerInchY() * 100, 25400));
    double kx2 = std::min(double(printer.PhysicalWidth()) / pageWidth, double(printer.PhysicalHeight()) / pageHeight);
    double ky2 = kx2;

    // 4. Fitting the objects into the printable area.
    int shiftX = 0, shiftY = 0;
    if (S.FitObjects && !page.Objects.empty()) {
        double left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const auto& obj : page.Objects) {
            left = std::min(left, std::round(shapeX(obj.DrawRect().Left) * kx2));
            top = std::min(top, std::round(shapeY(obj.DrawRect().Top) * ky2));
            right = std::max(right, std::round(shapeX(obj.DrawRect().Right) * kx2));
            bottom = std::max(bottom, std::round(shapeY(obj.DrawRect().Bottom) * ky2));
        }
        const int pl = printer.PrintableLeft(), pt = printer.PrintableTop();
        const int pr = printer.PrintableRight(), pb = printer.PrintableBottom();
        if (left < pl || top < pt || right > pr || bottom > pb) {
            if (right - left > pr - pl || bottom - top > pb - pt) {
                const double k3 = std::min(double(pr - pl) / (right - left), double(pb - pt) / (bottom - top));
                kx1 *= k3, ky1 *= k3, kx2 *= k3, ky2 *= k3;
                left = std::round(left * k3), top = std::round(top * k3);
                right = std::round(right * k3), bottom = std::round(bottom * k3);
            }
            shiftX = left < pl ? int(pl - left) : right > pr ? int(pr - right) : 0;
            shiftY = top < pt ? int(pt - top) : bottom > pb ? int(pb - bottom) : 0;
        }
    }

    // 5. Pixel shape.
    if (dpiY < dpiX)
        kx2 = kx2 * dpiX / dpiY;
    else
        ky2 = ky2 * dpiY / dpiX;

    // 6. Drawing, with coordinates from the paper's corner.
    QPainter& painter = *printer.Painter();
    painter.save();
    painter.translate(shiftX, shiftY);
    plat::TCanvas canvas(&painter);
    // The page's lines of text go out gathered (a PDF then holds a text object per run of lines
    // in one font and colour, not one per line).
    canvas.SetGatherText(true);
    TprDrawInfo info;
    info.ZoomX = kx2;
    info.ZoomY = ky2;
    info.PaperScaleX = kx1;
    info.PaperScaleY = ky1;
    info.Printing = true;
    info.Report = this;
    TprPlainVersions versions;
    for (const auto& obj : page.Objects)
        obj.WithVersion([&](TprExObjRecVersion& version) { version.Draw(canvas, info); }, versions);
    canvas.FlushText();
    painter.restore();
}

} // namespace auxreport
