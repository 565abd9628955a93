#pragma once
// TfrxXLSExport: a prepared report as a native Excel workbook, built by Excel itself through
// automation: the pages laid on the export matrix, then page setup, row heights, column widths,
// named cell styles, all values in one array, merges, borders, number formats and pictures,
// saved in the normal workbook format. This platform has no Excel: without an automation
// factory the export stops at its start with the automation error and writes nothing.
#include <memory>
#include <string>

#include "report/core/model/services.h"

namespace report {

class TfrxIEMatrix;
class TfrxExcel;

class TfrxXLSExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(bool ExportEMF READ ExportEMF WRITE SetExportEMF)
    Q_PROPERTY(bool ExportStyles READ ExportStyles WRITE SetExportStyles)
    Q_PROPERTY(bool ExportPictures READ ExportPictures WRITE SetExportPictures)
    Q_PROPERTY(bool MergeCells READ MergeCells WRITE SetMergeCells)
    Q_PROPERTY(bool OpenExcelAfterExport READ OpenExcelAfterExport WRITE SetOpenExcelAfterExport)
    Q_PROPERTY(bool Wysiwyg READ Wysiwyg WRITE SetWysiwyg)
    Q_PROPERTY(bool AsText READ AsText WRITE SetAsText)
    Q_PROPERTY(bool Background READ Background WRITE SetBackground)
    Q_PROPERTY(bool FastExport READ FastExport WRITE SetFastExport)
    Q_PROPERTY(bool PageBreaks READ PageBreaks WRITE SetPageBreaks)
    Q_PROPERTY(bool EmptyLines READ EmptyLines WRITE SetEmptyLines)
    Q_PROPERTY(bool SuppressPageHeadersFooters READ SuppressPageHeadersFooters WRITE SetSuppressPageHeadersFooters)
    Q_PROPERTY(bool TruncateLongTexts READ TruncateLongTexts WRITE SetTruncateLongTexts)
    Q_PROPERTY(bool GridLines READ GridLines WRITE SetGridLines)
    Q_CLASSINFO("Default.ExportStyles", "True")
    Q_CLASSINFO("Default.ExportPictures", "True")
    Q_CLASSINFO("Default.MergeCells", "True")
    Q_CLASSINFO("Default.OpenExcelAfterExport", "False")
    Q_CLASSINFO("Default.Wysiwyg", "True")
    Q_CLASSINFO("Default.TruncateLongTexts", "True")
    Q_CLASSINFO("Default.GridLines", "True")

public:
    explicit TfrxXLSExport(plat::TComponent* owner);
    ~TfrxXLSExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;
    void StartPage(TfrxComponent* page, int index) override;

    bool ExportEMF() const { return exportEMF_; }
    void SetExportEMF(bool v) { exportEMF_ = v; }
    bool ExportStyles() const { return exportStyles_; }
    void SetExportStyles(bool v) { exportStyles_ = v; }
    bool ExportPictures() const { return exportPictures_; }
    void SetExportPictures(bool v) { exportPictures_ = v; }
    bool MergeCells() const { return mergeCells_; }
    void SetMergeCells(bool v) { mergeCells_ = v; }
    bool OpenExcelAfterExport() const { return openExcelAfterExport_; }
    void SetOpenExcelAfterExport(bool v) { openExcelAfterExport_ = v; }
    bool Wysiwyg() const { return wysiwyg_; }
    void SetWysiwyg(bool v) { wysiwyg_ = v; }
    bool AsText() const { return asText_; }
    void SetAsText(bool v) { asText_ = v; }
    bool Background() const { return background_; }
    void SetBackground(bool v) { background_ = v; }
    bool FastExport() const { return fastExport_; }
    void SetFastExport(bool v) { fastExport_ = v; }
    bool PageBreaks() const { return pageBreaks_; }
    void SetPageBreaks(bool v) { pageBreaks_ = v; }
    bool EmptyLines() const { return emptyLines_; }
    void SetEmptyLines(bool v) { emptyLines_ = v; }
    bool TruncateLongTexts() const { return truncateLongTexts_; }
    void SetTruncateLongTexts(bool v) { truncateLongTexts_ = v; }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool v) { gridLines_ = v; }

    // The page setup of the workbook: the first page's margins (times 2.6) and orientation.
    struct TPageSetup {
        bool Landscape = false;
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

private:
    void WriteSheetPerObject(TfrxIEMatrix& matrix, TfrxExcel& excel);
    void WriteSheetGrouped(TfrxIEMatrix& matrix, TfrxExcel& excel);
    void Save(TfrxExcel& excel);

    bool exportEMF_ = true;
    bool exportStyles_ = true;
    bool exportPictures_ = true;
    bool mergeCells_ = true;
    bool openExcelAfterExport_ = false;
    bool wysiwyg_ = true;
    bool asText_ = false;
    bool background_ = true;
    bool fastExport_ = true;
    bool pageBreaks_ = true;
    bool emptyLines_ = true;
    bool truncateLongTexts_ = true;
    bool gridLines_ = true;

    std::unique_ptr<TfrxIEMatrix> matrix_;
    std::unique_ptr<TfrxExcel> excel_;
    std::string target_;
    bool firstPage_ = false;
    TPageSetup pageSetup_;
};

// The Excel number format of a display format string with the decimal and thousand separators
// ("%2.2n", ",", " " gives "# ##0,00"); empty for formats Excel has none for.
std::string frxExcelNumberFormat(const std::string& formatStr, const std::string& decimal, const std::string& thousand);

} // namespace report
