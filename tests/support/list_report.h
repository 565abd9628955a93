#pragma once
// The small list the script tests run their templates in: "Page1" holding the master band
// "MasterData1" of a number of rows (no data set), and text objects in it. Header only: its
// includers link the report library.
#include <string>

#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"

namespace testsupport {

// Page1 > MasterData1 of that many rows, in the report; the band.
inline report::TfrxMasterData* AddListBand(report::TfrxReport& report, int rows)
{
    auto* page = new report::TfrxReportPage(&report);
    page->SetParent(&report);
    page->SetName("Page1");
    auto* band = new report::TfrxMasterData(&report);
    band->SetParent(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 40, 700, 20);
    band->SetRowCount(rows);
    return band;
}

// A text object of the band, at the left given, with the text.
inline report::TfrxMemoView* AddListMemo(report::TfrxMasterData* band, const std::string& name, double left,
                                         double width, const std::string& text)
{
    auto* memo = new report::TfrxMemoView(band->GetReport());
    memo->SetParent(band);
    memo->SetName(name);
    memo->SetBounds(left, 0, width, 18);
    memo->SetText(plat::Utf8ToUtf16(text));
    return memo;
}

} // namespace testsupport
