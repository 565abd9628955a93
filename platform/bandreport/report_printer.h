#pragma once
// The report printer: the prepared pages of one report and what is done with them (preview,
// print, save, load, export). A preview window works only through this object.
#include <QObject>
#include <functional>
#include <string>

#include "platform/bandreport/page_store.h"
#include "platform/printing/printers.h"

class QWidget;

namespace plat {

class TBandReport;
class TReportExportFilter;

enum class TReportPrinterStatus { mpReady, mpBusy, mpFinished };

class TReportPrinter : public QObject {
    Q_OBJECT
public:
    explicit TReportPrinter(TBandReport* report = nullptr);

    // The report whose pages these are (none for pages loaded into a free printer).
    TBandReport* Report() const { return report_; }
    TPreparedPages& Pages() { return pages_; }
    const TPreparedPages& Pages() const { return pages_; }
    int PageCount() const { return pages_.Count(); }
    const std::string& Title() const { return pages_.Title; }
    TReportPrinterStatus Status() const { return status_; }
    bool Finished() const { return status_ == TReportPrinterStatus::mpFinished; }
    TPrinterSettings& Settings() { return settings_; }

    // Prints the pages (Settings' page range) and returns the file the virtual printer wrote
    // (empty for a real printer). Raises EPrinter.
    std::string Print();
    // The printer set-up dialog for Settings; false when it was cancelled.
    bool PrinterSetup(QWidget* parent = nullptr);

    void Save(const std::string& fileName) const { pages_.SaveToFile(fileName); }
    // Loads a prepared-report file in place of the pages (EReportFileError); the pages count
    // as finished.
    void Load(const std::string& fileName);
    void ExportTo(TReportExportFilter& filter, const std::string& fileName) const;

    // Preparation: the report calls these.
    void BeginPreparation();
    void NotifyProgress(int percent);
    void NotifyPageAvailable();
    void EndPreparation();

    // Cancel stops a preparation at the next page; the preview window closing cancels too.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    // The preview window calls this when it closes; the report's preview call then returns.
    void ClosePreview();
    bool PreviewClosed() const { return previewClosed_; }
    void SetPreviewOpen() { previewClosed_ = false; }

signals:
    void ProgressUpdate(int percent);
    void PageAvailable(int pageCount);
    void PreviewClose();

private:
    TBandReport* report_;
    TPreparedPages pages_;
    TPrinterSettings settings_;
    TReportPrinterStatus status_ = TReportPrinterStatus::mpReady;
    bool cancelled_ = false;
    bool previewClosed_ = true;
    int lastProgress_ = -1;
};

// The printer set-up dialog. The default shows the platform's print dialog; a program or a
// test may put its own in place (returning false for cancel).
using TPrinterSetupDialog = std::function<bool(TPrinterSettings& settings, QWidget* parent)>;
void SetPrinterSetupDialog(TPrinterSetupDialog dialog);

} // namespace plat
