#pragma once
// The generation grid of a template page (horizontal bands): the cells the first pass makes,
// in order, each with the band that made it, its generated height and copies of its objects'
// generation records; the title, page header and page footer cells are kept apart. The
// second pass lays the rows out on prepared pages.
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/model/obj_rec.h"

namespace auxreport {

class TprBand;

struct TprGenCell {
    TprBand* Band = nullptr;
    int Height = 0;
    std::vector<std::unique_ptr<TprObjRec>> Recs;
};

// The printing settings of a row, filled by its band.
struct TprGenBandInfo {
    bool StartNewPage = false;
    bool ReprintOnEachPage = false;
    bool NewPageAfter = false;
    bool ResetPagesCount = false;
    TprBand* ReprintFor = nullptr; // the detail band a reprinted header belongs to
};

struct TprGenRow {
    std::unique_ptr<TprGenCell> Cell;
    TprGenBandInfo Info;
    std::string VisibleFormula; // the parser's key of a formula deferred to after the first pass
    int Nesting = 0;            // detail nesting level when made
    int PageIndex = -1;
    int Y = 0;
};

class TprGenGrid {
public:
    void Clear();
    // A new cell for the band: the title, page header and page footer bands get the special
    // cells (the first of each only), any other band a new row.
    TprGenCell* AddCell(TprBand* band);
    TprGenRow* LastRow() { return Rows.empty() ? nullptr : &Rows.back(); }

    std::unique_ptr<TprGenCell> Title, PageHeader, PageFooter;
    std::vector<TprGenRow> Rows;
    int Nesting = 0;
    int CellCount = 0;
};

} // namespace auxreport
