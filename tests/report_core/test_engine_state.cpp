// What the engine keeps from row to row and from run to run: running sums of every value type,
// page footers written once per page however the page ended, property writes of scripts of
// every property type, and a second run of the same report giving the same pages.
#include <gtest/gtest.h>

#include <limits>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "report/core/engine/aggregates.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

// A page whose printable area is `height` pixels high.
TfrxReportPage* ShortPage(TfrxReport& report, double height, const std::string& name = "Page1")
{
    TfrxReportPage* page = AddPage(report, name);
    page->SetPaperHeight(height / kFrxMMToPixels + 20);
    return page;
}

std::string Joined(const std::vector<std::string>& texts, const std::string& separator = ",")
{
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : separator) + text;
    return all;
}

// How often a text stands on each page, pages separated by "|".
std::string CountsPerPage(TfrxCustomPreviewPages& pages, const std::string& text)
{
    std::string result;
    for (int p = 0; p < pages.GetCount(); ++p) {
        int count = 0;
        for (const std::string& placed : PageTexts(pages, p))
            count += placed == text;
        result += (p ? "|" : "") + std::to_string(count);
    }
    return result;
}

// A list of DS grouped by DS."G": the group header shows the group's value (object `key`),
// the footer a text of sums (object `sums`). Returns the page.
TfrxReportPage* AddGroupedList(TfrxReport& report, TTableDataSet* ds, const std::string& key, const std::string& sums,
                               const std::string& sumsText)
{
    TfrxReportPage* page = AddPage(report);
    auto* group = AddBand<TfrxGroupHeader>(page, "GroupHeader1", 20, 20);
    group->SetCondition("DS.\"G\"");
    AddMemo(group, key, 0, 0, 100, 18, "[DS.\"G\"]");
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 50, 20);
    data->SetDataSet(ds);
    auto* footer = AddBand<TfrxGroupFooter>(page, "GroupFooter1", 80, 20);
    AddMemo(footer, sums, 0, 0, 300, 18, sumsText);
    return page;
}

} // namespace

TEST(EngineState, RunningSumsKeepTheTypeRulesOfEveryValue)
{
    const double maxDouble = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        TfrxAggregateItem::Kind kind;
        std::vector<Variant> values;
        Variant expected;
    } cases[] = {
        {"integers", TfrxAggregateItem::akSum, {Variant(1), Variant(2), Variant(3)}, Variant(6)},
        {"integers past the Integer range", TfrxAggregateItem::akSum,
         {Variant(2000000000), Variant(2000000000), Variant(5)}, Variant(4000000005LL)},
        {"integers and doubles", TfrxAggregateItem::akSum, {Variant(1), Variant(2.5), Variant(3)}, Variant(6.5)},
        {"doubles with Nulls", TfrxAggregateItem::akSum, {Variant(1.5), plat::Null(), Variant(2.25)}, Variant(3.75)},
        {"average over the values that are not Null", TfrxAggregateItem::akAvg,
         {plat::Null(), Variant(1.5), Variant(2.5)}, Variant(2.0)},
        {"only Nulls", TfrxAggregateItem::akSum, {plat::Null(), plat::Null()}, Variant(0)},
        {"count with Nulls", TfrxAggregateItem::akCount, {plat::Null(), plat::Null(), plat::Null()}, Variant(3)},
        {"minimum of doubles", TfrxAggregateItem::akMin, {Variant(2.5), Variant(-1.0), Variant(3)}, Variant(-1.0)},
    };
    for (const Case& c : cases) {
        TfrxAggregateItem item;
        item.ItemKind = c.kind;
        for (const Variant& value : c.values)
            item.Add(value, 0);
        const Variant value = item.Value(0);
        EXPECT_EQ(value.VarType(), c.expected.VarType()) << c.what;
        EXPECT_EQ(value, c.expected) << c.what;
    }

    // A sum that leaves the range of Double fails as the general arithmetic does.
    TfrxAggregateItem overflow;
    overflow.ItemKind = TfrxAggregateItem::akSum;
    overflow.Add(Variant(maxDouble), 0);
    EXPECT_ANY_THROW(overflow.Add(Variant(maxDouble), 0));

    // Rolling back returns the sum before the last value, of either type.
    struct Rolled {
        std::vector<Variant> values;
        Variant expected;
    } rolls[] = {
        {{Variant(1.5), Variant(2)}, Variant(1.5)},
        {{Variant(1.5), Variant(2.5)}, Variant(1.5)},
        {{Variant(2), Variant(2.5)}, Variant(2)},
        {{Variant(1.5)}, Variant(0)},
    };
    for (const Rolled& roll : rolls) {
        TfrxAggregateItem rolled;
        rolled.ItemKind = TfrxAggregateItem::akSum;
        for (const Variant& value : roll.values)
            rolled.Add(value, 0);
        rolled.Rollback();
        EXPECT_EQ(rolled.Value(0), roll.expected) << roll.values.size() << " values";
    }

    // A page footer's sum kept aside while a block is kept together joins the sum at its end.
    TfrxAggregateItem kept;
    kept.ItemKind = TfrxAggregateItem::akSum;
    kept.PageFooterItem = true;
    kept.Add(Variant(1.25), 0);
    kept.StartKeep();
    kept.Add(Variant(2.5), 0);
    EXPECT_EQ(kept.Value(0), Variant(1.25));
    kept.EndKeep();
    kept.Add(Variant(0.25), 0);
    EXPECT_EQ(kept.Value(0), Variant(4.0));
}

TEST(EngineState, GroupTotalsOverNullsAndCountsAreTheSameInASecondRun)
{
    // Nulls read as 0 unless the report keeps them; an average leaves kept Nulls out.
    struct Case {
        bool convertNulls;
        const char* texts;
    } cases[] = {
        {true, "a; 1,5 0,75 2 1,5; b; 4000000002 1333333334 3 4000000003,5; c; 0 0 1 4000000003,5; "
               "4000000003,5 6"},
        {false, "a; 1,5 1,5 2 1,5; b; 4000000002 1333333334 3 4000000003,5; c; 0 0 1 4000000003,5; "
                "4000000003,5 6"},
    };
    for (const Case& c : cases) {
        TEngineReport r;
        r->EngineOptions()->SetConvertNulls(c.convertNulls);
        auto* ds = new TTableDataSet(*r, "DS", {"G", "V"},
                                     {{Variant("a"), Variant(1.5)},
                                      {Variant("a"), plat::Null()},
                                      {Variant("b"), Variant(2)},
                                      {Variant("b"), Variant(2000000000)},
                                      {Variant("b"), Variant(2000000000)},
                                      {Variant("c"), plat::Null()}});
        TfrxReportPage* page = AddGroupedList(
            *r, ds, "G", "S", "[SUM(<DS.\"V\">)] [AVG(<DS.\"V\">)] [COUNT(MasterData1)] [SUM(<DS.\"V\">, MasterData1, 2)]");
        auto* summary = AddBand<TfrxReportSummary>(page, "ReportSummary1", 110, 20);
        AddMemo(summary, "T", 0, 0, 300, 18, "[SUM(<DS.\"V\">)] [COUNT(MasterData1)]");

        // Each group starts its sums again; the running total (flag 2) goes on over the groups.
        for (int run = 1; run <= 2; ++run) {
            ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
            EXPECT_EQ(Joined(PageTexts(*r->PreviewPages(), 0), "; "), c.texts)
                << "ConvertNulls " << c.convertNulls << ", run " << run;
        }
    }
}

TEST(EngineState, APageFooterIsWrittenOncePerPage)
{
    // The footer printed by a script before the page ends, a summary that moves to a page of
    // its own, and a second report page continuing on the page of the first.
    struct Case {
        const char* what;
        bool footerFromScript, summaryOverflows, continuePage;
        const char* footers;
    } cases[] = {
        {"page ends only", false, false, false, "1|1"},
        {"footer shown by the script on the first row", true, false, false, "1|1"},
        {"summary on a page of its own", false, true, false, "1|1|1"},
        {"second report page on the same page", false, false, true, "1|1"},
    };
    for (const Case& c : cases) {
        TEngineReport r;
        std::vector<std::vector<Variant>> rows;
        for (int i = 1; i <= 6; ++i)
            rows.push_back({Variant(i)});
        auto* ds = new TTableDataSet(*r, "DS", {"N"}, rows);
        TfrxReportPage* page = ShortPage(*r, 100);
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 20, 20);
        data->SetDataSet(ds);
        AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
        auto* footer = AddBand<TfrxPageFooter>(page, "PageFooter1", 200, 20);
        AddMemo(footer, "F", 0, 0, 100, 18, "foot");
        if (c.summaryOverflows) {
            auto* summary = AddBand<TfrxReportSummary>(page, "ReportSummary1", 150, 50);
            AddMemo(summary, "S", 0, 0, 100, 18, "end");
        }
        if (c.footerFromScript) {
            data->SetOnBeforePrint("FooterFirst");
            r->ScriptText()->Lines().SetText("procedure FooterFirst(Sender: TfrxComponent);\nbegin\n"
                                             "  if <Line> = 1 then Engine.ShowBand(PageFooter1);\nend;\n\n"
                                             "begin\nend.");
        }
        if (c.continuePage) {
            TfrxReportPage* second = ShortPage(*r, 100, "Page2");
            second->SetPrintOnPreviousPage(true);
            auto* title = AddBand<TfrxReportTitle>(second, "ReportTitle2", 0, 10);
            AddMemo(title, "T2", 0, 0, 100, 8, "more");
            auto* secondFooter = AddBand<TfrxPageFooter>(second, "PageFooter2", 200, 20);
            AddMemo(secondFooter, "F2", 0, 0, 100, 18, "foot");
        }
        ASSERT_TRUE(r->BuildPreparedReport()) << c.what << ": " << r->Errors().Text();
        EXPECT_EQ(CountsPerPage(*r->PreviewPages(), "foot"), c.footers)
            << c.what << ": " << AllTexts(*r->PreviewPages());
    }
}

TEST(EngineState, ScriptsWritePropertiesOfEveryType)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N"}, {{Variant(1)}, {Variant(2)}});
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 20, 20);
    data->SetDataSet(ds);
    data->SetOnBeforePrint("Shape");
    AddMemo(data, "D", 0, 0, 100, 18, "[DS.\"N\"]");
    AddMemo(data, "Hidden", 120, 0, 50, 18, "hidden");
    r->ScriptText()->Lines().SetText(
        "procedure Shape(Sender: TfrxComponent);\nbegin\n"
        "  D.Left := 10 * <DS.\"N\">;\n"         // Double from an Integer
        "  D.Width := 60.5;\n"                   // Double
        "  Hidden.Visible := <DS.\"N\"> = 2;\n" // Boolean
        "  D.Color := 255;\n"                    // Integer
        "  D.HAlign := haRight;\n"               // enumeration
        "  D.TagStr := 'row' + IntToStr(<DS.\"N\">);\n" // text
        "  Set('Seen', IntToStr(D.Color) + ' ' + IntToStr(D.HAlign) + ' ' + D.TagStr);\n"
        "end;\n\nbegin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    std::vector<std::string> seen;
    for (const TPlaced& p : placed)
        seen.push_back(p.name + "@" + std::to_string(static_cast<int>(p.left)) + "/" +
                       std::to_string(static_cast<int>(p.width * 10)));
    EXPECT_EQ(Joined(seen), "D@10/605,D@20/605,Hidden@120/500");
    EXPECT_EQ(plat::VarToStr(r->Variables().GetVariable("Seen")), "255 1 row2");
}

TEST(EngineState, ObjectsChangedBetweenRunsArePrintedAsTheyAreNow)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N"}, {{Variant(1)}, {Variant(2)}});
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 20, 20);
    data->SetDataSet(ds);
    TfrxMemoView* a = AddMemo(data, "A", 0, 0, 50, 18, "a[DS.\"N\"]");
    TfrxMemoView* b = AddMemo(data, "B", 60, 0, 50, 18, "b[DS.\"N\"]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "a1,b1,a2,b2");

    // One object freed, one renamed and given an event, one added: the second run works on the
    // band's objects as they are now, not as the first run left them.
    delete b;
    a->SetName("Renamed");
    a->SetOnBeforePrint("Mark");
    AddMemo(data, "C", 120, 0, 50, 18, "c[DS.\"N\"]");
    r->ScriptText()->Lines().SetText("procedure Mark(Sender: TfrxComponent);\nbegin\n"
                                     "  Renamed.Text := 'r' + IntToStr(<DS.\"N\">);\n"
                                     "  C.Visible := <DS.\"N\"> = 2;\nend;\n\nbegin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "r1,r2,c2");
}

TEST(EngineState, SumsAndGroupsFollowTheirExpressionsChangedBetweenRuns)
{
    // Sums and group values read their fields straight from the data set once found there;
    // what they found must not outlive a change of the template, with the template kept over
    // the run or saved aside and loaded again (DestroyForms).
    for (const bool destroyForms : {false, true}) {
        TEngineReport r;
        r->EngineOptions()->SetDestroyForms(destroyForms);
        auto* ds = new TTableDataSet(*r, "DS", {"G", "H", "V", "W"},
                                     {{Variant("a"), Variant("x"), Variant(1.5), Variant(10)},
                                      {Variant("a"), Variant("y"), Variant(2), Variant(20)},
                                      {Variant("b"), Variant("y"), Variant(3), Variant(30)}});
        AddGroupedList(*r, ds, "Key", "Sums", "");

        // The first run has three items of one field (read once per row) and one of another.
        const struct {
            const char* condition; // of the group
            const char* key;       // the group header's text
            const char* sums;      // the footer's text
            const char* texts;
        } runs[] = {
            {"DS.\"G\"", "[DS.\"G\"]", "[SUM(<DS.\"V\">)] [SUM(<DS.\"V\">, MasterData1, 2)] [SUM(<DS.\"W\">)] [MAX(<DS.\"V\">)]",
             "a; 3,5 3,5 30 2; b; 3 6,5 30 3"},
            {"<DS.\"H\">", "[DS.\"H\"]", "[SUM(<DS.\"W\">)] [SUM(<DS.\"V\">)] [SUM(<DS.\"W\">, MasterData1, 2)]",
             "x; 10 1,5 10; y; 50 5 60"},
            {"DS.\"G\"", "[DS.\"G\"]", "[SUM(<DS.\"V\">)] [SUM(<DS.\"W\">)]", "a; 3,5 30; b; 3 30"},
        };
        for (const auto& run : runs) {
            auto* header = static_cast<TfrxGroupHeader*>(r->FindObject("GroupHeader1"));
            ASSERT_NE(header, nullptr);
            header->SetCondition(run.condition);
            static_cast<TfrxMemoView*>(r->FindObject("Key"))->SetText(plat::Utf8ToUtf16(run.key));
            static_cast<TfrxMemoView*>(r->FindObject("Sums"))->SetText(plat::Utf8ToUtf16(run.sums));
            ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
            EXPECT_EQ(Joined(PageTexts(*r->PreviewPages(), 0), "; "), run.texts)
                << "DestroyForms " << destroyForms << ", condition " << run.condition;
        }
    }
}
