#include "auxreport/core/banded/end_page.h"

#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprEndPage::TprEndPage(TprCustomReport* report) : report_(report) {}

TprEndPage::TprEndPage(TprCustomReport* report, const TprPage& page) : report_(report)
{
    pageInfo_.Assign(page.PageInfo());
    scaleInfo_.Assign(*const_cast<TprPage&>(page).PageScaleInfo());
}

void TprEndPage::MakeObjects()
{
    for (TPlacedRec& placed : ObjRecs) {
        placed.Rec->SelectVersionOnCalc(report_->Parser());
        if (auto* ex = dynamic_cast<TprExObjRec*>(placed.Rec.get()))
            ex->PlaceOnEndPage(*this, placed.Rect);
    }
    ClearObjRecs();
}

} // namespace auxreport
