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
    Objects.reserve(Objects.size() + ObjRecs.size());
    for (TprGenRec& gen : ObjRecs) {
        if (gen.IsPlain() && !gen.PlainData().NotFullyCalculated) {
            PlacePlain(gen);
            continue;
        }
        // Deferred texts and versions are worked out with the state they were generated with:
        // the report's, or that of the subreport that made them.
        TprObjRec& rec = gen.Full();
        TprParser* parser = rec.Container ? rec.Container->ContainerParser() : nullptr;
        rec.SelectVersionOnCalc(parser ? *parser : Report()->Parser());
        if (auto* ex = dynamic_cast<TprExObjRec*>(&rec))
            ex->PlaceOnEndPage(*this, plat::TRect{rec.Left, rec.Top, rec.Right, rec.Bottom});
    }
    ClearObjRecs();
}

void TprEndPage::PlacePlain(TprGenRec& gen)
{
    // The only version is the default one and has nothing left to work out.
    const TprObjRec& shared = *gen.Shared();
    if (!shared.Version(0)->Visible)
        return;
    const plat::TRect rect{gen.Left(), gen.Top(), gen.Right(), gen.Bottom()};
    TprPreviewUserData* userData = gen.PreviewUserData();
    TprPlainVersionData data = gen.TakePlainData();
    Objects.emplace_back(gen.TakeShared(), std::move(data), rect, userData);
}

} // namespace auxreport
