#pragma once
// Helpers of the engine tests: small report templates built in code over in-memory data sets,
// and a reading of prepared pages as the texts and positions of the objects placed on them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"

namespace enginetest {

using report::TfrxBand;
using report::TfrxComponent;
using report::TfrxMemoView;
using report::TfrxReport;
using report::TfrxReportPage;

// A user data set over rows of values (one column per field).
class TTableDataSet : public report::TfrxUserDataSet {
public:
    TTableDataSet(TfrxReport& report, const std::string& name, const std::vector<std::string>& fields,
                  std::vector<std::vector<plat::Variant>> rows);
    std::vector<std::vector<plat::Variant>>& Rows() { return rows_; }
    TfrxFieldType GetFieldType(const std::string& field) override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() override;
    int RecordCount() override { return static_cast<int>(rows_.size()); }
    // Only rows it accepts are walked (a detail showing its master's rows).
    std::function<bool(const std::vector<plat::Variant>& row)> Filter;
    // How often First was called (a detail's walk shows in it).
    int FirstCalls = 0;

private:
    std::vector<std::string> fields_;
    std::vector<std::vector<plat::Variant>> rows_;
};

// A4 portrait with 10 mm margins: 718.1 x 1046.9 pixels printable.
TfrxReportPage* AddPage(TfrxReport& report, const std::string& name = "Page1");

template <class B>
B* AddBand(TfrxComponent* page, const std::string& name, double top, double height)
{
    auto* band = new B(page->GetReport());
    band->SetParent(page);
    band->SetName(name);
    band->SetTop(top);
    band->SetHeight(height);
    band->SetWidth(700);
    return band;
}

TfrxMemoView* AddMemo(TfrxComponent* band, const std::string& name, double left, double top, double width,
                      double height, const std::string& text);

// One placed object of a prepared page: its band, name, text (text objects) and page position.
struct TPlaced {
    std::string band, name, text;
    double left = 0, top = 0, width = 0, height = 0;
};

// The objects of a prepared page, in placing order.
std::vector<TPlaced> PageObjects(report::TfrxCustomPreviewPages& pages, int index);
// Only their texts (of text objects), in placing order.
std::vector<std::string> PageTexts(report::TfrxCustomPreviewPages& pages, int index);
// The texts of every page, pages separated by "|".
std::string AllTexts(report::TfrxCustomPreviewPages& pages);
// The bands placed on a page (names), in order.
std::vector<std::string> PageBands(report::TfrxCustomPreviewPages& pages, int index);

// A report set up for engine tests: started library, silent errors, a prepared-pages store.
struct TEngineReport {
    TEngineReport();
    ~TEngineReport();
    TfrxReport& operator*() { return *report; }
    TfrxReport* operator->() { return report.get(); }
    std::unique_ptr<TfrxReport> report;
};

// A list of a table's rows: data set "DS" over the given fields and rows, and on "Page1" a
// master data band "MasterData1" holding the text object "Memo1" with the given text.
struct TOneMemoList {
    TOneMemoList(const std::vector<std::string>& fields, std::vector<std::vector<plat::Variant>> rows,
                 const std::string& text);
    void SetScript(const std::string& language, const std::string& text);
    // The report's error lines, trimmed.
    std::string Errors();

    TEngineReport r;
    TTableDataSet* ds = nullptr;
    TfrxReportPage* page = nullptr;
    report::TfrxMasterData* data = nullptr;
    TfrxMemoView* memo = nullptr;
};

} // namespace enginetest
