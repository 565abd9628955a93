#pragma once
// A small report template and a stand-in engine that drive the prepared pages the way the
// report engine does: a page header, data rows of one master-data band with a text object, and
// a page footer, with pages of a fixed number of rows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/prepared/preview_pages.h"

namespace preparedtest {

// The engine's state the prepared pages read (running, passes, current Y, total pages).
class TestEngine : public report::TfrxCustomEngine {
public:
    using report::TfrxCustomEngine::TfrxCustomEngine;
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(report::TfrxComponent*) override {}
    void ShowBandByClass(const std::string&) override {}
    double GetHeaderHeight() override { return 0; }
    double GetFooterHeight() override { return 0; }
    double FreeSpace() override { return 0; }
    plat::Variant GetAggregateValue(const std::string&, const std::string&, report::TfrxComponent*, int) override
    {
        return {};
    }
    bool Run() override { return true; }
};

struct Template {
    Template();
    ~Template();

    report::TfrxPreviewPages& Pages() { return *static_cast<report::TfrxPreviewPages*>(report.PreviewPages()); }

    // One pass as the engine makes it: rows of the data band, rowsPerPage to a page, a header
    // and a footer on each page. keepLast rows at the end are kept together: when they do not
    // fit, they move to a new page (cut and pasted).
    void BuildPass(int rows, int rowsPerPage, int keepLast = 0);
    // A whole run: Clear, Initialize, one or two passes, Finish.
    void Run(int rows, int rowsPerPage, bool doublePass = false);

    report::TfrxReport report;
    TestEngine engine{&report};
    report::TfrxReportPage* page;
    report::TfrxPageHeader* header;
    report::TfrxMemoView* title;
    report::TfrxMasterData* data;
    report::TfrxMemoView* memo;
    report::TfrxPageFooter* footer;
    report::TfrxMemoView* pageNo;
};

// Registers the library's classes; message boxes are recorded instead of shown.
class PreparedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> messages;
};

// The built page's objects (all descendants) named name + ": " + their text for text objects,
// else their class.
std::string Describe(report::TfrxComponent& page);

} // namespace preparedtest
