#include "auxreport/core/generation/custom_page.h"

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprCustomPage::TprCustomPage(plat::TComponent* owner) : plat::TComponent(owner) {}

TprCustomPage::~TprCustomPage()
{
    grid_.Clear();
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

void TprCustomPage::ArrangeBands()
{
    for (TprBand* band : bands_)
        band->Placed = false;
    static const TprBandType kHorzOrder[] = {bthTitle,        bthPageHeader,   bthPageFooter,
                                             bthDetail,       bthSummary,      bthDetailHeader,
                                             bthDetailFooter, bthGroupHeader,  bthGroupFooter};
    static const TprBandType kVertOrder[] = {btvTitle,        btvPageHeader,   btvPageFooter,
                                             btvDetail,       btvSummary,      btvDetailHeader,
                                             btvDetailFooter, btvGroupHeader,  btvGroupFooter};
    for (const auto* order : {kHorzOrder, kVertOrder}) {
        plat::TRect area = GetDsgnBandsRect();
        for (int k = 0; k < 9; ++k)
            for (TprBand* band : bands_) {
                if (band->BandType() != order[k])
                    continue;
                // Child details are placed by their parents, after them.
                auto* h = qobject_cast<TprCustomHDetailBand*>(band);
                auto* v = qobject_cast<TprCustomVDetailBand*>(band);
                if ((h && h->ParentDetail()) || (v && v->ParentDetail()))
                    continue;
                band->Arrange(area);
            }
    }
}

void TprCustomPage::FirstPass()
{
    grid_.Clear();
    ArrangeBands();
    for (TprBandType type : {btvTitle, bthTitle, btvPageHeader, bthPageFooter, btvPageFooter, bthPageHeader})
        if (const int i = bands_.IndexOfType(type); i >= 0)
            bands_.GetItem(i)->Generate(nullptr);
    for (TprBand* band : TprBands(bands_)) {
        auto* detail = qobject_cast<TprCustomHDetailBand*>(band);
        if (detail && !detail->ParentDetail())
            detail->Generate(nullptr);
    }
    if (const int i = bands_.IndexOfType(bthSummary); i >= 0)
        bands_.GetItem(i)->Generate(nullptr);
}

} // namespace auxreport
