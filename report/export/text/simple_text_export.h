#pragma once
// TfrxSimpleTextExport: a prepared report as a plain 8-bit text file, page by page. Each page is
// laid on the export matrix (texts wrapped as shown); one character width and one line height
// for the page come from its text objects; every object's lines go onto a character grid the
// size of the page, optionally framed with "|" and "-"; runs of empty columns are squeezed.
#include <memory>
#include <string>

#include "report/core/model/services.h"

namespace report {

class TfrxIEMatrix;
class TfrxExportOutput;
class TfrxReportPage;

class TfrxSimpleTextExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(bool PageBreaks READ PageBreaks WRITE SetPageBreaks)
    Q_PROPERTY(bool Frames READ Frames WRITE SetFrames)
    Q_PROPERTY(bool EmptyLines READ EmptyLines WRITE SetEmptyLines)
    Q_PROPERTY(bool OEMCodepage READ OEMCodepage WRITE SetOEMCodepage)
    Q_PROPERTY(bool OpenAfterExport READ OpenAfterExport WRITE SetOpenAfterExport)
    Q_PROPERTY(bool DeleteEmptyColumns READ DeleteEmptyColumns WRITE SetDeleteEmptyColumns)
    Q_CLASSINFO("Default.PageBreaks", "True")
    Q_CLASSINFO("Default.Frames", "False")
    Q_CLASSINFO("Default.EmptyLines", "False")
    Q_CLASSINFO("Default.OEMCodepage", "False")
    Q_CLASSINFO("Default.OpenAfterExport", "False")
    Q_CLASSINFO("Default.DeleteEmptyColumns", "True")

public:
    explicit TfrxSimpleTextExport(plat::TComponent* owner);
    ~TfrxSimpleTextExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;
    void StartPage(TfrxComponent* page, int index) override;

    bool PageBreaks() const { return pageBreaks_; }
    void SetPageBreaks(bool v) { pageBreaks_ = v; }
    bool Frames() const { return frames_; }
    void SetFrames(bool v) { frames_ = v; }
    bool EmptyLines() const { return emptyLines_; }
    void SetEmptyLines(bool v) { emptyLines_ = v; }
    bool OEMCodepage() const { return oemCodepage_; }
    void SetOEMCodepage(bool v) { oemCodepage_ = v; }
    bool OpenAfterExport() const { return openAfterExport_; }
    void SetOpenAfterExport(bool v) { openAfterExport_ = v; }
    bool DeleteEmptyColumns() const { return deleteEmptyColumns_; }
    void SetDeleteEmptyColumns(bool v) { deleteEmptyColumns_ = v; }

private:
    void WriteTextPage(const TfrxReportPage& page);

    bool pageBreaks_ = true;
    bool frames_ = false;
    bool emptyLines_ = false;
    bool oemCodepage_ = false;
    bool openAfterExport_ = false;
    bool deleteEmptyColumns_ = true;

    std::unique_ptr<TfrxIEMatrix> matrix_;
    std::unique_ptr<TfrxExportOutput> output_;
    std::string target_;
};

} // namespace report
