#pragma once
// The grouped list of equipment cards as a template of the report engine, as the benchmarks that
// compare the engine print it: page header with column captions, a group per group number with
// its sums in the group footer, detail rows with money formats and one PascalScript event each,
// a page footer with the date, the page's sum and page of pages, and the report's sums. The data
// set adapter belongs to the caller (as the summaries window's adapters do), not to the template.
#include <memory>
#include <string>

#include "platform/data/dataset.h"
#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"

namespace benchutil {

using namespace report;

template <class B>
inline B* Band(TfrxReport& r, TfrxComponent* page, const char* name, double top, double height)
{
    auto* band = new B(&r);
    band->SetParent(page);
    band->SetName(name);
    band->SetTop(top);
    band->SetHeight(height);
    return band;
}

inline TfrxMemoView* Text(TfrxReport& r, TfrxComponent* band, const std::string& name, double left, double width,
                   const std::string& text, bool right = false)
{
    auto* memo = new TfrxMemoView(&r);
    memo->SetParent(band);
    memo->SetName(name);
    memo->SetBounds(left, 1, width, 18);
    memo->SetText(plat::Utf8ToUtf16(text));
    memo->Font()->SetSize(8);
    if (right)
        memo->HAlign = TfrxCustomMemoView::haRight;
    return memo;
}

inline void Money(TfrxMemoView* memo)
{
    memo->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    memo->DisplayFormat()->FormatStr = "%2.2n";
}

inline std::unique_ptr<TfrxReport> EngineList(TfrxDBDataset& adapter, plat::TDataSet* query)
{
    auto r = std::make_unique<TfrxReport>();
    r->SetName("frxReport1");
    r->SetShowProgress(false);
    r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    adapter.SetName("qZest");
    adapter.SetUserName("qZest");
    adapter.SetDataSet(query);
    adapter.CloseDataSource = false;
    r->DataSets().AddDataSet(&adapter);

    auto* page = new TfrxReportPage(r.get());
    page->SetParent(r.get());
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);

    auto* header = Band<TfrxPageHeader>(*r, page, "PageHeader1", 0, 60);
    Text(*r, header, "Firm", 0, 300, "Nazwa firmy");
    Text(*r, header, "Title", 0, 700, "Stan wyposażenia grupami na dzień 31-12-2024")->SetTop(20);
    const char* names[] = {"Grupa", "Symbol", "Nazwa", "Ilość", "Cena", "Wartość"};
    const double lefts[] = {0, 45, 130, 430, 500, 580};
    const double widths[] = {45, 85, 300, 70, 80, 90};
    for (int i = 0; i < 6; ++i)
        Text(*r, header, "Caption" + std::to_string(i), lefts[i], widths[i], names[i])->SetTop(40);

    auto* group = Band<TfrxGroupHeader>(*r, page, "GroupHeader1", 80, 20);
    group->SetCondition("qZest.\"Grupa\"");
    Text(*r, group, "GroupTitle", 0, 450, "[qZest.\"Grupa\"] - Grupa [qZest.\"Grupa\"]");

    auto* data = Band<TfrxMasterData>(*r, page, "MasterData1", 110, 20);
    data->SetDataSet(&adapter);
    data->SetOnBeforePrint("MasterData1OnBeforePrint");
    const char* fields[] = {"Grupa", "Symbol", "Opis", "Ilosc", "Cena", "Kwota"};
    for (int i = 0; i < 6; ++i) {
        TfrxMemoView* memo = Text(*r, data, std::string("Field") + fields[i], lefts[i], widths[i],
                                  std::string("[qZest.\"") + fields[i] + "\"]", i >= 3);
        if (i >= 4)
            Money(memo);
    }

    auto* groupFooter = Band<TfrxGroupFooter>(*r, page, "GroupFooter1", 140, 22);
    Text(*r, groupFooter, "GroupTotal", 130, 300, "Razem grupa [qZest.\"Grupa\"]");
    Text(*r, groupFooter, "GroupQuantity", 430, 70, "[SUM(<qZest.\"Ilosc\">)]", true);
    Money(Text(*r, groupFooter, "GroupAmount", 580, 90, "[SUM(<qZest.\"Kwota\">)]", true));

    auto* footer = Band<TfrxPageFooter>(*r, page, "PageFooter1", 300, 22);
    Text(*r, footer, "Printed", 0, 200, "drukowano dn: [Date]");
    Money(Text(*r, footer, "PageAmount", 300, 150, "[SUM(<qZest.\"Kwota\">)]", true));
    Text(*r, footer, "PageNo", 500, 170, "str. [Page#] / [TotalPages#]", true);

    auto* summary = Band<TfrxReportSummary>(*r, page, "ReportSummary1", 200, 30);
    Text(*r, summary, "Total", 130, 150, "Razem");
    Text(*r, summary, "TotalQuantity", 430, 70, "[SUM(<qZest.\"Ilosc\">)]", true);
    Money(Text(*r, summary, "TotalAmount", 580, 90, "[SUM(<qZest.\"Kwota\">)]", true));

    r->ScriptText()->Lines().SetText("procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\n"
                                     "begin\n"
                                     "  FieldIlosc.Visible := <qZest.\"Ilosc\"> > 0;\n"
                                     "end;\n"
                                     "\n"
                                     "begin\n"
                                     "end.");
    return r;
}

} // namespace benchutil
