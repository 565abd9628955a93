#include "auxreport/core/banded/end_page.h"

#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/report_container.h"

namespace auxreport {

TprEndPage::TprEndPage(TprCustomReport* report) : TprCustomEndPage(report) {}

TprEndPage::TprEndPage(TprCustomReport* report, const TprPage& page) : TprCustomEndPage(report)
{
    pageInfo_.Assign(page.PageInfo());
    scaleInfo_.Assign(*const_cast<TprPage&>(page).PageScaleInfo());
}

void TprEndPage::MakeObjects()
{
    for (auto& rec : ObjRecs) {
        // Deferred texts and versions are worked out with the state they were generated with:
        // the report's, or that of the subreport that made them.
        TprParser* parser = rec->Container ? rec->Container->ContainerParser() : nullptr;
        rec->SelectVersionOnCalc(parser ? *parser : Report()->Parser());
        if (auto* ex = dynamic_cast<TprExObjRec*>(rec.get()))
            ex->PlaceOnEndPage(*this, plat::TRect{rec->Left, rec->Top, rec->Right, rec->Bottom});
    }
    ClearObjRecs();
}

} // namespace auxreport
