#include "auxreport/text/tx_bands.h"

#include "auxreport/core/model/registries.h"
#include "auxreport/text/tx_report.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

template <class Band>
void RegisterBand(const char* name)
{
    plat::RegisterClass<Band>(name);
    prRegisterBand(name, &TprTxReport::staticMetaObject, "TprBandEditorForm");
}

} // namespace

void prRegisterTxBands()
{
    RegisterBand<TprTxHTitleBand>("TprTxHTitleBand");
    RegisterBand<TprTxHSummaryBand>("TprTxHSummaryBand");
    RegisterBand<TprTxHPageHeaderBand>("TprTxHPageHeaderBand");
    RegisterBand<TprTxHPageFooterBand>("TprTxHPageFooterBand");
    RegisterBand<TprTxHDetailBand>("TprTxHDetailBand");
    RegisterBand<TprTxHDetailHeaderBand>("TprTxHDetailHeaderBand");
    RegisterBand<TprTxHDetailFooterBand>("TprTxHDetailFooterBand");
    RegisterBand<TprTxHGroupHeaderBand>("TprTxHGroupHeaderBand");
    RegisterBand<TprTxHGroupFooterBand>("TprTxHGroupFooterBand");
    RegisterBand<TprTxVTitleBand>("TprTxVTitleBand");
    RegisterBand<TprTxVSummaryBand>("TprTxVSummaryBand");
    RegisterBand<TprTxVPageHeaderBand>("TprTxVPageHeaderBand");
    RegisterBand<TprTxVPageFooterBand>("TprTxVPageFooterBand");
    RegisterBand<TprTxVDetailBand>("TprTxVDetailBand");
    RegisterBand<TprTxVDetailHeaderBand>("TprTxVDetailHeaderBand");
    RegisterBand<TprTxVDetailFooterBand>("TprTxVDetailFooterBand");
    RegisterBand<TprTxVGroupHeaderBand>("TprTxVGroupHeaderBand");
    RegisterBand<TprTxVGroupFooterBand>("TprTxVGroupFooterBand");
}

} // namespace auxreport
