// Building the grid of the export matrix: edges sorted and merged, spans of the entries,
// cells filled (later objects win), empty rows dropped, partly covered objects cut into the
// visible pieces, frame lines that neighbours share drawn once.
#include <algorithm>
#include <cmath>

#include "report/core/forms/progress.h"
#include "report/core/resources/frx_res.h"
#include "report/export/matrix/export_matrix.h"

namespace report {

namespace {
constexpr int kProgressSteps = 11;
}

void TfrxIEMatrix::Advance()
{
    if (progress_)
        progress_->Advance();
}

void TfrxIEMatrix::BuildGrid()
{
    if (WithProgress) {
        progress_ = std::make_unique<TfrxProgress>();
        progress_->ShowProgress(kProgressSteps, frxGetResources().Get("ProgressWait"), false, true);
    }
    if (BackgroundCell)
        AddBackgroundCell();
    ComputeSpans();
    columnCount_ = static_cast<int>(columnEdges_.size());
    rowCount_ = static_cast<int>(rowEdges_.size());
    FillCells();
    if (!KeepEmptyRows)
        DeleteEmptyRows();
    SplitEntries();
    if (MergeFrames)
        MergeFrameLines();
    progress_.reset();
}

void TfrxIEMatrix::AddBackgroundCell()
{
    auto style = std::make_unique<TfrxIEMStyle>();
    style->Color = 0xFFFFFF;
    const int styleNo = InternStyle(std::move(style));
    auto object = std::make_unique<TfrxIEMObject>();
    SetObjectStyle(*object, styleNo);
    object->HoldsText = true;
    object->Left = BackgroundCellFromContent ? contentLeft_ : 0;
    object->Top = BackgroundCellFromContent ? contentTop_ : 0;
    object->Width = contentRight_;
    object->Height = contentBottom_;
    AddEdge(columnEdges_, 0);
    AddEdge(rowEdges_, 0);
    TfrxIEMObjectList entry;
    entry.Object = std::move(object);
    entries_.insert(entries_.begin(), std::move(entry));
}

// --- edges and spans ----------------------------------------------------------------------------------

void TfrxIEMatrix::SortEdges(std::vector<double>& list, bool rows)
{
    std::sort(list.begin(), list.end());
    Advance();
    // Of two edges closer than the tolerance the earlier goes; whether an edge stays depends
    // only on the one after it, so one pass does it.
    if (EdgeTolerance > 0 && list.size() > 1) {
        std::vector<double> kept;
        kept.reserve(list.size());
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (!(EdgeTolerance > list[i + 1] - list[i]))
                kept.push_back(list[i]);
        kept.push_back(list.back());
        list.swap(kept);
    }
    Advance();
    const double limit = rows ? RowHeightLimit : ColumnWidthLimit;
    const size_t before = list.size();
    if (limit > 0 && before > 1) {
        for (size_t i = 0; i + 1 < before; ++i) {
            const double first = list[i];
            const double gap = list[i + 1] - first;
            if (gap <= limit)
                continue;
            const int pieces = static_cast<int>(gap / limit);
            for (int k = 1; k <= pieces; ++k)
                AddEdge(list, first + k * limit);
        }
    }
    Advance();
    if (list.size() != before)
        std::sort(list.begin(), list.end());
    Advance();
}

int TfrxIEMatrix::FindEdge(const std::vector<double>& list, double coordinate, bool& found)
{
    const auto it = std::lower_bound(list.begin(), list.end(), coordinate);
    found = it != list.end() && *it == coordinate;
    return static_cast<int>(it - list.begin());
}

// The first edge at or after start, and how many edges follow it up to start + size.
void TfrxIEMatrix::SpanOf(const std::vector<double>& list, double start, double size, int& first, int& span) const
{
    bool found = false;
    const int index = FindEdge(list, start, found);
    const int count = static_cast<int>(list.size());
    if (index < count)
        first = index;
    span = 0;
    double current = start;
    for (int k = index; current < start + size && k < count - 1;) {
        ++k;
        current = list[static_cast<size_t>(k)];
        ++span;
    }
}

void TfrxIEMatrix::ComputeSpans()
{
    SortEdges(columnEdges_, false);
    SortEdges(rowEdges_, true);
    for (TfrxIEMObjectList& entry : entries_) {
        const TfrxIEMObject& object = *entry.Object;
        SpanOf(columnEdges_, object.Left, object.Width, entry.Column, entry.ColSpan);
        SpanOf(rowEdges_, object.Top, object.Height, entry.Row, entry.RowSpan);
    }
    Advance();
}

// --- cells ---------------------------------------------------------------------------------------------------

void TfrxIEMatrix::FillCells()
{
    cells_.assign(static_cast<size_t>(columnCount_) * static_cast<size_t>(rowCount_), -1);
    for (int index = 0; index < EntryCount(); ++index) {
        TfrxIEMObjectList& entry = entries_[static_cast<size_t>(index)];
        TfrxIEMObject& object = *entry.Object;
        // A see-through cell over a coloured one takes the colour below it.
        const int below = CellAt(entry.Column, entry.Row);
        if (object.CellStyle && object.CellStyle->Color == clTransparent && below >= 0) {
            const TfrxIEMStyle* under = EntryObject(below)->CellStyle;
            if (under && under->Color != object.CellStyle->Color && under->Color != object.CellStyle->Font->Color())
                SetObjectStyle(object, StyleWithColor(*object.CellStyle, under->Color));
        }
        const int lastRow = std::min(entry.Row + entry.RowSpan, rowCount_);
        const int lastColumn = std::min(entry.Column + entry.ColSpan, columnCount_);
        for (int r = entry.Row; r < lastRow; ++r)
            for (int c = entry.Column; c < lastColumn; ++c)
                Cell(c, r) = index;
    }
    Advance();
}

// Rows without any object go, except the last; the edges below a dropped row move up by its
// height. One pass: each row's fate depends only on its own cells.
void TfrxIEMatrix::DeleteEmptyRows()
{
    std::vector<double> edges;
    std::vector<int> cells;
    edges.reserve(rowEdges_.size());
    cells.reserve(cells_.size());
    double shift = 0;
    for (int r = 0; r < rowCount_; ++r) {
        const auto rowStart = cells_.begin() + static_cast<ptrdiff_t>(r) * columnCount_;
        const bool empty = std::all_of(rowStart, rowStart + columnCount_, [](int cell) { return cell == -1; });
        if (empty && r < rowCount_ - 1) {
            shift += rowEdges_[static_cast<size_t>(r + 1)] - rowEdges_[static_cast<size_t>(r)];
            continue;
        }
        edges.push_back(rowEdges_[static_cast<size_t>(r)] - shift);
        cells.insert(cells.end(), rowStart, rowStart + columnCount_);
    }
    rowEdges_.swap(edges);
    cells_.swap(cells);
    rowCount_ = static_cast<int>(rowEdges_.size());
}

void TfrxIEMatrix::RegionAt(int column, int row, int& width, int& height) const
{
    const int entry = CellAt(column, row);
    auto runFrom = [&](int r) {
        int run = 0;
        while (CellAt(column + run, r) == entry)
            ++run;
        return run;
    };
    width = runFrom(row);
    height = 1;
    while (CellAt(column, row + height) == entry && runFrom(row + height) >= width)
        ++height;
}

void TfrxIEMatrix::SplitEntries()
{
    for (int r = 0; r < rowCount_; ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            const int index = CellAt(c, r);
            if (index < 0 || entries_[static_cast<size_t>(index)].Placed)
                continue;
            TfrxIEMObjectList& entry = entries_[static_cast<size_t>(index)];
            int width = 0, height = 0;
            RegionAt(c, r, width, height);
            if (width == entry.ColSpan && height == entry.RowSpan) {
                entry.Column = c;
                entry.Row = r;
                entry.Placed = true;
            } else {
                SplitOff(index, c, r, width, height);
            }
        }
    }
    Advance();
}

void TfrxIEMatrix::SplitOff(int entryIndex, int column, int row, int width, int height)
{
    TfrxIEMObject& source = *entries_[static_cast<size_t>(entryIndex)].Object;
    auto piece = std::make_unique<TfrxIEMObject>();
    piece->StyleNo = source.StyleNo;
    piece->CellStyle = source.CellStyle;
    piece->Left = ColumnEdge(column);
    piece->Top = RowEdge(row);
    piece->Width = ColumnEdge(column + width) - piece->Left;
    piece->Height = RowEdge(row + height) - piece->Top;
    piece->HoldsText = source.HoldsText;
    piece->HoldsRichText = source.HoldsRichText;
    piece->HTMLText = source.HTMLText;
    // The piece that starts within the first two thirds of the source both ways shows its
    // content; the others are empty cells with the style.
    if (source.Top + source.Height - piece->Top > source.Height / 3 &&
        source.Left + source.Width - piece->Left > source.Width / 3) {
        piece->TakePicture(source);
        piece->HoldsText = source.HoldsText;
        piece->Text = source.Text;
        source.Text.Clear();
        source.HoldsText = true;
    } else {
        piece->Text.Clear();
    }
    TrimPieceFrame(source, *piece);

    const int pieceIndex = EntryCount();
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            if (Cell(c, r) == entryIndex)
                Cell(c, r) = pieceIndex;
    AddEntry(std::move(piece), column, row, width, height);
    entries_.back().Placed = true;
}

void TfrxIEMatrix::TrimPieceFrame(const TfrxIEMObject& source, TfrxIEMObject& piece)
{
    if (!source.CellStyle || !piece.CellStyle)
        return;
    const TfrxFrameTypes sides = source.CellStyle->FrameSides;
    TfrxFrameTypes kept;
    if (source.Top == piece.Top && sides.testFlag(TfrxFrameStyles::ftTop))
        kept |= TfrxFrameStyles::ftTop;
    if (source.Left == piece.Left && sides.testFlag(TfrxFrameStyles::ftLeft))
        kept |= TfrxFrameStyles::ftLeft;
    if (source.Top + source.Height == piece.Top + piece.Height && sides.testFlag(TfrxFrameStyles::ftBottom))
        kept |= TfrxFrameStyles::ftBottom;
    if (source.Left + source.Width == piece.Left + piece.Width && sides.testFlag(TfrxFrameStyles::ftRight))
        kept |= TfrxFrameStyles::ftRight;
    if (kept != piece.CellStyle->FrameSides)
        SetObjectStyle(piece, StyleWithSides(*source.CellStyle, kept));
}

void TfrxIEMatrix::MergeFrameLines()
{
    for (int r = 0; r < rowCount_; ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            TfrxIEMObject* object = ObjectAt(c, r);
            if (!object || !object->CellStyle)
                continue;
            const TfrxIEMStyle& style = *object->CellStyle;
            TfrxFrameTypes sides = style.FrameSides;
            auto drawnBy = [&](TfrxIEMObject* neighbour, TfrxFrameType side) {
                return neighbour && neighbour != object && neighbour->CellStyle &&
                       neighbour->CellStyle->FrameSides.testFlag(side) &&
                       neighbour->CellStyle->FrameLineWidth == style.FrameLineWidth &&
                       neighbour->CellStyle->FrameLineColor == style.FrameLineColor;
            };
            if (sides.testFlag(TfrxFrameStyles::ftTop) && r > 0 &&
                drawnBy(ObjectAt(c, r - 1), TfrxFrameStyles::ftBottom))
                sides &= ~TfrxFrameTypes(TfrxFrameStyles::ftTop);
            if (sides.testFlag(TfrxFrameStyles::ftLeft) && c > 0 &&
                drawnBy(ObjectAt(c - 1, r), TfrxFrameStyles::ftRight))
                sides &= ~TfrxFrameTypes(TfrxFrameStyles::ftLeft);
            if (sides != style.FrameSides)
                SetObjectStyle(*object, StyleWithSides(style, sides));
        }
    }
}

} // namespace report
