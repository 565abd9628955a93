#include "auxreport/core/generation/group.h"

#include <algorithm>

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprGroup::TprGroup(plat::TComponent* owner) : plat::TComponent(owner) {}

TprGroup::~TprGroup()
{
    SetDetailBand(nullptr);
}

TprCustomReport* TprGroup::Report() const
{
    return qobject_cast<TprCustomReport*>(Owner());
}

namespace {

TprDetailLists* ListsOf(TprBand* band)
{
    if (auto* h = qobject_cast<TprCustomHDetailBand*>(band))
        return &h->Lists;
    if (auto* v = qobject_cast<TprCustomVDetailBand*>(band))
        return &v->Lists;
    return nullptr;
}

} // namespace

void TprGroup::SetDetailBand(TprBand* band)
{
    if (detailBand_ == band)
        return;
    if (TprDetailLists* old = ListsOf(detailBand_))
        old->Forget(this);
    detailBand_ = band;
    if (TprDetailLists* lists = ListsOf(band))
        if (std::find(lists->Groups.begin(), lists->Groups.end(), this) == lists->Groups.end())
            lists->Groups.push_back(this);
}

void TprGroup::Notification(plat::TComponent* component, plat::TOperation operation)
{
    plat::TComponent::Notification(component, operation);
    if (operation == plat::opRemove && component != this) {
        Headers.Remove(static_cast<TprBand*>(component));
        Footers.Remove(static_cast<TprBand*>(component));
    }
}

} // namespace auxreport
