#pragma once
// The grouped list of equipment cards on the platform's banded report, as the benchmarks that
// compare a report library with it print it: page header with column captions, a group per
// group number ("qZest.Grupa") with its sums in the group footer, detail rows with money masks,
// a page footer with the date and page of pages, and the report's sums. With pageSum the page
// footer also shows the page's sum of amounts.
#include <memory>

#include "platform/bandreport/band_report.h"

namespace benchutil {

inline std::unique_ptr<plat::TBandReport> BandStockList(plat::TDataSet* data, bool pageSum = false)
{
    using namespace plat;
    auto report = std::make_unique<TBandReport>();
    report->SetDataSet(data);
    report->Font().Size = 8;
    auto put = [](TReportBand* band, double left, double width, TReportAlignment a) {
        auto* c = new TReportExpr(band);
        c->SetBounds(left, 0.5, width, 4);
        c->SetAlignment(a);
        return c;
    };
    auto* header = new TReportBand(report.get(), TReportBandType::rbPageHeader);
    header->SetHeight(16);
    put(header, 0, 80, TReportAlignment::taLeftJustify)->SetExpression("'Nazwa firmy'");
    put(header, 0, 190, TReportAlignment::taLeftJustify)->SetExpression("'Stan wyposażenia grupami na dzień 31-12-2024'");
    const char* names[] = {"'Grupa'", "'Symbol'", "'Nazwa'", "'Ilość'", "'Cena'", "'Wartość'"};
    const double lefts[] = {0, 12, 35, 115, 135, 155};
    const double widths[] = {12, 23, 80, 18, 20, 23};
    for (int i = 0; i < 6; ++i)
        put(header, lefts[i], widths[i], TReportAlignment::taLeftJustify)->SetExpression(names[i]);
    auto* group = new TReportGroup(report.get());
    group->SetExpression("qZest.Grupa");
    group->SetHeight(5);
    put(group, 0, 120, TReportAlignment::taLeftJustify)->SetExpression("qZest.Grupa+' - Grupa '+qZest.Grupa");
    auto* detail = new TReportBand(report.get(), TReportBandType::rbDetail);
    detail->SetHeight(5.3);
    const char* fields[] = {"Grupa", "Symbol", "Opis", "Ilosc", "Cena", "Kwota"};
    for (int i = 0; i < 6; ++i) {
        auto* t = new TReportDBText(detail);
        t->SetBounds(lefts[i], 0.5, widths[i], 4);
        t->SetDataField(fields[i]);
        if (i >= 4)
            t->SetMask("### ### ##0.00");
    }
    auto* footer = new TReportBand(report.get(), TReportBandType::rbGroupFooter);
    footer->SetHeight(6);
    group->SetFooterBand(footer);
    put(footer, 35, 80, TReportAlignment::taLeftJustify)->SetExpression("'Razem grupa ' + Grupa");
    for (const char* sum : {"SUM(Ilosc)", "SUM(Kwota)"}) {
        auto* s = put(footer, sum[4] == 'I' ? 115 : 155, 23, TReportAlignment::taRightJustify);
        s->SetExpression(sum);
        s->SetResetAfterPrint(true);
    }
    auto* pageFooter = new TReportBand(report.get(), TReportBandType::rbPageFooter);
    pageFooter->SetHeight(6);
    auto* date = new TReportSysData(pageFooter);
    date->SetBounds(0, 0.5, 60, 4);
    date->SetText("drukowano dn: ");
    if (pageSum) {
        auto* s = put(pageFooter, 80, 40, TReportAlignment::taRightJustify);
        s->SetExpression("SUM(Kwota)");
        s->SetMask("### ### ##0.00");
        s->SetResetAfterPrint(true);
    }
    auto* pages = new TReportSysData(pageFooter);
    pages->SetBounds(130, 0.5, 45, 4);
    pages->SetData(TReportSysDataKind::sdPageOfPages);
    auto* summary = new TReportBand(report.get(), TReportBandType::rbSummary);
    summary->SetHeight(8);
    for (const char* sum : {"SUM(Ilosc)", "SUM(Kwota)"}) {
        auto* s = put(summary, sum[4] == 'I' ? 115 : 155, 23, TReportAlignment::taRightJustify);
        s->SetExpression(sum);
    }
    return report;
}

} // namespace benchutil
