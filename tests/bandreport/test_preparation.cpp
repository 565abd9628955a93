// Preparing band reports into pages: layout, groups, sums, page numbers and the options.
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "platform/rtl/sysutils.h"

using namespace plat;
using namespace bandtest;

namespace {

int DetailRows(const TPreparedPages& pages, int page)
{
    int n = 0;
    for (const auto& t : PageTexts(pages, page))
        n += t.rfind("Item ", 0) == 0;
    return n;
}

} // namespace

// Page header 15 mm + column header 6 mm leave 250 mm above the 6 mm footer: 50 rows of 5 mm.
TEST(BandReportPreparation, PageCountFollowsRowsAndSummary)
{
    struct Case {
        int rows;
        int pages;
        int lastPageRows;
    };
    const std::vector<Case> cases = {
        {1, 1, 1}, {48, 1, 48}, {49, 2, 0}, {50, 2, 0}, {98, 2, 48}, {99, 3, 0}, {120, 3, 20},
    };
    for (const auto& c : cases) {
        StockReport r(Numbered(c.rows, 1000));
        r.report->Prepare();
        const auto& pages = r.Pages();
        ASSERT_EQ(pages.Count(), c.pages) << c.rows << " rows";
        EXPECT_EQ(DetailRows(pages, pages.Count() - 1), c.lastPageRows) << c.rows << " rows";
        EXPECT_NE(pages.FindText(pages.Count() - 1, "Razem"), nullptr) << c.rows << " rows";
        EXPECT_EQ(PagesWith(pages, "Razem"), 1);
        int total = 0;
        for (int p = 0; p < pages.Count(); ++p)
            total += DetailRows(pages, p);
        EXPECT_EQ(total, c.rows);
    }
}

TEST(BandReportPreparation, BandsStandWhereTheLayoutPutsThem)
{
    StockReport r(Numbered(3, 10));
    r.report->Prepare();
    const auto& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.Page(0).SizeMM(), QSizeF(210, 297));
    // The title is centred over the band's width, at the top margin.
    const TDrawOp* title = pages.FindText(0, "Stan wyposażenia");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Rect, QRectF(10, 10, 190, 5));
    EXPECT_EQ(title->Alignment, TReportAlignment::taCenter);
    EXPECT_EQ(pages.FindText(0, "Nazwa")->Rect.topLeft(), QPointF(30, 25));
    // Rows follow the column header one under the other.
    EXPECT_EQ(pages.FindText(0, "Item 1")->Rect.topLeft(), QPointF(30, 31));
    EXPECT_EQ(pages.FindText(0, "Item 3")->Rect.topLeft(), QPointF(30, 41));
    const TDrawOp* amount = pages.FindText(0, "10,00");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Alignment, TReportAlignment::taRightJustify);
    // Summary right after the last row; page footer at the bottom margin.
    EXPECT_EQ(pages.FindText(0, "Razem")->Rect.top(), 46);
    EXPECT_EQ(pages.FindText(0, "30,00")->Rect.top(), 46);
    EXPECT_EQ(pages.FindText(0, "str. 1")->Rect.top(), 281);
    // Fonts are kept with the texts.
    EXPECT_EQ(pages.Fonts()[title->Font].Name, "Arial");
    EXPECT_EQ(pages.Fonts()[title->Font].Size, 10);
}

TEST(BandReportPreparation, LandscapePagesAreWiderThanHigh)
{
    StockReport r(Numbered(60, 100));
    r.report->SetOrientation(TPrinterOrientation::poLandscape);
    r.report->Prepare();
    ASSERT_EQ(r.Pages().Page(0).SizeMM(), QSizeF(297, 210));
    // 210 - 20 margins - 21 headers - 6 footer leaves 163 mm: 32 rows on the first page.
    EXPECT_EQ(DetailRows(r.Pages(), 0), 32);
}

TEST(BandReportPreparation, PageNumbersAndPageCount)
{
    StockReport r(Numbered(120, 1000));
    auto* of = Add<TReportSysData>(r.pageFooter, 0, 0, 60);
    of->SetData(TReportSysDataKind::sdPageOfPages);
    of->SetText("Strona  ");
    auto* count = Add<TReportSysData>(r.pageFooter, 80, 0, 20);
    count->SetData(TReportSysDataKind::sdPageCount);
    r.report->Prepare();
    const auto& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 3);
    for (int p = 0; p < 3; ++p) {
        const std::string n = std::to_string(p + 1);
        EXPECT_NE(pages.FindText(p, "Strona  " + n + " z  3"), nullptr) << p;
        EXPECT_NE(pages.FindText(p, "str. " + n), nullptr) << p;
        EXPECT_NE(pages.FindText(p, "3"), nullptr) << p;
    }
}

TEST(BandReportPreparation, DateTimeAndDetailNumbers)
{
    StockReport r(Numbered(3, 10));
    auto* date = Add<TReportSysData>(r.pageFooter, 0, 0, 60);
    date->SetText("drukowano dn: ");
    auto* time = Add<TReportSysData>(r.pageFooter, 60, 0, 40);
    time->SetData(TReportSysDataKind::sdTime);
    time->SetText("o godz. ");
    auto* lp = Add<TReportSysData>(r.detail, 180, 0, 10);
    lp->SetData(TReportSysDataKind::sdDetailNo);
    r.report->Prepare();
    const TDateTime at = r.report->PrintedAt();
    EXPECT_NE(r.Pages().FindText(0, "drukowano dn: " + DateToStr(at)), nullptr);
    EXPECT_NE(r.Pages().FindText(0, "o godz. " + TimeToStr(at)), nullptr);
    EXPECT_EQ(r.Pages().FindText(0, "3")->Rect.top(), 41);
}

TEST(BandReportPreparation, FirstPageHeaderAndLastPageFooterOptions)
{
    for (const bool first : {true, false})
        for (const bool last : {true, false}) {
            StockReport r(Numbered(110, 1000));
            r.report->FirstPageHeader = first;
            r.report->LastPageFooter = last;
            r.report->Prepare();
            const auto& pages = r.Pages();
            ASSERT_EQ(pages.Count(), 3);
            EXPECT_EQ(pages.FindText(0, "Stan wyposażenia") != nullptr, first);
            EXPECT_NE(pages.FindText(1, "Stan wyposażenia"), nullptr);
            EXPECT_NE(pages.FindText(1, "str. 2"), nullptr);
            EXPECT_EQ(pages.FindText(2, "str. 3") != nullptr, last);
            // Without the page header the column header moves to the top margin.
            EXPECT_EQ(pages.FindText(0, "Grupa")->Rect.top(), first ? 25 : 10);
        }
}

TEST(BandReportPreparation, EmptyDataPrintsOnlyWhenAsked)
{
    StockReport r({});
    int available = 0;
    QObject::connect(&r.report->Printer(), &TReportPrinter::PageAvailable, [&](int) { ++available; });
    r.report->Prepare();
    EXPECT_EQ(r.Pages().Count(), 0);
    EXPECT_TRUE(r.report->Printer().Finished());

    r.report->PrintIfEmpty = true;
    r.report->Prepare();
    ASSERT_EQ(r.Pages().Count(), 1);
    EXPECT_NE(r.Pages().FindText(0, "Stan wyposażenia"), nullptr);
    EXPECT_NE(r.Pages().FindText(0, "0,00"), nullptr);
    EXPECT_GT(available, 0);

    // A report without a data set: a blank form with its title and summary bands.
    TBandReport blank;
    blank.PrintIfEmpty = true;
    auto* title = new TReportBand(&blank, TReportBandType::rbTitle);
    Label(title, "ARKUSZ SPISU Z NATURY ", 0);
    auto* summary = new TReportBand(&blank, TReportBandType::rbSummary);
    Label(summary, "PODPISY", 0);
    blank.Prepare();
    ASSERT_EQ(blank.Printer().Pages().Count(), 1);
    EXPECT_EQ(PageTexts(blank.Printer().Pages(), 0), (std::vector<std::string>{"ARKUSZ SPISU Z NATURY ", "PODPISY"}));
    blank.PrintIfEmpty = false;
    blank.Prepare();
    EXPECT_EQ(blank.Printer().Pages().Count(), 0);
}

TEST(BandReportPreparation, BeforePrintSuppressesABandAndAfterPrintIsTold)
{
    StockReport r(Numbered(4, 10));
    std::vector<bool> printed;
    r.detail->BeforePrint = [&](TReportBand&, bool& print) {
        print = r.data->FieldByName("Nazwa")->AsString() != "Item 2";
    };
    r.detail->AfterPrint = [&](TReportBand&, bool wasPrinted) { printed.push_back(wasPrinted); };
    r.report->Prepare();
    EXPECT_EQ(printed, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(r.Pages().FindText(0, "Item 2"), nullptr);
    // The next row takes the place of the left-out one.
    EXPECT_EQ(r.Pages().FindText(0, "Item 3")->Rect.top(), 36);
    // A band switched off never runs its events.
    r.detail->SetEnabled(false);
    printed.clear();
    r.report->Prepare();
    EXPECT_EQ(printed, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(r.Pages().FindText(0, "Item 1"), nullptr);
}

TEST(BandReportPreparation, GroupsWithNewPageAndSumsResetPerGroup)
{
    StockReport r(Numbered(9, 3));
    r.AddGroup(true);
    r.report->Prepare();
    const auto& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 3);
    for (int p = 0; p < 3; ++p) {
        const std::string g = "G0" + std::to_string(p + 1);
        // Each group on its own page, header first under the column header.
        EXPECT_EQ(pages.FindText(p, "Grupa " + g)->Rect.top(), 31) << g;
        // The footer shows the group it closes, with that group's sum.
        const TDrawOp* footer = pages.FindText(p, "Razem grupa " + g);
        ASSERT_NE(footer, nullptr) << g;
        const TDrawOp* sum = pages.FindText(p, "30,00");
        ASSERT_NE(sum, nullptr) << g;
        EXPECT_EQ(sum->Rect.top(), footer->Rect.top());
        EXPECT_EQ(DetailRows(pages, p), 3);
    }
    EXPECT_NE(pages.FindText(2, "90,00"), nullptr);
    EXPECT_EQ(PagesWith(pages, "Razem"), 1);
}

TEST(BandReportPreparation, GroupsWithoutNewPageShareAPage)
{
    StockReport r(Numbered(9, 3));
    r.AddGroup(false);
    r.report->Prepare();
    ASSERT_EQ(r.Pages().Count(), 1);
    const auto texts = PageTexts(r.Pages(), 0);
    const std::vector<std::string> heads(texts.begin() + 3, texts.begin() + 4);
    EXPECT_EQ(heads[0], "Grupa G01");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "30,00"), 3);
}

TEST(BandReportPreparation, NestedGroupsCloseInnerFirst)
{
    StockReport r({{"A", "x", 1, 1}, {"A", "y", 1, 2}, {"B", "y", 1, 4}});
    auto* outer = r.AddGroup(false);
    (void)outer;
    auto* inner = new TReportGroup(r.report.get());
    inner->SetExpression("Grupa + Nazwa");
    auto* innerFooter = new TReportBand(r.report.get(), TReportBandType::rbGroupFooter);
    inner->SetFooterBand(innerFooter);
    auto* e = Add<TReportExpr>(innerFooter, 0, 0, 50);
    e->SetExpression("'sub ' + Grupa + Nazwa");
    r.report->Prepare();
    std::vector<std::string> order;
    for (const auto& t : PageTexts(r.Pages(), 0))
        if (t.rfind("sub ", 0) == 0 || t.rfind("Razem grupa", 0) == 0)
            order.push_back(t);
    EXPECT_EQ(order, (std::vector<std::string>{"sub Ax", "sub Ay", "Razem grupa A", "sub By", "Razem grupa B"}));
}

// A footer that leaves out groups of one row resets its sums itself, so the next group's
// subtotal holds only its own rows.
TEST(BandReportPreparation, SuppressedGroupFooterWithManualReset)
{
    StockReport r({{"G1", "a", 1, 5}, {"G2", "b", 2, 10}, {"G2", "c", 3, 20}});
    TReportExpr* sum = nullptr;
    auto* group = r.AddGroup(false, &sum);
    int rows = 0;
    group->BeforePrint = [&](TReportBand&, bool&) { rows = 0; };
    r.detail->BeforePrint = [&](TReportBand&, bool&) { ++rows; };
    group->FooterBand()->BeforePrint = [&](TReportBand&, bool& print) {
        print = rows >= 2;
        if (!print)
            sum->Reset();
    };
    r.report->Prepare();
    const auto& pages = r.Pages();
    EXPECT_EQ(pages.FindText(0, "Razem grupa G1"), nullptr);
    EXPECT_NE(pages.FindText(0, "Razem grupa G2"), nullptr);
    EXPECT_NE(pages.FindText(0, "30,00"), nullptr);
    EXPECT_EQ(pages.FindText(0, "35,00")->Rect.top(), pages.FindText(0, "Razem")->Rect.top());
}

// A page sum reset after each page footer and a running sum that is not: the row that moves
// to the next page counts on that page.
TEST(BandReportPreparation, PageSumsAndRunningSums)
{
    StockReport r(Numbered(60, 1000));
    auto* pageSum = Add<TReportExpr>(r.pageFooter, 60, 0, 30);
    pageSum->SetExpression("SUM(Kwota)");
    pageSum->SetResetAfterPrint(true);
    auto* running = Add<TReportExpr>(r.pageFooter, 100, 0, 30);
    running->SetExpression("'run ' + (SUM(Kwota) + 0)");
    auto* count = Add<TReportExpr>(r.pageFooter, 130, 0, 20);
    count->SetExpression("'n=' + COUNT");
    count->SetResetAfterPrint(true);
    r.report->Prepare();
    const auto& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_NE(pages.FindText(0, "500"), nullptr);
    EXPECT_NE(pages.FindText(0, "run 500"), nullptr);
    EXPECT_NE(pages.FindText(0, "n=50"), nullptr);
    EXPECT_NE(pages.FindText(1, "100"), nullptr);
    EXPECT_NE(pages.FindText(1, "run 600"), nullptr);
    EXPECT_NE(pages.FindText(1, "n=10"), nullptr);
}

// The inventory-sheet pattern: each user on a new page, the page header left out where the
// group header already shows the head, page numbers and running sums restarting per user.
TEST(BandReportPreparation, PerGroupPageNumbersAndRunningSums)
{
    StockReport r(Numbered(120, 60));
    auto* group = r.AddGroup(true);
    int rowsOfUser = 0;
    int pageOfUser = 0;
    auto* running = Add<TReportExpr>(r.pageFooter, 100, 0, 30);
    running->SetExpression("SUM(Kwota)");
    auto* pageLabel = Label(r.pageFooter, "", 0);
    group->BeforePrint = [&](TReportBand&, bool&) { rowsOfUser = 0; };
    group->FooterBand()->AfterPrint = [&](TReportBand&, bool) { rowsOfUser = 0; };
    group->AfterPrint = [&](TReportBand&, bool) {
        pageOfUser = 0;
        running->Reset();
    };
    r.detail->BeforePrint = [&](TReportBand&, bool&) { ++rowsOfUser; };
    r.pageHeader->BeforePrint = [&](TReportBand&, bool& print) { print = rowsOfUser != 0; };
    r.pageFooter->BeforePrint = [&](TReportBand&, bool&) {
        pageLabel->SetCaption("str. " + std::to_string(++pageOfUser));
    };
    r.report->Prepare();
    const auto& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 4);
    const std::vector<std::string> numbers = {"str. 1", "str. 2", "str. 1", "str. 2"};
    // Without the page header the first page of a user holds 51 rows.
    const std::vector<std::string> sums = {"510", "600", "510", "600"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_NE(pages.FindText(p, numbers[p]), nullptr) << p;
        EXPECT_NE(pages.FindText(p, sums[p]), nullptr) << p;
        EXPECT_EQ(pages.FindText(p, "Stan wyposażenia") != nullptr, p % 2 == 1) << p;
    }
    EXPECT_NE(pages.FindText(2, "Grupa G02"), nullptr);
}

TEST(BandReportPreparation, ChildBandFollowsItsPrintedParent)
{
    StockReport r(Numbered(2, 10));
    auto* child = new TReportChildBand(r.detail);
    child->SetHeight(4);
    auto* note = Add<TReportExpr>(child, 20, 0, 80);
    note->SetExpression("'note ' + Nazwa");
    r.detail->BeforePrint = [&](TReportBand&, bool& print) {
        print = r.data->FieldByName("Nazwa")->AsString() == "Item 2";
    };
    r.report->Prepare();
    EXPECT_EQ(r.Pages().FindText(0, "note Item 1"), nullptr);
    EXPECT_EQ(r.Pages().FindText(0, "note Item 2")->Rect.top(), 36);
}

TEST(BandReportPreparation, ExpressionsAndMasks)
{
    StockReport r({{"G1", "O'Brien", 1.5, 1234.5}});
    struct Case {
        std::string expression;
        std::string mask;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"qZest.Grupa + ' - ' + qZest.Nazwa", "", "G1 - O'Brien"},
        {"'it''s'", "", "it's"},
        {"Ilosc * 2 + 1", "", "4"},
        {"(Kwota - 234.5) / 2", "0.00", "500,00"},
        {"-Ilosc", "0.0", "-1,5"},
        {"Kwota", "#,##0.00", "1 234,50"},
        {"Kwota", "### ### ### ##0.00", "  1 234,50"},  // literal blanks of the mask stay
        {"", "", ""},
    };
    std::vector<TReportExpr*> exprs;
    for (const auto& c : cases) {
        auto* e = Add<TReportExpr>(r.summary, 0, 20, 50);
        e->SetExpression(c.expression);
        e->SetMask(c.mask);
        exprs.push_back(e);
    }
    r.report->Prepare();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(FormatMasked(exprs[i]->Value(), cases[i].mask), cases[i].text) << cases[i].expression;
    EXPECT_NE(r.Pages().FindText(0, "G1 - O'Brien"), nullptr);
}

// An exact decimal (a Currency value, as the register's amounts are read) is formatted to its
// last digit: the largest has more digits than a double keeps.
TEST(BandReportPreparation, ExactDecimalsAreFormattedToTheLastDigit)
{
    EXPECT_EQ(FormatMasked(Variant(Currency::FromRaw(9223372036854775800)), "#,##0.00"), "922 337 203 685 477,58");
    EXPECT_EQ(FormatMasked(Variant(Currency::FromRaw(-219999999999997800)), "#,##0.00"), "-21 999 999 999 999,78");
}

TEST(BandReportPreparation, BadExpressionsAreReported)
{
    TReportExpr* e = nullptr;
    StockReport r(Numbered(1, 1));
    e = Add<TReportExpr>(r.summary, 0, 0, 10);
    for (const char* bad : {"SUM(", "'open", "Grupa +", "1 2", "qZest.", "#"})
        EXPECT_THROW(e->SetExpression(bad), EReportExpressionError) << bad;
    e->SetExpression("Grupa");   // a failed text leaves the previous one
    EXPECT_THROW(e->SetExpression("Grupa +"), EReportExpressionError);
    EXPECT_EQ(e->Expression(), "Grupa");
    for (const char* unknown : {"Missing", "other.Grupa"}) {
        e->SetExpression(unknown);
        try {
            r.report->Prepare();
            ADD_FAILURE() << unknown;
        } catch (const EReportExpressionError& ex) {
            EXPECT_NE(std::string(ex.what()).find(unknown), std::string::npos) << ex.what();
        }
        EXPECT_FALSE(r.report->Preparing());
    }
}

TEST(BandReportPreparation, ProgressAndPageEvents)
{
    StockReport r(Numbered(120, 1000));
    std::vector<int> progress;
    std::vector<int> available;
    QObject::connect(&r.report->Printer(), &TReportPrinter::ProgressUpdate, [&](int p) { progress.push_back(p); });
    QObject::connect(&r.report->Printer(), &TReportPrinter::PageAvailable, [&](int n) { available.push_back(n); });
    r.report->Prepare();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // One notice per finished page, then one when the report is done.
    EXPECT_EQ(available, (std::vector<int>{1, 2, 3, 3}));
}
