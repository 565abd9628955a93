// The generation grid on its own: cells of rows and columns, sizes, splitting and copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "auxreport/core/generation/gen_grid.h"
#include "generation_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;

namespace {

// A cell of a row with memo records at the given top and bottom edges.
struct GridRow {
    ReportBuilder t;
    TprHDetailBand* band;
    GridRow() { band = t.AddBand<TprHDetailBand>("Detail", 20); }
    TprGenHorzVector& Add(std::initializer_list<std::pair<int, int>> records, int height)
    {
        TprGenGrid& grid = t.Page->Grid();
        TprGenCell* cell = grid.AddCell(band, nullptr);
        cell->Height = height;
        for (auto [top, bottom] : records) {
            auto rec = std::make_unique<TprMemoObjRec>();
            static_cast<TprMemoObjRecVersion*>(rec->Versions()->Add())->InitDefaults();
            rec->SetRect(0, top, 100, bottom);
            cell->Recs.emplace_back(std::move(rec));
        }
        grid.EndBandInstance();
        return *grid.Rows.back();
    }
};

} // namespace

TEST(GenerationGrid, RowSizeIsTheLargestOrTheSmallestCell)
{
    ReportBuilder t;
    auto* row = t.AddBand<TprHDetailBand>("Row", 20);
    row->UseVerticalBands = true;
    auto* column = t.AddVBand<TprVDetailBand>("Column", 50);
    TprGenGrid& grid = t.Page->Grid();
    for (int height : {10, 25, 15})
        grid.AddCell(row, column)->Height = height;
    grid.EndBandInstance();
    ASSERT_EQ(grid.Rows.size(), 1u);
    ASSERT_EQ(grid.Columns.size(), 3u);
    row->ResizeMode = TprBand::prbrmMaxObj;
    grid.PrepareForPages();
    EXPECT_EQ(grid.Rows[0]->Size, 25);
    row->ResizeMode = TprBand::prbrmMinResizeObj;
    grid.PrepareForPages();
    EXPECT_EQ(grid.Rows[0]->Size, 10);
    // Each crossing cell is in its row and in its own column.
    EXPECT_EQ(grid.Rows[0]->Cells.size(), 3u);
    EXPECT_EQ(grid.Columns[2]->Cells.front(), grid.Rows[0]->Cells[2]);
}

TEST(GenerationGrid, SplittingARowAboveItsRecordsOnlyMovesThemUp)
{
    GridRow g;
    TprGenHorzVector& row = g.Add({{30, 50}}, 60);
    row.Size = 60;
    TprGenGrid& grid = g.t.Page->Grid();
    EXPECT_EQ(grid.SplitRow(0, 20), nullptr);
    EXPECT_EQ(grid.Rows.size(), 1u);
    EXPECT_EQ(row.Size, 40);
    EXPECT_EQ(row.Cells[0]->Recs[0].Top(), 10);
}

TEST(GenerationGrid, SplittingARowMovesWholeRecordsAndCutsCrossingOnes)
{
    GridRow g;
    TprGenHorzVector& row = g.Add({{0, 10}, {30, 50}}, 60);
    row.Size = 60;
    row.Info.CanSplit = true;
    TprGenGrid& grid = g.t.Page->Grid();
    TprGenHorzVector* part = grid.SplitRow(0, 20);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(grid.Rows.size(), 2u);
    EXPECT_EQ(grid.Rows[0].get(), part);
    EXPECT_EQ(part->Size, 20);
    EXPECT_TRUE(part->Info.CanSplit);
    ASSERT_EQ(part->Cells[0]->Recs.size(), 1u); // the record above the cut
    EXPECT_EQ(part->Cells[0]->Recs[0].Bottom(), 10);
    ASSERT_EQ(row.Cells[0]->Recs.size(), 1u);
    EXPECT_EQ(row.Cells[0]->Recs[0].Top(), 10); // the other one moved up
    EXPECT_EQ(row.Size, 40);
    // A repeat of the row holds copies of its records.
    TprGenHorzVector* copy = grid.CopyRow(1, 0);
    EXPECT_EQ(grid.Rows.size(), 3u);
    EXPECT_EQ(copy->Size, 40);
    EXPECT_NE(&copy->Cells[0]->Recs[0].Full(), &row.Cells[0]->Recs[0].Full());
    EXPECT_EQ(copy->Cells[0]->Recs[0].Top(), 10);
    EXPECT_EQ(grid.Cells.size(), 3u);
}

// Cells and rows come from blocks of their size: blocks handed out at once are distinct,
// whole and aligned, and one given back is handed out again.
TEST(GenGrid, PooledBlocksAreDistinctAndReused)
{
    using Pool = TprBlockPool<40, 8>;
    std::set<void*> taken;
    std::vector<void*> blocks;
    for (int i = 0; i < 600; ++i) { // more than one chunk
        void* block = Pool::Take();
        EXPECT_TRUE(taken.insert(block).second);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);
        std::memset(block, i & 0xFF, 40);
        blocks.push_back(block);
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[39], i & 0xFF) << i;
    Pool::Give(blocks.back());
    EXPECT_EQ(Pool::Take(), blocks.back());
    for (void* block : blocks)
        Pool::Give(block);

    // A cell freed with its grid is made again from the same block (the grid's rows
    // and columns come from pools of their own while their sizes differ from a cell's).
    static_assert(sizeof(TprGenCell) != sizeof(TprGenHorzVector) && sizeof(TprGenCell) != sizeof(TprGenVertVector));
    GridRow row;
    TprGenGrid& grid = row.t.Page->Grid();
    TprGenCell* first = grid.AddCell(row.band, nullptr);
    grid.Clear();
    EXPECT_EQ(grid.AddCell(row.band, nullptr), first);
    EXPECT_TRUE(first->Recs.empty());
}

// The record and cell lists of a run are cut from the grid's store: pieces of any size, also
// those longer than a block holds or cut across block ends, are distinct, whole and aligned,
// and the store serves again after giving everything back.
TEST(GenGrid, RunStorePiecesAreDistinctWholeAndAligned)
{
    TprRunStore store;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<unsigned char*, size_t>> pieces;
        for (int i = 0; i < 3000; ++i) {
            const size_t size = i % 97 == 0 ? 20000 : 1 + static_cast<size_t>(i * 37) % 700;
            const size_t align = i % 3 == 0 ? 16 : 8;
            auto* piece = static_cast<unsigned char*>(store.allocate(size, align));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(piece) % align, 0u);
            std::memset(piece, i & 0xFF, size);
            pieces.emplace_back(piece, size);
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto [piece, size] = pieces[i];
            EXPECT_TRUE(std::all_of(piece, piece + size, [i](unsigned char c) { return c == (i & 0xFF); })) << i;
        }
        store.Release();
    }
    std::pmr::vector<int> list(&store);
    for (int i = 0; i < 100000; ++i)
        list.push_back(i);
    EXPECT_EQ(list.front() + list.back(), 99999);
}
