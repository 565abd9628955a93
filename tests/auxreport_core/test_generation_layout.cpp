#include <gtest/gtest.h>

#include <QLabel>

#include "auxreport/core/forms/progress_form.h"
#include "generation_fixture.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"

using namespace auxreport;
using testsupport::ReportBuilder;
using testsupport::TprMemoryDataset;

namespace {

// The band area of the fixture's A5 page with 10 mm margins, in pixels at 96 ppi.
constexpr int kLayoutLeft = 38, kLayoutTop = 38, kLayoutRight = 559 - 38, kLayoutBottom = 794 - 38;

TprMemoryDataset* Dataset(plat::TComponent* owner, const std::string& name)
{
    auto* ds = new TprMemoryDataset(owner);
    ds->SetName(name);
    return ds;
}

std::string Two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

TprMemoryDataset* Rooms(plat::TComponent* owner, int count)
{
    TprMemoryDataset* ds = Dataset(owner, "Rooms");
    for (int i = 1; i <= count; ++i)
        ds->Rows.push_back({{"Name", plat::Variant("R" + Two(i))}, {"N", plat::Variant(i)}});
    return ds;
}

TprMemoryDataset* Kinds(plat::TComponent* owner, int count)
{
    TprMemoryDataset* ds = Dataset(owner, "Kinds");
    for (int i = 1; i <= count; ++i)
        ds->Rows.push_back({{"Name", plat::Variant("K" + std::to_string(i))}, {"F", plat::Variant(i)}});
    return ds;
}

std::string At(const std::string& text, int x, int y)
{
    return text + "@" + std::to_string(x) + "," + std::to_string(y);
}

// What a cross-tab page shows: for every row the label column and the given kind columns.
std::vector<std::string> CrossTabPage(const std::vector<int>& rooms, bool head, bool foot, int firstKind, int lastKind,
                                      int pageNo, int rowCount)
{
    std::vector<std::string> expected;
    int y = kLayoutTop;
    auto row = [&](const std::string& label, const std::function<std::string(int)>& cell) {
        expected.push_back(At(label, kLayoutLeft, y));
        for (int k = firstKind; k <= lastKind; ++k)
            expected.push_back(At(cell(k), kLayoutLeft + 100 + 80 * (k - firstKind), y));
        y += 20;
    };
    if (head)
        row("Pokój", [](int k) { return "K" + std::to_string(k); });
    for (int n : rooms)
        row("R" + Two(n), [n](int k) { return std::to_string(n * k); });
    if (foot)
        row("Razem", [rowCount](int k) { return std::to_string(k * rowCount * (rowCount + 1) / 2); });
    expected.push_back(At("Strona " + std::to_string(pageNo) + " z 4", kLayoutLeft, kLayoutBottom - 20));
    return expected;
}

// Cards in two groups (G1 up to lastOfFirst, then G2), a detail row and a group header
// repeated on every page; returns the header.
TprHGroupHeaderBand* AddCardGroups(ReportBuilder& t, int count, int lastOfFirst)
{
    TprMemoryDataset* cards = Dataset(&t.Report, "Cards");
    for (int i = 1; i <= count; ++i)
        cards->Rows.push_back(
            {{"Group", plat::Variant(i <= lastOfFirst ? "G1" : "G2")}, {"Name", plat::Variant("C" + Two(i))}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    auto* header = t.AddBand<TprHGroupHeaderBand>("GroupHeader", 20);
    header->SetGroup(t.AddGroup("Group", "Cards.Group", detail));
    header->ReprintOnEachPage = true;
    t.AddMemo(header, "GroupName", "Grupa [Cards.Group]", 0, 0, 200, 18);
    return header;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

} // namespace

TEST(GenerationLayout, CrossTabRunsAcrossThenDownWithRepeatedHeadingsAndColumnTotals)
{
    ReportBuilder t;
    Rooms(&t.Report, 40);
    Kinds(&t.Report, 6);
    testsupport::AddCrossTabTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    // The label column and four kind columns fit across (100 + 4 * 80 of 483 pixels); the
    // heading and 33 rooms fit down above the page footer.
    ASSERT_EQ(t.Report.GetEndPagesCount(), 4);
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)), CrossTabPage(Range(1, 33), true, false, 1, 4, 1, 40));
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(1)), CrossTabPage(Range(1, 33), true, false, 5, 6, 2, 40));
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(2)), CrossTabPage(Range(34, 40), true, true, 1, 4, 3, 40));
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(3)), CrossTabPage(Range(34, 40), true, true, 5, 6, 4, 40));
    // The template keeps every object where it was.
    EXPECT_EQ(t.Report.FindComponent("KindCol") ? static_cast<TprBand*>(t.Report.FindComponent("KindCol"))->Objects().Count()
                                                : -1,
              0);
    EXPECT_EQ(static_cast<TprBand*>(t.Report.FindComponent("RoomRow"))->Objects().Count(), 2);
}

TEST(GenerationLayout, AVerticalBandKeepsItsOwnObjectsInEveryCrossing)
{
    ReportBuilder t;
    Rooms(&t.Report, 3);
    Kinds(&t.Report, 2);
    testsupport::AddCrossTabTemplate(t);
    // An object of the kind column itself, level with the room row (20 pixels below the
    // heading row in the design).
    auto* kinds = static_cast<TprBand*>(t.Report.FindComponent("KindCol"));
    t.AddMemo(kinds, "Mark", "*", 60, 20, 78, 38);
    ASSERT_TRUE(t.Report.PrepareReport());
    std::vector<std::string> marks;
    for (const std::string& placed : ReportBuilder::Placed(*t.Report.GetEndPage(0)))
        if (placed[0] == '*')
            marks.push_back(placed);
    // Every room row's crossing with a kind column holds it (not only the first crossing).
    EXPECT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks.front(), At("*", kLayoutLeft + 100 + 60, kLayoutTop + 20));
    EXPECT_EQ(kinds->Objects().Count(), 1);
    plat::TStringStream text("");
    t.Report.SaveTemplateToStream(text, false);
    EXPECT_NE(text.DataString().find("object Mark: TprMemoObj"), std::string::npos);
}

TEST(GenerationLayout, SubreportsPrintInsideTheirRowsWithTheirOwnTotalsAndTheReportsPageNumbers)
{
    ReportBuilder t;
    TprMemoryDataset* rooms = Dataset(&t.Report, "Rooms");
    rooms->Rows = {{{"Name", plat::Variant("A1")}, {"Id", plat::Variant(1)}},
                   {{"Name", plat::Variant("B2")}, {"Id", plat::Variant(2)}}};
    TprMemoryDataset* items = Dataset(&t.Report, "Items");
    testsupport::AddSubReportTemplate(t);
    // Each room row hands its room to the subreport, which lists that room's items: three in
    // A1 (10, 20, 30), forty in B2 (1 to 40).
    auto* roomRow = static_cast<TprBand*>(t.Report.FindComponent("RoomRow"));
    t.Report.OnBandGenerateCell = [&](TprCustomReport*, TprGenHorzBandInfo* horz, TprGenVertBandInfo*) {
        if (horz && horz->Vector->Band == roomRow) {
            plat::Variant id;
            rooms->GetFieldValue("Id", id);
            horz->SubReportUserData = id.AsInteger();
        }
    };
    std::vector<int> asked;
    t.Report.OnBeginSubReportGenerate = [&](TprCustomReport*, TprCustomReport*, int room) {
        asked.push_back(room);
        items->Rows.clear();
        const int count = room == 1 ? 3 : 40;
        for (int i = 1; i <= count; ++i)
            items->Rows.push_back({{"Name", plat::Variant("I" + Two(i))},
                                   {"Price", plat::Variant(room == 1 ? 10 * i : i)}});
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    ASSERT_EQ(t.Report.GetEndPagesCount(), 2);

    std::vector<std::string> first = {At("Pokoje", kLayoutLeft, kLayoutTop), At("Strona 1 z 2", kLayoutLeft, kLayoutTop + 30),
                                      At("Pokój A1", kLayoutLeft, kLayoutTop + 50), At("Wyposażenie: 60", kLayoutLeft + 20, kLayoutTop + 70)};
    int y = kLayoutTop + 90;
    for (int i = 1; i <= 3; ++i, y += 20) {
        first.push_back(At("I" + Two(i), kLayoutLeft + 20, y));
        first.push_back(At(std::to_string(10 * i), kLayoutLeft + 200, y));
    }
    first.push_back(At("Razem 60", kLayoutLeft + 20, y));
    first.push_back(At("s. 1", kLayoutLeft + 200, y));
    y += 20;
    first.push_back(At("Pokój B2", kLayoutLeft, y));
    first.push_back(At("Wyposażenie: 820", kLayoutLeft + 20, y + 20));
    y += 40;
    int item = 1;
    for (; y + 20 <= kLayoutBottom; ++item, y += 20) {
        first.push_back(At("I" + Two(item), kLayoutLeft + 20, y));
        first.push_back(At(std::to_string(item), kLayoutLeft + 200, y));
    }
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)), first);

    std::vector<std::string> second = {At("Strona 2 z 2", kLayoutLeft, kLayoutTop)};
    for (y = kLayoutTop + 20; item <= 40; ++item, y += 20) {
        second.push_back(At("I" + Two(item), kLayoutLeft + 20, y));
        second.push_back(At(std::to_string(item), kLayoutLeft + 200, y));
    }
    second.push_back(At("Razem 820", kLayoutLeft + 20, y));
    second.push_back(At("s. 2", kLayoutLeft + 200, y));
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(1)), second);
}

TEST(GenerationLayout, SubreportsNamingEachOtherStopWithAClearError)
{
    ReportBuilder t;
    Dataset(&t.Report, "Rooms")->Rows = {{{"Name", plat::Variant("A1")}}};
    Dataset(&t.Report, "Items")->Rows = {{{"Name", plat::Variant("I1")}, {"Price", plat::Variant(1)}}};
    TprReport* sub = testsupport::AddSubReportTemplate(t);
    // The subreport's items name the including report as their own subreport.
    static_cast<TprBand*>(sub->FindComponent("ItemRow"))->SubReportName = "Report1";
    sub->OnGetAvailableComponents = [&t](TprCustomReport*, TprCustomReport::TprComponentList& list) {
        list.emplace_back("Report1", &t.Report);
        list.emplace_back("Items", t.Report.FindComponent("Items"));
    };
    try {
        t.Report.PrepareReport();
        ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Report1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.Report.GetEndPagesCount(), 0);
    // The report generates again once the cycle is gone.
    static_cast<TprBand*>(sub->FindComponent("ItemRow"))->SubReportName.clear();
    EXPECT_TRUE(t.Report.PrepareReport());
}

TEST(GenerationLayout, RowsInColumnsLeftToRightAndTopToBottom)
{
    ReportBuilder t;
    TprMemoryDataset* items = Dataset(&t.Report, "Items");
    for (int i = 1; i <= 7; ++i)
        items->Rows.push_back({{"Name", plat::Variant("I" + std::to_string(i))}, {"Price", plat::Variant(i)}});
    testsupport::AddColumnsTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    const int third = (kLayoutRight - kLayoutLeft) / 3, half = (kLayoutRight - kLayoutLeft) / 2;
    std::vector<std::string> expected;
    // Three columns across, lines of 20 pixels.
    for (int i = 0; i < 7; ++i)
        expected.push_back(At("I" + std::to_string(i + 1), kLayoutLeft + third * (i % 3), kLayoutTop + 20 * (i / 3)));
    // Then two columns down: six rows of 100 pixels fill the first column from the block's top.
    const int top = kLayoutTop + 60;
    for (int i = 0; i < 7; ++i)
        expected.push_back(At("I" + std::to_string(i + 1), kLayoutLeft + half * (i / 6), top + 100 * (i % 6)));
    // The summary follows the block's lowest row.
    expected.push_back(At("Koniec", kLayoutLeft, top + 600));
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)), expected);
}

TEST(GenerationLayout, LinkedHeaderMovesWithItsDetailAndAHeaderRepeatsOnEveryPage)
{
    // Two groups; the group header is linked to the detail and repeated on each page; rows of
    // 20 pixels: 35 fit a page.
    ReportBuilder t;
    AddCardGroups(t, 40, 33)->LinkToDetail = true;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 2);
    // Page 1: G1's header and its 33 cards; G2's header fits as the 35th row but goes with its
    // first card to page 2 (and is not repeated there a second time).
    const std::vector<std::string> first = ReportBuilder::Texts(*t.Report.GetEndPage(0));
    ASSERT_EQ(first.size(), 34u);
    EXPECT_EQ(first.front(), "Grupa G1");
    EXPECT_EQ(first.back(), "C33");
    const std::vector<std::string> second = ReportBuilder::Texts(*t.Report.GetEndPage(1));
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[0], "Grupa G2");
    EXPECT_EQ(second[1], "C34");
    EXPECT_EQ(second.back(), "C40");
}

TEST(GenerationLayout, RepeatedGroupHeaderPrintsAgainWhereItsGroupContinues)
{
    ReportBuilder t;
    TprHGroupHeaderBand* header = AddCardGroups(t, 50, 3);
    auto* footer = t.AddBand<TprHGroupFooterBand>("GroupFooter", 20);
    footer->SetGroup(header->Group());
    t.AddMemo(footer, "GroupEnd", "Koniec [Cards.Group]", 0, 0, 200, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 2);
    const std::vector<std::string> second = ReportBuilder::Texts(*t.Report.GetEndPage(1));
    // G1 (header, 3 cards, footer) and G2's header with 29 cards fill page 1; page 2 repeats
    // G2's header (not G1's, which has ended) before the remaining cards.
    EXPECT_EQ(second.front(), "Grupa G2");
    EXPECT_EQ(second[1], "C33");
    EXPECT_EQ(second.back(), "Koniec G2");
    EXPECT_EQ(std::count(second.begin(), second.end(), "Grupa G1"), 0);
}

TEST(GenerationLayout, AGrowingMemoSplitsAtThePageEndBetweenLines)
{
    ReportBuilder t;
    Dataset(&t.Report, "Notes")->Rows = {{{"Text", plat::Variant(std::string("first"))}},
                                         {{"Text", plat::Variant(std::string("second"))}}};
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Notes";
    detail->CanSplit = true;
    detail->ResizeMode = TprBand::prbrmMaxObj;
    TprMemoObj* memo = t.AddMemo(detail, "Note", "", 0, 0, 300, 20);
    TprMemoObjRecVersion* v = memo->DefaultMemoVersion();
    // Sixty numbered lines for each record: far taller than a page.
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "[Notes.Text] " + std::to_string(i) + (i < 60 ? "\r\n" : "");
    v->Memo.SetText(text);
    v->CanResizeY = true;
    static_cast<TprMemoObjRec*>(memo->DRec())->SetCanSplit(true);
    ASSERT_TRUE(t.Report.PrepareReport());
    // Every line prints once, in order, split over pages without being cut through.
    std::vector<std::string> lines;
    for (int p = 0; p < t.Report.GetEndPagesCount(); ++p) {
        const TprEndPage& page = *t.Report.GetEndPage(p);
        for (const auto& obj : page.Objects) {
            EXPECT_GE(obj->DrawRect.Top, kLayoutTop);
            EXPECT_LE(obj->DrawRect.Bottom, kLayoutBottom + 20) << p;
            auto* m = static_cast<TprMemoObjRecVersion*>(obj.get());
            lines.insert(lines.end(), m->Memo.Lines.begin(), m->Memo.Lines.end());
        }
    }
    ASSERT_EQ(lines.size(), 120u);
    EXPECT_EQ(lines[0], "first 1");
    EXPECT_EQ(lines[59], "first 60");
    EXPECT_EQ(lines[60], "second 1");
    EXPECT_EQ(lines[119], "second 60");
    EXPECT_GE(t.Report.GetEndPagesCount(), 3);
    // The first page is used to its end: its part reaches below the last line's room.
    const TprEndPage& page1 = *t.Report.GetEndPage(0);
    EXPECT_GT(page1.Objects.front()->DrawRect.Bottom, kLayoutBottom - 20);
}

TEST(GenerationLayout, SmallGroupsAndInvisibleRowsAreDropped)
{
    ReportBuilder t;
    TprMemoryDataset* cards = Dataset(&t.Report, "Cards");
    const char* groups[] = {"A", "A", "B", "B", "B", "C"};
    for (const char* g : groups)
        cards->Rows.push_back({{"Group", plat::Variant(g)}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Row", "[Cards.Group]", 0, 0, 100, 18);
    TprGroup* group = t.AddGroup("Group", "Cards.Group", detail);
    auto* header = t.AddBand<TprHGroupHeaderBand>("GroupHeader", 20);
    header->SetGroup(group);
    header->MinDataRecords = 3;
    t.AddMemo(header, "Head", "Grupa [Cards.Group]", 0, 0, 200, 18);
    // A summary shown only when the total (known after the data) is above 5.
    auto* summary = t.AddBand<TprHSummaryBand>("Summary", 20);
    summary->SetVisibleFormula("Count > 5");
    t.AddMemo(summary, "Total", "Razem [Count]", 0, 0, 200, 18);
    TprValue* count = t.AddSum("Count", "", "Cards", TprValue::rvtReport);
    count->AggFunction = TprValue::prafCount;
    ASSERT_TRUE(t.Report.PrepareReport());
    // Only B has three records: A's and C's headers go.
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"A", "A", "Grupa B", "B", "B", "B", "C", "Razem 6"}));
    cards->Rows.pop_back();
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"A", "A", "Grupa B", "B", "B", "B"}));
}

TEST(GenerationLayout, SettingsABandCannotHaveStopTheGenerationWithTheirMessages)
{
    const struct {
        std::function<void(ReportBuilder&, TprHDetailBand*)> change;
        std::string message;
    } cases[] = {
        {[](ReportBuilder&, TprHDetailBand* d) { d->SubReportName = "Nothing"; }, "The subreport[Nothing] is not found."},
        {[](ReportBuilder&, TprHDetailBand* d) {
             d->UseVerticalBands = true;
             d->ColCount = 2;
         },
         "Column can not be used for horizontal bands that use the vertical bands"},
        {[](ReportBuilder& b, TprHDetailBand* d) {
             auto* v = b.AddVBand<TprVDetailBand>("Across", 50);
             v->UseHorizontalBands = true;
             v->DataSetName = "Cards";
             d->SubReportName = "Other";
         },
         "The subreports can not be used in the cross-tab reports."},
    };
    for (const auto& c : cases) {
        ReportBuilder t;
        Dataset(&t.Report, "Cards")->Rows = {{{"Name", plat::Variant("x")}}};
        auto* other = new TprReport(&t.Report);
        other->SetName("Other");
        auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
        detail->DataSetName = "Cards";
        c.change(t, detail);
        try {
            t.Report.PrepareReport();
            ADD_FAILURE() << c.message;
        } catch (const plat::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(t.Report.GetEndPagesCount(), 0);
    }
}

TEST(GenerationLayout, ProgressShowsEveryHundredthCellAndEachPageOfTheThirdPass)
{
    ReportBuilder t;
    TprMemoryDataset* cards = Dataset(&t.Report, "Cards");
    for (int i = 1; i <= 250; ++i)
        cards->Rows.push_back({{"Name", plat::Variant("C" + std::to_string(i))}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    auto* footer = t.AddBand<TprHPageFooterBand>("Footer", 20);
    footer->PrintOnFirstPage = true;
    // A function of the page number is called in the third pass.
    t.AddMemo(footer, "Probe", "[Probe(Page)]", 0, 0, 100, 18);
    t.Report.ShowProgress = true;
    std::vector<std::string> shown;
    auto look = [&](TprCustomReport* report) {
        const std::string text = report->ProgressForm()->STDesc()->text().toStdString();
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
    };
    t.Report.OnBandGenerateCell = [&](TprCustomReport* report, TprGenHorzBandInfo*, TprGenVertBandInfo*) {
        look(report);
    };
    t.Report.OnUnknownFunction = [&](TprCustomReport* report, const std::string&, const TprVarValue*, int,
                                     TprVarValue& v, bool& done) {
        look(report);
        prVarValueSetInteger(v, 0);
        done = true;
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    const int pages = t.Report.GetEndPagesCount();
    std::vector<std::string> expected = {"",
                                         "First pass, generate table (Lines: 1, Columns: 0, Cells: 1)",
                                         "First pass, generate table (Lines: 101, Columns: 0, Cells: 101)",
                                         "First pass, generate table (Lines: 201, Columns: 0, Cells: 201)"};
    for (int p = 1; p <= pages; ++p)
        expected.push_back("Third pass, calculate values (Page " + std::to_string(p) + " of " +
                           std::to_string(pages) + ")");
    EXPECT_EQ(shown, expected);
}

TEST(GenerationLayout, PageNumberingRunsAndNewPages)
{
    ReportBuilder t;
    TprMemoryDataset* cards = Dataset(&t.Report, "Cards");
    for (int i = 1; i <= 6; ++i)
        cards->Rows.push_back({{"Part", plat::Variant(i <= 4 ? "A" : "B")}, {"Name", plat::Variant("C" + Two(i))}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    TprGroup* part = t.AddGroup("Part", "Cards.Part", detail);
    auto* header = t.AddBand<TprHGroupHeaderBand>("PartHeader", 20);
    header->SetGroup(part);
    header->StartNewPage = true; // not before the first part: the first page is still empty
    t.AddMemo(header, "PartName", "Część [Cards.Part]", 0, 0, 200, 18);
    auto* footer = t.AddBand<TprHPageFooterBand>("Footer", 20);
    footer->PrintOnFirstPage = true;
    t.AddMemo(footer, "PageNo", "[Page]/[PagesCount]", 0, 0, 100, 18);
    // Every second card of part A ends its page; part B starts a numbering run of its own at 1.
    t.Report.OnBandGenerateCell = [&](TprCustomReport*, TprGenHorzBandInfo* horz, TprGenVertBandInfo*) {
        plat::Variant name, partName;
        cards->GetFieldValue("Name", name);
        cards->GetFieldValue("Part", partName);
        if (horz->Vector->Band == detail && partName.AsString() == "A")
            horz->NewPageAfter = name.AsString() == "C02";
        if (horz->Vector->Band == header && partName.AsString() == "B") {
            horz->ResetPagesCount = true;
            horz->PageNumberMode = 2;
            horz->PageNumberValue = 1;
        }
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 3);
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"Część A", "C01", "C02", "1/2"}));
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(1)), (std::vector<std::string>{"C03", "C04", "2/2"}));
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(2)),
              (std::vector<std::string>{"Część B", "C05", "C06", "1/1"}));
}
