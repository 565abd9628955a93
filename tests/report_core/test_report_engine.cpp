// The engine over small templates: data bands, groups, headers and footers, keeping together,
// columns, page breaks, splits, subreports, passes and aggregates; the placed texts and
// positions are read back from the prepared pages.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "report/core/engine/aggregates.h"
#include "report/core/engine/engine.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/objects/dmp_objects.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

std::vector<std::vector<Variant>> Numbers(int count)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({Variant(i), Variant("Item " + std::to_string(i))});
    return rows;
}

} // namespace

TEST(ReportEngine, SimpleListPrintsOneRowPerRecord)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(3));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "Memo1", 0, 0, 200, 18, "[DS.\"Name\"] / [Line]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_EQ(r->PreviewPages()->GetCount(), 1);
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Item 1 / 1");
    EXPECT_EQ(placed[2].text, "Item 3 / 3");
    EXPECT_DOUBLE_EQ(placed[0].top, 0);
    EXPECT_DOUBLE_EQ(placed[1].top, 20);
    EXPECT_DOUBLE_EQ(placed[2].top, 40);
}

namespace {

// A page whose printable area is `height` pixels high.
TfrxReportPage* ShortPage(TfrxReport& report, double height, const std::string& name = "Page1")
{
    TfrxReportPage* page = AddPage(report, name);
    page->SetPaperHeight(height / kFrxMMToPixels + 20);
    return page;
}

std::string Texts(TfrxCustomPreviewPages& pages, int index)
{
    std::string all;
    for (const std::string& t : PageTexts(pages, index))
        all += (all.empty() ? "" : ",") + t;
    return all;
}

std::vector<std::vector<Variant>> GroupRows()
{
    return {{Variant("A"), Variant("x"), Variant(1)},
            {Variant("A"), Variant("x"), Variant(2)},
            {Variant("A"), Variant("y"), Variant(3)},
            {Variant("B"), Variant("y"), Variant(4)}};
}

} // namespace

TEST(ReportEngine, NestedGroupsBreakInnerFirstWithTheirTotals)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"G1", "G2", "N"}, GroupRows());
    TfrxReportPage* page = AddPage(*r);
    auto* g1 = AddBand<TfrxGroupHeader>(page, "GroupHeader1", 10, 20);
    g1->SetCondition("DS.\"G1\"");
    AddMemo(g1, "H1", 0, 0, 100, 18, "[DS.\"G1\"]");
    auto* g2 = AddBand<TfrxGroupHeader>(page, "GroupHeader2", 40, 20);
    g2->SetCondition("DS.\"G2\"");
    AddMemo(g2, "H2", 0, 0, 100, 18, "[DS.\"G2\"]");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 70, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]:[Line]:[Line#]");
    auto* f2 = AddBand<TfrxGroupFooter>(page, "GroupFooter2", 100, 20);
    AddMemo(f2, "F2", 0, 0, 100, 18, "f[DS.\"G2\"] [SUM(<DS.\"N\">)]");
    auto* f1 = AddBand<TfrxGroupFooter>(page, "GroupFooter1", 130, 20);
    AddMemo(f1, "F1", 0, 0, 100, 18, "F[DS.\"G1\"] [SUM(<DS.\"N\">)]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(Texts(*r->PreviewPages(), 0), "A,x,1:1:1,2:2:2,fx 3,y,3:1:3,fy 3,FA 6,B,y,4:1:4,fy 4,FB 4");
}

TEST(ReportEngine, SingleRecordGroupsHideTheirFooterAndRestartTheTotal)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"G", "N"},
                                 {{Variant("A"), Variant(1)}, {Variant("A"), Variant(2)}, {Variant("B"), Variant(5)},
                                  {Variant("C"), Variant(7)}, {Variant("C"), Variant(8)}});
    TfrxReportPage* page = AddPage(*r);
    auto* group = AddBand<TfrxGroupHeader>(page, "GroupHeader1", 10, 20);
    group->SetCondition("DS.\"G\"");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    auto* footer = AddBand<TfrxGroupFooter>(page, "GroupFooter1", 70, 20);
    footer->SetHideIfSingleDataRecord(true);
    AddMemo(footer, "F", 0, 0, 100, 18, "sum [SUM(<DS.\"N\">)]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(Texts(*r->PreviewPages(), 0), "1,2,sum 3,5,7,8,sum 15");
}

TEST(ReportEngine, HeadersReprintOnNewPagesOnlyWhenAsked)
{
    for (const bool reprint : {false, true}) {
        TEngineReport r;
        auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(7));
        TfrxReportPage* page = ShortPage(*r, 100);
        auto* header = AddBand<TfrxHeader>(page, "Header1", 10, 20);
        header->SetReprintOnNewPage(reprint);
        AddMemo(header, "H", 0, 0, 100, 18, "head");
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        data->SetDataSet(ds);
        AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        ASSERT_EQ(r->PreviewPages()->GetCount(), 2) << reprint;
        EXPECT_EQ(Texts(*r->PreviewPages(), 0), "head,1,2,3,4");
        EXPECT_EQ(Texts(*r->PreviewPages(), 1), reprint ? "head,5,6,7" : "5,6,7");
    }
}

TEST(ReportEngine, KeepFooterTakesTheLastRowAlong)
{
    for (const bool keep : {false, true}) {
        TEngineReport r;
        auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(4));
        TfrxReportPage* page = ShortPage(*r, 100);
        AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 5);
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        data->SetDataSet(ds);
        data->SetKeepFooter(keep);
        AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
        auto* footer = AddBand<TfrxFooter>(page, "Footer1", 70, 30);
        AddMemo(footer, "F", 0, 0, 100, 18, "total [SUM(<DS.\"N\">)]");
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        ASSERT_EQ(r->PreviewPages()->GetCount(), 2);
        EXPECT_EQ(Texts(*r->PreviewPages(), 0), keep ? "1,2,3" : "1,2,3,4") << keep;
        EXPECT_EQ(Texts(*r->PreviewPages(), 1), keep ? "4,total 10" : "total 10") << keep;
        if (keep) {
            EXPECT_DOUBLE_EQ(PageObjects(*r->PreviewPages(), 1)[0].top, 0);
        }
    }
}

TEST(ReportEngine, KeepHeaderMovesTheHeaderWithTheFirstRow)
{
    for (const bool keep : {false, true}) {
        TEngineReport r;
        auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(2));
        TfrxReportPage* page = ShortPage(*r, 100);
        auto* title = AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 85);
        AddMemo(title, "T", 0, 0, 100, 18, "title");
        auto* header = AddBand<TfrxHeader>(page, "Header1", 90, 10);
        AddMemo(header, "H", 0, 0, 100, 10, "head");
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 110, 20);
        data->SetDataSet(ds);
        data->SetKeepHeader(keep);
        AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        EXPECT_EQ(Texts(*r->PreviewPages(), 0), keep ? "title" : "title,head") << keep;
        EXPECT_EQ(Texts(*r->PreviewPages(), 1), keep ? "head,1,2" : "1,2") << keep;
    }
}

TEST(ReportEngine, KeepTogetherMovesAMasterWithItsDetails)
{
    for (const bool keep : {false, true}) {
        TEngineReport r;
        auto* masters = new TTableDataSet(*r, "M", {"N", "Name"}, Numbers(2));
        auto* details = new TTableDataSet(*r, "D", {"N", "Name"}, Numbers(3));
        TfrxReportPage* page = ShortPage(*r, 100);
        AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 5);
        auto* master = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        master->SetDataSet(masters);
        master->SetKeepTogether(keep);
        AddMemo(master, "MemoM", 0, 0, 100, 18, "m[M.\"N\"]");
        auto* detail = AddBand<TfrxDetailData>(page, "DetailData1", 70, 15);
        detail->SetDataSet(details);
        AddMemo(detail, "Dt", 0, 0, 100, 15, "d[D.\"N\"]");
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        ASSERT_EQ(r->PreviewPages()->GetCount(), 2) << keep;
        // 5 + 20 + 45 = 70 on the first page; the second master and its three details need 65.
        EXPECT_EQ(Texts(*r->PreviewPages(), 0), keep ? "m1,d1,d2,d3" : "m1,d1,d2,d3,m2") << keep;
        EXPECT_EQ(Texts(*r->PreviewPages(), 1), keep ? "m2,d1,d2,d3" : "d1,d2,d3") << keep;
    }
}

TEST(ReportEngine, StartNewPageBreaksBeforeEveryRowButTheFirst)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(3));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    data->SetStartNewPage(true);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1|2|3");
}

TEST(ReportEngine, DataBandColumnsSitSideBySide)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(5));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    data->SetColumns(2);
    data->SetColumnWidth(150);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    auto* footer = AddBand<TfrxFooter>(page, "Footer1", 70, 20);
    AddMemo(footer, "F", 0, 0, 100, 18, "end");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    ASSERT_EQ(placed.size(), 6u);
    const double expected[][2] = {{0, 0}, {150, 0}, {0, 20}, {150, 20}, {0, 40}, {0, 60}};
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_DOUBLE_EQ(placed[i].left, expected[i][0]) << placed[i].text;
        EXPECT_DOUBLE_EQ(placed[i].top, expected[i][1]) << placed[i].text;
    }
}

TEST(ReportEngine, PageColumnsFillBeforeTheNextPage)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(9));
    TfrxReportPage* page = ShortPage(*r, 60);
    page->SetColumns(2);
    page->ColumnPositions()->Lines().Clear();
    page->ColumnPositions()->Lines().Add("0");
    page->ColumnPositions()->Lines().Add("90");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1,2,3,4,5,6|7,8,9");
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    EXPECT_NEAR(placed[3].left, 90 * kFrxMMToPixels, 0.01);
    EXPECT_DOUBLE_EQ(placed[3].top, 0);
}

TEST(ReportEngine, LongTextSplitsOverPagesWithoutRepeats)
{
    TEngineReport r;
    TfrxReportPage* page = ShortPage(*r, 200);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 30);
    data->SetRowCount(1);
    data->SetAllowSplit(true);
    data->SetStretched(true);
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    TfrxMemoView* memo = AddMemo(data, "Long", 0, 0, 300, 18, text);
    memo->SetStretchMode(TfrxStretcheable::smActualHeight);
    AddMemo(data, "Below", 0, 20, 300, 10, "after");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_GE(r->PreviewPages()->GetCount(), 3);
    std::string joined;
    int printedAfter = 0;
    for (int p = 0; p < r->PreviewPages()->GetCount(); ++p)
        for (const TPlaced& placed : PageObjects(*r->PreviewPages(), p)) {
            if (placed.name == "Below") {
                ++printedAfter;
                EXPECT_EQ(p, r->PreviewPages()->GetCount() - 1);
                continue;
            }
            if (!placed.text.empty())
                joined += (joined.empty() ? "" : "\r\n") + placed.text;
        }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(printedAfter, 1);
}

TEST(ReportEngine, ALineTallerThanThePageIsPrintedCutInsteadOfLoopingForEver)
{
    TEngineReport r;
    TfrxReportPage* page = ShortPage(*r, 60);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetRowCount(1);
    data->SetAllowSplit(true);
    TfrxMemoView* memo = AddMemo(data, "Huge", 0, 0, 600, 20, "first\r\nsecond");
    memo->Font()->SetSize(60); // one line is taller than the printable height
    memo->SetStretchMode(TfrxStretcheable::smActualHeight);
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_LE(r->PreviewPages()->GetCount(), 4);
    EXPECT_NE(AllTexts(*r->PreviewPages()).find("first"), std::string::npos);
    EXPECT_NE(AllTexts(*r->PreviewPages()).find("second"), std::string::npos);
}

TEST(ReportEngine, SideBySideSubreportsContinueBelowTheLongest)
{
    TEngineReport r;
    auto* few = new TTableDataSet(*r, "Few", {"N", "Name"}, Numbers(2));
    auto* many = new TTableDataSet(*r, "Many", {"N", "Name"}, Numbers(5));
    TfrxReportPage* page = AddPage(*r);
    TfrxReportPage* left = AddPage(*r, "Page2");
    TfrxReportPage* right = AddPage(*r, "Page3");
    auto* title = AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 30);
    AddMemo(title, "T", 0, 0, 100, 18, "title");
    for (auto [sub, target, name, ds, at] :
         {std::tuple{"Subreport1", left, "LeftData", few, 0.0}, std::tuple{"Subreport2", right, "RightData", many, 300.0}}) {
        auto* subreport = new TfrxSubreport(r.report.get());
        subreport->SetParent(title);
        subreport->SetName(sub);
        subreport->SetBounds(at, 20, 200, 10);
        subreport->SetPage(target);
        auto* data = AddBand<TfrxMasterData>(target, name, 0, 20);
        data->SetDataSet(ds);
        AddMemo(data, std::string(name) + "Memo", 0, 0, 100, 18, std::string(name).substr(0, 1) + "[" + ds->Name() + ".\"N\"]");
    }
    auto* summary = AddBand<TfrxReportSummary>(page, "ReportSummary1", 100, 20);
    AddMemo(summary, "S", 0, 0, 100, 18, "end");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_EQ(r->PreviewPages()->GetCount(), 1);
    double leftBottom = 0, rightBottom = 0, endTop = 0, firstRight = 0;
    for (const TPlaced& p : PageObjects(*r->PreviewPages(), 0)) {
        if (p.text == "L2")
            leftBottom = p.top + p.height;
        if (p.text == "R1")
            firstRight = p.top;
        if (p.text == "R5")
            rightBottom = p.top + 20;
        if (p.text == "end")
            endTop = p.top;
    }
    EXPECT_DOUBLE_EQ(firstRight, 20);
    EXPECT_LT(leftBottom, rightBottom);
    EXPECT_DOUBLE_EQ(endTop, rightBottom);
    EXPECT_DOUBLE_EQ(rightBottom, 20 + 5 * 20);
}

TEST(ReportEngine, PrintOnPreviousPageContinuesBelowTheLastBand)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(2));
    TfrxReportPage* first = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(first, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    TfrxReportPage* second = AddPage(*r, "Page2");
    second->SetPrintOnPreviousPage(true);
    auto* header = AddBand<TfrxPageHeader>(second, "PageHeader2", 0, 20);
    AddMemo(header, "PH", 0, 0, 100, 18, "page header");
    auto* title = AddBand<TfrxReportTitle>(second, "ReportTitle2", 30, 20);
    AddMemo(title, "T2", 0, 0, 100, 18, "second title");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_EQ(r->PreviewPages()->GetCount(), 1);
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    ASSERT_EQ(Texts(*r->PreviewPages(), 0), "1,2,second title");
    EXPECT_DOUBLE_EQ(placed[2].top, 40);
}

TEST(ReportEngine, EndlessPagesTakeTheHeightTheyNeed)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(80));
    TfrxReportPage* page = AddPage(*r);
    page->SetEndlessHeight(true);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    auto* footer = AddBand<TfrxPageFooter>(page, "PageFooter1", 100, 30);
    AddMemo(footer, "PF", 0, 0, 100, 18, "foot");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_EQ(r->PreviewPages()->GetCount(), 1);
    int width = 0, height = 0;
    r->PreviewPages()->GetPageSize(0, width, height);
    EXPECT_NEAR(height, 80 * 20 + 30 + 20 * kFrxMMToPixels, 1.0);
    EXPECT_DOUBLE_EQ(r->Engine()->FreeSpace(), 1000000);
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    EXPECT_EQ(placed.back().text, "foot");
    EXPECT_DOUBLE_EQ(placed.back().top, 80 * 20);
}

TEST(ReportEngine, TwoPassesKnowTheTotalPages)
{
    TEngineReport r;
    r->EngineOptions()->SetDoublePass(true);
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(10));
    TfrxReportPage* page = ShortPage(*r, 100);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"] of [Engine.TotalPages]");
    data->SetOnBeforePrint("NoteFirstPass");
    r->ScriptText()->Lines().SetText("procedure NoteFirstPass(Sender: TfrxComponent);\nbegin\n"
                                     "  if not Engine.FinalPass then Set('FirstPass', Engine.TotalPages);\nend;\n\nbegin\nend.");
    auto* footer = AddBand<TfrxPageFooter>(page, "PageFooter1", 100, 20);
    AddMemo(footer, "PF", 0, 0, 100, 18, "[Page#] / [TotalPages#]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // Four rows of 20 above a footer of 20 on each page: 4, 4 and 2 rows.
    ASSERT_EQ(r->PreviewPages()->GetCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const auto texts = PageTexts(*r->PreviewPages(), p);
        EXPECT_EQ(texts.back(), std::to_string(p + 1) + " / 3");
        EXPECT_EQ(texts.front(), std::to_string(p * 4 + 1) + " of 3");
    }
    EXPECT_EQ(r->Variables().GetVariable("FirstPass"), Variant(0));
    EXPECT_TRUE(r->Engine()->FinalPass());
}

TEST(ReportEngine, AggregatesSumAverageAndCount)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "V", "Show"},
                                 {{Variant(1), Variant(2), Variant(true)},
                                  {Variant(2), plat::Null(), Variant(false)},
                                  {Variant(3), Variant(4), Variant(true)}});
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    data->SetOnBeforePrint("ShowOrHide");
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    r->ScriptText()->Lines().SetText("procedure ShowOrHide(Sender: TfrxComponent);\nbegin\n"
                                     "  MasterData1.Visible := <DS.\"Show\">;\nend;\n\nbegin\nend.");
    auto* footer = AddBand<TfrxFooter>(page, "Footer1", 70, 20);
    const char* calls[] = {"[SUM(<DS.\"N\">)]", "[AVG(<DS.\"V\">)]", "[COUNT(MasterData1)]",
                           "[COUNT(MasterData1, 1)]", "[COUNT(MasterData1, 2)]", "[COUNT(MasterData1, 3)]",
                           "[SUM(<DS.\"N\">, MasterData1, 1)]", "[MAX(<DS.\"N\">,MasterData1,1)]",
                           "[MIN(<DS.\"V\">)]", "[SUM(<DS.\"Show\">, MasterData1, 1)]"};
    int i = 0;
    for (const char* call : calls)
        AddMemo(footer, "F" + std::to_string(i), 100.0 * i, 0, 90, 18, call), ++i;
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // Rows 1 and 3 are visible: the sum of visible N is 4, the average of V over non-Null 3.
    EXPECT_EQ(Texts(*r->PreviewPages(), 0), "1,3,4,3,2,3,2,3,6,3,2,2");
}

TEST(ReportEngine, AggregateColumnsHaveNoUpperBound)
{
    // Vertical bands give aggregates one column each: a wide cross list has thousands.
    TfrxAggregateItem sum;
    sum.ItemKind = TfrxAggregateItem::akSum;
    TfrxAggregateItem count;
    for (int column : {1, 2500, 2500, 4000}) {
        sum.Add(Variant(column), column);
        count.Add(Variant(column), column);
    }
    EXPECT_EQ(sum.Value(2500), Variant(5000));
    EXPECT_EQ(sum.Value(4000), Variant(4000));
    EXPECT_EQ(count.Value(2500), Variant(2));
    EXPECT_EQ(sum.Value(3000), Variant(0)) << "a column without rows";
    EXPECT_EQ(sum.Value(90000), Variant(0)) << "beyond the last column";
}

TEST(ReportEngine, MisplacedBandsAreReportedAndNothingRuns)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(2));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddBand<TfrxHeader>(page, "Header1", 100, 20); // below its data band
    AddBand<TfrxGroupHeader>(page, "GroupHeader1", 130, 20); // no data band after it
    AddBand<TfrxGroupFooter>(page, "GroupFooter1", 10, 20); // no group header before it
    auto* detail = AddBand<TfrxDetailData>(page, "DetailData1", 5, 20); // above any master
    detail->SetDataSet(ds);
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_EQ(r->Errors().Text(), "Incorrect band position: DetailData1\r\n"
                                  "No data band for the group GroupHeader1\r\n"
                                  "No group header for GroupFooter1\r\n"
                                  "Unconnected header/footer Header1\r\n");
    EXPECT_EQ(r->PreviewPages()->GetCount(), 0);
}

TEST(ReportEngine, ReportAndPageMayNotShareADataSet)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(2));
    TfrxReportPage* page = AddPage(*r);
    page->SetDataSet(ds);
    r->SetDataSet(ds);
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_EQ(plat::Trim(r->Errors().Text()), "Cannot use the same dataset for Report.DataSet and Page.DataSet");
}

TEST(ReportEngine, RowCountDetailsAndEmptyDetails)
{
    TEngineReport r;
    auto* masters = new TTableDataSet(*r, "M", {"N", "Name"}, Numbers(3));
    auto* details = new TTableDataSet(*r, "D", {"M", "N"}, {{Variant(1), Variant(10)}, {Variant(3), Variant(30)}});
    TfrxReportPage* page = AddPage(*r);
    auto* master = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    master->SetDataSet(masters);
    AddMemo(master, "MemoM", 0, 0, 100, 18, "m[M.\"N\"]");
    auto* detail = AddBand<TfrxDetailData>(page, "DetailData1", 70, 20);
    detail->SetDataSet(details);
    detail->SetOnMasterDetail("FilterDetails");
    AddMemo(detail, "MemoD", 0, 0, 100, 18, "d[D.\"N\"]");
    auto* counted = AddBand<TfrxMasterData>(page, "MasterData2", 100, 20);
    counted->SetRowCount(2);
    AddMemo(counted, "MemoC", 0, 0, 100, 18, "row [Line]");
    // The detail data set shows only the master's own rows; its OnMasterDetail counts the masters.
    r->ScriptText()->Lines().SetText("var Seen: Integer;\nprocedure FilterDetails(Sender: TfrxComponent);\n"
                                     "begin\n  Seen := Seen + 1;\n  Set('Seen', Seen);\nend;\n\nbegin\nend.");
    details->Filter = [masters](const std::vector<Variant>& row) { return row[0].AsInteger() == masters->RecNo() + 1; };
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // Master 2 has no details and PrintIfDetailEmpty is off: it is left out.
    EXPECT_EQ(Texts(*r->PreviewPages(), 0), "m1,d10,m3,d30,row 1,row 2");
    EXPECT_EQ(r->Variables().GetVariable("Seen"), Variant(3));
}

TEST(ReportEngine, MastersAndDetailsNestSixLevelsDeep)
{
    TEngineReport r;
    TfrxReportPage* page = AddPage(*r);
    std::vector<TfrxDataBand*> levels = {
        AddBand<TfrxMasterData>(page, "Level1", 40, 15),  AddBand<TfrxDetailData>(page, "Level2", 60, 15),
        AddBand<TfrxSubdetailData>(page, "Level3", 80, 15), AddBand<TfrxDataBand4>(page, "Level4", 100, 15),
        AddBand<TfrxDataBand5>(page, "Level5", 120, 15),    AddBand<TfrxDataBand6>(page, "Level6", 140, 15)};
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i]->SetRowCount(i == 0 || i == 5 ? 2 : 1);
        AddMemo(levels[i], "Memo" + std::to_string(i + 1), 0, 0, 100, 14, "L" + std::to_string(i + 1) + "/[Line]");
    }
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // Every master row runs the whole chain below it; the sixth level's two rows each time.
    EXPECT_EQ(Texts(*r->PreviewPages(), 0), "L1/1,L2/1,L3/1,L4/1,L5/1,L6/1,L6/2,L1/2,L2/1,L3/1,L4/1,L5/1,L6/1,L6/2");
}

TEST(ReportEngine, ScriptsSeeTheEngineDuringTheRun)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(7));
    TfrxReportPage* page = ShortPage(*r, 100);
    auto* header = AddBand<TfrxHeader>(page, "Header1", 10, 20);
    header->SetReprintOnNewPage(true);
    header->SetOnBeforePrint("HeaderBefore");
    AddMemo(header, "H", 0, 0, 200, 18, "head");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    data->SetOnBeforePrint("RowBefore");
    AddMemo(data, "D", 0, 0, 200, 18, "[DS.\"N\"]");
    r->ScriptText()->Lines().SetText(
        "procedure HeaderBefore(Sender: TfrxComponent);\nbegin\n"
        "  if Header1.Overflow then H.Text := 'head again' else H.Text := 'head';\nend;\n"
        "procedure RowBefore(Sender: TfrxComponent);\nbegin\n"
        "  if <Line> = 1 then Set('Free', Engine.FreeSpace);\n"
        "  if <Line> = 6 then Engine.AddAnchor('six');\nend;\n\nbegin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "head,1,2,3,4|head again,5,6,7");
    EXPECT_NEAR(r->Variables().GetVariable("Free").AsDouble(), 80, 0.001);
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_EQ(r->Calc("Engine.GetAnchorPage('six')"), Variant(2));
}

TEST(ReportEngine, PageFootersOverlaysAndOutline)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(6));
    TfrxReportPage* page = ShortPage(*r, 100);
    auto* overlay = AddBand<TfrxOverlay>(page, "Overlay1", 0, 10);
    AddMemo(overlay, "O", 0, 0, 100, 10, "draft");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    data->SetOutlineText("'row ' + IntToStr(<DS.\"N\">)");
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    auto* footer = AddBand<TfrxPageFooter>(page, "PageFooter1", 200, 20);
    footer->SetPrintOnFirstPage(false);
    AddMemo(footer, "F", 0, 0, 100, 18, "foot [Page#]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // The overlay is printed first under everything; the footer is left out on page one.
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "draft,1,2,3,4|draft,5,6,foot 2");
    TfrxCustomOutline* outline = r->PreviewPages()->Outline();
    outline->LevelRoot();
    ASSERT_EQ(outline->GetCount(), 6);
    std::string text;
    int pageNo = -1, top = -1;
    outline->ReadItem(4, text, pageNo, top);
    EXPECT_EQ(text, "row 5");
    EXPECT_EQ(pageNo, 1);
    EXPECT_EQ(top, 0);
}

TEST(ReportEngine, DrillDownGroupsShowTheirRowsWhenExpanded)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"G", "N"},
                                 {{Variant("A"), Variant(1)}, {Variant("A"), Variant(2)}, {Variant("B"), Variant(3)}});
    TfrxReportPage* page = AddPage(*r);
    auto* group = AddBand<TfrxGroupHeader>(page, "GroupHeader1", 10, 20);
    group->SetCondition("DS.\"G\"");
    group->SetDrillDown(true);
    AddMemo(group, "H", 0, 0, 100, 18, "[DS.\"G\"]");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "A,B");
    r->DrillState().Add("GroupHeader1.2");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "A,B,3");
}

TEST(ReportEngine, VerticalBandsRepeatAcrossARow)
{
    TEngineReport r;
    auto* rows = new TTableDataSet(*r, "R", {"N", "Name"}, Numbers(2));
    auto* columns = new TTableDataSet(*r, "C", {"N", "Name"}, Numbers(3));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(rows);
    AddMemo(data, "RowName", 0, 0, 100, 18, "r[R.\"N\"]");
    AddMemo(data, "Cell", 120, 0, 50, 18, "[R.\"N\"]x[C.\"N\"]");
    auto* across = AddBand<TfrxMasterData>(page, "MasterDataV", 0, 0);
    across->SetVertical(true);
    across->SetLeft(120);
    across->SetWidth(60);
    across->SetDataSet(columns);
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    std::string cells;
    for (const TPlaced& p : placed)
        cells += p.text + "@" + std::to_string(static_cast<int>(p.left)) + " ";
    EXPECT_EQ(cells, "r1@0 1x1@0 1x2@60 1x3@120 r2@0 2x1@0 2x2@60 2x3@120 ");
}

// A dot-matrix text object with a bottom frame line takes one character row more in a
// stretched band; other frame lines and plain text objects do not.
TEST(ReportEngine, ADotMatrixBottomLineAddsACharacterRowToAStretchedBand)
{
    struct Case {
        bool dotMatrix;
        TfrxFrameTypes lines;
        double nextTop;
    };
    const Case cases[] = {
        {true, TfrxFrameStyles::ftBottom, 34},
        {true, TfrxFrameStyles::ftTop, 17},
        {false, TfrxFrameStyles::ftBottom, 17},
    };
    for (const Case& c : cases) {
        TEngineReport r;
        TfrxReportPage* page = AddPage(*r);
        auto* title = AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 20);
        title->SetStretched(true);
        TfrxCustomMemoView* memo = nullptr;
        if (c.dotMatrix) {
            memo = new TfrxDMPMemoView(title);
            memo->SetName("Line");
            memo->SetBounds(0, 0, 100, 17);
            memo->SetText(u"x");
        } else {
            memo = AddMemo(title, "Line", 0, 0, 100, 17, "x");
        }
        memo->Frame()->SetTyp(c.lines);
        auto* summary = AddBand<TfrxReportSummary>(page, "ReportSummary1", 50, 20);
        AddMemo(summary, "S", 0, 0, 100, 18, "end");
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        const auto placed = PageObjects(*r->PreviewPages(), 0);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_DOUBLE_EQ(placed[1].top, c.nextTop) << "dot matrix " << c.dotMatrix << ", lines " << c.lines;
    }
}

TEST(ReportEngine, SubreportsOnTheParentBecomePartOfTheBand)
{
    TEngineReport r;
    auto* lines = new TTableDataSet(*r, "L", {"N", "Name"}, Numbers(3));
    TfrxReportPage* page = AddPage(*r);
    TfrxReportPage* inner = AddPage(*r, "Page2");
    auto* title = AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 20);
    title->SetStretched(true);
    auto* sub = new TfrxSubreport(r.report.get());
    sub->SetParent(title);
    sub->SetName("Subreport1");
    sub->SetBounds(10, 0, 200, 20);
    sub->SetPage(inner);
    sub->SetPrintOnParent(true);
    auto* data = AddBand<TfrxMasterData>(inner, "InnerData", 0, 15);
    data->SetDataSet(lines);
    AddMemo(data, "InnerMemo", 0, 0, 100, 15, "line [L.\"N\"]");
    auto* summary = AddBand<TfrxReportSummary>(page, "ReportSummary1", 50, 20);
    AddMemo(summary, "S", 0, 0, 100, 18, "end");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(PageBands(*r->PreviewPages(), 0), (std::vector<std::string>{"ReportTitle1", "ReportSummary1"}));
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    ASSERT_EQ(Texts(*r->PreviewPages(), 0), "line 1,line 2,line 3,end");
    EXPECT_DOUBLE_EQ(placed[2].top, 30);
    EXPECT_DOUBLE_EQ(placed[3].top, 45); // the title grew to hold the three lines
    // The copies are gone from the template again.
    EXPECT_EQ(title->Objects().size(), 1u);
}

TEST(ReportEngine, ObjectsOutsideBandsPrintWithTheirReportAtThePageStart)
{
    TEngineReport r;
    auto* firm = new TTableDataSet(*r, "Par", {"Firma"}, {{Variant("Biuro Zarządu")}});
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(6));
    TfrxReportPage* page = ShortPage(*r, 100);
    page->Font()->SetName("Courier New");
    AddMemo(page, "Top", 0, 0, 300, 18, "[Par.\"Firma\"] [Page#]");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    TfrxMemoView* side = AddMemo(page, "Side", 400, 0, 200, 18, "p. [Page]");
    side->SetParentFont(true);
    (void)firm;
    const TfrxObjectList order = page->Objects();
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    // Evaluated with the report when the page starts, in the page's font; the template keeps its
    // tree.
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Biuro Zarządu 1,p. 1,1,2,3,4,5|6");
    EXPECT_EQ(page->Objects(), order);
    EXPECT_EQ(side->Parent(), page);
    EXPECT_EQ(side->Font()->Name(), "Courier New");
    EXPECT_EQ(r->FindObject("Side"), side);
    EXPECT_TRUE(r->Errors().Text().empty()) << r->Errors().Text();
}
