// The second pass of a template page of the banded report: rows laid out from top to bottom,
// a new page when a row does not fit or asks for one, page headers, footers and the title in
// their places, reprinted headers on every new page of their detail.
#include <algorithm>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

namespace {

class TLayout {
public:
    TLayout(TprPage& page, TprCustomReport& report) : page_(page), report_(report), grid_(page.Grid()) {}

    void Run()
    {
        DropInvisibleRows();
        for (TprGenRow& row : grid_.Rows)
            PlaceRow(row);
        // A page of a title, header or footer alone is still a page.
        if (!current_ && (grid_.Title || grid_.PageHeader || grid_.PageFooter))
            NewPage();
        if (current_)
            FinishPage(true);
    }

private:
    void DropInvisibleRows()
    {
        auto& rows = grid_.Rows;
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [this](TprGenRow& row) {
                                      if (row.VisibleFormula.empty())
                                          return false;
                                      TprVarValue v;
                                      std::string key = row.VisibleFormula;
                                      return report_.Parser().CalcExpression(key, v) && !prVarValueToBoolean(v);
                                  }),
                   rows.end());
    }

    template <class Band>
    Band* SpecialBand(const std::unique_ptr<TprGenCell>& cell) const
    {
        return cell ? qobject_cast<Band*>(cell->Band) : nullptr;
    }

    void NewPage()
    {
        if (current_)
            FinishPage(false);
        const bool first = pageCount_ == 0;
        ++pageCount_;
        auto endPage = std::make_unique<TprEndPage>(&report_, page_);
        current_ = endPage.get();
        report_.AppendEndPage(std::move(endPage));
        index_ = report_.GetEndPagesCount() - 1;
        const plat::TRect area = page_.GetBandsRect();
        y_ = area.Top;
        bottom_ = area.Bottom;
        auto* header = SpecialBand<TprCustomHPageHeaderBand>(grid_.PageHeader);
        auto* footer = SpecialBand<TprCustomHPageFooterBand>(grid_.PageFooter);
        if (first && grid_.Title)
            Emit(*grid_.Title, true);
        if (header && (!first || header->PrintOnFirstPage))
            Emit(*grid_.PageHeader, true);
        footerHere_ = footer && (!first || footer->PrintOnFirstPage);
        if (footerHere_)
            bottom_ -= grid_.PageFooter->Height;
        top_ = y_;
        for (TprGenRow* row : reprint_)
            Emit(*row->Cell, true);
    }

    void FinishPage(bool last)
    {
        auto* footer = SpecialBand<TprCustomHPageFooterBand>(grid_.PageFooter);
        if (footerHere_ && footer && (!last || footer->PrintOnLastPage)) {
            const int at = footer->PrintAfterLastBandOnPage ? y_ : bottom_;
            const int keep = y_;
            y_ = at;
            Emit(*grid_.PageFooter, true);
            y_ = keep;
        }
    }

    // Puts copies (or the records themselves) of a cell at the current position.
    void Emit(TprGenCell& cell, bool copy)
    {
        const int left = page_.GetBandsRect().Left;
        for (auto& rec : cell.Recs) {
            std::unique_ptr<TprObjRec> placed = copy ? rec->CreateCopy() : std::move(rec);
            placed->Container = &report_;
            const plat::TRect r{placed->Left + left, placed->Top + y_, placed->Right + left, placed->Bottom + y_};
            current_->ObjRecs.push_back({std::move(placed), r});
        }
        report_.SetCellPage(&cell, index_);
        y_ += cell.Height;
    }

    void PlaceRow(TprGenRow& row)
    {
        // Reprinted headers stay active while the rows of their detail follow.
        reprint_.erase(std::remove_if(reprint_.begin(), reprint_.end(),
                                      [&row](TprGenRow* r) { return row.Nesting < r->Nesting; }),
                       reprint_.end());
        if (!current_)
            NewPage();
        else if (row.Info.StartNewPage && y_ > top_)
            NewPage();
        if (y_ + row.Cell->Height > bottom_ && y_ > top_)
            NewPage();
        row.PageIndex = index_;
        row.Y = y_;
        const bool keepForReprint = row.Info.ReprintOnEachPage;
        Emit(*row.Cell, keepForReprint);
        if (keepForReprint) {
            reprint_.erase(std::remove_if(reprint_.begin(), reprint_.end(),
                                          [&row](TprGenRow* r) { return r->Cell->Band == row.Cell->Band; }),
                           reprint_.end());
            reprint_.push_back(&row);
        }
        if (row.Info.NewPageAfter)
            NewPage();
        if (row.Info.ResetPagesCount)
            current_->ResetPagesCount = true;
    }

    TprPage& page_;
    TprCustomReport& report_;
    TprGenGrid& grid_;
    TprEndPage* current_ = nullptr;
    int index_ = -1;
    int pageCount_ = 0;
    int y_ = 0, top_ = 0, bottom_ = 0;
    bool footerHere_ = false;
    std::vector<TprGenRow*> reprint_;
};

} // namespace

void TprPage::SecondPass()
{
    if (TprCustomReport* report = Report())
        TLayout(*this, *report).Run();
}

} // namespace auxreport
