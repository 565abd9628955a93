#pragma once
// The generation grid of a template page. The first pass makes a row for every horizontal band
// instance, a column for every vertical band instance and a cell for every band instance or
// crossing of a row band with a column band; each cell holds the generated records of the
// band's objects. After the first pass the grid drops what must not print, sizes its rows and
// columns and links those that print together; the second pass then lays the rows and
// columns out on prepared pages, splitting or repeating them at page ends.
#include <climits>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/model/gen_rec.h"
#include "auxreport/core/util/block_pool.h"
#include "auxreport/core/util/run_store.h"

namespace auxreport {

class TprCustomPage;
class TprCustomReport;
class TprGenVector;
class TprGenHorzVector;
class TprGenVertVector;
class TprSubReportData;

struct TprGenCell {
    // The record list takes its storage from store (the grid's, for the cells it makes).
    explicit TprGenCell(std::pmr::memory_resource* store = std::pmr::get_default_resource()) : Recs(store) {}

    int Width = 0, Height = 0;
    // The records of the band's objects, positioned relative to the cell: a row's cell from
    // the row's top and the band's left, a column's cell from the column's left and the band's
    // top, a crossing cell from the column's left and the row's top.
    TprGenRecList Recs;
    TprGenHorzVector* Row = nullptr;
    TprGenVertVector* Column = nullptr;
    TprBand* Band = nullptr; // the band of a title, page header or page footer cell
    int GridIndex = -1;      // position in the grid's cell list
};

// The printing settings of one row or column: filled by its band, changeable by the report's
// OnBandGenerateCell handler, read by the page layout.
class TprGenBandInfo {
public:
    explicit TprGenBandInfo(TprGenVector* vector) : Vector(vector) {}
    virtual ~TprGenBandInfo() = default;

    TprGenVector* Vector;
    bool StartNewPage = false;
    bool NewPageAfter = false;
    bool ResetPagesCount = false;
    bool CanSplit = false;
    bool ReprintOnEachPage = false;
    TprBand* LinkNextBand = nullptr; // prints together with the next vector of that band
    TprBand* LinkPrevBand = nullptr; // prints together with the previous vector of that band
    uint8_t PageNumberMode = 0;      // 0 no change, 1 add PageNumberValue, 2 set it
    int PageNumberValue = 0;
    TprBand* MinDataRecordsBand = nullptr;
    int MinDataRecords = 0;
    TprCustomReport* SubReport = nullptr;
    std::string SubReportName;
    int SubReportUserData = 0;

    // The setters the bands use; each refuses what the band's type does not allow with the
    // generator's message.
    void SetStartNewPage(bool value);
    void SetReprintOnEachPage(bool value);
    void SetLinkNextBand(TprBand* target);
    void SetLinkPrevBand(TprBand* target);
    void SetSubReportName(const std::string& name);

protected:
    TprBand* Band() const;
};

class TprGenHorzBandInfo : public TprGenBandInfo {
public:
    using TprGenBandInfo::TprGenBandInfo;
    bool UseColumns = false;
    bool NewColumnBefore = false;
    bool NewColumnAfter = false;
    TprBand::TprColDirectionType ColDirection = TprBand::prcdTopBottomLeftRight;
    int ColCount = 0;
    // Refuses columns on a band that uses vertical bands.
    void SetUseColumns(bool value);
};

class TprGenVertBandInfo : public TprGenBandInfo {
public:
    using TprGenBandInfo::TprGenBandInfo;
};

// What rows and columns share.
class TprGenVector {
public:
    // The cell list takes its storage from store (the grid's, for the vectors it makes).
    explicit TprGenVector(TprBand* band, std::pmr::memory_resource* store = std::pmr::get_default_resource())
        : Band(band), Cells(store)
    {
    }
    virtual ~TprGenVector() = default;
    TprGenVector(const TprGenVector&) = delete;
    TprGenVector& operator=(const TprGenVector&) = delete;

    std::string VisibleFormula; // the parser's key of a visibility formula deferred to after the first pass
    TprBand* Band;
    std::pmr::vector<TprGenCell*> Cells; // along the vector, not owned
    int PosX = 0, PosY = 0;
    int Size = 0; // a row's height or a column's width
    // The nesting of the instance: the detail levels open when it was made, and the walk at
    // that level it belongs to.
    int Sequence = INT_MAX, Depth = INT_MAX;
    TprGenVector* Linked = nullptr; // prints together with this one
    int PageIndex = -1;             // the page of the layout
    int ForcedPages = 0;            // new pages it made the layout start

    virtual TprGenBandInfo& BandInfo() = 0;
    virtual int GetCellSize(const TprGenCell& cell) const = 0;
    // Records that take the whole band's height (rows) or width (columns) get the vector's size.
    virtual void ApplySize() = 0;
    // Whether this vector lies in the scope of another: nested deeper, or at the same depth in
    // the same walk.
    bool InScopeOf(const TprGenVector& other) const
    {
        return Depth > other.Depth || (Depth == other.Depth && Sequence == other.Sequence);
    }
};

class TprGenHorzVector : public TprGenVector {
public:
    explicit TprGenHorzVector(TprBand* band, std::pmr::memory_resource* store = std::pmr::get_default_resource())
        : TprGenVector(band, store), Info(this)
    {
    }
    TprGenHorzBandInfo Info;
    TprSubReportData* SubReportData = nullptr; // owned by the report
    TprGenBandInfo& BandInfo() override { return Info; }
    int GetCellSize(const TprGenCell& cell) const override { return cell.Height; }
    void ApplySize() override;
};

class TprGenVertVector : public TprGenVector {
public:
    explicit TprGenVertVector(TprBand* band, std::pmr::memory_resource* store = std::pmr::get_default_resource())
        : TprGenVector(band, store), Info(this)
    {
    }
    TprGenVertBandInfo Info;
    TprGenBandInfo& BandInfo() override { return Info; }
    int GetCellSize(const TprGenCell& cell) const override { return cell.Width; }
    void ApplySize() override;
};

class TprGenGrid {
public:
    explicit TprGenGrid(TprCustomPage* page = nullptr) : Page(page) {}
    ~TprGenGrid();
    TprGenGrid(const TprGenGrid&) = delete;
    TprGenGrid& operator=(const TprGenGrid&) = delete;

    TprCustomPage* Page;

private:
    // The record and cell lists of the grid's cells and vectors: a block goes back once the
    // rows cut from it are freed, what is left when the grid is cleared. The cells and vectors
    // themselves come from the heap, so that what freed rows give back serves the prepared
    // pages at once. Declared before what uses it, so that it goes last.
    TprRunStore store_;

public:
    std::pmr::memory_resource* Store() { return &store_; }
    std::unique_ptr<TprGenCell> HTitle, VTitle, HPageHeader, VPageHeader, HPageFooter, VPageFooter;
    std::vector<std::unique_ptr<TprGenCell>> Cells; // every other cell
    std::vector<std::unique_ptr<TprGenVertVector>> Columns;
    std::vector<std::unique_ptr<TprGenHorzVector>> Rows;
    int HorzSequence = 0, HorzDepth = 0, VertSequence = 0, VertDepth = 0;
    TprGenHorzVector* CurrentRow = nullptr; // the row of the band instance being generated
    int CurrentColumn = -1;                 // the column of the last crossing cell
    int ProgressCountdown = 1;

    // Frees every cell, row and column; counters back to their start.
    void Clear();

    void BeginHorzLevel();
    void EndHorzLevel();
    void BeginVertLevel();
    void EndVertLevel();

    // The only way cells enter the grid. Title, page header and page footer bands get their
    // special cell; any other cell joins the current row (made for horzBand when there is
    // none) and, for a vertical band, the next column.
    TprGenCell* AddCell(TprBand* horzBand, TprBand* vertBand);
    // After each generated instance of a horizontal band.
    void EndBandInstance();
    // The next column (made for vertBand when there are not that many), or nullptr.
    TprGenVertVector* NextColumn(TprBand* vertBand);
    bool IsLastColumn() const { return CurrentColumn + 1 >= static_cast<int>(Columns.size()); }
    TprGenHorzVector* AddRow(TprBand* band);
    TprGenVertVector* AddColumn(TprBand* band);

    // After the first pass: too small groups and invisible vectors go, sizes are worked out
    // and vectors that print together are linked.
    void PrepareForPages();

    // Frees a vector with its cells (taken out of the vectors of the other direction).
    void DeleteRow(int index);
    void DeleteColumn(int index);
    // Frees a row of a page without columns once its records are on prepared pages, with its
    // cells and their record storage, so that the grid shrinks as pages take its rows.
    void ReleaseEmittedRow(std::unique_ptr<TprGenHorzVector> row);
    // Cuts a vector that does not fit at offset (the height or width that still fits): the part
    // above (left of) the cut becomes a new vector inserted at the vector's index and is
    // returned; the vector keeps the rest. nullptr when no record starts before the offset
    // (the vector still moves its records up by the offset).
    TprGenHorzVector* SplitRow(int index, int offset);
    TprGenVertVector* SplitColumn(int index, int offset);
    // A repeat of a vector with copies of its records, inserted at insertIndex.
    TprGenHorzVector* CopyRow(int index, int insertIndex);
    TprGenVertVector* CopyColumn(int index, int insertIndex);

    TprCustomReport* Report() const;
    // Takes a cell into the cell list and out of it again (freed). A cell whose page a page
    // total asks for in the third pass is not freed but emptied and left in no vector until the
    // grid is cleared: the total finds the page by the cell, so no new cell may take its place.
    TprGenCell* AddToCells(std::unique_ptr<TprGenCell> cell);
    void FreeCell(TprGenCell* cell);
};

} // namespace auxreport
