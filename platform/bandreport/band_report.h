#pragma once
// TBandReport: a banded report. Its bands (see bands.h) are laid out on pages of the paper
// and margins given, once per record of the report's data set, and recorded in the page store
// of the report's printer (see report_printer.h), which the preview, printing, the .QRP file
// and the export filters work from.
//
// Layout of a page: page header (on the first page only with FirstPageHeader), the title
// band (first page), column header; then group headers, detail bands, group footers and at
// the end the summary; the page footer sits at the bottom margin (on the last page only with
// LastPageFooter). A band that does not fit in what is left above the page footer goes to
// the next page; a band taller than a whole page is printed anyway, cut by the paper.
#include <QSizeF>
#include <memory>
#include <string>
#include <vector>

#include "platform/bandreport/bands.h"
#include "platform/bandreport/controls.h"
#include "platform/bandreport/report_printer.h"
#include "platform/component/component.h"
#include "platform/printing/paper.h"
#include "platform/rtl/sysutils.h"

class QWidget;

namespace plat {

class TDataSet;

class TBandReport : public TComponent {
    Q_OBJECT
public:
    explicit TBandReport(TComponent* owner = nullptr);
    ~TBandReport() override;

    // ---- page and options
    TPaperSize Paper() const { return paper_; }
    void SetPaper(TPaperSize p) { paper_ = p; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation o) { orientation_ = o; }
    QSizeF PageSizeMM() const { return PaperSizeMM(paper_, orientation_); }
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;  // mm
    void SetMargins(double mm) { LeftMargin = TopMargin = RightMargin = BottomMargin = mm; }
    std::string ReportTitle;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    bool PrintIfEmpty = false;
    TReportFont& Font() { return font_; }

    // The records: one detail band per record, from the first. A closed data set is opened.
    // Without a data set the report has no records.
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds) { dataSet_ = ds; }

    const std::vector<TReportBand*>& Bands() const { return bands_; }
    TReportBand* BandOfType(TReportBandType type) const;  // the first one, or nullptr

    TReportPrinter& Printer() { return *printer_; }

    // ---- running
    // Lays the report out into the printer's pages (replacing what it held). With no records
    // and PrintIfEmpty off the report has no pages.
    void Prepare();
    // Prepares the report into a preview window and returns when that window is closed.
    void Preview();
    // Prepares the report, then shows it in a modal preview window.
    void PreviewModal();
    // Prepares the report when it has no finished pages, then prints them.
    std::string Print();
    bool PrinterSetup(QWidget* parent = nullptr) { return printer_->PrinterSetup(parent); }

    // ---- values of the run, for event handlers
    int PageNumber() const { return pageNumber_; }
    int DetailNumber() const { return detailNumber_; }
    TDateTime PrintedAt() const { return printedAt_; }
    bool Preparing() const { return preparing_; }
    // Starts a new page now (from an event handler).
    void NewPage();

    // ---- used by the controls while printing
    uint16_t FontIndex(const TReportFont& font) { return printer_->Pages().FontIndex(font); }
    void RecordOp(TDrawOp op);
    // A text that holds the page count where the marker character kPageCountMarker stands;
    // the count is put in when the report is finished.
    void RecordPageCountText(TDrawOp op);
    static constexpr char kPageCountMarker = '\x01';

private:
    friend class TReportBand;
    friend class TReportGroup;
    void AddBand(TReportBand* band);
    void RemoveBand(TReportBand* band);

    // Preparation steps.
    void BeginRun();
    void RunRecords();
    void EndRun();
    std::vector<TReportGroup*> Groups() const;
    std::vector<TReportExpr*> Aggregates() const;
    void StartPage();
    void FinishPage(bool lastPage);
    double BodyBottom() const;
    bool PrintBand(TReportBand* band, bool body, const std::function<void()>& placed = {});
    void PlaceBand(TReportBand& band, double top);
    double PrintHeight(TReportBand& band);
    void PrintGroupHeaders(const std::vector<TReportGroup*>& groups, size_t from);
    void PrintGroupFooters(const std::vector<TReportGroup*>& groups, size_t from);
    void PrintDetail(const std::vector<TReportExpr*>& aggregates);
    void WaitForPreview();

    TPaperSize paper_ = TPaperSize::psA4;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    TReportFont font_;
    TDataSet* dataSet_ = nullptr;
    std::vector<TReportBand*> bands_;
    std::unique_ptr<TReportPrinter> printer_;

    // run state
    bool preparing_ = false;
    bool processMessages_ = false;
    int pageNumber_ = 0;
    int detailNumber_ = 0;
    TDateTime printedAt_ = 0;
    double y_ = 0;              // where the next band goes on the current page
    bool pageOpen_ = false;
    bool bodyOnPage_ = false;   // a record, group or summary band is on the current page
    bool inPageBand_ = false;   // printing a page header or footer
    std::vector<std::pair<int, size_t>> pageCountTexts_;
};

} // namespace plat
