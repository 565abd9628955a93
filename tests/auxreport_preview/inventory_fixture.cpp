#include "inventory_fixture.h"

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/startup.h"

namespace exporttest {

using namespace auxreport;

void TRowsDataset::GetFieldValue(const std::string& fieldName, plat::Variant& value)
{
    if (pos_ >= static_cast<int>(Rows.size()))
        return;
    const Row& row = Rows[static_cast<size_t>(pos_)];
    if (auto it = row.find(fieldName); it != row.end())
        value = it->second;
}

void TRowsDataset::GetFieldNames(std::vector<std::string>& names)
{
    names.clear();
    if (!Rows.empty())
        for (const auto& [name, value] : Rows.front())
            names.push_back(name);
}

TprEndPage& AddEndPage(TprReport& report, int width, int height, double margins)
{
    auto page = std::make_unique<TprEndPage>(&report);
    TprPageInfo& info = page->PageInfo();
    info.SetWidth(width);
    info.SetHeight(height);
    info.SetlMargin(margins);
    info.SettMargin(margins);
    info.SetrMargin(margins);
    info.SetbMargin(margins);
    TprEndPage& result = *page;
    report.AppendEndPage(std::move(page));
    return result;
}

TprMemoObjRecVersion& AddMemo(TprEndPage& page, int left, int top, int right, int bottom, const std::string& text)
{
    auto& memo = AddObject<TprMemoObjRecVersion>(page, left, top, right, bottom);
    for (TprFrameLineData* line : {&memo.lBorder, &memo.tBorder, &memo.rBorder, &memo.bBorder})
        line->Show = false;
    memo.Memo.SetText(text);
    return memo;
}

namespace {

const char* const kKinds[] = {"Krzesło obrotowe", "Biurko", "Szafa aktowa", "Monitor", "Drukarka laserowa"};

struct Column {
    const char* Caption;
    const char* Text;
    int Left, Right;
    TprMemoObjRecVersion::TprHAlign Align;
};

const Column kColumns[] = {
    {"Nr inw.", "[:<#,0>Cards.No]", 0, 60, TprMemoObjRecVersion::prhRight},
    {"Nazwa", "[Cards.Name]", 60, 330, TprMemoObjRecVersion::prhLeft},
    {"Ilość", "[Cards.Qty]", 330, 400, TprMemoObjRecVersion::prhRight},
    {"Cena", "[:<#,0.00>Cards.Price] zł", 400, 540, TprMemoObjRecVersion::prhRight},
    {"Wartość", "[:<#,0.00>Cards.Qty * Cards.Price]", 540, 700, TprMemoObjRecVersion::prhRight},
};

template <class Band>
Band* AddBand(TprReport& report, TprPage* page, const std::string& name, int height)
{
    auto* band = new Band(&report);
    band->SetName(name);
    band->SetPage(page);
    band->Height = height;
    return band;
}

TprMemoObjRecVersion* AddTemplateMemo(TprReport& report, TprBand* band, const std::string& name, const std::string& text,
                                      int left, int top, int right, int bottom, bool framed)
{
    auto* memo = new TprMemoObj(&report);
    memo->SetName(name);
    memo->SetBand(band);
    memo->DRec()->SetRect(left, top, right, bottom);
    TprMemoObjRecVersion* v = memo->DefaultMemoVersion();
    for (TprFrameLineData* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = framed;
    v->Memo.SetText(text);
    return v;
}

} // namespace

TRowsDataset::Row InventoryCard(int i)
{
    return {
        {"No", plat::Variant(10001 + i)},
        {"Name", plat::Variant(std::string(kKinds[i % 5]) + " nr " + std::to_string(i + 1))},
        {"Qty", plat::Variant(i % 7 + 1)},
        {"Price", plat::Variant((i * 377 % 500000) / 100.0 + 0.5)},
    };
}

void BuildInventory(TprReport& report, int cards)
{
    prInitReportCore();
    report.SetScreenPixelsPerInch(96, 96);
    report.SetName("Inventory");
    auto* data = new TRowsDataset(&report);
    data->SetName("Cards");
    for (int i = 0; i < cards; ++i)
        data->Rows.push_back(InventoryCard(i));

    auto* page = static_cast<TprPage*>(report.InsertPage(0));
    page->SetName("Page1");
    auto* title = AddBand<TprHTitleBand>(report, page, "Title", 32);
    TprMemoObjRecVersion* heading = AddTemplateMemo(report, title, "Heading", "Spis wyposażenia", 0, 0, 700, 26, false);
    heading->Font().SetStyle(plat::fsBold);
    heading->Font().SetSize(14);
    heading->hAlign = TprMemoObjRecVersion::prhCenter;

    auto* header = AddBand<TprHPageHeaderBand>(report, page, "Captions", 22);
    header->PrintOnFirstPage = true;
    auto* detail = AddBand<TprHDetailBand>(report, page, "CardRows", 20);
    detail->DataSetName = "Cards";
    int n = 0;
    for (const Column& c : kColumns) {
        TprMemoObjRecVersion* caption =
            AddTemplateMemo(report, header, "Caption" + std::to_string(++n), c.Caption, c.Left, 0, c.Right, 22, true);
        caption->Font().SetStyle(plat::fsBold);
        caption->FillColor = static_cast<int>(plat::clSilver);
        caption->hAlign = TprMemoObjRecVersion::prhCenter;
        caption->vAlign = TprMemoObjRecVersion::prvCenter;
        AddTemplateMemo(report, detail, "Cell" + std::to_string(n), c.Text, c.Left, 0, c.Right, 20, true)->hAlign =
            c.Align;
    }

    auto* footer = AddBand<TprHPageFooterBand>(report, page, "Footer", 20);
    footer->PrintOnFirstPage = true;
    AddTemplateMemo(report, footer, "PageNo", "Strona [Page] z [PagesCount]", 400, 2, 700, 20, false)->hAlign =
        TprMemoObjRecVersion::prhRight;

    auto* summary = AddBand<TprHSummaryBand>(report, page, "Summary", 22);
    TprMemoObjRecVersion* label = AddTemplateMemo(report, summary, "TotalLabel", "Razem", 0, 0, 540, 22, true);
    label->Font().SetStyle(plat::fsBold);
    AddTemplateMemo(report, summary, "Total", "[:<#,0.00>Total] zł", 540, 0, 700, 22, true)->hAlign =
        TprMemoObjRecVersion::prhRight;
    TprValue* total = report.Values()->Add();
    total->SetName("Total");
    total->SetFormula("Cards.Qty * Cards.Price");
    total->DataSetName = "Cards";
    total->ResetOn = TprValue::rvtReport;
}

} // namespace exporttest
