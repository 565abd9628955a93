#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "auxreport/core/forms/progress_form.h"
#include "platform/gui/form.h"
#include "platform/rtl/streams.h"
#include "generation_fixture.h"
#include "report_model_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;
using testsupport::TprMemoryDataset;

namespace {

// Equipment cards in rooms and kinds: 2 rooms, the first with two kinds.
TprMemoryDataset* Cards(plat::TComponent* owner, int count = 5)
{
    auto* ds = new TprMemoryDataset(owner);
    ds->SetName("Cards");
    const char* rooms[] = {"A1", "A1", "A1", "B2", "B2", "B2", "B2"};
    const char* kinds[] = {"Biurko", "Biurko", "Krzesło", "Szafa", "Szafa", "Szafa", "Szafa"};
    for (int i = 0; i < count; ++i)
        ds->Rows.push_back({{"Room", plat::Variant(rooms[i % 7])},
                            {"Kind", plat::Variant(kinds[i % 7])},
                            {"Name", plat::Variant("Item " + std::to_string(i + 1))},
                            {"Price", plat::Variant(10 * (i + 1))}});
    return ds;
}

struct GroupsReport : ReportBuilder {
    TprHDetailBand* detail;
    explicit GroupsReport(int rows = 5)
    {
        Cards(&Report, rows);
        detail = testsupport::AddGroupsTemplate(*this);
    }
};

// A detail band over the cards, without objects.
struct CardList : ReportBuilder {
    TprHDetailBand* detail;
    explicit CardList(int rows)
    {
        Cards(&Report, rows);
        detail = AddBand<TprHDetailBand>("Detail", 20);
        detail->DataSetName = "Cards";
    }
};

} // namespace

TEST(ReportGeneration, GroupsSumsAndPageNumbersOnOnePage)
{
    GroupsReport t;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    const TprEndPage& page = *t.Report.GetEndPage(0);
    EXPECT_EQ(ReportBuilder::Texts(page),
              (std::vector<std::string>{"Spis wyposażenia (1 str.)",
                                        "Strona 1 z 1",
                                        "Pokój A1 (razem 60)",
                                        "Biurko",
                                        "Item 1",
                                        "10",
                                        "Item 2",
                                        "20",
                                        "Suma Biurko: 30",
                                        "Krzesło",
                                        "Item 3",
                                        "30",
                                        "Suma Krzesło: 30",
                                        "Suma pokoju: 60",
                                        "Pokój B2 (razem 90)",
                                        "Szafa",
                                        "Item 4",
                                        "40",
                                        "Item 5",
                                        "50",
                                        "Suma Szafa: 90",
                                        "Suma pokoju: 90",
                                        "Ogółem: 150",
                                        "Razem na stronie: 150"}));
    // Rectangles: 10 mm margins at 96 ppi are 38 pixels; bands follow each other.
    const std::vector<int> tops = ReportBuilder::Tops(page);
    EXPECT_EQ(tops[0], 38);       // title
    EXPECT_EQ(tops[1], 38 + 30);  // page header under the title
    EXPECT_EQ(tops[2], 38 + 50);  // first group header
    EXPECT_EQ(page.Objects[4]->DrawRect.Left, 38 + 20);
    EXPECT_EQ(page.Objects[4]->DrawRect.Right, 38 + 200);
    const int bottom = plat::MulDiv(2100, 96 * 100, 25400) - 38;
    EXPECT_EQ(tops.back(), bottom - 20); // the footer at the page's bottom
}

// Sums and groups keep their formulas' compiled forms during a run: a formula changed before
// the next run is calculated anew.
TEST(ReportGeneration, ChangedSumAndGroupFormulasTakeEffectOnTheNextRun)
{
    GroupsReport t;
    ASSERT_TRUE(t.Report.PrepareReport());
    t.Report.Values()->GetItem(2)->SetFormula("Cards.Price * 2"); // Total
    dynamic_cast<TprGroup*>(t.Report.FindComponent("Room"))->Valid = "Cards.Kind";
    ASSERT_TRUE(t.Report.PrepareReport());
    const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(0));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Suma pokoju: 60"), 0);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& s) { return s.rfind("Suma pokoju:", 0) == 0; }),
              3);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ogółem: 300"), texts.end());
}

TEST(ReportGeneration, RowsFlowOntoNewPagesWithRepeatedHeadersAndPageTotals)
{
    GroupsReport t(70);
    ASSERT_TRUE(t.Report.PrepareReport());
    const int pages = t.Report.GetEndPagesCount();
    ASSERT_GT(pages, 1);
    int grand = 0;
    for (int i = 0; i < pages; ++i) {
        const TprEndPage& page = *t.Report.GetEndPage(i);
        const std::vector<std::string> texts = ReportBuilder::Texts(page);
        const std::string expectedHeader = "Strona " + std::to_string(i + 1) + " z " + std::to_string(pages);
        EXPECT_EQ(i == 0 ? texts[1] : texts[0], expectedHeader);
        // The page total is the sum of the prices printed on the page.
        int onPage = 0;
        for (size_t k = 0; k + 1 < texts.size(); ++k)
            if (texts[k].rfind("Item ", 0) == 0)
                onPage += std::stoi(texts[k + 1]);
        grand += onPage;
        EXPECT_EQ(texts.back(), "Razem na stronie: " + std::to_string(onPage)) << i;
        // Nothing is placed below the footer's top.
        for (const auto& obj : page.Objects)
            EXPECT_LE(obj->DrawRect.Bottom, page.Objects.back()->DrawRect.Bottom);
    }
    EXPECT_EQ(grand, 10 * 70 * 71 / 2);
}

// A page total and a carried one (with Accumulate: this page's and every page's before it) are
// right on every page, and each is worked out from the records' values once for all pages, not
// again over every record for each page that prints it.
TEST(ReportGeneration, PageAndCarriedTotalsLookAtEachRecordOnce)
{
    constexpr int kRows = 240;
    GroupsReport t(kRows);
    t.AddSum("Carried", "Cards.Price", "Cards", TprValue::rvtPage)->Accumulate = true;
    t.AddMemo(t.Page->Bands().FindByName("PageFooter"), "CarriedText", "Z przeniesienia: [Carried]", 0, 0, 400, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    const int pages = t.Report.GetEndPagesCount();
    ASSERT_GT(pages, 5);
    int carried = 0;
    for (int i = 0; i < pages; ++i) {
        const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(i));
        int onPage = 0;
        for (size_t k = 0; k + 1 < texts.size(); ++k)
            if (texts[k].rfind("Item ", 0) == 0)
                onPage += std::stoi(texts[k + 1]);
        carried += onPage;
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], "Razem na stronie: " + std::to_string(onPage)) << i;
        EXPECT_EQ(texts.back(), "Z przeniesienia: " + std::to_string(carried)) << i;
    }
    EXPECT_EQ(carried, 10 * kRows * (kRows + 1) / 2);
    for (const char* name : {"PageSum", "Carried"})
        EXPECT_EQ(t.Report.Values()->FindByName(name)->SavedValuesRead(), size_t{kRows}) << name;
}

TEST(ReportGeneration, FormulaVersionsAreChosenPerRecord)
{
    CardList t(4);
    TprMemoObj* memo = t.AddMemo(t.detail, "Price", "[Cards.Price]", 0, 0, 100, 18);
    auto* expensive = dynamic_cast<TprMemoObjRecVersion*>(memo->DRec()->Versions()->Add());
    expensive->Assign(memo->DefaultMemoVersion());
    expensive->Formula = "Cards.Price > 20";
    expensive->Memo.SetText("drogie: [Cards.Price]");
    auto* hidden = dynamic_cast<TprMemoObjRecVersion*>(memo->DRec()->Versions()->Add());
    hidden->Formula = "Cards.Price = 10";
    hidden->Visible = false;
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"20", "drogie: 30", "drogie: 40"}));
}

TEST(ReportGeneration, UnknownDataSetStopsWithNoPages)
{
    GroupsReport t;
    ASSERT_TRUE(t.Report.PrepareReport());
    t.detail->DataSetName = "Karty";
    t.Report.Values()->GetItem(0)->DataSetName = "Karty";
    try {
        t.Report.PrepareReport();
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "DataSet [Karty] not found");
    }
    EXPECT_EQ(t.Report.GetEndPagesCount(), 0);
    EXPECT_FALSE(t.Report.Prepared());
}

TEST(ReportGeneration, CancelInTheProgressWindowReturnsFalseQuietly)
{
    GroupsReport t(30);
    t.Report.ShowProgress = true;
    int cells = 0;
    t.Report.OnFirstPassObject = [&cells](TprCustomReport* report, TprObj*, bool&) {
        if (++cells == 10)
            report->ProgressForm()->bCancelClick();
    };
    bool result = true;
    EXPECT_NO_THROW(result = t.Report.PrepareReport());
    EXPECT_FALSE(result);
    EXPECT_TRUE(t.Report.Cancelled());
    EXPECT_EQ(t.Report.GetEndPagesCount(), 0);
    EXPECT_EQ(t.Report.ProgressForm(), nullptr);
}

// A run started while a modal window is up (the modal designer's Preview, say) can still be
// stopped from its progress window, through the window system as the user does it: a click on
// Cancel, or the request to close the window.
TEST(ReportGeneration, TheProgressWindowOverAModalWindowStopsTheRunByClickOrClose)
{
    for (bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "click");
        GroupsReport t(30);
        t.Report.ShowProgress = true;
        plat::TForm modal;
        bool result = true, shown = false;
        int cells = 0;
        t.Report.OnFirstPassObject = [&](TprCustomReport* report, TprObj*, bool&) {
            TprProgressForm* progress = report->ProgressForm();
            if (++cells != 10 || !progress)
                return;
            shown = progress->isVisible() && progress->windowHandle();
            if (!shown)
                return;
            if (byClose) {
                progress->windowHandle()->close();
            } else {
                QPushButton* cancel = progress->bCancel();
                QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, {},
                                  cancel->mapTo(progress, cancel->rect().center()));
            }
        };
        QTimer::singleShot(0, &modal, [&] {
            result = t.Report.PrepareReport();
            modal.SetModalResult(plat::mrOk);
        });
        modal.ShowModal();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(result);
        EXPECT_TRUE(t.Report.Cancelled());
        EXPECT_EQ(t.Report.ProgressForm(), nullptr);
    }
}

TEST(ReportGeneration, PrintVariables)
{
    TprReport report;
    report.Copies = 3;
    report.CurrentCopy = 2;
    report.SetPrinterName("Biuro");
    report.OnFoundPrintVariable = [](TprCustomReport*, const std::string& name, std::string& value) {
        if (name == "Y")
            value = "why";
    };
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"@@COPY@@/@@copies@@ @@PRINTER@@ [@@X@@]", "2/3 Biuro []"},
                 {"@@Y@@@@COPY@@", "why2"},
                 {"tail @@COPY@@ @@open", "tail 2 @@open"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        report.ReplacePrintVariables(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ReportGeneration, FixtureSavedAsTextReadSavedBinaryReadAndSavedAsTextIsTheSame)
{
    GroupsReport t;
    plat::TStringStream text1("");
    t.Report.SaveTemplateToStream(text1, false);
    const std::string& s = text1.DataString();
    EXPECT_NE(s.find("            Memo.Strings = (\r\n              '[Cards.Name]')\r\n"), std::string::npos);
    EXPECT_NE(s.find("            Font.Name = 'Arial'\r\n            FontSize = 10\r\n"), std::string::npos);

    TprReport r2;
    r2.SetScreenPixelsPerInch(96, 96);
    text1.SetPosition(0);
    r2.LoadTemplateFromStream(text1, false);
    plat::TStringStream binary("");
    r2.SaveTemplateToStream(binary, true);
    TprReport r3;
    r3.SetScreenPixelsPerInch(96, 96);
    binary.SetPosition(0);
    r3.LoadTemplateFromStream(binary, true);
    plat::TStringStream text2("");
    r3.SaveTemplateToStream(text2, false);
    EXPECT_EQ(text2.DataString(), text1.DataString());

    // The reloaded template generates the same pages from the same data.
    Cards(&r3, 5);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_TRUE(r3.PrepareReport());
    ASSERT_EQ(r3.GetEndPagesCount(), 1);
    EXPECT_EQ(ReportBuilder::Texts(*r3.GetEndPage(0)), ReportBuilder::Texts(*t.Report.GetEndPage(0)));
    EXPECT_EQ(ReportBuilder::Tops(*r3.GetEndPage(0)), ReportBuilder::Tops(*t.Report.GetEndPage(0)));
}

TEST(ReportGeneration, BandSizeFollowsItsResizeMode)
{
    ReportBuilder t;
    testsupport::RegisterTestKind();
    auto* band = t.AddBand<TprHTitleBand>("Title", 50);
    auto add = [&](const char* name, int top, int bottom, int grow) {
        auto* obj = new testsupport::TprTestObj(&t.Report);
        obj->SetName(name);
        obj->SetBand(band);
        obj->DRec()->SetRect(0, top, 10, bottom);
        obj->Grow = grow;
        obj->FirstPass();
        return obj;
    };
    TprObj* a = add("A", 0, 10, 5);  // generated bottom 15
    TprObj* b = add("B", 20, 30, 30); // generated bottom 60
    add("C", 0, 20, 0);               // not listed
    band->ResizeObjs.Add(a);
    band->ResizeObjs.Add(b);
    const struct {
        TprBand::TprBandResizeMode mode;
        int expected;
    } cases[] = {
        {TprBand::prbrmNone, 50},
        {TprBand::prbrmMaxObj, 60},          // the largest generated bottom
        {TprBand::prbrmMaxResizeObj, 50 + 30}, // B: design size + its growth
        {TprBand::prbrmMinResizeObj, 50 + 5},  // the listed object with the smallest bottom: A
    };
    for (const auto& c : cases) {
        band->ResizeMode = c.mode;
        EXPECT_EQ(band->CalcGeneratedSize(), c.expected) << c.mode;
    }
    band->ResizeObjs.Clear();
    band->ResizeMode = TprBand::prbrmMinResizeObj;
    EXPECT_EQ(band->CalcGeneratedSize(), 50); // an empty list keeps the design size
}

// Generated memo instances stay plain on their pages until asked for; what a handler changed in
// one instance, or the template between two runs, shows on the instances it concerns only.
TEST(ReportGeneration, PlainInstancesKeepWhatDiffersBetweenThem)
{
    CardList t(4);
    TprMemoObj* name = t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    t.AddMemo(t.detail, "Hidden", "ukryte [Cards.Name]", 100, 0, 200, 18)->DefaultMemoVersion()->Visible = false;
    t.Report.OnFirstPassObject = [name](TprCustomReport* report, TprObj* obj, bool&) {
        std::string expression = "Cards.Price";
        TprVarValue price;
        report->Parser().CalcExpression(expression, price);
        auto* v = dynamic_cast<TprMemoObjRecVersion*>(obj->ARec()->Version(0));
        if (obj == name && prVarValueToInteger(price) > 20) {
            v->FillColor = plat::clRed;
            v->Font().SetColor(plat::clBlue);
        }
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    TprEndPage& page = *t.Report.GetEndPage(0);
    ASSERT_EQ(page.Objects.size(), 4u); // the invisible memo prints nothing
    for (const TprPageObject& obj : page.Objects)
        EXPECT_TRUE(obj.IsPlain());
    EXPECT_EQ(ReportBuilder::Placed(page),
              (std::vector<std::string>{"Item 1@38,38", "Item 2@38,58", "Item 3@38,78", "Item 4@38,98"}));
    std::vector<int> fills, colors;
    for (const TprPageObject& obj : page.Objects) {
        EXPECT_FALSE(obj.IsPlain());
        const auto* memo = dynamic_cast<const TprMemoObjRecVersion*>(obj.get());
        fills.push_back(memo->FillColor);
        colors.push_back(memo->Font().Color());
    }
    const int white = plat::clWhite, red = plat::clRed, blue = plat::clBlue;
    const int text = std::as_const(*name->DefaultMemoVersion()).Font().Color();
    EXPECT_EQ(fills, (std::vector<int>{white, white, red, red}));
    EXPECT_EQ(colors, (std::vector<int>{text, text, blue, blue}));
    // The template keeps its own look; a change to it shows in the next run.
    EXPECT_EQ(name->DefaultMemoVersion()->FillColor, white);
    EXPECT_EQ(name->DefaultMemoVersion()->Memo.Text(), "[Cards.Name]");
    t.Report.OnFirstPassObject = nullptr;
    name->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhRight;
    ASSERT_TRUE(t.Report.PrepareReport());
    for (const TprPageObject& obj : t.Report.GetEndPage(0)->Objects)
        EXPECT_EQ(dynamic_cast<const TprMemoObjRecVersion*>(obj.get())->hAlign, TprMemoObjRecVersion::prhRight);
}

// Objects made at once and objects whose text waits for the page count print in the order of
// the template; a waiting one that prints nothing leaves no empty place on the page.
TEST(ReportGeneration, ObjectsWaitingForThePageCountKeepTheirPlaceOnThePage)
{
    CardList t(2);
    t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    t.AddMemo(t.detail, "Of", "z [PagesCount]", 100, 0, 150, 18);
    t.AddMemo(t.detail, "Hidden", "[PagesCount]", 150, 0, 200, 18)->DefaultMemoVersion()->Visible = false;
    t.AddMemo(t.detail, "Price", "[Cards.Price]", 200, 0, 300, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    const TprEndPage& page = *t.Report.GetEndPage(0);
    EXPECT_EQ(ReportBuilder::Placed(page), (std::vector<std::string>{"Item 1@38,38", "z 1@138,38", "10@238,38",
                                                                     "Item 2@38,58", "z 1@138,58", "20@238,58"}));
    EXPECT_TRUE(std::all_of(page.Objects.begin(), page.Objects.end(), [](const TprPageObject& o) { return bool(o); }));
}

// A design record changed while the report generates, by a handler that does not see the
// objects' generation records: the instances made after the change show it, those made
// before keep the look they were made with.
TEST(ReportGeneration, PlainInstancesFollowTheTemplateChangedDuringTheRun)
{
    CardList t(4);
    TprMemoObj* name = t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    int rows = 0;
    t.Report.OnBandGenerateCell = [&](TprCustomReport*, TprGenHorzBandInfo* horz, TprGenVertBandInfo*) {
        if (!horz || horz->Vector->Band != t.detail)
            return;
        TprMemoObjRecVersion* v = name->DefaultMemoVersion();
        if (++rows == 3) {
            v->hAlign = TprMemoObjRecVersion::prhRight;
            v->FillColor = plat::clRed;
        } else if (rows == 4) {
            v->FillColor = plat::clWhite;
        }
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    std::vector<int> aligns, fills;
    for (const TprPageObject& obj : t.Report.GetEndPage(0)->Objects) {
        const auto* memo = dynamic_cast<const TprMemoObjRecVersion*>(obj.get());
        aligns.push_back(memo->hAlign);
        fills.push_back(memo->FillColor);
    }
    const int left = TprMemoObjRecVersion::prhLeft, right = TprMemoObjRecVersion::prhRight;
    const int white = plat::clWhite, red = plat::clRed;
    EXPECT_EQ(aligns, (std::vector<int>{left, left, right, right}));
    EXPECT_EQ(fills, (std::vector<int>{white, white, red, white}));
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"Item 1", "Item 2", "Item 3", "Item 4"}));
}

// Bands keep the report they belong to only while it generates: a band given to another
// report afterwards answers with that one, during a run as well as after it.
TEST(ReportGeneration, BandsAnswerWithTheReportThatOwnsThemNow)
{
    CardList t(2);
    t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    TprReport other;
    int seen = 0;
    t.Report.OnBandGenerateCell = [&](TprCustomReport* sender, TprGenHorzBandInfo*, TprGenVertBandInfo*) {
        EXPECT_EQ(t.detail->Report(), sender);
        other.InsertComponent(t.detail);
        EXPECT_EQ(t.detail->Report(), &other);
        t.Report.InsertComponent(t.detail);
        ++seen;
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)), (std::vector<std::string>{"Item 1", "Item 2"}));
    other.InsertComponent(t.detail);
    EXPECT_EQ(t.detail->Report(), &other);
    t.Report.InsertComponent(t.detail);
    EXPECT_EQ(t.detail->Report(), &t.Report);
}

namespace {

std::vector<std::vector<std::string>> PageLines(const TprEndPage& page)
{
    std::vector<std::vector<std::string>> lines;
    for (const TprPageObject& obj : page.Objects)
        lines.push_back(dynamic_cast<const TprMemoObjRecVersion&>(*obj).Memo.Lines);
    return lines;
}

} // namespace

// Templates and expressions are parsed once per run and kept: nothing kept may outlive what it
// was made from.
TEST(ReportGeneration, KeptTemplatesFollowTheTemplateAndTheDataBetweenRuns)
{
    CardList t(2);
    TprMemoObj* memo = t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)), (std::vector<std::string>{"Item 1", "Item 2"}));

    // The template's text changed.
    memo->DefaultMemoVersion()->Memo.SetText("[:<0.00>Cards.Price] zł");
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)), (std::vector<std::string>{"10,00 zł", "20,00 zł"}));

    // The data set of that name replaced by another with other rows and a field renamed.
    delete t.Report.FindComponent("Cards");
    auto* other = new TprMemoryDataset(&t.Report);
    other->SetName("Cards");
    other->Rows = {{{"Cost", plat::Variant(7)}}, {{"Cost", plat::Variant(8)}}, {{"Cost", plat::Variant(9)}}};
    memo->DefaultMemoVersion()->Memo.SetText("[:<0.00>Cards.Cost] zł");
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"7,00 zł", "8,00 zł", "9,00 zł"}));
}

TEST(ReportGeneration, AHandlerMayChangeAMemosTextForEachRecord)
{
    CardList t(4);
    TprMemoObj* memo = t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    int row = 0;
    t.Report.OnFirstPassObject = [&](TprCustomReport*, TprObj* obj, bool& processed) {
        auto& lines = dynamic_cast<TprMemoObjRecVersion&>(*obj->ARec()->Version(0)).Memo.Lines;
        switch (row++ % 4) {
        case 0: break; // the template's own text
        case 1: lines = {"[Cards.Price] zł", "[Cards.Name]"}; break;
        case 2: lines = {"as typed: [Cards.Name]"}; processed = true; break;
        case 3: lines = {"two\nparts [x]", "end"}; processed = true; break; // a line holding a line feed
        }
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(PageLines(*t.Report.GetEndPage(0)),
              (std::vector<std::vector<std::string>>{
                  {"Item 1"}, {"20 zł", "Item 2"}, {"as typed: [Cards.Name]"}, {"two\nparts [x]", "end"}}));
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Lines, (std::vector<std::string>{"[Cards.Name]"}));
}

TEST(ReportGeneration, AnInstanceWhoseLineGoesBackAndForthIsExpandedFromItsOwnText)
{
    // The parsed line kept with the design line must not answer for another text at its place.
    CardList t(4);
    t.AddMemo(t.detail, "Name", "[Cards.Name]", 0, 0, 100, 18);
    int row = 0;
    t.Report.OnFirstPassObject = [&](TprCustomReport*, TprObj* obj, bool&) {
        auto& lines = dynamic_cast<TprMemoObjRecVersion&>(*obj->ARec()->Version(0)).Memo.Lines;
        if (row++ % 2)
            lines = {"[Cards.Price] zł"};
    };
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"Item 1", "20 zł", "Item 3", "40 zł"}));
}

TEST(ReportGeneration, ExpandedLinesKeepTheirBreaksAndEmptyLines)
{
    CardList t(2);
    auto* ds = dynamic_cast<TprMemoryDataset*>(t.Report.FindComponent("Cards"));
    ds->Rows[1]["Name"] = plat::Variant("first\r\nsecond");
    TprMemoObj* kept = t.AddMemo(t.detail, "Kept", "", 0, 0, 100, 18);
    kept->DefaultMemoVersion()->Memo.Lines = {"Nazwa:", "[Cards.Name]", "", "[Cards.Kind]", "", ""};
    TprMemoObj* dropped = t.AddMemo(t.detail, "Dropped", "", 100, 0, 200, 18);
    dropped->DefaultMemoVersion()->Memo.Lines = {"", "[Cards.Name]", " ", "koniec", ""};
    dropped->DefaultMemoVersion()->DeleteEmptyLines = true;
    TprMemoObj* atEnd = t.AddMemo(t.detail, "AtEnd", "", 200, 0, 300, 18);
    atEnd->DefaultMemoVersion()->Memo.Lines = {"", "[Cards.Kind]", " ", ""};
    atEnd->DefaultMemoVersion()->DeleteEmptyLinesAtEnd = true;
    ASSERT_TRUE(t.Report.PrepareReport());
    using Lines = std::vector<std::string>;
    EXPECT_EQ(PageLines(*t.Report.GetEndPage(0)),
              (std::vector<Lines>{{"Nazwa:", "Item 1", "", "Biurko", ""},
                                  {"Item 1", "koniec"},
                                  {"", "Biurko"},
                                  {"Nazwa:", "first", "second", "", "Biurko", ""},
                                  {"first", "second", "koniec"},
                                  {"", "Biurko"}}));
}

// After generation every value shows its last version; the next generation starts them anew.
TEST(ReportGeneration, ValuesShowTheirLastVersionAfterGeneration)
{
    GroupsReport t;
    TprValues& values = *t.Report.Values();
    EXPECT_TRUE(values.FindByName("Total")->Value().IsNull()); // before any generation
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(values.FindByName("Total")->Value(), plat::Variant(150));
    // A group total has a version per group and the one the final reset opened, still empty.
    const TprValue& kindSum = *values.FindByName("KindSum");
    ASSERT_EQ(kindSum.Versions.size(), 4u);
    EXPECT_EQ(kindSum.Versions[2]->Result, plat::Variant(90)); // Szafa, the last kind
    EXPECT_TRUE(kindSum.Value().IsEmpty());
    values.FindByName("Total")->SetFormula("Cards.Price * 2");
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(values.FindByName("Total")->Value(), plat::Variant(300));
    EXPECT_EQ(kindSum.Versions.size(), 4u);
}

namespace {

// A data source that breaks the end-of-data contract: Next on its last record moves past it,
// where it has no field values.
class PastTheEnd : public TprDataset {
public:
    explicit PastTheEnd(plat::TComponent* owner) : TprDataset(owner) { SetName("Src"); }
    int index = 0;
    bool GetActive() override { return true; }
    bool GetEof() override { return index >= 3; }
    int GetRecordCount() override { return 3; }
    void GetFieldValue(const std::string& name, plat::Variant& value) override
    {
        if (index < 3 && name == "Room")
            value = plat::Variant(index < 2 ? "A1" : "B2");
    }
    void Open() override {}
    void First() override { index = 0; }
    void Next() override { ++index; }
    void Prior() override { index = std::max(0, index - 1); }
    void GetFieldNames(std::vector<std::string>& names) override { names = {"Room"}; }
};

} // namespace

// The last group footer reads the last record's fields: a data source that has moved past its end
// is named in the error, with what it must do.
TEST(ReportGeneration, ADataSourceThatMovesPastItsEndIsNamed)
{
    ReportBuilder b;
    new PastTheEnd(&b.Report);
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Src";
    b.AddMemo(detail, "Room", "[Src.Room]", 0, 0, 100, 18);
    TprGroup* room = b.AddGroup("RoomGroup", "Src.Room", detail);
    auto* footer = b.AddBand<TprHGroupFooterBand>("RoomFooter", 20);
    footer->SetGroup(room);
    b.AddMemo(footer, "RoomEnd", "Koniec [Src.Room]", 0, 0, 200, 18);
    try {
        b.Report.PrepareReport();
        ADD_FAILURE() << "generated";
    } catch (const plat::Exception& e) {
        const std::string message = e.Message();
        EXPECT_NE(message.find("Data source [Src] gives no value for its field [Room]: Next on its last record must set "
                               "Eof and stay on that record"),
                  std::string::npos)
            << message;
        EXPECT_EQ(message.find("Unknown property"), std::string::npos) << message;
    }

    // A data source that keeps the contract prints the last record's value in the last footer.
    ReportBuilder good;
    auto* ds = new TprMemoryDataset(&good.Report);
    ds->SetName("Src");
    ds->Rows = {{{"Room", plat::Variant("A1")}}, {{"Room", plat::Variant("B2")}}};
    auto* gDetail = good.AddBand<TprHDetailBand>("Detail", 20);
    gDetail->DataSetName = "Src";
    TprGroup* gRoom = good.AddGroup("RoomGroup", "Src.Room", gDetail);
    auto* gFooter = good.AddBand<TprHGroupFooterBand>("RoomFooter", 20);
    gFooter->SetGroup(gRoom);
    good.AddMemo(gFooter, "RoomEnd", "Koniec [Src.Room]", 0, 0, 200, 18);
    ASSERT_TRUE(good.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*good.Report.GetEndPage(0)), (std::vector<std::string>{"Koniec A1", "Koniec B2"}));
}
