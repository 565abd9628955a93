#pragma once
// A small store of prepared pages for the export tests: report pages built directly from the
// model's objects (pages, bands, text objects, lines, shapes, pictures) and handed to the
// export filters through the report library's export loop.
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/shape_view.h"

namespace exportfixture {

class TTestPages : public report::TfrxCustomPreviewPages {
public:
    explicit TTestPages(report::TfrxReport* report);
    ~TTestPages() override;

    // A page of that size in millimetres with margins of 10 mm.
    report::TfrxReportPage& AddPage(double widthMM = 210, double heightMM = 297);
    report::TfrxReportPage& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }

    int GetCount() override { return static_cast<int>(pages_.size()); }
    std::shared_ptr<report::TfrxReportPage> GetPage(int index) override;
    void GetPageSize(int index, int& width, int& height) override;
    bool Export(report::TfrxCustomExportFilter& filter) override;

    // Not used by exports.
    void Clear() override {}
    void Initialize() override {}
    void AddObject(report::TfrxComponent*) override {}
    void AddPage(report::TfrxReportPage*) override {}
    void AddSourcePage(report::TfrxReportPage*) override {}
    void AddToSourcePage(report::TfrxComponent*) override {}
    void MarkPassStart() override {}
    void DiscardFirstPass() override {}
    void CutObjects(int) override {}
    void Finish() override {}
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(double, double) override {}
    void ShiftAnchors(int, int) override {}
    void AddPicture(report::TfrxPictureView*) override {}
    bool BandExists(report::TfrxBand*) override { return false; }
    int GetPageObjectCount() override { return 0; }
    int GetAnchorCurPosition() override { return -1; }
    double GetLastY(double) override { return 0; }
    int GetLogicalPageNo() override { return 0; }
    int GetLogicalTotalPages() override { return 0; }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, report::TfrxReportPage*) override {}
    void DrawPage(int, plat::TCanvas&, double, double, double, double) override {}
    void HandleObjectAtPoint(int, int, int, Qt::MouseButton, Qt::KeyboardModifiers, double, double, double, bool,
                             report::TfrxHitResult&, bool) override {}
    void AddFrom(report::TfrxReport*) override {}
    void LoadFromStream(plat::TStream&, bool) override {}
    void SaveToStream(plat::TStream&) override {}
    bool LoadFromFile(const std::string&, bool) override { return false; }
    void SaveToFile(const std::string&) override {}
    bool Print() override { return false; }

private:
    std::vector<std::shared_ptr<report::TfrxReportPage>> pages_;
};

// A band of the class across the page's printable width.
template <class Band>
Band& AddBand(report::TfrxReportPage& page, double top, double height)
{
    auto* band = new Band(&page);
    band->SetBounds(0, top, page.Width() - (page.LeftMargin() + page.RightMargin()) * report::kFrxMMToPixels,
                    height);
    return *band;
}

report::TfrxMemoView& AddMemo(report::TfrxComponent& band, double left, double top, double width, double height,
                              const std::string& utf8Text);
report::TfrxLineView& AddLine(report::TfrxComponent& band, double left, double top, double width, double height);
report::TfrxShapeView& AddShape(report::TfrxComponent& band, double left, double top, double width, double height);

// The sample report of the export tests, two A4 pages with mirrored margins: a title with
// Polish letters, a framed table with a header cell across two columns, numbers with a numeric
// display format, a rotated text and a line; the second page holds a short note.
void BuildSampleReport(TTestPages& pages);

// A report prepared from a template of one A4 page whose title holds the memo "Krzesło biurowe
// obrotowe", its progress and maximised preview turned off: what a preview window shows and
// exports in the tests of its export menu.
std::unique_ptr<report::TfrxReport> OneMemoPreparedReport();

// All four frame sides.
report::TfrxFrameTypes AllSides();

// The file's bytes; empty when missing.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace exportfixture
