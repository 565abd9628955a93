#include "platform/bandreport/report_printer.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/bandreport/export_filter.h"
#include "platform/gui/modal_window.h"
#include "platform/printing/print_job.h"

namespace plat {

namespace {

bool DefaultSetupDialog(TPrinterSettings& settings, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const std::string name = settings.PrinterName.empty() ? DefaultPrinterName() : settings.PrinterName;
    if (!name.empty() && !IsVirtualPrinter(name))
        printer.setPrinterName(QString::fromStdString(name));
    printer.setPageOrientation(settings.Orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                        : QPageLayout::Portrait);
    printer.setCopyCount(settings.Copies);
    if (settings.FromPage > 0)
        printer.setFromTo(settings.FromPage, std::max(settings.FromPage, settings.ToPage));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ExecBox(dialog, nullptr, true) != QDialog::Accepted)
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        settings.PrinterName = printer.printerName().toStdString();
    settings.Copies = printer.copyCount();
    settings.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                               ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    settings.FromPage = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
    settings.ToPage = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
    return true;
}

TPrinterSetupDialog& SetupDialog()
{
    static TPrinterSetupDialog dialog = DefaultSetupDialog;
    return dialog;
}

} // namespace

void SetPrinterSetupDialog(TPrinterSetupDialog dialog)
{
    SetupDialog() = dialog ? std::move(dialog) : TPrinterSetupDialog(DefaultSetupDialog);
}

TReportPrinter::TReportPrinter(TBandReport* report) : report_(report) {}

std::string TReportPrinter::Print()
{
    const int first = std::max(1, settings_.FromPage);
    const int last = settings_.ToPage > 0 ? std::min(settings_.ToPage, PageCount()) : PageCount();
    if (first > last)
        return {};
    TPrintJob job(settings_, Title().empty() ? std::string("report") : Title());
    for (int page = first; page <= last; ++page) {
        QPainter& painter = job.NewPage(pages_.Page(page - 1).SizeMM());
        pages_.Render(page - 1, painter, job.DotsPerMM());
    }
    job.EndDoc();
    return job.OutputFileName();
}

bool TReportPrinter::PrinterSetup(QWidget* parent) { return SetupDialog()(settings_, parent); }

void TReportPrinter::Load(const std::string& fileName)
{
    pages_.LoadFromFile(fileName);
    status_ = TReportPrinterStatus::mpFinished;
    emit PageAvailable(PageCount());
}

void TReportPrinter::ExportTo(TReportExportFilter& filter, const std::string& fileName) const
{
    filter.Export(pages_, fileName);
}

void TReportPrinter::BeginPreparation()
{
    pages_.Clear();
    cancelled_ = false;
    lastProgress_ = -1;
    status_ = TReportPrinterStatus::mpBusy;
    NotifyProgress(0);
}

void TReportPrinter::NotifyProgress(int percent)
{
    if (percent == lastProgress_)
        return;
    lastProgress_ = percent;
    emit ProgressUpdate(percent);
}

void TReportPrinter::NotifyPageAvailable() { emit PageAvailable(PageCount()); }

void TReportPrinter::EndPreparation()
{
    status_ = TReportPrinterStatus::mpFinished;
    NotifyProgress(100);
    emit PageAvailable(PageCount());
}

void TReportPrinter::ClosePreview()
{
    if (status_ == TReportPrinterStatus::mpBusy)
        cancelled_ = true;
    if (previewClosed_)
        return;
    previewClosed_ = true;
    emit PreviewClose();
}

} // namespace plat
