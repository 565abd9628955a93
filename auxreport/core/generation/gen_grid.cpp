#include "auxreport/core/generation/gen_grid.h"

#include "auxreport/core/generation/band.h"

namespace auxreport {

void TprGenGrid::Clear()
{
    Title.reset();
    PageHeader.reset();
    PageFooter.reset();
    Rows.clear();
    Nesting = 0;
    CellCount = 0;
}

TprGenCell* TprGenGrid::AddCell(TprBand* band)
{
    ++CellCount;
    std::unique_ptr<TprGenCell>* special = nullptr;
    switch (band->BandType()) {
    case bthTitle:
        special = &Title;
        break;
    case bthPageHeader:
        special = &PageHeader;
        break;
    case bthPageFooter:
        special = &PageFooter;
        break;
    default:
        break;
    }
    auto cell = std::make_unique<TprGenCell>();
    cell->Band = band;
    TprGenCell* result = cell.get();
    if (special) {
        *special = std::move(cell);
        return result;
    }
    TprGenRow& row = Rows.emplace_back();
    row.Cell = std::move(cell);
    row.Nesting = Nesting;
    return result;
}

} // namespace auxreport
