// The generation grid gives its rows back as prepared pages take them: the run store frees a
// block once its pieces have come back, and what the third pass still reads (page totals found
// by their cells, page of pages, group sums printed before their rows) comes out unchanged.
#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

#include "auxreport/core/util/run_store.h"
#include "generation_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;
using testsupport::TprMemoryDataset;

namespace {

// Cards in rooms and kinds with prices 1, 2, 3...
void ReleaseTestCards(plat::TComponent* owner, int count)
{
    auto* ds = new TprMemoryDataset(owner);
    ds->SetName("Cards");
    // Ten cards a room, two kinds in each.
    for (int i = 0; i < count; ++i)
        ds->Rows.push_back({{"Room", plat::Variant("R" + std::to_string(i / 10))},
                            {"Kind", plat::Variant(i % 10 < 5 ? "Biurko" : "Szafa")},
                            {"Name", plat::Variant("Item " + std::to_string(i + 1))},
                            {"Price", plat::Variant(i + 1)}});
}

// 200 notes on the builder's page under the heading "Uwagi", repeated at the top of each of
// their pages: every repeat is a cell made in the second pass.
void AddRepeatedNotes(ReportBuilder& t)
{
    auto* notes = new TprMemoryDataset(&t.Report);
    notes->SetName("Notes");
    for (int i = 1; i <= 200; ++i)
        notes->Rows.push_back({{"Name", plat::Variant("Uwaga " + std::to_string(i))}});
    auto* noteRows = t.AddBand<TprHDetailBand>("NoteRows", 20);
    noteRows->DataSetName = "Notes";
    t.AddMemo(noteRows, "Note", "[Notes.Name]", 0, 0, 200, 18);
    auto* heading = t.AddBand<TprHDetailHeaderBand>("NoteHeading", 20);
    heading->SetDetailBand(noteRows);
    heading->ReprintOnEachPage = true;
    t.AddMemo(heading, "Heading", "Uwagi", 0, 0, 200, 18);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

TEST(GridRelease, RunStoreFreesABlockWhenItsLastPieceComesBack)
{
    TprRunStore store;
    std::pmr::memory_resource& resource = store;
    // 1 KiB pieces: a block holds a few dozen, so 200 of them fill several blocks.
    std::vector<void*> pieces;
    for (int i = 0; i < 200; ++i)
        pieces.push_back(resource.allocate(1024, 8));
    const size_t blocks = store.BlockCount();
    ASSERT_GE(blocks, 3u);
    // Half of the first block's pieces back: the block stays.
    for (int i = 0; i < 10; ++i)
        resource.deallocate(pieces[static_cast<size_t>(i)], 1024, 8);
    EXPECT_EQ(store.BlockCount(), blocks);
    // The first 100 pieces back: the blocks they filled go, the one shared with the next piece stays.
    for (int i = 10; i < 100; ++i)
        resource.deallocate(pieces[static_cast<size_t>(i)], 1024, 8);
    const size_t left = store.BlockCount();
    EXPECT_LT(left, blocks);
    EXPECT_GE(left, 2u);
    // A piece too large for a block has one of its own, gone with the piece.
    void* large = resource.allocate(64 * 1024, 8);
    EXPECT_EQ(store.BlockCount(), left + 1);
    resource.deallocate(large, 64 * 1024, 8);
    EXPECT_EQ(store.BlockCount(), left);
    // Every piece back: the block still being cut from is kept and cut again from its start.
    for (size_t i = 100; i < pieces.size(); ++i)
        resource.deallocate(pieces[i], 1024, 8);
    EXPECT_EQ(store.BlockCount(), 1u);
    void* again = resource.allocate(1024, 8);
    EXPECT_EQ(store.BlockCount(), 1u);
    resource.deallocate(again, 1024, 8);
    store.Release();
    EXPECT_EQ(store.BlockCount(), 0u);
}

// Two template pages: the grouped list with page totals, "Strona N z M" and room sums printed
// in the room headers before their rows, then notes whose heading repeats on each of their
// pages. The second page's layout makes a new cell for every repeat after the first page's rows
// were freed, so a freed cell's place is taken again while the page totals still look for the
// pages of the first page's cells.
TEST(GridRelease, PageTotalsPageOfPagesAndGroupSumsHoldWhenALaterTemplatePageMakesNewCells)
{
    ReportBuilder t;
    ReleaseTestCards(&t.Report, 70);
    testsupport::AddGroupsTemplate(t);
    auto* notesPage = static_cast<TprPage*>(t.Report.InsertPage(1));
    notesPage->SetName("Page2");
    notesPage->SetWidth(1480);
    notesPage->SetHeight(2100);
    t.Page = notesPage;
    AddRepeatedNotes(t);

    for (int run = 0; run < 2; ++run) { // the second run starts from a grid the first one freed
        ASSERT_TRUE(t.Report.PrepareReport());
        const int pages = t.Report.GetEndPagesCount();
        int listPages = 0;
        while (listPages < pages && ReportBuilder::Texts(*t.Report.GetEndPage(listPages)).front() != "Uwagi")
            ++listPages;
        ASSERT_GE(listPages, 3);
        ASSERT_GE(pages - listPages, 5); // the heading repeated four times or more

        int grand = 0;
        int roomSum = 0;
        std::vector<std::string> roomHeaders, roomFooters;
        for (int i = 0; i < listPages; ++i) {
            const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(i));
            EXPECT_EQ(i == 0 ? texts[1] : texts[0],
                      "Strona " + std::to_string(i + 1) + " z " + std::to_string(pages));
            int onPage = 0;
            for (size_t k = 0; k + 1 < texts.size(); ++k) {
                if (StartsWith(texts[k], "Item ")) {
                    onPage += std::stoi(texts[k + 1]);
                    roomSum += std::stoi(texts[k + 1]);
                } else if (StartsWith(texts[k], "Pokój ")) {
                    roomHeaders.push_back(texts[k]);
                    roomSum = 0;
                } else if (StartsWith(texts[k], "Suma pokoju: ")) {
                    roomFooters.push_back(texts[k]);
                    const std::string sum = std::to_string(roomSum);
                    EXPECT_EQ(texts[k], "Suma pokoju: " + sum);
                    ASSERT_FALSE(roomHeaders.empty());
                    const std::string& header = roomHeaders.back();
                    EXPECT_EQ(header.substr(header.size() - sum.size() - 8), "(razem " + sum + ")");
                }
            }
            grand += onPage;
            EXPECT_EQ(texts.back(), "Razem na stronie: " + std::to_string(onPage)) << "page " << i + 1;
        }
        EXPECT_EQ(grand, 70 * 71 / 2);
        EXPECT_EQ(roomHeaders.size(), 7u);
        EXPECT_EQ(roomFooters.size(), 7u);

        int note = 0;
        for (int i = listPages; i < pages; ++i) {
            const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(i));
            EXPECT_EQ(texts.front(), "Uwagi") << "page " << i + 1;
            for (size_t k = 1; k < texts.size(); ++k)
                EXPECT_EQ(texts[k], "Uwaga " + std::to_string(++note)) << "page " << i + 1;
        }
        EXPECT_EQ(note, 200);
    }
}

// Rows dropped after the first pass (their visibility known only then) give their records to no
// page: a page total leaves them out on every page, also where a later repeat of a heading is a
// new cell made after they were freed.
TEST(GridRelease, DroppedRowsStayOutOfPageTotalsWhenNewCellsAreMadeAfterThem)
{
    ReportBuilder t;
    ReleaseTestCards(&t.Report, 5);
    auto* hidden = t.AddBand<TprHDetailBand>("Hidden", 20);
    hidden->DataSetName = "Cards";
    hidden->SetVisibleFormula("Count > 100"); // known only after the data: every row is dropped
    t.AddMemo(hidden, "Name", "[Cards.Name]", 0, 0, 200, 18);
    TprValue* count = t.AddSum("Count", "", "Cards", TprValue::rvtReport);
    count->AggFunction = TprValue::prafCount;
    t.AddSum("PageSum", "Cards.Price", "Cards", TprValue::rvtPage);
    auto* footer = t.AddBand<TprHPageFooterBand>("PageFooter", 20);
    footer->PrintOnFirstPage = true;
    t.AddMemo(footer, "FooterText", "Razem na stronie: [PageSum]", 0, 0, 400, 18);
    AddRepeatedNotes(t);

    ASSERT_TRUE(t.Report.PrepareReport());
    const int pages = t.Report.GetEndPagesCount();
    ASSERT_GE(pages, 6);
    const std::string empty = ReportBuilder::Texts(*t.Report.GetEndPage(0)).back();
    ASSERT_TRUE(StartsWith(empty, "Razem na stronie: "));
    for (int i = 0; i < pages; ++i) {
        const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(i));
        EXPECT_EQ(texts.front(), "Uwagi") << "page " << i + 1;
        EXPECT_EQ(texts.back(), empty) << "page " << i + 1;
        for (const std::string& text : texts)
            EXPECT_FALSE(StartsWith(text, "Item ")) << "page " << i + 1;
    }
}
