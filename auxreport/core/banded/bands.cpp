#include "auxreport/core/banded/bands.h"

#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/registries.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

template <class Band>
void RegisterBand(const char* name)
{
    plat::RegisterClass<Band>(name);
    prRegisterBand(name, &TprReport::staticMetaObject, "TprBandEditorForm");
}

} // namespace

void prRegisterBandedBands()
{
    RegisterBand<TprHTitleBand>("TprHTitleBand");
    RegisterBand<TprHSummaryBand>("TprHSummaryBand");
    RegisterBand<TprHPageHeaderBand>("TprHPageHeaderBand");
    RegisterBand<TprHPageFooterBand>("TprHPageFooterBand");
    RegisterBand<TprHDetailBand>("TprHDetailBand");
    RegisterBand<TprHDetailHeaderBand>("TprHDetailHeaderBand");
    RegisterBand<TprHDetailFooterBand>("TprHDetailFooterBand");
    RegisterBand<TprHGroupHeaderBand>("TprHGroupHeaderBand");
    RegisterBand<TprHGroupFooterBand>("TprHGroupFooterBand");
    RegisterBand<TprVTitleBand>("TprVTitleBand");
    RegisterBand<TprVSummaryBand>("TprVSummaryBand");
    RegisterBand<TprVPageHeaderBand>("TprVPageHeaderBand");
    RegisterBand<TprVPageFooterBand>("TprVPageFooterBand");
    RegisterBand<TprVDetailBand>("TprVDetailBand");
    RegisterBand<TprVDetailHeaderBand>("TprVDetailHeaderBand");
    RegisterBand<TprVDetailFooterBand>("TprVDetailFooterBand");
    RegisterBand<TprVGroupHeaderBand>("TprVGroupHeaderBand");
    RegisterBand<TprVGroupFooterBand>("TprVGroupFooterBand");
}

} // namespace auxreport
