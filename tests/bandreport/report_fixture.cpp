#include "bandreport/report_fixture.h"

#include <algorithm>
#include <cstdio>

namespace bandtest {

using namespace plat;

std::unique_ptr<TClientDataSet> MakeItems(const std::vector<Item>& items)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName("qZest");
    ds->AddField("Grupa", TFieldType::ftString, 10);
    ds->AddField("Nazwa", TFieldType::ftString, 60);
    ds->AddField("Ilosc", TFieldType::ftFloat);
    ds->AddField("Kwota", TFieldType::ftFloat);
    ds->CreateDataSet();
    for (const auto& i : items)
        ds->AppendRecord({Variant(i.Grupa), Variant(i.Nazwa), Variant(i.Ilosc), Variant(i.Kwota)});
    ds->First();
    return ds;
}

std::vector<Item> Numbered(int count, int perGroup)
{
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        char group[16];
        std::snprintf(group, sizeof group, "G%02d", i / perGroup + 1);
        items.push_back({group, "Item " + std::to_string(i + 1), 1, 10});
    }
    return items;
}

TReportLabel* Label(TReportBand* band, const std::string& caption, double left, double top, double width)
{
    auto* l = Add<TReportLabel>(band, left, top, width);
    l->SetCaption(caption);
    return l;
}

StockReport::StockReport(const std::vector<Item>& items)
    : data(MakeItems(items)), report(std::make_unique<TBandReport>())
{
    report->SetDataSet(data.get());
    report->ReportTitle = "Stan";
    pageHeader = new TReportBand(report.get(), TReportBandType::rbPageHeader);
    pageHeader->SetHeight(15);
    Label(pageHeader, "Stan wyposażenia", 0, 0, 190)->SetAlignment(TReportAlignment::taCenter);
    columnHeader = new TReportBand(report.get(), TReportBandType::rbColumnHeader);
    columnHeader->SetHeight(6);
    Label(columnHeader, "Grupa", 0);
    Label(columnHeader, "Nazwa", 20);
    detail = new TReportBand(report.get(), TReportBandType::rbDetail);
    detail->SetHeight(5);
    auto field = [&](const char* name, double left, bool right) {
        auto* t = Add<TReportDBText>(detail, left, 0, 30);
        t->SetDataField(name);
        if (right)
            t->SetAlignment(TReportAlignment::taRightJustify);
        return t;
    };
    field("Grupa", 0, false);
    field("Nazwa", 20, false);
    field("Ilosc", 120, true);
    field("Kwota", 150, true)->SetMask("0.00");
    pageFooter = new TReportBand(report.get(), TReportBandType::rbPageFooter);
    pageFooter->SetHeight(6);
    auto* page = Add<TReportSysData>(pageFooter, 160, 0, 30);
    page->SetData(TReportSysDataKind::sdPageNumber);
    page->SetText("str. ");
    summary = new TReportBand(report.get(), TReportBandType::rbSummary);
    summary->SetHeight(6);
    Label(summary, "Razem", 0);
    total = Add<TReportExpr>(summary, 150, 0, 30);
    total->SetExpression("SUM(qZest.Kwota)");
    total->SetMask("0.00");
    total->SetAlignment(TReportAlignment::taRightJustify);
}

TReportGroup* StockReport::AddGroup(bool newPage, TReportExpr** groupSum)
{
    auto* group = new TReportGroup(report.get());
    group->SetExpression("qZest.Grupa");
    group->SetForceNewPage(newPage);
    group->SetHeight(6);
    auto* head = Add<TReportExpr>(group, 0, 0, 100);
    head->SetExpression("'Grupa ' + qZest.Grupa");
    auto* footer = new TReportBand(report.get(), TReportBandType::rbGroupFooter);
    footer->SetHeight(6);
    group->SetFooterBand(footer);
    auto* caption = Add<TReportExpr>(footer, 0, 0, 100);
    caption->SetExpression("'Razem grupa ' + Grupa");
    auto* sum = Add<TReportExpr>(footer, 150, 0, 30);
    sum->SetExpression("SUM(Kwota)");
    sum->SetMask("0.00");
    sum->SetResetAfterPrint(true);
    if (groupSum)
        *groupSum = sum;
    return group;
}

std::vector<std::string> PageTexts(const TPreparedPages& pages, int page)
{
    std::vector<std::string> texts;
    for (const TDrawOp* op : pages.Texts(page))
        texts.push_back(op->Text);
    return texts;
}

int PagesWith(const TPreparedPages& pages, const std::string& text)
{
    int n = 0;
    for (int p = 0; p < pages.Count(); ++p)
        n += pages.FindText(p, text) != nullptr;
    return n;
}

} // namespace bandtest
