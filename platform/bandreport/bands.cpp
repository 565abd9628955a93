#include "platform/bandreport/bands.h"

#include "platform/bandreport/band_report.h"
#include "platform/bandreport/controls.h"

namespace plat {

TReportBand::TReportBand(TBandReport* report, TReportBandType type, TComponent* owner)
    : TComponent(owner ? owner : report), report_(report), type_(type)
{
    if (report_) {
        font_ = report_->Font();
        report_->AddBand(this);
    }
}

TReportBand::~TReportBand()
{
    for (TReportControl* c : controls_)
        c->band_ = nullptr;
    if (child_)
        child_->parent_ = nullptr;
    if (report_)
        report_->RemoveBand(this);
}

TReportGroup::TReportGroup(TBandReport* report, TComponent* owner)
    : TReportBand(report, TReportBandType::rbGroupHeader, owner)
{
}

TReportGroup::~TReportGroup() = default;

void TReportGroup::SetFooterBand(TReportBand* footer) { footer_ = footer; }

TReportChildBand::TReportChildBand(TReportBand* parent, TComponent* owner)
    : TReportBand(parent ? parent->Report() : nullptr, TReportBandType::rbChild, owner ? owner : parent),
      parent_(parent)
{
    if (parent_) {
        if (parent_->child_)
            parent_->child_->parent_ = nullptr;
        parent_->child_ = this;
    }
}

TReportChildBand::~TReportChildBand()
{
    if (parent_ && parent_->child_ == this)
        parent_->child_ = nullptr;
}

} // namespace plat
