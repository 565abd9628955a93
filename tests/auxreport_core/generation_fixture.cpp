#include "generation_fixture.h"

namespace testsupport {

using namespace auxreport;

void TprMemoryDataset::GetFieldValue(const std::string& fieldName, plat::Variant& value)
{
    if (Rows.empty())
        return;
    const Row& row = Rows[static_cast<size_t>(pos_)];
    auto it = row.find(fieldName);
    if (it != row.end())
        value = it->second;
}

void TprMemoryDataset::GetFieldNames(std::vector<std::string>& names)
{
    names.clear();
    if (!Rows.empty())
        for (const auto& [name, value] : Rows.front())
            names.push_back(name);
}

ReportBuilder::ReportBuilder()
{
    prInitReportCore();
    Report.SetScreenPixelsPerInch(96, 96);
    Report.SetName("Report1");
    Page = static_cast<TprPage*>(Report.InsertPage(0));
    Page->SetName("Page1");
    // A5-sized page with 10 mm margins: a band area of about 484 x 718 pixels.
    Page->SetWidth(1480);
    Page->SetHeight(2100);
}

TprGroup* ReportBuilder::AddGroup(const std::string& name, const std::string& valid, TprHDetailBand* detail)
{
    auto* g = new TprGroup(&Report);
    g->SetName(name);
    g->Valid = valid;
    g->SetDetailBand(detail);
    return g;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

std::unique_ptr<TprMemoObjRecVersion> BorderlessMemo(const std::string& text)
{
    auto v = std::make_unique<TprMemoObjRecVersion>();
    v->InitDefaults();
    for (TprFrameLineData* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = false;
    v->Memo.SetText(text);
    return v;
}

TprMemoObj* AddMemoTo(plat::TComponent* owner, TprBand* band, const std::string& name, const std::string& text,
                      int left, int top, int right, int bottom)
{
    auto* memo = new TprMemoObj(owner);
    memo->SetName(name);
    memo->SetBand(band);
    memo->DRec()->SetRect(left, top, right, bottom);
    TprMemoObjRecVersion* v = memo->DefaultMemoVersion();
    for (TprFrameLineData* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = false;
    v->Memo.SetText(text);
    return memo;
}

TprMemoObj* ReportBuilder::AddMemo(TprBand* band, const std::string& name, const std::string& text, int left,
                                   int top, int right, int bottom)
{
    return AddMemoTo(&Report, band, name, text, left, top, right, bottom);
}

std::vector<std::string> MenuTexts(const QMenu& menu)
{
    std::vector<std::string> texts;
    for (QAction* a : menu.actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isChecked() ? "*" : ""));
    return texts;
}

QAction* MenuItem(const QMenu& menu, const QString& text)
{
    for (QAction* a : menu.actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* inner = MenuItem(*a->menu(), text))
                return inner;
    }
    return nullptr;
}

TprValue* ReportBuilder::AddSum(const std::string& name, const std::string& formula, const std::string& dataset,
                                TprValue::TprResetValueType reset, TprGroup* group)
{
    TprValue* v = Report.Values()->Add();
    v->SetName(name);
    v->SetFormula(formula);
    v->DataSetName = dataset;
    v->ResetOn = reset;
    v->SetGroup(group);
    return v;
}

std::vector<std::string> ReportBuilder::Texts(const TprEndPage& page)
{
    std::vector<std::string> texts;
    for (const auto& obj : page.Objects)
        if (auto* memo = dynamic_cast<TprMemoObjRecVersion*>(obj.get()))
            texts.push_back(memo->Memo.Text());
    return texts;
}

std::vector<int> ReportBuilder::Tops(const TprEndPage& page)
{
    std::vector<int> tops;
    for (const auto& obj : page.Objects)
        tops.push_back(obj->DrawRect.Top);
    return tops;
}

TprHDetailBand* AddGroupsTemplate(ReportBuilder& b)
{
    auto* title = b.AddBand<TprHTitleBand>("Title", 30);
    b.AddMemo(title, "TitleText", "Spis wyposażenia ([PagesCount] str.)", 0, 0, 400, 20);
    auto* header = b.AddBand<TprHPageHeaderBand>("PageHeader", 20);
    header->PrintOnFirstPage = true;
    b.AddMemo(header, "HeaderText", "Strona [Page] z [PagesCount]", 0, 0, 400, 18);
    auto* footer = b.AddBand<TprHPageFooterBand>("PageFooter", 20);
    footer->PrintOnFirstPage = true;
    b.AddMemo(footer, "FooterText", "Razem na stronie: [PageSum]", 0, 0, 400, 18);
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    b.AddMemo(detail, "Name", "[Cards.Name]", 20, 0, 200, 18);
    b.AddMemo(detail, "Price", "[Cards.Price]", 200, 0, 300, 18);
    TprGroup* room = b.AddGroup("Room", "Cards.Room", detail);
    TprGroup* kind = b.AddGroup("Kind", "Cards.Kind", detail);
    auto* roomHeader = b.AddBand<TprHGroupHeaderBand>("RoomHeader", 20);
    roomHeader->SetGroup(room);
    b.AddMemo(roomHeader, "RoomName", "Pokój [Cards.Room] (razem [RoomSum])", 0, 0, 400, 18);
    auto* kindHeader = b.AddBand<TprHGroupHeaderBand>("KindHeader", 20);
    kindHeader->SetGroup(kind);
    b.AddMemo(kindHeader, "KindName", "[Cards.Kind]", 10, 0, 400, 18);
    auto* kindFooter = b.AddBand<TprHGroupFooterBand>("KindFooter", 20);
    kindFooter->SetGroup(kind);
    b.AddMemo(kindFooter, "KindTotal", "Suma [Cards.Kind]: [KindSum]", 10, 0, 400, 18);
    auto* roomFooter = b.AddBand<TprHGroupFooterBand>("RoomFooter", 20);
    roomFooter->SetGroup(room);
    b.AddMemo(roomFooter, "RoomTotal", "Suma pokoju: [RoomSum]", 0, 0, 400, 18);
    auto* summary = b.AddBand<TprHSummaryBand>("Summary", 20);
    b.AddMemo(summary, "Total", "Ogółem: [Total]", 0, 0, 400, 18);
    b.AddSum("KindSum", "Cards.Price", "Cards", TprValue::rvtGroup, kind);
    b.AddSum("RoomSum", "Cards.Price", "Cards", TprValue::rvtGroup, room);
    b.AddSum("Total", "Cards.Price", "Cards", TprValue::rvtReport);
    b.AddSum("PageSum", "Cards.Price", "Cards", TprValue::rvtPage);
    return detail;
}

} // namespace testsupport

namespace testsupport {

std::vector<std::string> ReportBuilder::Placed(const TprEndPage& page)
{
    std::vector<std::string> placed;
    for (const auto& obj : page.Objects)
        if (auto* memo = dynamic_cast<TprMemoObjRecVersion*>(obj.get()))
            placed.push_back(memo->Memo.Text() + "@" + std::to_string(obj->DrawRect.Left) + "," +
                             std::to_string(obj->DrawRect.Top));
    return placed;
}

void AddCrossTabTemplate(ReportBuilder& b)
{
    auto* rows = b.AddBand<TprHDetailBand>("RoomRow", 20);
    rows->DataSetName = "Rooms";
    rows->UseVerticalBands = true;
    auto* head = b.AddBand<TprHDetailHeaderBand>("HeadRow", 20);
    head->SetDetailBand(rows);
    head->UseVerticalBands = true;
    head->ReprintOnEachPage = true;
    auto* foot = b.AddBand<TprHDetailFooterBand>("FootRow", 20);
    foot->SetDetailBand(rows);
    foot->UseVerticalBands = true;
    auto* kinds = b.AddVBand<TprVDetailBand>("KindCol", 80);
    kinds->DataSetName = "Kinds";
    kinds->UseHorizontalBands = true;
    auto* label = b.AddVBand<TprVDetailHeaderBand>("LabelCol", 100);
    label->SetDetailBand(kinds);
    label->UseHorizontalBands = true;
    label->ReprintOnEachPage = true;
    // Objects of the rows: the label column takes x 0-100, the kind columns 100-180.
    b.AddMemo(head, "HeadLabel", "Pokój", 0, 0, 100, 18);
    b.AddMemo(head, "HeadKind", "[Kinds.Name]", 100, 0, 180, 18);
    b.AddMemo(rows, "RoomName", "[Rooms.Name]", 0, 0, 100, 18);
    b.AddMemo(rows, "Cell", "[Rooms.N * Kinds.F]", 100, 0, 180, 18);
    b.AddMemo(foot, "FootLabel", "Razem", 0, 0, 100, 18);
    b.AddMemo(foot, "FootSum", "[ColSum]", 100, 0, 180, 18);
    auto* footer = b.AddBand<TprHPageFooterBand>("PageFooter", 20);
    footer->PrintOnFirstPage = true;
    b.AddMemo(footer, "PageNo", "Strona [Page] z [PagesCount]", 0, 0, 300, 18);
    TprValue* sum = b.AddSum("ColSum", "Rooms.N * Kinds.F", "Rooms", TprValue::rvtReport);
    sum->CalcOn = TprValue::cvtCrossTab;
    sum->CrossTabHorzDataSetName = "Kinds";
}

TprReport* AddSubReportTemplate(ReportBuilder& b)
{
    auto* title = b.AddBand<TprHTitleBand>("Title", 30);
    b.AddMemo(title, "TitleText", "Pokoje", 0, 0, 300, 20);
    auto* header = b.AddBand<TprHPageHeaderBand>("PageHeader", 20);
    header->PrintOnFirstPage = true;
    b.AddMemo(header, "HeaderText", "Strona [Page] z [PagesCount]", 0, 0, 300, 18);
    auto* rooms = b.AddBand<TprHDetailBand>("RoomRow", 20);
    rooms->DataSetName = "Rooms";
    rooms->SubReportName = "ItemsReport";
    b.AddMemo(rooms, "RoomName", "Pokój [Rooms.Name]", 0, 0, 300, 18);

    auto* sub = new TprReport(&b.Report);
    sub->SetName("ItemsReport");
    sub->SetScreenPixelsPerInch(96, 96);
    auto* page = static_cast<TprPage*>(sub->InsertPage(0));
    page->SetWidth(1480);
    page->SetHeight(2100);
    auto band = [&](auto* made, const std::string& name, int height) {
        made->SetName(name);
        made->SetPage(page);
        made->Height = height;
        return made;
    };
    auto memo = [&](TprBand* on, const std::string& name, const std::string& text, int left, int right) {
        AddMemoTo(sub, on, name, text, left, 0, right, 18);
    };
    auto* subTitle = band(new TprHTitleBand(sub), "SubTitle", 20);
    memo(subTitle, "SubTitleText", "Wyposażenie: [ItemSum]", 20, 300);
    auto* items = band(new TprHDetailBand(sub), "ItemRow", 20);
    items->DataSetName = "Items";
    memo(items, "ItemName", "[Items.Name]", 20, 200);
    memo(items, "ItemPrice", "[Items.Price]", 200, 300);
    auto* summary = band(new TprHSummaryBand(sub), "SubSummary", 20);
    memo(summary, "SubTotal", "Razem [ItemSum]", 20, 200);
    memo(summary, "SubPage", "s. [Page]", 200, 300);
    TprValue* sum = sub->Values()->Add();
    sum->SetName("ItemSum");
    sum->SetFormula("Items.Price");
    sum->DataSetName = "Items";
    return sub;
}

void AddColumnsTemplate(ReportBuilder& b)
{
    auto* three = b.AddBand<TprHDetailBand>("ThreeCols", 20);
    three->DataSetName = "Items";
    three->ColCount = 3;
    three->ColDirection = TprBand::prcdLeftRightTopBottom;
    b.AddMemo(three, "Three", "[Items.Name]", 0, 0, 150, 18);
    auto* two = b.AddBand<TprHDetailBand>("TwoCols", 100);
    two->DataSetName = "Items";
    two->ColCount = 2;
    b.AddMemo(two, "Two", "[Items.Name]", 0, 0, 200, 18);
    auto* summary = b.AddBand<TprHSummaryBand>("Summary", 20);
    b.AddMemo(summary, "End", "Koniec", 0, 0, 200, 18);
}

} // namespace testsupport
