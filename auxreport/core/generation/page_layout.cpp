// The second pass of a template page: the grid's rows (and, on cross-tab pages, its columns)
// are laid out page by page — new pages where a vector does not fit or asks for one, vectors
// split at a page end, repeated headers, vectors kept together, columns of rows, subreports —
// and then their records are moved onto prepared pages together with the titles, page
// headers and page footers.
#include <algorithm>
#include <functional>

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/generation/subreport_data.h"

namespace auxreport {

namespace {

// ---- The bands around a vector

TprGroup* GroupOfBand(const TprBand* band)
{
    if (auto* b = qobject_cast<const TprCustomHGroupHeaderBand*>(band))
        return b->Group();
    if (auto* b = qobject_cast<const TprCustomHGroupFooterBand*>(band))
        return b->Group();
    if (auto* b = qobject_cast<const TprCustomVGroupHeaderBand*>(band))
        return b->Group();
    if (auto* b = qobject_cast<const TprCustomVGroupFooterBand*>(band))
        return b->Group();
    return nullptr;
}

// The detail band a header, footer or group band belongs to.
const TprBand* DetailOfBand(const TprBand* band)
{
    if (auto* b = qobject_cast<const TprCustomHDetailHeaderBand*>(band))
        return b->DetailBand();
    if (auto* b = qobject_cast<const TprCustomHDetailFooterBand*>(band))
        return b->DetailBand();
    if (auto* b = qobject_cast<const TprCustomVDetailHeaderBand*>(band))
        return b->DetailBand();
    if (auto* b = qobject_cast<const TprCustomVDetailFooterBand*>(band))
        return b->DetailBand();
    TprGroup* group = GroupOfBand(band);
    return group ? group->DetailBand() : nullptr;
}

int GroupLevel(TprGroup* group)
{
    const TprBand* detail = group->DetailBand();
    const TprDetailLists* lists = nullptr;
    if (auto* h = qobject_cast<const TprCustomHDetailBand*>(detail))
        lists = &h->Lists;
    else if (auto* v = qobject_cast<const TprCustomVDetailBand*>(detail))
        lists = &v->Lists;
    if (!lists)
        return 0;
    auto it = std::find(lists->Groups.begin(), lists->Groups.end(), group);
    return static_cast<int>(it - lists->Groups.begin());
}

// Whether a later vector ends what a repeated header heads: a vector outside its scope,
// another instance of its band, the footer of its group or of an outer one, the header of an
// outer group, or the footer of its detail band.
bool EndsHeader(const TprGenVector& later, const TprGenVector& header)
{
    if (!later.InScopeOf(header) || later.Band == header.Band)
        return true;
    const TprBandType t = later.Band->BandType();
    const TprBand* detail = DetailOfBand(header.Band);
    if (!detail || DetailOfBand(later.Band) != detail)
        return false;
    if (t == bthDetailFooter || t == btvDetailFooter)
        return true;
    TprGroup* headerGroup = GroupOfBand(header.Band);
    TprGroup* laterGroup = GroupOfBand(later.Band);
    if (!headerGroup || !laterGroup)
        return false;
    const int outer = GroupLevel(laterGroup), own = GroupLevel(headerGroup);
    if (t == bthGroupFooter || t == btvGroupFooter)
        return outer <= own;
    return outer < own;
}

int HeightOf(const std::unique_ptr<TprGenCell>& cell)
{
    return cell ? cell->Height : 0;
}

int WidthOf(const std::unique_ptr<TprGenCell>& cell)
{
    return cell ? cell->Width : 0;
}

template <class Band>
const Band* BandOf(const std::unique_ptr<TprGenCell>& cell)
{
    return cell ? qobject_cast<const Band*>(cell->Band) : nullptr;
}

// ---- Laying vectors out along one axis

// How a row prints in columns (columns of the page never do).
struct TColumnSettings {
    bool use = false;
    bool before = false; // a new column before the row, and after it
    bool after = false;
    TprBand::TprColDirectionType direction = TprBand::prcdTopBottomLeftRight;
    int count = 1;
    bool operator==(const TColumnSettings& o) const
    {
        return use == o.use && (!use || (direction == o.direction && count == o.count));
    }
};

struct TRows {
    using Vector = TprGenHorzVector;
    static std::vector<std::unique_ptr<Vector>>& List(TprGenGrid& g) { return g.Rows; }
    static int& Pos(TprGenVector& v) { return v.PosY; }
    static int& CrossPos(TprGenVector& v) { return v.PosX; }
    static Vector* Split(TprGenGrid& g, int i, int offset) { return g.SplitRow(i, offset); }
    static Vector* Copy(TprGenGrid& g, int i, int at) { return g.CopyRow(i, at); }
    static constexpr bool kVertical = false;
    static int Near(const TprGenRec& r) { return r.Top(); }
    static int Far(const TprGenRec& r) { return r.Bottom(); }
    static TColumnSettings Settings(const Vector& v)
    {
        return {v.Info.UseColumns, v.Info.NewColumnBefore, v.Info.NewColumnAfter, v.Info.ColDirection,
                std::max(1, v.Info.ColCount)};
    }
};

struct TColumns {
    using Vector = TprGenVertVector;
    static std::vector<std::unique_ptr<Vector>>& List(TprGenGrid& g) { return g.Columns; }
    static int& Pos(TprGenVector& v) { return v.PosX; }
    static int& CrossPos(TprGenVector& v) { return v.PosY; }
    static Vector* Split(TprGenGrid& g, int i, int offset) { return g.SplitColumn(i, offset); }
    static Vector* Copy(TprGenGrid& g, int i, int at) { return g.CopyColumn(i, at); }
    static constexpr bool kVertical = true;
    static int Near(const TprGenRec& r) { return r.Left(); }
    static int Far(const TprGenRec& r) { return r.Right(); }
    static TColumnSettings Settings(const Vector&) { return {}; }
};

// What a new-page step did: nothing, a new page for the same vector, or a changed vector list
// (the layout goes on from the vector it names).
enum class TPageStep { None, Moved, Changed };

template <class Axis>
class TVectorLayout {
public:
    using Vector = typename Axis::Vector;
    // The start and end of the area along the axis, and across it, on a page of the layout.
    using TArea = std::function<void(int page, int& start, int& end)>;

    TVectorLayout(TprGenGrid& grid, TArea along, TArea across)
        : grid_(grid), list_(Axis::List(grid)), along_(std::move(along)), across_(std::move(across))
    {
    }

    // Rows of a horizontal page may print in columns and run subreports.
    bool AllowColumns = false;
    // Runs a placed row's subreport; returns the number of pages it made (0 when none) and sets
    // the position where it ended.
    std::function<int(Vector& row, int position, int page, int& endPosition)> RunSubReport;

    void Run()
    {
        page_ = 0;
        StartOfPage();
        for (const auto& v : list_)
            repeats_ = repeats_ || v->BandInfo().ReprintOnEachPage;
        size_t i = 0;
        while (i < list_.size()) {
            Vector& v = *list_[i];
            if (v.Info.StartNewPage && NewPage(i, false) == TPageStep::Changed)
                continue;
            if (AllowColumns && !SameSettings(*list_[i]))
                OpenBlock(i);
            if (multi_) {
                if (PlaceInColumns(i))
                    continue;
            } else {
                int start, end;
                along_(page_, start, end);
                if (end - pos_ < list_[i]->Size) {
                    bool changed = false;
                    if (SplitStep(i, end - pos_)) {
                        ++i;
                        changed = true;
                    }
                    if (NewPage(i, true) == TPageStep::Changed)
                        changed = true;
                    if (changed)
                        continue;
                }
                Place(i);
                RunSubReportOf(i);
            }
            const bool after = list_[i]->Info.NewPageAfter;
            ++i;
            if (after && i < list_.size())
                NewPage(i, false);
        }
    }

    int Page() const { return page_; }
    int Position() const { return pos_; }

private:
    void StartOfPage()
    {
        int end;
        along_(page_, pos_, end);
        across_(page_, x_, end);
    }

    void Place(size_t i)
    {
        Vector& v = *list_[i];
        v.PageIndex = page_;
        Axis::Pos(v) = pos_;
        Axis::CrossPos(v) = x_;
        pos_ += v.Size;
    }

    void RunSubReportOf(size_t i)
    {
        Vector& v = *list_[i];
        if (!RunSubReport || !v.Info.SubReport)
            return;
        int end = pos_;
        const int pages = RunSubReport(v, pos_, page_, end);
        if (pages > 0) {
            page_ += pages - 1;
            pos_ = end;
            multi_ = false;
            int right;
            across_(page_, x_, right);
        }
    }

    // Cuts the vector where the space ends, or higher up where a record refuses to be cut;
    // the part above is placed at once and the rest follows it.
    bool SplitStep(size_t i, int space)
    {
        Vector& v = *list_[i];
        if (!v.Info.CanSplit || space <= 0)
            return false;
        int pos = space;
        for (bool moved = true; moved && pos > 0;) {
            moved = false;
            for (TprGenCell* cell : v.Cells)
                for (auto& rec : cell->Recs)
                    if (Axis::Near(rec) < pos && Axis::Far(rec) > pos &&
                        !rec.CanSplitAt(Axis::kVertical, pos - Axis::Near(rec))) {
                        pos = Axis::Near(rec);
                        moved = true;
                    }
        }
        if (pos <= 0)
            return false;
        Vector* part = Axis::Split(grid_, static_cast<int>(i), pos);
        if (!part)
            return false;
        part->ForcedPages = 0;
        list_[i + 1]->ForcedPages = 0; // the rest may move on to the next page
        Place(i);
        return true;
    }

    size_t IndexOf(const TprGenVector* v, size_t before) const
    {
        for (size_t j = before; j-- > 0;)
            if (list_[j].get() == v)
                return j;
        return before;
    }

    // The repeated headers that head the vector at i, in order.
    std::vector<size_t> OpenHeaders(size_t i) const
    {
        std::vector<size_t> open;
        if (!repeats_)
            return open;
        for (size_t j = 0; j < i; ++j) {
            const TprGenVector& later = *list_[j];
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [&](size_t h) { return EndsHeader(later, *list_[h]); }),
                       open.end());
            if (list_[j]->Info.ReprintOnEachPage)
                open.push_back(j);
        }
        const TprGenVector& current = *list_[i];
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [&](size_t h) {
                                      return !current.InScopeOf(*list_[h]) || list_[h]->Band == current.Band;
                                  }),
                   open.end());
        return open;
    }

    TPageStep NewPage(size_t& i, bool forced)
    {
        Vector& v = *list_[i];
        if (v.ForcedPages > 0)
            return TPageStep::None; // once is enough: a vector taller than a page overflows it
        if (!forced && (i == 0 || list_[i - 1]->PageIndex < page_))
            return TPageStep::None; // the page is still empty
        ++v.ForcedPages;
        ++page_;
        StartOfPage();
        TPageStep step = TPageStep::Moved;
        // Vectors printing together go to the new page together.
        const TprGenVector* first = nullptr;
        for (const TprGenVector* p = &v; p->Linked && p->Linked->PageIndex >= 0 && p->Linked->PageIndex < page_;
             p = p->Linked)
            first = p->Linked;
        if (first) {
            const size_t start = IndexOf(first, i);
            bool subreport = false;
            for (size_t j = start; j < i; ++j)
                subreport = subreport || list_[j]->Info.SubReport;
            if (start < i && !subreport) {
                i = start;
                step = TPageStep::Changed;
            }
        }
        // Repeated headers print again at the top of the new page.
        const std::vector<size_t> headers = OpenHeaders(i);
        for (size_t k = 0; k < headers.size(); ++k)
            Axis::Copy(grid_, static_cast<int>(headers[k]), static_cast<int>(i + k));
        if (!headers.empty())
            step = TPageStep::Changed;
        if (AllowColumns)
            OpenBlock(i);
        return step;
    }

    // ---- Columns of rows

    TColumnSettings Current() const { return {multi_, false, false, direction_, count_}; }
    bool SameSettings(const Vector& v) const { return Axis::Settings(v) == Current(); }

    int LineHeight(size_t from) const
    {
        int height = 0;
        for (size_t j = from; j < list_.size() && j < from + static_cast<size_t>(count_); ++j) {
            if (!SameSettings(*list_[j]))
                break;
            height = std::max(height, list_[j]->Size);
        }
        return height;
    }

    void CloseBlock()
    {
        if (multi_) {
            if (direction_ == TprBand::prcdTopBottomLeftRight)
                pos_ = std::max(pos_, blockBottom_);
            else if (lineUsed_)
                pos_ += lineHeight_;
        }
        int right;
        across_(page_, x_, right);
    }

    void OpenBlock(size_t i)
    {
        CloseBlock();
        const TColumnSettings settings = Axis::Settings(*list_[i]);
        multi_ = settings.use;
        if (!multi_)
            return;
        direction_ = settings.direction;
        count_ = settings.count;
        int left, right;
        across_(page_, left, right);
        columnWidth_ = (right - left) / count_;
        blockTop_ = blockBottom_ = pos_;
        lineHeight_ = LineHeight(i);
        lineUsed_ = false;
    }

    // The next column of the block for the vector at i; a new page when none is left or the
    // vector does not fit below the block's top.
    TPageStep NextColumn(size_t& i)
    {
        int top, bottom, left, right;
        along_(page_, top, bottom);
        across_(page_, left, right);
        if (direction_ == TprBand::prcdLeftRightTopBottom) {
            x_ += columnWidth_;
            return TPageStep::Moved;
        }
        const int next = x_ + columnWidth_;
        if (right - next < columnWidth_ || bottom - blockTop_ < list_[i]->Size)
            return NewPage(i, true);
        x_ = next;
        pos_ = blockTop_;
        return TPageStep::Moved;
    }

    // Places a row of a block; true when the layout must look at the vector at i again.
    bool PlaceInColumns(size_t& i)
    {
        if (Axis::Settings(*list_[i]).before && !columnAsked_) {
            columnAsked_ = true;
            if (NextColumn(i) != TPageStep::None)
                return true;
        }
        columnAsked_ = false;
        int top, bottom, left, right;
        along_(page_, top, bottom);
        across_(page_, left, right);
        if (direction_ == TprBand::prcdTopBottomLeftRight) {
            if (bottom - pos_ < list_[i]->Size) {
                if (SplitStep(i, bottom - pos_)) {
                    blockBottom_ = std::max(blockBottom_, pos_);
                    ++i;
                }
                if (NextColumn(i) != TPageStep::None)
                    return true;
            }
            Place(i);
            blockBottom_ = std::max(blockBottom_, pos_);
        } else {
            if (right - x_ < columnWidth_) {
                pos_ += lineHeight_;
                x_ = left;
                lineHeight_ = LineHeight(i);
                lineUsed_ = false;
                if (bottom - pos_ < lineHeight_ && NewPage(i, true) != TPageStep::None)
                    return true;
            }
            if (bottom - pos_ < lineHeight_ && NewPage(i, true) != TPageStep::None)
                return true;
            const int y = pos_;
            Place(i);
            pos_ = y;
            x_ += columnWidth_;
            lineUsed_ = true;
        }
        if (Axis::Settings(*list_[i]).after && i + 1 < list_.size()) {
            size_t next = i + 1;
            NextColumn(next);
        }
        return false;
    }

    TprGenGrid& grid_;
    std::vector<std::unique_ptr<Vector>>& list_;
    TArea along_, across_;
    bool repeats_ = false;
    int page_ = 0;
    int pos_ = 0; // along the axis
    int x_ = 0;   // across it (a row's place in its block of columns)
    // The block of columns now open.
    bool multi_ = false;
    bool columnAsked_ = false;
    TprBand::TprColDirectionType direction_ = TprBand::prcdTopBottomLeftRight;
    int count_ = 1;
    int columnWidth_ = 0;
    int blockTop_ = 0, blockBottom_ = 0;
    int lineHeight_ = 0;
    bool lineUsed_ = false;
};

// ---- Emitting records onto prepared pages

class TPageEmitter {
public:
    TPageEmitter(TprCustomPage& page, TprCustomPage& target, int startY, int startPageIndex)
        : p_(page), t_(target), report_(*page.Report()), grid_(page.Grid()), special_(target.Grid()),
          own_(&page == &target), startY_(startY), startPageIndex_(startPageIndex)
    {
    }

    void Run()
    {
        grid_.PrepareForPages();
        if (grid_.Columns.empty())
            Horizontal();
        else
            CrossTab();
    }

private:
    // The first prepared page of the report (a subreport's first page is the including
    // report's page it starts on).
    bool FirstOverall(int page) const { return page == 0 && (own_ || startPageIndex_ == 0); }

    void RowArea(int page, int& top, int& bottom) const
    {
        const plat::TRect r = t_.GetBandsRect();
        top = r.Top;
        bottom = r.Bottom;
        const auto* footer = BandOf<TprCustomHPageFooterBand>(special_.HPageFooter);
        if (footer && !(FirstOverall(page) && !footer->PrintOnFirstPage))
            bottom -= special_.HPageFooter->Height;
        const auto* header = BandOf<TprCustomHPageHeaderBand>(special_.HPageHeader);
        if (own_) {
            if (header && !(FirstOverall(page) && !header->PrintOnFirstPage))
                top += special_.HPageHeader->Height;
            if (page == 0)
                top += HeightOf(special_.HTitle);
        } else if (page == 0) {
            top = startY_ + HeightOf(grid_.HTitle);
        } else {
            top += HeightOf(special_.HPageHeader);
        }
    }

    void RowCrossArea(int page, int& left, int& right) const
    {
        (void)page;
        const plat::TRect r = t_.GetBandsRect();
        left = r.Left + WidthOf(special_.VTitle) + WidthOf(special_.VPageHeader);
        right = r.Right - WidthOf(special_.VPageFooter);
    }

    void ColumnArea(int page, int& left, int& right) const
    {
        const plat::TRect r = t_.GetBandsRect();
        const auto* header = BandOf<TprCustomVPageHeaderBand>(special_.VPageHeader);
        const auto* footer = BandOf<TprCustomVPageFooterBand>(special_.VPageFooter);
        left = r.Left;
        right = r.Right;
        if (page == 0) {
            left += WidthOf(special_.VTitle) + (header && header->PrintOnFirstPage ? WidthOf(special_.VPageHeader) : 0);
            right -= footer && footer->PrintOnFirstPage ? WidthOf(special_.VPageFooter) : 0;
        } else {
            left += WidthOf(special_.VPageHeader);
            right -= WidthOf(special_.VPageFooter);
        }
    }

    // ---- Pages

    // A new prepared page for the target page, numbered after the previous one, with the
    // titles and page headers it takes.
    void StartPage(bool firstRow, bool firstColumn, bool titles)
    {
        const int count = report_.GetEndPagesCount();
        const int number = count > 0 ? report_.GetEndPage(count - 1)->PageNumber + 1 : 1;
        const bool pagesBefore = count > 0;
        report_.AppendEndPage(report_.CreateEndPageFromPage(&t_));
        current_ = report_.GetEndPagesCount() - 1;
        // Pages of one template hold about as many records each.
        if (pagesBefore)
            Current().ReserveLike(*report_.GetEndPage(count - 1));
        Current().PageNumber = number;
        const plat::TRect r = t_.GetBandsRect();
        x_ = r.Left;
        y_ = r.Top;
        if (firstRow && firstColumn && own_ && special_.VTitle) {
            Emit(*special_.VTitle, x_, special_.VTitle->Band->Top, false);
            x_ += special_.VTitle->Width;
        }
        const auto* vHeader = BandOf<TprCustomVPageHeaderBand>(special_.VPageHeader);
        if (vHeader && (!firstColumn || vHeader->PrintOnFirstPage)) {
            if (own_ || pagesBefore)
                Emit(*special_.VPageHeader, x_, vHeader->Top, true);
            x_ += special_.VPageHeader->Width;
        }
        const auto* hHeader = BandOf<TprCustomHPageHeaderBand>(special_.HPageHeader);
        if (own_) {
            if (titles && special_.HTitle) {
                Emit(*special_.HTitle, special_.HTitle->Band->Left, y_, false);
                y_ += special_.HTitle->Height;
            }
            if (hHeader && !(firstRow && !hHeader->PrintOnFirstPage)) {
                Emit(*special_.HPageHeader, hHeader->Left, y_, true);
                y_ += special_.HPageHeader->Height;
            }
        } else if (titles) {
            y_ = startY_;
            if (grid_.HTitle) {
                Emit(*grid_.HTitle, grid_.HTitle->Band->Left, y_, false);
                y_ += grid_.HTitle->Height;
            }
        } else if (hHeader) {
            Emit(*special_.HPageHeader, hHeader->Left, y_, true);
            y_ += special_.HPageHeader->Height;
        }
    }

    void FinishRows(int page, bool firstRow, bool lastRow, int reached)
    {
        const auto* footer = BandOf<TprCustomHPageFooterBand>(special_.HPageFooter);
        if (!footer || (firstRow && !footer->PrintOnFirstPage) || (lastRow && !footer->PrintOnLastPage))
            return;
        const int y = footer->PrintAfterLastBandOnPage ? reached : t_.GetBandsRect().Bottom - special_.HPageFooter->Height;
        EmitOn(page, *special_.HPageFooter, footer->Left, y, true);
    }

    void FinishColumns(int page, bool firstColumn, bool lastColumn, int reached, bool columns)
    {
        const auto* footer = BandOf<TprCustomVPageFooterBand>(special_.VPageFooter);
        if (!footer || (firstColumn && !footer->PrintOnFirstPage) || (lastColumn && !footer->PrintOnLastPage))
            return;
        const int x = footer->PrintAfterLastBandOnPage && columns ? reached
                                                                  : t_.GetBandsRect().Right - special_.VPageFooter->Width;
        EmitOn(page, *special_.VPageFooter, x, footer->Top, true);
    }

    TprCustomEndPage& Current() const { return *report_.GetEndPage(current_); }

    // Moves (or copies) the records of a cell onto the current page at a position. The records
    // work out their deferred texts with the report that generated them: the target page's
    // titles and page bands belong to the including report when this is a subreport.
    void Emit(TprGenCell& cell, int x, int y, bool copy) { EmitOn(current_, cell, x, y, copy); }

    void EmitOn(int page, TprGenCell& cell, int x, int y, bool copy)
    {
        TprCustomEndPage& target = *report_.GetEndPage(page);
        TprCustomReport* container = cell.Band && cell.Band->Page() == &t_ ? t_.Report() : &report_;
        auto place = [&](TprGenRec& rec) {
            rec.OffsetRect(x, y);
            rec.SetContainer(container);
            target.AddObjRec(std::move(rec), own_);
        };
        for (auto& rec : cell.Recs) {
            if (copy) {
                TprGenRec copied = rec.Copy();
                place(copied);
            } else {
                place(rec);
            }
        }
        if (!copy) {
            cell.Recs.clear();
            report_.SetCellPage(&cell, page);
        }
    }

    void Number(const TprGenBandInfo& info)
    {
        TprCustomEndPage& page = Current();
        if (info.PageNumberMode == 1)
            page.PageNumber += info.PageNumberValue;
        else if (info.PageNumberMode == 2)
            page.PageNumber = info.PageNumberValue;
        if (info.ResetPagesCount)
            page.ResetPagesCount = true;
    }

    // The pages a row's subreport made: the first one's records join the current page, the
    // others follow it, numbered on from it.
    void HandOver(TprSubReportData& data)
    {
        for (size_t k = 0; k < data.Pages.size(); ++k) {
            std::unique_ptr<TprCustomEndPage>& sub = data.Pages[k];
            for (auto& rec : sub->ObjRecs)
                if (rec.Container() != &report_)
                    rec.SetContainer(&data);
            if (k == 0) {
                for (auto& rec : sub->ObjRecs)
                    Current().AddObjRec(std::move(rec), own_);
                continue;
            }
            sub->PageNumber = Current().PageNumber + 1;
            report_.AppendEndPage(std::move(sub));
            current_ = report_.GetEndPagesCount() - 1;
        }
        data.Pages.clear();
        y_ = data.EndY;
    }

    // ---- A page of rows only

    void Horizontal()
    {
        TVectorLayout<TRows> layout(
            grid_, [this](int page, int& top, int& bottom) { RowArea(page, top, bottom); },
            [this](int page, int& left, int& right) { RowCrossArea(page, left, right); });
        layout.AllowColumns = true;
        layout.RunSubReport = [this](TprGenHorzVector& row, int position, int page, int& end) {
            TprSubReportData* data = report_.RunSubReport(*row.Info.SubReport, row.Info.SubReportUserData, &t_, &p_,
                                                          position, startPageIndex_ + page);
            row.SubReportData = data;
            end = data->EndY;
            return static_cast<int>(data->Pages.size());
        };
        layout.Run();

        StartPage(true, true, true);
        int layoutPage = 0;
        int ordinal = 0; // prepared pages of this layout so far, less one
        for (auto& row : grid_.Rows) {
            while (layoutPage < row->PageIndex) {
                FinishColumns(current_, true, false, x_, false);
                FinishRows(current_, FirstOverall(ordinal), false, y_);
                StartPage(false, true, false);
                ++layoutPage;
                ++ordinal;
            }
            Number(row->Info);
            y_ = row->PosY + row->Size;
            for (TprGenCell* cell : row->Cells)
                Emit(*cell, row->PosX, row->PosY, false);
            if (row->SubReportData && !row->SubReportData->IsEmpty()) {
                const int pages = static_cast<int>(row->SubReportData->Pages.size());
                HandOver(*row->SubReportData);
                layoutPage += pages - 1;
                ordinal += pages - 1;
            }
            grid_.ReleaseEmittedRow(std::move(row));
        }
        grid_.Rows.clear();
        report_.LastY = y_;
        if (own_) {
            FinishColumns(current_, true, false, x_, false);
            FinishRows(current_, FirstOverall(ordinal), true, y_);
        }
    }

    // ---- A cross-tab page: columns across, rows down

    void CrossTab()
    {
        TVectorLayout<TColumns> columns(
            grid_, [this](int page, int& left, int& right) { ColumnArea(page, left, right); },
            [this](int page, int& top, int& bottom) { RowArea(page, top, bottom); });
        columns.Run();
        TVectorLayout<TRows> rows(
            grid_, [this](int page, int& top, int& bottom) { RowArea(page, top, bottom); },
            [this](int page, int& left, int& right) { ColumnArea(page, left, right); });
        rows.Run();

        StartPage(true, true, true);
        std::vector<int> rowPages{current_}; // the prepared pages of the row of pages
        std::vector<int> reachedX{0};
        int rowPage = 0;
        int rowsReached = y_;
        bool firstRowOfPages = true;
        for (auto& row : grid_.Rows) {
            if (row->PageIndex != rowPage) {
                for (int page : rowPages)
                    FinishRows(page, rowPage == 0, false, rowsReached);
                rowPage = row->PageIndex;
                StartPage(false, true, false);
                rowPages.assign(1, current_);
                reachedX.assign(1, 0);
                firstRowOfPages = true;
            }
            current_ = rowPages.front();
            int columnPage = 0;
            Number(row->Info);
            rowsReached = row->PosY + row->Size;
            if (!prUsesVerticalBands(row->Band))
                for (TprGenCell* cell : row->Cells)
                    Emit(*cell, row->Band->Left, row->PosY, false);
            for (auto& column : grid_.Columns) {
                if (column->PageIndex != columnPage) {
                    if (firstRowOfPages) {
                        FinishColumns(current_, columnPage == 0, false, reachedX.back(), true);
                        StartPage(rowPage == 0, false, false);
                        rowPages.push_back(current_);
                        reachedX.push_back(0);
                    }
                    columnPage = column->PageIndex;
                    if (columnPage >= static_cast<int>(rowPages.size()))
                        break;
                    current_ = rowPages[static_cast<size_t>(columnPage)];
                }
                Number(column->Info);
                reachedX[static_cast<size_t>(columnPage)] = column->PosX + column->Size;
                if (!prUsesHorizontalBands(column->Band)) {
                    for (TprGenCell* cell : column->Cells)
                        Emit(*cell, column->PosX, column->Band->Top, false);
                    continue;
                }
                for (TprGenCell* cell : row->Cells)
                    if (cell->Column == column.get())
                        Emit(*cell, column->PosX, row->PosY, false);
            }
            if (firstRowOfPages)
                FinishColumns(rowPages.back(), rowPages.size() == 1, true, reachedX.back(), true);
            firstRowOfPages = false;
        }
        report_.LastY = rowsReached;
        for (int page : rowPages)
            FinishRows(page, rowPage == 0, true, rowsReached);
    }

    TprCustomPage& p_;
    TprCustomPage& t_;
    TprCustomReport& report_;
    TprGenGrid& grid_;    // this page's
    TprGenGrid& special_; // the target page's, whose titles and page bands print
    bool own_;
    int startY_;
    int startPageIndex_;
    int current_ = -1; // the prepared page records go to
    int x_ = 0, y_ = 0;
};

} // namespace

void TprCustomPage::SecondPass(TprCustomPage* target, int startY, int startPageIndex)
{
    if (!report_)
        return;
    TPageEmitter(*this, target ? *target : *this, startY, startPageIndex).Run();
}

} // namespace auxreport
