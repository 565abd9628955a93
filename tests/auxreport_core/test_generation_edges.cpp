// Generation at the edges: a detail band's Valid formula ending the records, the group's value
// and record numbers in its headers and footers, an invisible page, a row cut above an object
// that refuses the cut, and a removed detail band that others named.
#include <gtest/gtest.h>

#include <map>

#include "generation_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;
using testsupport::TprMemoryDataset;

namespace {

// The band area's top of the fixture's page (10 mm at 96 ppi) and its bottom.
constexpr int kTop = 38, kBottom = 794 - 38;

TprMemoryDataset* Cards(ReportBuilder& t, const std::vector<std::string>& groups)
{
    auto* ds = new TprMemoryDataset(&t.Report);
    ds->SetName("Cards");
    for (size_t i = 0; i < groups.size(); ++i)
        ds->Rows.push_back({{"Group", plat::Variant(groups[i])},
                            {"Name", plat::Variant("C" + std::to_string(i + 1))},
                            {"N", plat::Variant(static_cast<int>(i + 1))}});
    return ds;
}

} // namespace

TEST(GenerationEdges, ValidFormulaOfTheDetailEndsItsRecordsAtTheFirstFalse)
{
    ReportBuilder t;
    Cards(t, {"A", "A", "A", "A", "A"});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    detail->Valid = "Cards.N <> 3";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    auto* footer = t.AddBand<TprHDetailFooterBand>("Footer", 20);
    footer->SetDetailBand(detail);
    t.AddMemo(footer, "End", "Koniec", 0, 0, 100, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    // Records 4 and 5 are not visited although their formula would be True again.
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)), (std::vector<std::string>{"C1", "C2", "Koniec"}));
}

TEST(GenerationEdges, FootersShowTheEndingGroupsValueAndLinesCountWithinTheGroup)
{
    ReportBuilder t;
    Cards(t, {"A", "A", "B"});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name] [G.LineNo()]", 0, 0, 100, 18);
    TprGroup* group = t.AddGroup("G", "Cards.Group", detail);
    auto* header = t.AddBand<TprHGroupHeaderBand>("Header", 20);
    header->SetGroup(group);
    t.AddMemo(header, "Head", "Grupa [G.GroupValue()]", 0, 0, 100, 18);
    auto* footer = t.AddBand<TprHGroupFooterBand>("Footer", 20);
    footer->SetGroup(group);
    // A footer prints while the data set still stands on the ending group's last record, and
    // shows that group's value.
    t.AddMemo(footer, "Foot", "Koniec [G.GroupValue()] po [Cards.Name]", 0, 0, 200, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"Grupa A", "C1 1", "C2 2", "Koniec A po C2", "Grupa B", "C3 1",
                                        "Koniec B po C3"}));
}

TEST(GenerationEdges, AnInvisiblePageMakesNoPages)
{
    ReportBuilder t;
    Cards(t, {"A", "B"});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    t.Page->Visible = false;
    EXPECT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(t.Report.GetEndPagesCount(), 0);
    t.Page->Visible = true;
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(t.Report.GetEndPagesCount(), 1);
}

TEST(GenerationEdges, ARowCutMovesUpToTheTopOfAnObjectThatRefusesIt)
{
    ReportBuilder t;
    Cards(t, {"A"});
    // 600 pixels of title leave 118 pixels for the row on the first page.
    t.AddBand<TprHTitleBand>("Title", 600);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    detail->CanSplit = true;
    detail->ResizeMode = TprBand::prbrmMaxObj;
    // A splittable memo of many lines, and under it, across the page's end (100 to 140), a
    // memo that cannot be cut.
    TprMemoObj* lines = t.AddMemo(detail, "Lines", "", 0, 0, 200, 20);
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "linia " + std::to_string(i) + (i < 20 ? "\r\n" : "");
    lines->DefaultMemoVersion()->Memo.SetText(text);
    lines->DefaultMemoVersion()->CanResizeY = true;
    static_cast<TprMemoObjRec*>(lines->DRec())->SetCanSplit(true);
    t.AddMemo(detail, "Whole", "całość", 250, 100, 400, 140);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_GE(t.Report.GetEndPagesCount(), 2);

    const int rowTop = kTop + 600;
    const TprEndPage& first = *t.Report.GetEndPage(0);
    const TprEndPage& second = *t.Report.GetEndPage(1);
    // The unsplittable memo moved whole to the next page, to the top of the remainder.
    for (const std::string& placed : ReportBuilder::Placed(first))
        EXPECT_EQ(placed.find("całość"), std::string::npos) << placed;
    const std::vector<std::string> next = ReportBuilder::Placed(second);
    EXPECT_NE(std::find(next.begin(), next.end(), "całość@288," + std::to_string(kTop)), next.end())
        << ::testing::PrintToString(next);
    // The lines above the cut stay on the first page and end above it; every line prints once.
    std::vector<std::string> printed;
    for (const TprEndPage* page : {&first, &second})
        for (const auto& obj : page->Objects) {
            auto* memo = static_cast<TprMemoObjRecVersion*>(obj.get());
            if (memo->Memo.Lines.front().rfind("linia", 0) != 0)
                continue;
            if (page == &first) {
                EXPECT_LE(obj->DrawRect.Bottom, rowTop + 100);
            }
            EXPECT_LE(obj->DrawRect.Bottom, kBottom);
            printed.insert(printed.end(), memo->Memo.Lines.begin(), memo->Memo.Lines.end());
        }
    ASSERT_EQ(printed.size(), 20u);
    EXPECT_EQ(printed.front(), "linia 1");
    EXPECT_EQ(printed.back(), "linia 20");
}

TEST(GenerationEdges, RemovingADetailBandClearsTheLinksThatNamedIt)
{
    ReportBuilder t;
    auto* parent = t.AddBand<TprHDetailBand>("Parent", 20);
    auto* child = t.AddBand<TprHDetailBand>("Child", 20);
    parent->SetPrintWithChildDetail(child);
    auto* column = t.AddVBand<TprVDetailBand>("Column", 20);
    auto* inner = t.AddVBand<TprVDetailBand>("Inner", 20);
    column->SetPrintWithChildDetail(inner);
    delete child;
    delete inner;
    EXPECT_EQ(parent->PrintWithChildDetail(), nullptr);
    EXPECT_EQ(column->PrintWithChildDetail(), nullptr);
    EXPECT_EQ(t.Page->Bands().Count(), 2);
}

namespace {

TprMemoryDataset* Named(ReportBuilder& t, const std::string& name, const std::vector<std::string>& names)
{
    auto* ds = new TprMemoryDataset(&t.Report);
    ds->SetName(name);
    for (const std::string& n : names)
        ds->Rows.push_back({{"Name", plat::Variant(n)}});
    return ds;
}

// Fills the child data set anew for each record of its parent, as a master-detail query does.
void RefillPerParent(ReportBuilder& t, TprMemoryDataset* parent, TprMemoryDataset* child,
                     const std::map<std::string, std::vector<std::string>>& rows)
{
    t.Report.OnInitDetailBandDataSet = [=](TprCustomReport*, TprBand*, plat::TComponent* dataset, const std::string&) {
        if (dataset == child) {
            plat::Variant key;
            parent->GetFieldValue("Name", key);
            child->Rows.clear();
            for (const std::string& n : rows.at(key.AsString()))
                child->Rows.push_back({{"Name", plat::Variant(n)}});
        }
        static_cast<TprMemoryDataset*>(dataset)->First();
    };
}

} // namespace

TEST(GenerationEdges, AChildDetailRunsInsideEveryRecordOfItsParent)
{
    ReportBuilder t;
    TprMemoryDataset* rooms = Named(t, "Rooms", {"A1", "B2", "C3"});
    TprMemoryDataset* items = Named(t, "Items", {});
    RefillPerParent(t, rooms, items, {{"A1", {"krzesło", "biurko"}}, {"B2", {}}, {"C3", {"szafa"}}});
    auto* roomRow = t.AddBand<TprHDetailBand>("RoomRow", 20);
    roomRow->DataSetName = "Rooms";
    t.AddMemo(roomRow, "Room", "Pokój [Rooms.Name]", 0, 0, 200, 18);
    auto* itemRow = t.AddBand<TprHDetailBand>("ItemRow", 20);
    itemRow->DataSetName = "Items";
    itemRow->SetParentDetail(roomRow);
    t.AddMemo(itemRow, "Item", "[Items.Name] [Items.LineNo()]", 20, 0, 200, 18);
    auto* itemFoot = t.AddBand<TprHDetailFooterBand>("ItemFoot", 20);
    itemFoot->SetDetailBand(itemRow);
    t.AddMemo(itemFoot, "Count", "koniec [Rooms.Name]", 20, 0, 200, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    std::vector<std::string> expected;
    int y = kTop;
    auto row = [&](const std::string& text, int x) {
        expected.push_back(text + "@" + std::to_string(38 + x) + "," + std::to_string(y));
        y += 20;
    };
    row("Pokój A1", 0), row("krzesło 1", 20), row("biurko 2", 20), row("koniec A1", 20);
    row("Pokój B2", 0), row("koniec B2", 20);
    row("Pokój C3", 0), row("szafa 1", 20), row("koniec C3", 20);
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)), expected);
}

// A handler that starts a child detail may change the child's objects: each record of the
// parent shows the look its own start of the child gave them, not the first one's.
TEST(GenerationEdges, AChildDetailsObjectsChangedWhenItStartsShowTheChange)
{
    ReportBuilder t;
    TprMemoryDataset* rooms = Named(t, "Rooms", {"A1", "B2", "C3"});
    TprMemoryDataset* items = Named(t, "Items", {});
    RefillPerParent(t, rooms, items, {{"A1", {"krzesło", "biurko"}}, {"B2", {"stół"}}, {"C3", {"szafa", "regał"}}});
    auto* roomRow = t.AddBand<TprHDetailBand>("RoomRow", 20);
    roomRow->DataSetName = "Rooms";
    t.AddMemo(roomRow, "Room", "[Rooms.Name]", 0, 0, 200, 18);
    auto* itemRow = t.AddBand<TprHDetailBand>("ItemRow", 20);
    itemRow->DataSetName = "Items";
    itemRow->SetParentDetail(roomRow);
    TprMemoObj* item = t.AddMemo(itemRow, "Item", "[Items.Name]", 20, 0, 200, 18);
    auto refill = t.Report.OnInitDetailBandDataSet;
    t.Report.OnInitDetailBandDataSet = [&, refill](TprCustomReport* r, TprBand* band, plat::TComponent* ds,
                                                   const std::string& name) {
        refill(r, band, ds, name);
        if (ds != items)
            return;
        plat::Variant room;
        rooms->GetFieldValue("Name", room);
        TprMemoObjRecVersion* v = item->DefaultMemoVersion();
        v->hAlign = room.AsString() == "B2" ? TprMemoObjRecVersion::prhRight : TprMemoObjRecVersion::prhLeft;
        v->FillColor = room.AsString() == "C3" ? plat::clRed : plat::clWhite;
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    std::vector<std::string> looks;
    for (const TprPageObject& obj : t.Report.GetEndPage(0)->Objects) {
        const auto& memo = dynamic_cast<const TprMemoObjRecVersion&>(*obj);
        looks.push_back(memo.Memo.Text() + (memo.hAlign == TprMemoObjRecVersion::prhRight ? " R" : " L") +
                        (memo.FillColor == plat::clRed ? " red" : ""));
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"A1 L", "krzesło L", "biurko L", "B2 L", "stół R", "C3 L",
                                               "szafa L red", "regał L red"}));
}

TEST(GenerationEdges, AChildVerticalDetailRunsInsideEveryColumnOfItsParent)
{
    ReportBuilder t;
    Named(t, "Rooms", {"R1", "R2"});
    TprMemoryDataset* kinds = Named(t, "Kinds", {"K1", "K2"});
    TprMemoryDataset* sizes = Named(t, "Sizes", {});
    RefillPerParent(t, kinds, sizes, {{"K1", {"s", "m"}}, {"K2", {"l"}}});
    auto* roomRow = t.AddBand<TprHDetailBand>("RoomRow", 20);
    roomRow->DataSetName = "Rooms";
    roomRow->UseVerticalBands = true;
    auto* kindCol = t.AddVBand<TprVDetailBand>("KindCol", 60);
    kindCol->DataSetName = "Kinds";
    kindCol->UseHorizontalBands = true;
    auto* sizeCol = t.AddVBand<TprVDetailBand>("SizeCol", 40);
    sizeCol->DataSetName = "Sizes";
    sizeCol->UseHorizontalBands = true;
    sizeCol->SetParentDetail(kindCol);
    // The kind column takes x 0-60, its sizes 60-100.
    t.AddMemo(roomRow, "Kind", "[Rooms.Name][Kinds.Name]", 0, 0, 60, 18);
    t.AddMemo(roomRow, "Size", "[Kinds.Name][Sizes.Name]", 60, 0, 100, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    std::vector<std::string> expected;
    for (int r = 0; r < 2; ++r) {
        const std::string room = r ? "R2" : "R1";
        const int y = kTop + 20 * r;
        auto at = [&](const std::string& text, int x) {
            expected.push_back(text + "@" + std::to_string(38 + x) + "," + std::to_string(y));
        };
        at(room + "K1", 0), at("K1s", 60), at("K1m", 100), at(room + "K2", 140), at("K2l", 200);
    }
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)), expected);
}
