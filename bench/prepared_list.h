#pragma once
// The prepared report several benchmarks time: 500 pages, each with a page header (a title), 30
// data rows of three text objects (number, name, price) and a page footer with the page number,
// as an engine run would leave them in the report's prepared-report store.
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/prepared/preview_pages.h"

namespace prepared_list {

constexpr int kPages = 500;
constexpr int kRows = 30;

inline std::string RowText(int row, int column)
{
    static const char* const names[] = {"Krzesło biurowe obrotowe", "Biurko narożne", "Szafa aktowa"};
    switch (column) {
    case 0: return std::to_string(row + 1);
    case 1: return names[row % 3];
    default: return std::to_string(100 + row % 900) + ",00 zł";
    }
}

// The template and the prepared pages an engine run would leave.
struct Prepared {
    report::TfrxReport report;
    report::TfrxReportPage* page = new report::TfrxReportPage(&report);
    report::TfrxPageHeader* header = new report::TfrxPageHeader(page);
    report::TfrxMasterData* data = new report::TfrxMasterData(page);
    report::TfrxPageFooter* footer = new report::TfrxPageFooter(page);
    std::vector<report::TfrxMemoView*> cells;
    report::TfrxMemoView* pageNo = new report::TfrxMemoView(footer);

    Prepared()
    {
        page->SetName("Page1");
        page->SetLeftMargin(10);
        page->SetTopMargin(10);
        header->SetName("Header");
        header->SetBounds(0, 0, 718, 30);
        auto* title = new report::TfrxMemoView(header);
        title->SetName("Title");
        title->SetBounds(0, 0, 500, 24);
        title->SetStoredText("Wykaz wyposażenia");
        data->SetName("Rows");
        data->SetBounds(0, 30, 718, 20);
        const double lefts[] = {0, 60, 500}, widths[] = {60, 440, 200};
        for (int c = 0; c < 3; ++c) {
            auto* cell = new report::TfrxMemoView(data);
            cell->SetName("Cell" + std::to_string(c + 1));
            cell->SetBounds(lefts[c], 0, widths[c], 20);
            cells.push_back(cell);
        }
        footer->SetName("Footer");
        footer->SetBounds(0, 1000, 718, 20);
        pageNo->SetName("PageNo");
        pageNo->SetBounds(600, 0, 100, 20);
        Fill();
    }

    // Writes the 500 pages into the store again, as the engine does.
    void Fill()
    {
        auto& pages = Pages();
        pages.Clear();
        pages.Initialize();
        pages.MarkPassStart();
        pages.AddSourcePage(page);
        for (int p = 0; p < kPages; ++p) {
            pages.AddPage(page);
            pages.AddObject(header);
            for (int r = 0; r < kRows; ++r) {
                const int row = p * kRows + r;
                for (int c = 0; c < 3; ++c)
                    cells[static_cast<size_t>(c)]->SetStoredText(RowText(row, c));
                data->SetTop(30 + r * 20);
                pages.AddObject(data);
            }
            pageNo->SetStoredText("Strona " + std::to_string(p + 1) + " z " + std::to_string(kPages));
            pages.AddObject(footer);
        }
        pages.Finish();
    }
    report::TfrxPreviewPages& Pages() { return *static_cast<report::TfrxPreviewPages*>(report.PreviewPages()); }
};

} // namespace prepared_list
