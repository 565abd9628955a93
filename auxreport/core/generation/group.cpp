#include "auxreport/core/generation/group.h"

#include <algorithm>

#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/fast_cast.h"

namespace auxreport {

TprGroup::TprGroup(plat::TComponent* owner) : plat::TComponent(owner) {}

TprGroup::~TprGroup()
{
    SetDetailBand(nullptr);
}

TprCustomReport* TprGroup::Report() const
{
    return prQObjectCast<TprCustomReport>(Owner());
}

namespace {

// Whether the variant is a text of exactly these bytes.
bool HoldsText(const plat::Variant& v, std::string_view text)
{
    return plat::VarIsStr(v) && v.TextView() == text;
}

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

void TprGroup::Init()
{
    LineNo = 0;
    Value = plat::Variant();
    PrevValue = plat::Variant();
    State = 0;
}

void TprGroup::CalcValue()
{
    ++LineNo;
    TprCustomReport* report = Report();
    plat::Variant next;
    if (report && !Valid.empty()) {
        report->Parser().CalcOnePass(Valid, ValidHandle, calculated_);
        // A text of the value's bytes (the group goes on: nearly every record) leaves the value
        // as it is, without making a variant of it.
        if (calculated_.vType == prvvtString && HoldsText(Value, calculated_.vString)) {
            StartsNew = false;
            EndsOld = false;
            if (!HoldsText(PrevValue, calculated_.vString))
                PrevValue = Value;
            return;
        }
        next = prVarValueToVariant(calculated_);
    }
    const bool assigned = !Value.IsEmpty();
    const bool differs = assigned && plat::VarCompare(Value, next) != 0;
    StartsNew = !assigned || differs;
    EndsOld = differs;
    PrevValue = std::move(Value);
    Value = std::move(next);
}

void TprGroup::ShowHeaders(const TprCrossing* crossing)
{
    State = 0;
    if (!StartsNew)
        return;
    LineNo = 1;
    for (TprBand* band : TprBands(Headers))
        band->Generate(crossing);
}

namespace {

void EndGroup(TprGroup& group, const TprCrossing* crossing)
{
    for (TprBand* band : TprBands(group.Footers))
        band->Generate(crossing);
    if (TprCustomReport* report = group.Report())
        report->ResetGroupValues(&group);
}

} // namespace

void TprGroup::ShowFooters(const TprCrossing* crossing)
{
    State = 1;
    if (EndsOld)
        EndGroup(*this, crossing);
}

void TprGroup::ShowFinalFooters(const TprCrossing* crossing)
{
    State = 2;
    EndGroup(*this, crossing);
}

void TprGroup::Notification(plat::TComponent* component, plat::TOperation operation)
{
    plat::TComponent::Notification(component, operation);
    if (operation == plat::opRemove && component != this) {
        // The component may be half destroyed: found by address, never cast down.
        Headers.Remove(component);
        Footers.Remove(component);
    }
}

} // namespace auxreport
