#pragma once
// TfrxXMLExport: a prepared report as one Excel XML spreadsheet (XML Spreadsheet 2003, ".xls"):
// the pages laid on the export matrix, then written as worksheets of rows and cells with named
// styles, merged cells, numbers, page setup from the first page, row page breaks and optional
// splitting into several worksheets. Pictures are not exported.
#include <memory>
#include <string>

#include "report/core/model/pages/report_page.h"
#include "report/core/model/services.h"

namespace report {

class TfrxExportOutput;
class TfrxIEMatrix;

class TfrxXMLExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(bool ExportStyles READ ExportStyles WRITE SetExportStyles)
    Q_PROPERTY(bool ExportPageBreaks READ ExportPageBreaks WRITE SetExportPageBreaks)
    Q_PROPERTY(bool OpenExcelAfterExport READ OpenExcelAfterExport WRITE SetOpenExcelAfterExport)
    Q_PROPERTY(bool Wysiwyg READ Wysiwyg WRITE SetWysiwyg)
    Q_PROPERTY(bool Background READ Background WRITE SetBackground)
    Q_PROPERTY(QString Creator READ QCreator WRITE SetQCreator)
    Q_PROPERTY(bool EmptyLines READ EmptyLines WRITE SetEmptyLines)
    Q_PROPERTY(bool SuppressPageHeadersFooters READ SuppressPageHeadersFooters WRITE SetSuppressPageHeadersFooters)
    Q_PROPERTY(int RowsCount READ RowsCount WRITE SetRowsCount)
    Q_PROPERTY(report::TfrxXMLExport::TfrxSplitToSheet Split READ Split WRITE SetSplit)
    Q_CLASSINFO("Default.ExportStyles", "True")
    Q_CLASSINFO("Default.ExportPageBreaks", "True")
    Q_CLASSINFO("Default.OpenExcelAfterExport", "False")
    Q_CLASSINFO("Default.Wysiwyg", "True")
    Q_CLASSINFO("Default.Background", "False")

public:
    // One worksheet; a new one when the page name changes; the same, but pages printed on the
    // previous page stay; a new one every RowsCount rows.
    enum TfrxSplitToSheet { ssNotSplit, ssRPages, ssPrintOnPrev, ssRowsCount };
    Q_ENUM(TfrxSplitToSheet)

    explicit TfrxXMLExport(plat::TComponent* owner);
    ~TfrxXMLExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;
    void StartPage(TfrxComponent* page, int index) override;

    bool ExportStyles() const { return exportStyles_; }
    void SetExportStyles(bool v) { exportStyles_ = v; }
    bool ExportPageBreaks() const { return exportPageBreaks_; }
    void SetExportPageBreaks(bool v) { exportPageBreaks_ = v; }
    bool OpenExcelAfterExport() const { return openExcelAfterExport_; }
    void SetOpenExcelAfterExport(bool v) { openExcelAfterExport_ = v; }
    bool Wysiwyg() const { return wysiwyg_; }
    void SetWysiwyg(bool v) { wysiwyg_ = v; }
    bool Background() const { return background_; }
    void SetBackground(bool v) { background_ = v; }
    const std::string& Creator() const { return creator_; }
    void SetCreator(const std::string& v) { creator_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Creator)
    bool EmptyLines() const { return emptyLines_; }
    void SetEmptyLines(bool v) { emptyLines_ = v; }
    // A count of 0 or less stores 0 and means no splitting; more splits every that many rows.
    int RowsCount() const { return rowsCount_; }
    void SetRowsCount(int v);
    TfrxSplitToSheet Split() const { return split_; }
    void SetSplit(TfrxSplitToSheet v) { split_ = v; }

    // The page setup of the workbook, taken from the first exported page.
    struct TPageSetup {
        TfrxReportPage::TPrinterOrientation Orientation = TfrxReportPage::poPortrait;
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    // The dialog stores a rows count as typed.
    void SetRowsCountDirect(int v) { rowsCount_ = v; }

private:
    bool exportStyles_ = true;
    bool exportPageBreaks_ = true;
    bool openExcelAfterExport_ = false;
    bool wysiwyg_ = true;
    bool background_ = true;
    std::string creator_ = "DovaVavudo";
    bool emptyLines_ = true;
    int rowsCount_ = 0;
    TfrxSplitToSheet split_ = ssNotSplit;

    std::unique_ptr<TfrxIEMatrix> matrix_;
    std::unique_ptr<TfrxExportOutput> output_;
    std::string target_;
    bool firstPage_ = false;
    bool pageBreaks_ = true;
    TPageSetup pageSetup_;
};

using TfrxSplitToSheet = TfrxXMLExport::TfrxSplitToSheet;

} // namespace report
