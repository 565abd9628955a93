// Printing a prepared report on the selected printer of the printer list, in the print modes of
// the report's print options (after the print dialog when it asks for one).
#include <QCoreApplication>
#include <algorithm>

#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/printing/page_printer.h"
#include "report/core/printing/print_dialog.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"

namespace report {

namespace {

constexpr const char* kInvalidPrinter = "Printer selected is not valid";

TfrxPrintOptionValues ValuesOf(const TfrxPrintOptions& options)
{
    TfrxPrintOptionValues values;
    values.Copies = options.Copies();
    values.Collate = options.Collate();
    values.PageNumbers = options.PageNumbers();
    values.Printer = options.Printer();
    values.PrintMode = static_cast<TfrxPrintMode>(options.PrintMode());
    values.PrintOnSheet = options.PrintOnSheet();
    values.PrintPages = static_cast<TfrxPrintPages>(options.PrintPages());
    values.Reverse = options.Reverse();
    values.ShowDialog = options.ShowDialog();
    values.SplitGap = options.SplitValue();
    values.Duplex = static_cast<TfrxDuplexMode>(options.Duplex());
    values.PrintToFile = options.PrintFileName();
    return values;
}

void ApplyValues(TfrxPrintOptions& options, const TfrxPrintOptionValues& values)
{
    options.SetCopies(values.Copies);
    options.SetCollate(values.Collate);
    options.SetPageNumbers(values.PageNumbers);
    options.SetPrinter(values.Printer);
    options.SetPrintMode(static_cast<TfrxPrintOptions::TfrxPrintMode>(values.PrintMode));
    options.SetPrintOnSheet(values.PrintOnSheet);
    options.SetPrintPages(static_cast<TfrxPrintOptions::TfrxPrintPages>(values.PrintPages));
    options.SetReverse(values.Reverse);
    options.SetSplitValue(values.SplitGap);
    options.SetDuplex(static_cast<TfrxPrintOptions::TfrxDuplexMode>(values.Duplex));
}

// The prepared pages as the print modes see them.
class PrintedPages : public TfrxPrintablePages {
public:
    PrintedPages(TfrxPreviewPages& pages, TfrxReport& report, const TfrxCustomPrinter& printer, bool scaled)
        : pages_(pages), report_(report), printer_(printer), scaled_(scaled)
    {
    }

    int Count() const override { return pages_.GetCount(); }

    TPage Page(int index) override
    {
        const std::shared_ptr<TfrxReportPage> page = pages_.PageLayout(index);
        TPage layout;
        if (!page)
            return layout;
        layout.PaperSize = page->PaperSize();
        layout.PaperWidth = page->PaperWidth();
        layout.PaperHeight = page->PaperHeight();
        layout.Orientation = page->Orientation() == TfrxReportPage::poLandscape ? TPrinterOrientation::poLandscape
                                                                                : TPrinterOrientation::poPortrait;
        layout.Bin = page->Bin();
        layout.BinOtherPages = page->BinOtherPages();
        layout.Duplex = static_cast<TfrxDuplexMode>(page->Duplex());
        return layout;
    }

    void Draw(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY,
              int copy) override
    {
        const std::shared_ptr<TfrxReportPage> page = pages_.GetPage(index);
        if (!page)
            return;
        pages_.SetCopyNo(copy);
        if (scaled_)
            pages_.SetPrintScale(std::min(scaleX * 96 / printer_.DPIX(), scaleY * 96 / printer_.DPIY()));
        if (report_.OnPrintPage)
            report_.OnPrintPage(page.get(), copy);
        pages_.DrawPage(index, canvas, scaleX, scaleY, offsetX, offsetY);
        report_.StepProgress(2, index + 1);
    }

    bool Terminated() override { return report_.Terminated(); }

private:
    TfrxPreviewPages& pages_;
    TfrxReport& report_;
    const TfrxCustomPrinter& printer_;
    bool scaled_;
};

} // namespace

TfrxPrintDialogHook& frxPrintDialogHook()
{
    static TfrxPrintDialogHook hook = [](TfrxPrintOptionValues& options, int currentPage, int pageCount) {
        return frxPrintDialog(options, currentPage, pageCount);
    };
    return hook;
}

bool TfrxPreviewPages::Print()
{
    TfrxReport* report = Report();
    if (!report)
        return false;
    TfrxPrinters& printers = frxGetPrinterList();
    if (!printers.HasPhysicalPrinters()) {
        frxShowErrorMessage(frxGetResources().Get("clNoPrinters"));
        return false;
    }
    printScale_ = 1;

    // The job may change the options (through the dialog); they are put back afterwards, all but
    // the duplex choice and the print file.
    TfrxPrintOptions& options = *report->PrintOptions();
    TfrxPrintOptions saved;
    saved.Assign(options);
    printers.SelectPrinterNamed(options.Printer());
    TfrxPrintOptionValues values = ValuesOf(options);
    if (options.ShowDialog()) {
        if (!frxPrintDialogHook() || !frxPrintDialogHook()(values, CurPreviewPage() + 1, GetCount())) {
            copyNo_ = 0;
            return false;
        }
        ApplyValues(options, values);
    } else if (TfrxCustomPrinter* printer = printers.GetSelectedPrinter()) {
        printer->SetFileName(values.PrintToFile);
    }

    if (report->OnPrintReport)
        report->OnPrintReport(*report);
    // With forms kept after the run the script is still there to be called; otherwise its
    // print handler runs only while the engine does.
    report->CallScriptEvent(report, report->OnReportPrint(), !report->EngineOptions()->DestroyForms());
    if (TfrxCustomPreview* preview = report->Preview())
        preview->LockUpdates();

    bool done = false;
    TfrxCustomPrinter* printer = printers.GetSelectedPrinter();
    if (printer && printer->Initialized()) {
        ClearPageCache();
        report->SetTerminated(false);
        report->BeginProgress(2);
        const std::string& name = report->ReportOptions()->Name();
        PrintedPages printed(*this, *report, *printer, values.PrintMode == TfrxPrintMode::pmScale);
        try {
            done = frxPrintPreparedPages(printed, *printer, values, name.empty() ? report->FileName() : name);
        } catch (const plat::Exception& e) {
            frxShowErrorMessage(e.Message());
        }
        report->EndProgress(2);
        ClearPageCache();
    } else {
        frxShowErrorMessage(kInvalidPrinter);
    }

    if (report->OnAfterPrintReport)
        report->OnAfterPrintReport(*report);
    copyNo_ = 0;
    printScale_ = 1;
    options.Assign(saved);
    return done;
}

bool TfrxPreviewPages::Export(TfrxCustomExportFilter& filter)
{
    copyNo_ = 0;
    return frxExportPages(*this, filter);
}

} // namespace report
