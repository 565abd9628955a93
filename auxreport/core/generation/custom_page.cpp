#include "auxreport/core/generation/custom_page.h"

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprCustomPage::TprCustomPage(plat::TComponent* owner) : plat::TComponent(owner) {}

TprCustomPage::~TprCustomPage()
{
    // The page frees the bands on it (and they their objects).
    while (bands_.Count() > 0)
        delete bands_.GetItem(bands_.Count() - 1);
    SetReport(nullptr);
}

void TprCustomPage::SetReport(TprCustomReport* report)
{
    if (report_ == report)
        return;
    if (report_)
        report_->RemovePage(this);
    report_ = report;
    if (report_) {
        report_->AddPage(this);
        ReportChanged();
    }
}

int TprCustomPage::GetIndex() const
{
    return report_ ? report_->IndexOfPage(this) : -1;
}

bool TprCustomPage::IsCrossTab() const
{
    for (TprBand* band : bands_)
        if (auto* v = qobject_cast<TprCustomVBand*>(band); v && v->UseHorizontalBands)
            return true;
    return false;
}

void TprCustomPage::GetChildren(const std::function<void(plat::TComponent*)>& proc)
{
    for (TprBand* band : TprBands(bands_))
        proc(band);
}

void TprCustomPage::SetParentComponent(plat::TComponent* parent)
{
    auto* report = qobject_cast<TprCustomReport*>(parent);
    if (!report)
        throw plat::EInvalidCast("Invalid class typecast");
    SetReport(report);
}

void TprCustomPage::FirstPass()
{
    grid_.Clear();
    auto first = [this](TprBandType type) -> TprBand* {
        for (TprBand* band : bands_)
            if (band->BandType() == type)
                return band;
        return nullptr;
    };
    for (TprBandType type : {btvTitle, bthTitle, btvPageHeader, bthPageFooter, btvPageFooter, bthPageHeader})
        if (TprBand* band = first(type); band && prIsHorizontalBandType(type))
            band->Generate();
    for (TprBand* band : TprBands(bands_)) {
        auto* detail = qobject_cast<TprCustomHDetailBand*>(band);
        if (detail && !detail->ParentDetail())
            detail->Generate();
    }
    if (TprBand* summary = first(bthSummary))
        summary->Generate();
}

} // namespace auxreport
