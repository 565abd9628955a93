#include "auxreport/core/generation/gen_grid.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

bool IsTitleOrPageBand(TprBandType t)
{
    switch (t) {
    case bthTitle: case bthPageHeader: case bthPageFooter: case btvTitle: case btvPageHeader: case btvPageFooter:
        return true;
    default:
        return false;
    }
}

bool IsTitleSummaryOrPageBand(TprBandType t)
{
    return IsTitleOrPageBand(t) || t == bthSummary || t == btvSummary;
}

[[noreturn]] void RaiseBand(const char* pattern, const TprBand* band)
{
    throw plat::Exception(plat::Format(pattern, {prBandTypeName(band->BandType()), band->Name()}));
}

} // namespace

// Band information.

TprBand* TprGenBandInfo::Band() const
{
    return Vector->Band;
}

void TprGenBandInfo::SetStartNewPage(bool value)
{
    if (value && IsTitleSummaryOrPageBand(Band()->BandType()))
        RaiseBand("Band [%s] (%s) can not begin new page.", Band());
    StartNewPage = value;
}

void TprGenBandInfo::SetReprintOnEachPage(bool value)
{
    if (value && IsTitleSummaryOrPageBand(Band()->BandType()))
        RaiseBand("Band [%s] (%s) can not be reprinted.", Band());
    ReprintOnEachPage = value;
}

namespace {

// A band may print together with target: neither is a title or page band, the target is no
// summary either and both go in the same direction.
void CheckLink(const TprBand* band, const TprBand* target)
{
    if (!target)
        return;
    if (IsTitleOrPageBand(band->BandType()))
        RaiseBand("Band [%s] (%s) can not be linked to another bands.", band);
    if (IsTitleSummaryOrPageBand(target->BandType()) ||
        prIsHorizontalBandType(target->BandType()) != prIsHorizontalBandType(band->BandType()))
        throw plat::Exception(plat::Format("The link between [%s] (%s) and [%s] (%s) bands can not be defined.",
                                           {prBandTypeName(target->BandType()), target->Name(),
                                            prBandTypeName(band->BandType()), band->Name()}));
}

} // namespace

void TprGenBandInfo::SetLinkNextBand(TprBand* target)
{
    CheckLink(Band(), target);
    LinkNextBand = target;
}

void TprGenBandInfo::SetLinkPrevBand(TprBand* target)
{
    CheckLink(Band(), target);
    LinkPrevBand = target;
}

void TprGenBandInfo::SetSubReportName(const std::string& name)
{
    if (name == SubReportName)
        return;
    if (name.empty()) {
        SubReportName.clear();
        SubReport = nullptr;
        return;
    }
    TprBand* band = Band();
    if (band->Page() && band->Page()->IsCrossTab())
        throw plat::Exception("The subreports can not be used in the cross-tab reports.");
    const TprBandType t = band->BandType();
    if (t == bthTitle || t == bthPageHeader || t == bthPageFooter || !prIsHorizontalBandType(t))
        throw plat::Exception(plat::Format("For the [%s] band the subreport can not be specified.", {prBandTypeName(t)}));
    TprCustomReport* report = band->Report();
    TprCustomReport* sub = report ? report->GetReportByName(name) : nullptr;
    if (!sub)
        throw plat::Exception(plat::Format("The subreport[%s] is not found.", {name}));
    SubReportName = name;
    SubReport = sub;
}

void TprGenHorzBandInfo::SetUseColumns(bool value)
{
    if (value && prUsesVerticalBands(Band()))
        throw plat::Exception("Column can not be used for horizontal bands that use the vertical bands");
    UseColumns = value;
}

// Vectors.

void TprGenHorzVector::ApplySize()
{
    for (TprGenCell* cell : Cells)
        for (auto& rec : cell->Recs)
            if (rec.HeightAsHorizontalBand())
                rec.SetBottom(Size);
}

void TprGenVertVector::ApplySize()
{
    for (TprGenCell* cell : Cells)
        for (auto& rec : cell->Recs)
            if (rec.WidthAsVerticalBand())
                rec.SetRight(Size);
}

// The grid.

TprGenGrid::~TprGenGrid()
{
    Clear();
}

TprCustomReport* TprGenGrid::Report() const
{
    return Page ? Page->Report() : nullptr;
}

void TprGenGrid::Clear()
{
    HorzSequence = HorzDepth = VertSequence = VertDepth = 0;
    ProgressCountdown = 1;
    CurrentRow = nullptr;
    CurrentColumn = -1;
    for (auto* special : {&HTitle, &VTitle, &HPageHeader, &VPageHeader, &HPageFooter, &VPageFooter})
        special->reset();
    Rows.clear();
    Columns.clear();
    Cells.clear();
    store_.Release();
}

void TprGenGrid::BeginHorzLevel()
{
    ++HorzDepth;
    ++HorzSequence;
}

void TprGenGrid::EndHorzLevel()
{
    --HorzDepth;
}

void TprGenGrid::BeginVertLevel()
{
    ++VertDepth;
    ++VertSequence;
}

void TprGenGrid::EndVertLevel()
{
    --VertDepth;
}

TprGenCell* TprGenGrid::AddToCells(std::unique_ptr<TprGenCell> cell)
{
    cell->GridIndex = static_cast<int>(Cells.size());
    Cells.push_back(std::move(cell));
    return Cells.back().get();
}

void TprGenGrid::FreeCell(TprGenCell* cell)
{
    const size_t i = static_cast<size_t>(cell->GridIndex);
    assert(i < Cells.size() && Cells[i].get() == cell);
    if (const TprCustomReport* report = Report(); report && report->IsCellPageWatched(cell)) {
        cell->Row = nullptr;
        cell->Column = nullptr;
        TprGenRecList(Store()).swap(cell->Recs);
        return;
    }
    // The last cell takes the freed one's place: the order of the list does not matter.
    if (i + 1 != Cells.size()) {
        std::swap(Cells[i], Cells.back());
        Cells[i]->GridIndex = static_cast<int>(i);
    }
    Cells.pop_back();
}

TprGenCell* TprGenGrid::AddCell(TprBand* horzBand, TprBand* vertBand)
{
    auto special = [this](TprBand* band) -> std::unique_ptr<TprGenCell>* {
        if (!band)
            return nullptr;
        switch (band->BandType()) {
        case bthTitle: return &HTitle;
        case bthPageHeader: return &HPageHeader;
        case bthPageFooter: return &HPageFooter;
        case btvTitle: return &VTitle;
        case btvPageHeader: return &VPageHeader;
        case btvPageFooter: return &VPageFooter;
        default: return nullptr;
        }
    };
    for (TprBand* band : {horzBand, vertBand})
        if (std::unique_ptr<TprGenCell>* slot = special(band)) {
            *slot = std::make_unique<TprGenCell>(Store());
            (*slot)->Band = band;
            return slot->get();
        }
    if (horzBand && !CurrentRow)
        CurrentRow = AddRow(horzBand);
    TprGenVertVector* column = vertBand ? NextColumn(vertBand) : nullptr;
    TprGenCell* cell = AddToCells(std::make_unique<TprGenCell>(Store()));
    cell->Row = CurrentRow;
    cell->Column = column;
    if (horzBand && CurrentRow)
        CurrentRow->Cells.push_back(cell);
    if (column)
        column->Cells.push_back(cell);
    if (TprCustomReport* report = Report()) {
        if (report->OnBandGenerateCell)
            report->OnBandGenerateCell(report, cell->Row ? &cell->Row->Info : nullptr,
                                       column ? &column->Info : nullptr);
        if (--ProgressCountdown == 0) {
            ProgressCountdown = 100;
            report->UpdateProgress(prLoadStrFmt(-55, {static_cast<int>(Rows.size()), static_cast<int>(Columns.size()),
                                                      static_cast<int>(Cells.size())}));
        }
    }
    return cell;
}

void TprGenGrid::EndBandInstance()
{
    CurrentRow = nullptr;
    CurrentColumn = -1;
}

TprGenVertVector* TprGenGrid::NextColumn(TprBand* vertBand)
{
    ++CurrentColumn;
    if (CurrentColumn < 0)
        return nullptr;
    if (CurrentColumn < static_cast<int>(Columns.size()))
        return Columns[static_cast<size_t>(CurrentColumn)].get();
    return AddColumn(vertBand);
}

TprGenHorzVector* TprGenGrid::AddRow(TprBand* band)
{
    auto row = std::make_unique<TprGenHorzVector>(band, Store());
    row->Sequence = HorzSequence;
    row->Depth = HorzDepth;
    band->FillBandInfo(row->Info);
    Rows.push_back(std::move(row));
    return Rows.back().get();
}

TprGenVertVector* TprGenGrid::AddColumn(TprBand* band)
{
    auto column = std::make_unique<TprGenVertVector>(band, Store());
    column->Sequence = VertSequence;
    column->Depth = VertDepth;
    band->FillBandInfo(column->Info);
    Columns.push_back(std::move(column));
    return Columns.back().get();
}

// What rows and columns do alike, written once for both directions: an axis names the
// vectors of its direction, the other direction and the record edges along it.
namespace {

struct TRowAxis {
    using Vector = TprGenHorzVector;
    static constexpr bool kVertical = false;
    static auto& Vectors(TprGenGrid& g) { return g.Rows; }
    static auto& Others(TprGenGrid& g) { return g.Columns; }
    static TprGenVertVector*& Other(TprGenCell& c) { return c.Column; }
    static TprGenHorzVector*& Owner(TprGenCell& c) { return c.Row; }
    static int& Extent(TprGenCell& c) { return c.Height; }
    static int Near(const TprGenRec& r) { return r.Top(); }
    static int Far(const TprGenRec& r) { return r.Bottom(); }
    static void Shift(TprGenRec& r, int d) { r.OffsetRect(0, d); }
    // Vectors of this direction that have cells in the vectors of the other one.
    static bool Crosses(const TprGenVector& v) { return prUsesVerticalBands(v.Band); }
};

struct TColumnAxis {
    using Vector = TprGenVertVector;
    static constexpr bool kVertical = true;
    static auto& Vectors(TprGenGrid& g) { return g.Columns; }
    static auto& Others(TprGenGrid& g) { return g.Rows; }
    static TprGenHorzVector*& Other(TprGenCell& c) { return c.Row; }
    static TprGenVertVector*& Owner(TprGenCell& c) { return c.Column; }
    static int& Extent(TprGenCell& c) { return c.Width; }
    static int Near(const TprGenRec& r) { return r.Left(); }
    static int Far(const TprGenRec& r) { return r.Right(); }
    static void Shift(TprGenRec& r, int d) { r.OffsetRect(d, 0); }
    static bool Crosses(const TprGenVector& v) { return prUsesHorizontalBands(v.Band); }
};

template <class Axis>
void DeleteVector(TprGenGrid& grid, int index)
{
    auto& vectors = Axis::Vectors(grid);
    typename Axis::Vector* vector = vectors[static_cast<size_t>(index)].get();
    for (TprGenCell* cell : vector->Cells) {
        if (auto* other = Axis::Other(*cell)) {
            auto& list = other->Cells;
            list.erase(std::remove(list.begin(), list.end(), cell), list.end());
        }
        grid.FreeCell(cell);
    }
    if (grid.CurrentRow == static_cast<TprGenVector*>(vector))
        grid.CurrentRow = nullptr;
    vectors.erase(vectors.begin() + index);
}

// Where a new cell of a vector inserted at insertIndex goes in its other-direction vector:
// after the cells of the vectors before it that cross the other direction.
template <class Axis>
int CrossPosition(TprGenGrid& grid, int insertIndex)
{
    auto& vectors = Axis::Vectors(grid);
    int n = 0;
    for (int i = 0; i < insertIndex && i < static_cast<int>(vectors.size()); ++i)
        if (Axis::Crosses(*vectors[static_cast<size_t>(i)]))
            ++n;
    return n;
}

// A new vector of the same band and settings as source, holding the given cells, inserted at
// insertIndex; each cell also joins its other-direction vector.
template <class Axis>
typename Axis::Vector* InsertLike(TprGenGrid& grid, const typename Axis::Vector& source, int insertIndex,
                                  std::vector<std::unique_ptr<TprGenCell>> cells)
{
    auto vector = std::make_unique<typename Axis::Vector>(source.Band, grid.Store());
    vector->Info = source.Info;
    vector->Info.Vector = vector.get();
    vector->PosX = source.PosX;
    vector->PosY = source.PosY;
    vector->Size = source.Size;
    vector->Sequence = source.Sequence;
    vector->Depth = source.Depth;
    vector->Linked = source.Linked;
    const int position = CrossPosition<Axis>(grid, insertIndex);
    for (auto& owned : cells) {
        TprGenCell* cell = grid.AddToCells(std::move(owned));
        Axis::Owner(*cell) = vector.get();
        vector->Cells.push_back(cell);
        if (auto* other = Axis::Other(*cell)) {
            auto& list = other->Cells;
            list.insert(list.begin() + std::min<int>(position, static_cast<int>(list.size())), cell);
        }
    }
    auto& vectors = Axis::Vectors(grid);
    auto* made = vector.get();
    vectors.insert(vectors.begin() + insertIndex, std::move(vector));
    return made;
}

template <class Axis>
typename Axis::Vector* SplitVector(TprGenGrid& grid, int index, int offset)
{
    typename Axis::Vector& vector = *Axis::Vectors(grid)[static_cast<size_t>(index)];
    std::vector<std::unique_ptr<TprGenCell>> parts;
    int extra = 0;
    bool any = false;
    for (TprGenCell* cell : vector.Cells) {
        auto part = std::make_unique<TprGenCell>(grid.Store());
        part->Width = cell->Width;
        part->Height = cell->Height;
        Axis::Other(*part) = Axis::Other(*cell);
        TprGenRecList rest(grid.Store());
        for (auto& rec : cell->Recs) {
            if (Axis::Near(rec) >= offset) {
                Axis::Shift(rec, -offset);
                rest.push_back(std::move(rec));
            } else if (Axis::Far(rec) <= offset) {
                part->Recs.push_back(std::move(rec));
                any = true;
            } else {
                int growth = 0;
                TprGenRec before = rec.SplitAt(Axis::kVertical, offset - Axis::Near(rec), growth);
                if (before) {
                    part->Recs.push_back(std::move(before));
                    extra = std::max(extra, growth);
                    any = true;
                } else {
                    Axis::Shift(rec, -offset);
                }
                rest.push_back(std::move(rec));
            }
        }
        cell->Recs = std::move(rest);
        parts.push_back(std::move(part));
    }
    typename Axis::Vector* made = nullptr;
    if (any) {
        made = InsertLike<Axis>(grid, vector, index, std::move(parts));
        made->Size = offset;
    }
    vector.Size += extra - offset;
    for (TprGenCell* cell : vector.Cells)
        Axis::Extent(*cell) += extra - offset;
    return made;
}

template <class Axis>
typename Axis::Vector* CopyVector(TprGenGrid& grid, int index, int insertIndex)
{
    const typename Axis::Vector& vector = *Axis::Vectors(grid)[static_cast<size_t>(index)];
    std::vector<std::unique_ptr<TprGenCell>> copies;
    for (TprGenCell* cell : vector.Cells) {
        auto copy = std::make_unique<TprGenCell>(grid.Store());
        copy->Width = cell->Width;
        copy->Height = cell->Height;
        Axis::Other(*copy) = Axis::Other(*cell);
        for (const auto& rec : cell->Recs)
            copy->Recs.push_back(rec.Copy());
        copies.push_back(std::move(copy));
    }
    return InsertLike<Axis>(grid, vector, insertIndex, std::move(copies));
}

// Groups with too few data records: a group band's vector goes when fewer than the minimum
// vectors of the counted band follow (headers) or precede (footers) it in its scope, up to
// the next vector of its own band.
template <class Axis>
void DropSmallGroups(TprGenGrid& grid)
{
    auto& vectors = Axis::Vectors(grid);
    for (int i = 0; i < static_cast<int>(vectors.size());) {
        const TprGenVector& p = *vectors[static_cast<size_t>(i)];
        TprGenBandInfo& info = vectors[static_cast<size_t>(i)]->BandInfo();
        const int direction = p.Band->GetDetailDirection();
        if (info.MinDataRecordsBand && info.MinDataRecords > 0 && direction != 0) {
            int count = 0;
            for (int j = i + direction; j >= 0 && j < static_cast<int>(vectors.size()); j += direction) {
                const TprGenVector& r = *vectors[static_cast<size_t>(j)];
                if (!r.InScopeOf(p) || r.Band == p.Band)
                    break;
                if (r.Band == info.MinDataRecordsBand)
                    ++count;
            }
            if (count < info.MinDataRecords) {
                DeleteVector<Axis>(grid, i);
                continue;
            }
        }
        ++i;
    }
}

template <class Axis>
void DropInvisible(TprGenGrid& grid, TprCustomReport& report)
{
    auto& vectors = Axis::Vectors(grid);
    for (int i = 0; i < static_cast<int>(vectors.size());) {
        std::string key = vectors[static_cast<size_t>(i)]->VisibleFormula;
        TprVarValue value;
        if (!key.empty() && report.Parser().CalcExpression(key, value) && !prVarValueToBoolean(value)) {
            DeleteVector<Axis>(grid, i);
            continue;
        }
        ++i;
    }
}

template <class Axis>
void SizeVectors(TprGenGrid& grid)
{
    for (auto& vector : Axis::Vectors(grid)) {
        if (vector->Cells.empty())
            continue;
        const bool smallest = vector->Band->ResizeMode == TprBand::prbrmMinResizeObj;
        int size = vector->GetCellSize(*vector->Cells.front());
        for (TprGenCell* cell : vector->Cells)
            size = smallest ? std::min(size, vector->GetCellSize(*cell)) : std::max(size, vector->GetCellSize(*cell));
        vector->Size = size;
        vector->ApplySize();
    }
}

template <class Axis>
void LinkVectors(TprGenGrid& grid)
{
    auto& vectors = Axis::Vectors(grid);
    const int n = static_cast<int>(vectors.size());
    // The positions of the vectors, made when the first link to a previous vector needs them.
    std::unordered_map<const TprGenVector*, int> indexOf;
    auto indexOfVector = [&](const TprGenVector* vector) {
        if (indexOf.empty())
            for (int i = 0; i < n; ++i)
                indexOf[vectors[static_cast<size_t>(i)].get()] = i;
        return indexOf.at(vector);
    };
    for (int i = 0; i < n; ++i) {
        TprGenVector& p = *vectors[static_cast<size_t>(i)];
        const TprGenBandInfo& info = p.BandInfo();
        if (TprBand* next = info.LinkNextBand)
            for (int j = i + 1; j < n && vectors[static_cast<size_t>(j)]->InScopeOf(p); ++j)
                if (vectors[static_cast<size_t>(j)]->Band == next) {
                    TprGenVector& r = *vectors[static_cast<size_t>(j)];
                    if (!r.Linked)
                        r.Linked = &p;
                    break;
                }
        if (TprBand* prev = info.LinkPrevBand)
            for (int j = i - 1; j >= 0 && vectors[static_cast<size_t>(j)]->InScopeOf(p); --j)
                if (vectors[static_cast<size_t>(j)]->Band == prev) {
                    TprGenVector* r = vectors[static_cast<size_t>(j)].get();
                    if (!p.Linked || j < indexOfVector(p.Linked))
                        p.Linked = r;
                    break;
                }
    }
}

} // namespace

void TprGenGrid::PrepareForPages()
{
    DropSmallGroups<TRowAxis>(*this);
    DropSmallGroups<TColumnAxis>(*this);
    if (TprCustomReport* report = Report()) {
        DropInvisible<TRowAxis>(*this, *report);
        DropInvisible<TColumnAxis>(*this, *report);
    }
    SizeVectors<TRowAxis>(*this);
    SizeVectors<TColumnAxis>(*this);
    LinkVectors<TRowAxis>(*this);
    LinkVectors<TColumnAxis>(*this);
}

void TprGenGrid::DeleteRow(int index)
{
    DeleteVector<TRowAxis>(*this, index);
}

void TprGenGrid::ReleaseEmittedRow(std::unique_ptr<TprGenHorzVector> row)
{
    assert(row && Columns.empty());
    for (TprGenCell* cell : row->Cells) {
        assert(cell->Recs.empty() && cell->Row == row.get());
        FreeCell(cell);
    }
    if (CurrentRow == row.get())
        CurrentRow = nullptr;
}

void TprGenGrid::DeleteColumn(int index)
{
    DeleteVector<TColumnAxis>(*this, index);
}

TprGenHorzVector* TprGenGrid::SplitRow(int index, int offset)
{
    return SplitVector<TRowAxis>(*this, index, offset);
}

TprGenVertVector* TprGenGrid::SplitColumn(int index, int offset)
{
    return SplitVector<TColumnAxis>(*this, index, offset);
}

TprGenHorzVector* TprGenGrid::CopyRow(int index, int insertIndex)
{
    return CopyVector<TRowAxis>(*this, index, insertIndex);
}

TprGenVertVector* TprGenGrid::CopyColumn(int index, int insertIndex)
{
    return CopyVector<TColumnAxis>(*this, index, insertIndex);
}

} // namespace auxreport
