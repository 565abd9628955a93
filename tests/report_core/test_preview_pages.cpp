// The prepared report store built the way the engine builds it: source pages and short names,
// pages holding only differences, passes, logical page numbers, anchors, cut and paste, the
// queries the engine asks, built pages and their cache, and swapping pages to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "engine_fixture.h"
#include "prepared_fixture.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/serializer.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/core/xml/xml_escape.h"
#include "support/temp_dir.h"

using namespace report;
using preparedtest::Describe;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

using PreviewPages = PreparedTest;

std::vector<std::string> Names(const TfrxXMLItem& element)
{
    std::vector<std::string> names;
    for (int i = 0; i < element.GetCount(); ++i)
        names.push_back(element.GetItem(i)->Name());
    return names;
}

TfrxXMLItem& Section(TfrxPreviewPages& pages, const char* name)
{
    return *pages.Document().Root()->FindItem(name);
}

// Everything a built page holds (objects in order with all their properties), as a text.
std::string Written(TfrxReportPage& page)
{
    TfrxXMLDocument doc;
    frxWritePageElement(page, *doc.Root());
    plat::TStringStream out;
    doc.SaveToStream(out);
    return out.DataString();
}

// The prepared report's file and each of its pages built back.
std::vector<std::string> SavedAndBuilt(TfrxPreviewPages& pages)
{
    pages.ClearPageCache();
    plat::TStringStream out;
    pages.SaveToStream(out);
    std::vector<std::string> result{out.DataString()};
    for (int i = 0; i < pages.GetCount(); ++i)
        result.push_back(Written(*pages.GetPage(i)));
    return result;
}

} // namespace

TEST_F(PreviewPages, SourcePageCopiesTheTemplateUnderShortNames)
{
    Template t;
    t.memo->SetDataField("Nazwa");
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.AddSourcePage(t.page);

    ASSERT_EQ(pages.SourcePageCount(), 1);
    TfrxReportPage* source = pages.SourcePage(0);
    EXPECT_EQ(source->SourceLink(), t.page);
    EXPECT_EQ(source->Name(), "Page1");
    // Bands take "b", other objects the first letter of their kind, numbered per letter.
    EXPECT_EQ(t.header->DictName(), "b1");
    EXPECT_EQ(t.title->DictName(), "m1");
    EXPECT_EQ(t.data->DictName(), "b2");
    EXPECT_EQ(t.memo->DictName(), "m2");
    EXPECT_EQ(pages.Dictionary().GetSourceName("m2"), "Page0.Memo1");
    auto* copy = qobject_cast<TfrxMemoView*>(pages.FindSourceObject("m2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, t.memo);
    EXPECT_EQ(copy->SourceLink(), t.memo);
    EXPECT_EQ(t.memo->SourceLink(), copy);
    EXPECT_EQ(copy->DataField(), ""); // copies of text objects lose their binding
    EXPECT_EQ(copy->Parent(), pages.FindSourceObject("b2"));

    // A run-time object gets a copy with a name of its own; bands get no "b" here.
    TfrxMemoView extra(nullptr);
    extra.SetName("Memo1");
    extra.SetStoredText("dodany");
    pages.AddToSourcePage(&extra);
    EXPECT_EQ(extra.DictName(), "m4");
    auto* extraCopy = qobject_cast<TfrxMemoView*>(pages.FindSourceObject("m4"));
    ASSERT_NE(extraCopy, nullptr);
    EXPECT_EQ(extraCopy->Name(), "Memo2");
    EXPECT_EQ(extra.SourceLink(), extraCopy);
    EXPECT_EQ(extraCopy->SourceLink(), nullptr);
    EXPECT_EQ(pages.Dictionary().GetSourceName("m4"), "Page0.Memo2");
}

TEST_F(PreviewPages, PagesHoldOnlyDifferencesAndBuildBackIntoObjects)
{
    Template t;
    t.Run(45, 30);
    TfrxPreviewPages& pages = t.Pages();
    ASSERT_EQ(pages.GetCount(), 2);
    TfrxXMLItem& first = *Section(pages, "previewpages").GetItem(0);
    EXPECT_EQ(first.Name(), "page0");
    // Header, 30 rows, footer; a row names its band and text by short name, with differences.
    EXPECT_EQ(first.GetCount(), 32);
    const TfrxXMLItem& row = *first.GetItem(1);
    EXPECT_EQ(row.Name(), "b2");
    EXPECT_EQ(row.GetProp("t"), "30");
    EXPECT_EQ(row.GetItem(0)->Name(), "m2");
    EXPECT_EQ(row.GetItem(0)->GetProp("u"), "Wiersz 1");
    EXPECT_EQ(row.GetItem(0)->GetProp("l"), ""); // same as the source

    const std::shared_ptr<TfrxReportPage> second = pages.GetPage(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Page1");
    EXPECT_EQ(second->PaperWidth(), 210);
    const std::string text = Describe(*second);
    EXPECT_NE(text.find("Title: Wykaz sprzętu"), std::string::npos) << text;
    EXPECT_NE(text.find("Memo1: Wiersz 31; TfrxMasterData@50; Memo1: Wiersz 32"), std::string::npos) << text;
    EXPECT_NE(text.find("PageNo: Strona 2"), std::string::npos) << text;
    auto* firstRow = qobject_cast<TfrxMasterData*>(second->Objects()[1]);
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->Top(), 30);
    EXPECT_EQ(firstRow->Objects()[0]->Width(), 300);

    int w = -1, h = -1;
    pages.GetPageSize(0, w, h);
    EXPECT_EQ(w, 794);
    EXPECT_EQ(h, 1123);

    for (int index : {-1, 2}) {
        pages.GetPageSize(index, w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(pages.GetPage(index), nullptr);
    }
}

// The engine's objects are kept as records of their page; the same pages as plain elements
// (which any other use of a page's children makes of them) save and build alike.
TEST_F(PreviewPages, PagesKeptAsRecordsSaveAndBuildAsTheirElementsDo)
{
    Template t;
    t.memo->Font()->SetStyle(plat::fsBold);
    t.Run(95, 30, true);
    TfrxPreviewPages& pages = t.Pages();
    ASSERT_EQ(pages.GetCount(), 4);
    TfrxXMLItem& list = Section(pages, "previewpages");
    for (int i = 0; i < list.GetCount(); ++i)
        ASSERT_NE(list.GetItem(i)->Records(), nullptr) << i;
    const std::vector<std::string> fromRecords = SavedAndBuilt(pages);
    EXPECT_NE(fromRecords[2].find("Wiersz 31"), std::string::npos);

    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->GetItem(0);
        ASSERT_EQ(list.GetItem(i)->Records(), nullptr) << i;
    }
    const std::vector<std::string> fromElements = SavedAndBuilt(pages);
    ASSERT_EQ(fromRecords.size(), fromElements.size());
    for (size_t i = 0; i < fromRecords.size(); ++i)
        EXPECT_EQ(fromRecords[i], fromElements[i]) << i;
}

// A page changed in the preview is written back whole beside pages kept as records; saved and
// loaded again, every page comes back as it was.
TEST_F(PreviewPages, AModifiedPageBesideRecordsSavesAndLoadsBack)
{
    Template t;
    t.Run(95, 30);
    TfrxPreviewPages& pages = t.Pages();
    const std::shared_ptr<TfrxReportPage> changed = pages.GetPage(1);
    auto* memo = qobject_cast<TfrxMemoView*>(changed->Objects()[1]->Objects()[0]);
    ASSERT_NE(memo, nullptr);
    memo->SetStoredText("Zmieniony");
    pages.ModifyPage(1, changed.get());
    ASSERT_NE(Section(pages, "previewpages").GetItem(2)->Records(), nullptr);
    const std::vector<std::string> modified = SavedAndBuilt(pages);
    EXPECT_NE(modified[2].find("Zmieniony"), std::string::npos);

    TfrxReport other;
    auto& loaded = *static_cast<TfrxPreviewPages*>(other.PreviewPages());
    plat::TStringStream in(modified[0]);
    loaded.LoadFromStream(in);
    std::vector<std::string> reloaded = SavedAndBuilt(loaded);
    // A loaded report keeps its pages in memory: only the swap marks of the pages differ.
    std::string marked = modified[0];
    for (size_t at = marked.find(" ld=\"0\""); at != std::string::npos; at = marked.find(" ld=\"0\""))
        marked.erase(at, 7);
    EXPECT_EQ(reloaded[0], marked);
    reloaded.erase(reloaded.begin());
    EXPECT_EQ(reloaded, std::vector<std::string>(modified.begin() + 1, modified.end()));
}

// A printed text object's own text replaces its source's; without one, the source's text stays.
TEST_F(PreviewPages, ATextObjectBuiltFromItsSourceTakesTheTextOfItsDifferences)
{
    TfrxReport report;
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TfrxMemoView(page);
    memo->SetName("Memo1");
    memo->SetStoredText("[Cena]\r\nzł");
    memo->Font()->SetName("Arial");
    TfrxXMLSerializer writer;
    writer.SetOwner(&report);
    TfrxObjectDescription description(writer.WriteComponentToString(memo));
    const std::pair<const char*, const char*> cases[] = {
        {"", "[Cena]\r\nzł"}, {"u=\"12,50\"", "12,50"}, {"t=\"3\" Text=\"Inny\"", "Inny"}, {"x=\"\"", ""}};
    for (const auto& [own, expected] : cases) {
        SCOPED_TRACE(own);
        TfrxXMLSerializer reader;
        reader.SetOwner(&report);
        auto* made = qobject_cast<TfrxMemoView*>(reader.ReadComponentFromDescription(page, description, own));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->StoredText(), expected);
        EXPECT_EQ(made->Font()->Name(), "Arial");
    }
}

TEST_F(PreviewPages, FirstPassOfTwoKeepsPageNumbersAndWritesOnlyBaseDifferences)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    t.report.EngineOptions()->SetDoublePass(true);
    pages.Clear();
    pages.Initialize();
    t.engine.SetRunning(true);
    t.engine.SetFinalPass(false);
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    t.BuildPass(70, 30);
    ASSERT_EQ(pages.GetCount(), 3);
    // Before the final pass only geometry and the like are written: no texts.
    EXPECT_EQ(Section(pages, "previewpages").GetItem(0)->GetItem(1)->GetItem(0)->GetProp("u"), "");
    pages.AddAnchor("koniec");
    pages.Outline()->AddItem("Grupa", 10);

    pages.DiscardFirstPass();
    EXPECT_EQ(pages.GetCount(), 0);
    EXPECT_EQ(pages.CurPage(), -1);
    EXPECT_EQ(Section(pages, "outline").GetCount(), 0);
    EXPECT_EQ(pages.GetAnchorCurPosition(), 0); // anchors survive for the final pass
    EXPECT_EQ(Section(pages, "logicalpagenumbers").GetCount(), 3);

    t.engine.SetFinalPass(true);
    t.engine.SetTotalPages(3);
    pages.MarkPassStart();
    pages.AddPage(t.page);
    // The numbers of the first pass answer in the final one, and no more are added.
    EXPECT_EQ(pages.GetLogicalPageNo(), 1);
    EXPECT_EQ(pages.GetLogicalTotalPages(), 3);
    pages.AddObject(t.data);
    t.memo->SetStoredText("ostatni");
    EXPECT_EQ(Section(pages, "logicalpagenumbers").GetCount(), 3);
    t.engine.SetRunning(false);
    pages.Finish();
    EXPECT_EQ(pages.SourcePage(0)->SourceLink(), nullptr);
}

TEST_F(PreviewPages, APassAfterExistingPagesDiscardsOnlyWhatItAdded)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    t.engine.SetFinalPass(true);
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    t.BuildPass(10, 30);
    pages.Outline()->AddItem("Pierwszy", 0);
    pages.Outline()->LevelRoot();
    ASSERT_EQ(pages.GetCount(), 1);
    pages.SetAddPageAction(0);

    // A second report appended to the same pages: its first pass is thrown away again.
    pages.MarkPassStart();
    pages.AddObject(t.data);
    pages.Outline()->AddItem("Drugi", 0);
    pages.AddPage(t.page);
    pages.AddObject(t.data);
    ASSERT_EQ(pages.GetCount(), 2);
    pages.DiscardFirstPass();
    EXPECT_EQ(pages.GetCount(), 1);
    EXPECT_EQ(pages.CurPage(), 0);
    EXPECT_EQ(Section(pages, "previewpages").GetItem(0)->GetCount(), 12);
    EXPECT_EQ(Names(Section(pages, "outline")), (std::vector<std::string>{"item"}));
}

TEST_F(PreviewPages, LogicalPageNumbersRunUntilReset)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    pages.AddPage(t.page);
    pages.AddPage(t.page);
    // Before the run has ended the pages have numbers but no total.
    EXPECT_EQ(pages.GetLogicalPageNo(), 2);
    EXPECT_EQ(pages.GetLogicalTotalPages(), 0);
    pages.ResetLogicalPageNumber();
    pages.AddPage(t.page);
    pages.AddPage(t.page);
    pages.AddPage(t.page);
    pages.ResetLogicalPageNumber();
    std::vector<std::string> numbers;
    for (int i = 0; i < pages.GetCount(); ++i) {
        pages.SetCurPage(i);
        numbers.push_back(std::to_string(pages.GetLogicalPageNo()) + "/" +
                          std::to_string(pages.GetLogicalTotalPages()));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1/2", "2/2", "1/3", "2/3", "3/3"}));
    // A page without a number counts from the numbering's first page.
    pages.SetCurPage(7);
    pages.SetFirstPage(5);
    t.engine.SetTotalPages(9);
    EXPECT_EQ(pages.GetLogicalPageNo(), 3);
    EXPECT_EQ(pages.GetLogicalTotalPages(), 4);
}

TEST_F(PreviewPages, WriteOverModeReusesTheNextPage)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.AddSourcePage(t.page);
    pages.AddPage(t.page);
    pages.AddPage(t.page);
    pages.SetCurPage(0);
    pages.AddPage(t.page); // page 1 exists: written over
    EXPECT_EQ(pages.GetCount(), 2);
    EXPECT_EQ(pages.CurPage(), 1);
    pages.SetCurPage(0);
    pages.SetAddPageAction(1);
    pages.AddPage(t.page); // always add: a new last page
    EXPECT_EQ(pages.GetCount(), 3);
    EXPECT_EQ(pages.CurPage(), 2);
    EXPECT_EQ(pages.AddPageAction(), 0);
    // The first two pages stay in memory; the third may be swapped out.
    const TfrxXMLItem& list = Section(pages, "previewpages");
    EXPECT_FALSE(list.GetItem(1)->Unloadable());
    EXPECT_TRUE(list.GetItem(2)->Unloadable());

    // A page whose template page has no source page is refused.
    TfrxReportPage other(nullptr);
    EXPECT_THROW(pages.AddPage(&other), plat::Exception);
}

TEST_F(PreviewPages, AnchorsResolveToTheLastOfTheirNameAndShiftToTheNextPage)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.AddSourcePage(t.page);
    pages.AddPage(t.page);
    EXPECT_EQ(pages.GetAnchorCurPosition(), -1);
    t.engine.SetCurY(10.5);
    pages.AddAnchor("Zestawienie");
    pages.AddPage(t.page);
    t.engine.SetCurY(200.4);
    pages.AddAnchor("zestawienie");
    t.engine.SetCurY(300);
    pages.AddAnchor("Suma \"końcowa\"");
    EXPECT_EQ(pages.GetAnchorCurPosition(), 2);
    EXPECT_EQ(pages.GetAnchorPage("ZESTAWIENIE"), 2);
    EXPECT_EQ(pages.GetAnchorPage("brak"), 1);
    EXPECT_EQ(pages.LookupAnchor("brak"), nullptr);
    EXPECT_EQ(pages.LookupAnchor("Zestawienie")->GetProp("top"), "200");
    EXPECT_EQ(pages.LookupAnchor("Suma \"końcowa\"")->GetProp("page"), "1");

    // Moving a kept-together block: the anchors after the given one go to the next page.
    pages.ShiftAnchors(0, 50);
    const TfrxXMLItem& anchors = Section(pages, "anchors");
    EXPECT_EQ(anchors.GetItem(0)->GetProp("page"), "0");
    EXPECT_EQ(anchors.GetItem(1)->GetProp("page"), "2");
    EXPECT_EQ(anchors.GetItem(1)->GetProp("top"), "50");
    EXPECT_EQ(anchors.GetItem(2)->GetProp("page"), "2");
    EXPECT_EQ(anchors.GetItem(2)->GetProp("top"), "150");
    pages.ShiftAnchors(2, 0); // none follows the last
    EXPECT_EQ(anchors.GetItem(2)->GetProp("top"), "150");
}

TEST_F(PreviewPages, KeptTogetherRowsMoveToTheNextPage)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    t.engine.SetFinalPass(true);
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    t.BuildPass(34, 30, 6);
    ASSERT_EQ(pages.GetCount(), 2);
    // Rows 29 and 30 belonged to the group of the last 6: they left page 1.
    const std::string first = Describe(*pages.GetPage(0));
    EXPECT_NE(first.find("Memo1: Wiersz 28; TfrxPageFooter"), std::string::npos) << first;
    const std::string second = Describe(*pages.GetPage(1));
    EXPECT_NE(second.find("Title: Wykaz sprzętu; TfrxMasterData@30; Memo1: Wiersz 29; TfrxMasterData@50; "
                          "Memo1: Wiersz 30; TfrxMasterData@70; Memo1: Wiersz 31"),
              std::string::npos)
        << second;
    EXPECT_EQ(pages.Document().Root()->Find("cutted"), -1);

    // Pasting with nothing cut still removes the section.
    pages.Document().Root()->FindItem("cutted");
    pages.PasteObjects(5, 5);
    EXPECT_EQ(pages.Document().Root()->Find("cutted"), -1);
}

TEST_F(PreviewPages, BandQueriesOfTheCurrentPage)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.AddSourcePage(t.page);
    pages.AddPage(t.page);
    EXPECT_EQ(pages.GetLastY(), 0);
    pages.AddObject(t.header);
    EXPECT_TRUE(pages.BandExists(t.header));
    EXPECT_FALSE(pages.BandExists(t.data));
    EXPECT_FALSE(pages.BandExists(t.footer));
    t.data->SetTop(30);
    pages.AddObject(t.data);
    t.data->SetLeft(360);
    t.data->SetTop(30);
    t.data->SetHeight(45);
    pages.AddObject(t.data);
    EXPECT_EQ(pages.GetPageObjectCount(), 3);
    EXPECT_DOUBLE_EQ(pages.GetLastY(), 75);
    EXPECT_DOUBLE_EQ(pages.GetLastY(360), 75);
    EXPECT_DOUBLE_EQ(pages.GetLastY(1), 30); // only the page header counts in another column
    // The footer is not counted; any page footer matches any other.
    pages.AddObject(t.footer);
    EXPECT_DOUBLE_EQ(pages.GetLastY(), 75);
    TfrxPageFooter otherFooter(nullptr);
    EXPECT_TRUE(pages.BandExists(&otherFooter));
    // An object written by class name names no band.
    TfrxMasterData loose(nullptr);
    loose.SetName("Loose");
    pages.AddObject(&loose);
    EXPECT_FALSE(pages.BandExists(&loose));
    EXPECT_EQ(Section(pages, "previewpages").GetItem(0)->GetItem(4)->Name(), "TfrxMasterData");

    // A page the engine made longer (endless pages) becomes custom paper of that size.
    pages.UpdatePageDimensions(t.page, 794, 2000);
    int w = -1, h = -1;
    pages.GetPageSize(0, w, h);
    EXPECT_EQ(w, 794);
    EXPECT_EQ(h, 2000);
    EXPECT_EQ(pages.GetPage(0)->PaperSize(), 256);
}

TEST_F(PreviewPages, BuiltPagesCopyTheirSourcePageAsAssignDoes)
{
    Template t;
    t.page->SetLeftMargin(25.5);
    t.page->SetColumns(2);
    t.page->SetColor(plat::clYellow);
    t.page->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftTop);
    t.page->Frame()->TopLine()->SetWidth(3);
    t.page->Font()->SetName("Courier New");
    t.page->SetOrientation(TfrxReportPage::poLandscape);
    t.Run(10, 5);
    TfrxPreviewPages& pages = t.Pages();
    TfrxReportPage* source = pages.SourcePage(0);
    TfrxReportPage assigned(nullptr);
    assigned.Assign(source);
    TfrxXMLSerializer writer;
    writer.SetSaveDefaultValues(true);
    const std::string expected = writer.WriteComponentToString(&assigned);
    EXPECT_NE(expected.find(" Frame.TopLine.Width=\"3\""), std::string::npos) << expected;
    for (int index : {0, 1}) {
        const std::shared_ptr<TfrxReportPage> built = pages.GetPage(index);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(writer.WriteComponentToString(built.get()), expected);
        EXPECT_FALSE(built->IsLoading());
    }
    // Pages built after the source page changes (and the cache is cleared) follow it.
    source->SetRightMargin(5);
    pages.ClearPageCache();
    TfrxReportPage changed(nullptr);
    changed.Assign(source);
    EXPECT_NE(writer.WriteComponentToString(&changed), expected);
    EXPECT_EQ(writer.WriteComponentToString(pages.GetPage(1).get()), writer.WriteComponentToString(&changed));
    // An export walking the pages once drops each built page: the next one is built alike.
    const std::string built = writer.WriteComponentToString(pages.GetPage(1).get());
    pages.DropBuiltPages();
    EXPECT_TRUE(pages.CachedPages().empty());
    EXPECT_EQ(writer.WriteComponentToString(pages.GetPage(0).get()), built);
    EXPECT_EQ(writer.WriteComponentToString(pages.GetPage(1).get()), built);
}

TEST_F(PreviewPages, ThePageCacheKeepsTheMostRecentPagesAndSharesThem)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    t.Run(10, 2);
    ASSERT_EQ(pages.GetCount(), 5);
    t.report.PreviewOptions()->SetPagesInCache(2);
    pages.ClearPageCache();
    std::shared_ptr<TfrxReportPage> zero = pages.GetPage(0);
    pages.GetPage(1);
    pages.GetPage(2);
    EXPECT_EQ(pages.CachedPages(), (std::vector<int>{2, 1}));
    // A hit changes places with the first entry.
    std::shared_ptr<TfrxReportPage> one = pages.GetPage(1);
    EXPECT_EQ(pages.CachedPages(), (std::vector<int>{1, 2}));
    EXPECT_EQ(pages.GetPage(1), one);
    // A page dropped from the cache lives on while a caller holds it.
    pages.ClearPageCache();
    EXPECT_TRUE(pages.CachedPages().empty());
    EXPECT_EQ(zero->Name(), "Page1");
    EXPECT_NE(Describe(*zero).find("Wiersz 2"), std::string::npos);

    t.report.PreviewOptions()->SetPagesInCache(0);
    pages.GetPage(3);
    pages.GetPage(4);
    EXPECT_EQ(pages.CachedPages(), (std::vector<int>{4}));

    // While the engine runs, the cache is passed over for reading.
    t.engine.SetRunning(true);
    EXPECT_NE(pages.GetPage(4), pages.GetPage(4));
    t.engine.SetRunning(false);
}

TEST_F(PreviewPages, LongReportsSwapPagesToAFileThatClearDeletes)
{
    testsupport::TempDir temp;
    Template t;
    t.report.EngineOptions()->SetUseFileCache(true);
    t.report.EngineOptions()->SetMaxMemSize(1);
    t.report.EngineOptions()->SetTempDir(temp.path());
    TfrxPreviewPages& pages = t.Pages();
    t.Run(15000, 30);
    ASSERT_EQ(pages.GetCount(), 500);

    const std::string swap = pages.Document().TempFileName();
    ASSERT_FALSE(swap.empty());
    EXPECT_EQ(std::filesystem::path(swap).parent_path(), std::filesystem::path(temp.path()));
    EXPECT_GT(std::filesystem::file_size(swap), 100000u);
    const TfrxXMLItem& list = Section(pages, "previewpages");
    int swapped = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        swapped += list.GetItem(i)->Loaded() ? 0 : 1;
    EXPECT_GT(swapped, 100);
    EXPECT_TRUE(list.GetItem(0)->Loaded());
    EXPECT_TRUE(list.GetItem(1)->Loaded());
    EXPECT_TRUE(list.GetItem(499)->Loaded());

    // Swapped pages come back whole.
    EXPECT_NE(Describe(*pages.GetPage(250)).find("Memo1: Wiersz 7501; "), std::string::npos);
    EXPECT_NE(Describe(*pages.GetPage(3)).find("PageNo: Strona 4"), std::string::npos);

    pages.Clear();
    EXPECT_FALSE(std::filesystem::exists(swap));
    EXPECT_EQ(pages.GetCount(), 0);
}

// --- what a printed object differs in ---------------------------------------------------------

namespace {

// The template's pages emptied and a final pass begun on its source page.
TfrxPreviewPages& StartFinalPass(Template& t)
{
    TfrxPreviewPages& pages = t.Pages();
    pages.Clear();
    pages.Initialize();
    t.engine.SetRunning(true);
    t.engine.SetFinalPass(true);
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    return pages;
}

// Rows of the template's data band written into one page of a final pass, `beforeRow(row)`
// setting the objects of each (rows count from 1). The page is built back from what was written.
std::shared_ptr<TfrxReportPage> WriteRows(Template& t, int rows, const std::function<void(int)>& beforeRow)
{
    TfrxPreviewPages& pages = StartFinalPass(t);
    pages.AddPage(t.page);
    for (int row = 1; row <= rows; ++row) {
        beforeRow(row);
        t.data->SetTop(20.0 * row);
        t.engine.SetCurY(20.0 * row);
        pages.AddObject(t.data);
    }
    t.engine.SetRunning(false);
    pages.Finish();
    return pages.GetPage(0);
}

// Three rows: `change(true)` alters the template's objects before the second row and
// `change(false)` puts them back before the third.
std::shared_ptr<TfrxReportPage> ThreeRows(Template& t, const std::function<void(bool)>& change)
{
    return WriteRows(t, 3, [&](int row) {
        if (row > 1)
            change(row == 2);
        t.memo->SetStoredText("Wiersz " + std::to_string(row));
    });
}

TfrxComponent* Child(TfrxComponent* band, const std::string& name)
{
    for (TfrxComponent* child : band->Objects())
        if (child->Name() == name)
            return child;
    return nullptr;
}

} // namespace

// A property changed for one row only (as a script event changes it) is written for that row,
// and the rows before and after, equal to their source again, come back as the source is.
TEST_F(PreviewPages, APropertyChangedForOneRowOnlyComesBackOnThatRowOnly)
{
    struct Case {
        const char* property;
        std::function<void(TfrxMemoView&, bool)> set;
        std::function<std::string(TfrxMemoView&)> read;
    };
    const Case cases[] = {
        {"Font.Color", [](TfrxMemoView& m, bool on) { m.Font()->SetColor(on ? plat::clRed : plat::clBlack); },
         [](TfrxMemoView& m) { return std::to_string(m.Font()->Color()); }},
        {"Font.Style", [](TfrxMemoView& m, bool on) { m.Font()->SetStyle(on ? plat::TFontStyles(plat::fsBold) : plat::TFontStyles()); },
         [](TfrxMemoView& m) { return std::to_string(static_cast<int>(m.Font()->Style())); }},
        {"Font.Name", [](TfrxMemoView& m, bool on) { m.Font()->SetName(on ? "Courier New" : "Arial"); },
         [](TfrxMemoView& m) { return m.Font()->Name(); }},
        {"Frame.Typ",
         [](TfrxMemoView& m, bool on) {
             m.Frame()->SetTyp(on ? TfrxFrameTypes(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftBottom)
                                  : TfrxFrameTypes());
         },
         [](TfrxMemoView& m) { return std::to_string(int(m.FrameLook().Typ())); }},
        {"Frame.Width", [](TfrxMemoView& m, bool on) { m.Frame()->SetWidth(on ? 2.5 : 1); },
         [](TfrxMemoView& m) { return plat::FloatToStr(m.FrameLook().Width()); }},
        {"Frame.LeftLine.Color",
         [](TfrxMemoView& m, bool on) { m.Frame()->LeftLine()->SetColor(on ? plat::clBlue : plat::clBlack); },
         [](TfrxMemoView& m) { return std::to_string(m.FrameLook().LineLook(TfrxFrame::sLeft).Color); }},
        {"Frame.DropShadow", [](TfrxMemoView& m, bool on) { m.Frame()->SetDropShadow(on); },
         [](TfrxMemoView& m) { return std::to_string(m.FrameLook().DropShadow()); }},
        {"Frame.BottomLine.Width",
         [](TfrxMemoView& m, bool on) { m.Frame()->BottomLine()->SetWidth(on ? 3 : 1); },
         [](TfrxMemoView& m) { return plat::FloatToStr(m.FrameLook().LineLook(TfrxFrame::sBottom).Width); }},
        {"Highlight.Active", [](TfrxMemoView& m, bool on) { m.Highlight()->SetActive(on); },
         [](TfrxMemoView& m) { return std::to_string(m.HighlightActive()); }},
        {"Tag", [](TfrxMemoView& m, bool on) { m.SetTag(on ? -7 : 0); },
         [](TfrxMemoView& m) { return std::to_string(m.Tag()); }},
        {"TagStr", [](TfrxMemoView& m, bool on) { m.SetTagStr(on ? "x<\"y\">" : ""); },
         [](TfrxMemoView& m) { return m.TagStr(); }},
        {"URL", [](TfrxMemoView& m, bool on) { m.SetURL(on ? "#Strona2" : ""); },
         [](TfrxMemoView& m) { return m.URL(); }},
        {"Color", [](TfrxMemoView& m, bool on) { m.SetColor(on ? plat::clRed : clTransparent); },
         [](TfrxMemoView& m) { return std::to_string(m.Color()); }},
        {"HAlign", [](TfrxMemoView& m, bool on) { m.HAlign = on ? TfrxCustomMemoView::haRight : TfrxCustomMemoView::haLeft; },
         [](TfrxMemoView& m) { return std::to_string(int(m.HAlign)); }},
        {"DisplayFormat.FormatStr", [](TfrxMemoView& m, bool on) { m.DisplayFormat()->FormatStr = on ? "%2.2n" : ""; },
         [](TfrxMemoView& m) { return m.FormatLook().FormatStr; }},
        {"Left", [](TfrxMemoView& m, bool on) { m.SetLeft(on ? 12.75 : 0); },
         [](TfrxMemoView& m) { return plat::FloatToStr(m.Left()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        Template t;
        const std::string off = c.read(*t.memo);
        c.set(*t.memo, true);
        const std::string on = c.read(*t.memo);
        c.set(*t.memo, false);
        ASSERT_NE(on, off);
        const std::shared_ptr<TfrxReportPage> page = ThreeRows(t, [&](bool changed) { c.set(*t.memo, changed); });
        ASSERT_EQ(page->Objects().size(), 3u);
        std::vector<std::string> rows;
        for (TfrxComponent* band : page->Objects()) {
            auto* memo = qobject_cast<TfrxMemoView*>(Child(band, "Memo1"));
            ASSERT_NE(memo, nullptr);
            rows.push_back(c.read(*memo));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{off, on, off}));
    }
}

// Text objects of pages let go are used again for the pages built next: however an export or a
// drawing changed them, each page built from them is the page that new objects make.
TEST_F(PreviewPages, PagesBuiltFromReusedTextObjectsAreThoseNewObjectsMake)
{
    Template t;
    TfrxPreviewPages& pages = StartFinalPass(t);
    for (int row = 0; row < 24; ++row) {
        if (row % 8 == 0) {
            pages.AddPage(t.page);
            t.header->SetTop(0);
            pages.AddObject(t.header);
        }
        // Each row differs from its source in one thing or another, as script events change them;
        // now and then its band has a font of its own.
        t.memo->Font()->SetColor(row % 3 == 1 ? plat::clRed : plat::clBlack);
        t.memo->Frame()->SetTyp(row % 4 == 2 ? TfrxFrameTypes(TfrxFrameStyles::ftLeft) : TfrxFrameTypes());
        t.memo->Highlight()->SetActive(row % 5 == 3);
        t.memo->HAlign = row % 2 ? TfrxCustomMemoView::haRight : TfrxCustomMemoView::haLeft;
        t.memo->SetURL(row % 6 == 4 ? "#Strona2" : "");
        t.memo->AutoWidth = row % 7 == 5;
        t.data->SetParentFont(row % 8 != 6);
        t.data->Font()->SetColor(row % 8 == 6 ? plat::clBlue : plat::clBlack);
        t.memo->SetStoredText("Wiersz " + std::to_string(row) + " z [TotalPages#]");
        t.data->SetTop(30 + 20.0 * (row % 8));
        pages.AddObject(t.data);
    }
    t.engine.SetRunning(false);
    pages.Finish();
    ASSERT_EQ(pages.GetCount(), 3);

    // Every page built while the pages before it are held: all of new objects.
    std::vector<std::shared_ptr<TfrxReportPage>> held;
    std::vector<std::string> made;
    for (int i = 0; i < pages.GetCount(); ++i) {
        held.push_back(pages.GetPage(i));
        made.push_back(Written(*held.back()));
    }
    // Changed as exports and drawing change them, then let go.
    plat::TBitmap bitmap;
    bitmap.SetWidth(40);
    bitmap.SetHeight(40);
    uint64_t objects = 0, memos = 0;
    for (const std::shared_ptr<TfrxReportPage>& page : held) {
        objects += 1 + page->GetAllObjects().size();
        for (TfrxComponent* object : page->GetAllObjects())
            if (auto* memo = qobject_cast<TfrxMemoView*>(object)) {
                ++memos;
                memo->TotalPagesValue = 3;
                memo->ExpandPageMacros();
                memo->DrawOnCanvas(bitmap.Canvas(), 1, 1, 0, 0);
                memo->SetFont(memo->Highlight()->Font());
                memo->SetLeft(99);
                memo->Frame()->SetWidth(4);
                memo->DisplayFormat()->FormatStr = "%2.2n";
            }
    }
    const uint64_t freedBefore = TfrxComponent::FreedCount();
    const uint64_t pageCount = held.size();
    held.clear();
    pages.ClearPageCache();
    // The pages and their bands are freed (each page with its background picture); their text
    // objects are kept.
    EXPECT_EQ(TfrxComponent::FreedCount() - freedBefore, objects - memos + pageCount);

    for (int i = 0; i < pages.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<TfrxReportPage> page = pages.GetPage(i);
        EXPECT_EQ(Written(*page), made[i]);
        for (TfrxComponent* object : page->GetAllObjects())
            if (auto* memo = qobject_cast<TfrxMemoView*>(object)) {
                EXPECT_EQ(memo->TotalPagesValue, 0);
                EXPECT_EQ(memo->Parent()->Objects().back(), memo);
            }
    }
}

// An object hidden on one row is left out of that row; a band's own differences (its font,
// through the base writer) come back like a text object's.
TEST_F(PreviewPages, AnObjectHiddenOnOneRowIsLeftOutOfThatRowOnly)
{
    Template t;
    const std::shared_ptr<TfrxReportPage> page = ThreeRows(t, [&](bool changed) {
        t.memo->SetVisible(!changed);
        t.data->SetParentFont(!changed);
        t.data->Font()->SetColor(changed ? plat::clRed : plat::clBlack);
    });
    ASSERT_EQ(page->Objects().size(), 3u);
    std::vector<bool> shown;
    std::vector<plat::TColor> bandColors;
    for (TfrxComponent* band : page->Objects()) {
        shown.push_back(Child(band, "Memo1") != nullptr);
        bandColors.push_back(band->Font()->Color());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(bandColors, (std::vector<plat::TColor>{plat::clBlack, plat::clRed, plat::clBlack}));
}

// Texts are written escaped (line breaks, quotes, markup characters) and as UTF-8 with
// characters beyond U+FFFF as one four-byte sequence; they come back as they were printed.
TEST_F(PreviewPages, TextsThatNeedEscapingOrLieBeyondTheBasicPlaneComeBack)
{
    struct Case {
        std::string printed, written, builtBack;
    };
    const Case cases[] = {
        {"a<b>&\"c\"", "u=\"a&#60;b&#62;&#38;&#34;c&#34;\"", "a<b>&\"c\""},
        // The final line break is not part of the stored text.
        {"dwa\r\nwiersze\r\n", "u=\"dwa&#13;&#10;wiersze\"", "dwa\r\nwiersze"},
        {"\r\n\r\nx", "u=\"&#13;&#10;&#13;&#10;x\"", "\r\n\r\nx"},
        // A last line left empty keeps its line break in the stored text and comes back.
        {"a\r\n\r\n", "u=\"a&#13;&#10;\"", "a\r\n"},
        {"\r\n\r\n\r\n", "u=\"&#13;&#10;&#13;&#10;\"", "\r\n\r\n"},
        {"Zażółć gęślą jaźń \xF0\x9F\x98\x80 \xF0\x90\x80\x80", "u=\"Zażółć gęślą jaźń \xF0\x9F\x98\x80 \xF0\x90\x80\x80\"",
         "Zażółć gęślą jaźń \xF0\x9F\x98\x80 \xF0\x90\x80\x80"},
        // A reference already in the text is written as the character's number.
        {"x &quot; y", "u=\"x &#34; y\"", "x \" y"},
        {"", "u=\"\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        Template t;
        const std::shared_ptr<TfrxReportPage> page = WriteRows(t, 1, [&](int) { t.memo->SetText(frxUTF8ToWide(c.printed)); });
        TfrxPreviewPages& pages = t.Pages();
        plat::TStringStream out;
        pages.SaveToStream(out);
        EXPECT_NE(out.DataString().find("<m2 " + c.written + "/>"), std::string::npos) << out.DataString();
        auto* memo = qobject_cast<TfrxMemoView*>(Child(page->Objects()[0], "Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->StoredText(), c.builtBack);
    }
}

// Texts printed by the engine from expressions (kept as UTF-8 from printing) are written as
// texts set directly are: escaped, with their line breaks and characters beyond U+FFFF.
TEST_F(PreviewPages, TextsPrintedFromExpressionsAreWrittenEscaped)
{
    using plat::Variant;
    const std::vector<std::string> values = {"a<b>&\"c\"", "Zażółć \xF0\x9F\x98\x80", "dwa\r\nwiersze", "x &quot; y",
                                             "[nawias]"};
    enginetest::TEngineReport r;
    std::vector<std::vector<Variant>> rows;
    for (const std::string& value : values)
        rows.push_back({Variant(value)});
    auto* ds = new enginetest::TTableDataSet(*r, "DS", {"T"}, rows);
    TfrxReportPage* page = enginetest::AddPage(*r);
    auto* data = enginetest::AddBand<TfrxMasterData>(page, "MasterData1", 40, 40);
    data->SetDataSet(ds);
    enginetest::AddMemo(data, "T", 0, 0, 300, 36, "[DS.\"T\"]");
    enginetest::AddMemo(data, "Both", 300, 0, 300, 36, "<[DS.\"T\"]>");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    auto& pages = *static_cast<TfrxPreviewPages*>(r->PreviewPages());
    plat::TStringStream out;
    pages.SaveToStream(out);
    const std::string saved = out.DataString();
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        std::string escaped = frxEscapeXMLText(value);
        EXPECT_NE(saved.find(" u=\"" + escaped + "\""), std::string::npos) << saved;
        EXPECT_NE(saved.find(" u=\"&#60;" + escaped + "&#62;\""), std::string::npos) << saved;
    }
    std::vector<std::string> built;
    for (const std::string& text : enginetest::PageTexts(pages, 0))
        built.push_back(text);
    ASSERT_EQ(built.size(), 2 * values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string expected = values[i] == "x &quot; y" ? "x \" y" : values[i];
        EXPECT_EQ(built[2 * i], expected);
        EXPECT_EQ(built[2 * i + 1], "<" + expected + ">");
    }
}

// A second run copies the template again: a source changed in between is what the new pages
// are compared with and built from.
TEST_F(PreviewPages, ASourceChangedBetweenTwoRunsIsWhatTheSecondRunBuildsFrom)
{
    Template t;
    t.Run(3, 30);
    ASSERT_EQ(qobject_cast<TfrxMemoView*>(Child(t.Pages().GetPage(0)->Objects()[1], "Memo1"))->Font()->Color(),
              plat::clBlack);
    t.memo->Font()->SetColor(plat::clRed);
    t.memo->Frame()->SetTyp(TfrxFrameStyles::ftTop);
    t.memo->SetLeft(40);
    t.Run(3, 30);
    auto* memo = qobject_cast<TfrxMemoView*>(Child(t.Pages().GetPage(0)->Objects()[1], "Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Font()->Color(), plat::clRed);
    EXPECT_EQ(int(memo->FrameLook().Typ()), int(TfrxFrameStyles::ftTop));
    EXPECT_EQ(memo->Left(), 40);
    EXPECT_EQ(memo->StoredText(), "Wiersz 1");
    // Equal to its new source, the row's text object is written with its text alone.
    const TfrxXMLItem& row = *Section(t.Pages(), "previewpages").GetItem(0)->GetItem(1);
    EXPECT_EQ(row.GetItem(0)->Text(), "u=\"Wiersz 1\"");
}

// What the store found of an object written before is asked again when the object's link or
// short name changed: a row whose text object lost its source, or names another one, is
// written whole by its class (and built back with its text); the next row, linked again,
// is written as differences from the source.
TEST_F(PreviewPages, AnObjectWhoseSourceChangedBetweenRowsIsWrittenByWhatItIsNow)
{
    for (const bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "short name" : "link");
        Template t;
        TfrxComponent* link = nullptr;
        std::string name;
        const std::shared_ptr<TfrxReportPage> page = ThreeRows(t, [&](bool changed) {
            if (changed) {
                link = t.memo->SourceLink();
                name = t.memo->DictName();
            }
            if (byName)
                t.memo->SetDictName(changed ? name + "x" : name);
            else
                t.memo->SetSourceLink(changed ? nullptr : link);
        });
        const TfrxXMLItem& pageElement = *Section(t.Pages(), "previewpages").GetItem(0);
        std::vector<std::string> written;
        for (int row = 0; row < 3; ++row)
            written.push_back(pageElement.GetItem(row)->GetItem(0)->Name());
        EXPECT_EQ(written, (std::vector<std::string>{name, "TfrxMemoView", name}));
        std::vector<std::string> texts;
        for (TfrxComponent* band : page->Objects()) {
            ASSERT_FALSE(band->Objects().empty());
            auto* memo = qobject_cast<TfrxMemoView*>(band->Objects()[0]);
            ASSERT_NE(memo, nullptr);
            texts.push_back(memo->StoredText());
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"Wiersz 1", "Wiersz 2", "Wiersz 3"}));
    }
}

// A text object whose class extends the differences (a dot-matrix text's font style) keeps
// what its own class adds.
TEST_F(PreviewPages, ATextObjectOfAClassExtendingTheDifferencesKeepsWhatItAdds)
{
    Template t;
    auto* dmp = new TfrxDMPMemoView(t.data);
    dmp->SetName("DMPMemo1");
    dmp->SetBounds(320, 0, 100, 20);
    const std::shared_ptr<TfrxReportPage> page = ThreeRows(t, [&](bool changed) {
        dmp->SetFontStyle(changed ? TfrxDMPFont::fsxBold | TfrxDMPFont::fsxItalic : TfrxDMPFont::TfrxDMPFontStyles());
    });
    std::vector<int> styles;
    for (TfrxComponent* band : page->Objects()) {
        auto* built = qobject_cast<TfrxDMPMemoView*>(Child(band, "DMPMemo1"));
        ASSERT_NE(built, nullptr);
        styles.push_back(int(built->FontStyle()));
    }
    EXPECT_EQ(styles, (std::vector<int>{0, TfrxDMPFont::fsxBold | TfrxDMPFont::fsxItalic, 0}));
}
