#include "auxreport/core/generation/band_kinds.h"

#include <algorithm>

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

std::string Fmt(const char* pattern, const std::vector<plat::TVarRec>& args)
{
    return plat::Format(pattern, args);
}

// Moves a child band from one detail band's list to another's.
template <typename Detail>
void Relink(QPointer<Detail>& slot, Detail* band, TprBand* child)
{
    if (slot == band)
        return;
    if (slot)
        slot->Lists.Bands.Remove(child);
    slot = band;
    if (band)
        band->Lists.Bands.AddOnce(child);
}

template <typename Band>
void SetGroupOf(QPointer<TprGroup>& slot, TprGroup* group, Band* band, bool header)
{
    if (slot == group)
        return;
    if (slot)
        (header ? slot->Headers : slot->Footers).Remove(band);
    slot = group;
    if (group)
        (header ? group->Headers : group->Footers).AddOnce(band);
}

template <typename Band>
std::string GroupCaption(const Band* band, TprGroup* group)
{
    const std::string base = prBandTypeCaption(band->BandType());
    if (!group || !group->DetailBand())
        return base;
    return Fmt("%s (%s,%s)", {base, group->Name(), group->DetailBand()->Name()});
}

template <typename Band, typename Detail>
std::string DetailCaption(const Band* band, Detail* detail)
{
    const std::string base = prBandTypeCaption(band->BandType());
    return detail ? Fmt("%s (%s)", {base, detail->Name()}) : base;
}

} // namespace

// Lists of detail bands.

void TprDetailLists::Define(TprPropertyDefiner& definer)
{
    definer.DefineProperty(
        "Groups", [this](TprComponentReader& r) { groupNames_ = r.ReadStrings(); },
        [this](TprComponentWriter& w) {
            std::vector<std::string> names;
            for (TprGroup* g : Groups)
                names.push_back(g->Name());
            w.WriteStrings(names);
        },
        !Groups.empty());
    definer.DefineProperty(
        "Bands", [this](TprComponentReader& r) { bandNames_ = r.ReadStrings(); },
        [this](TprComponentWriter& w) {
            std::vector<std::string> names;
            for (TprBand* b : Bands)
                names.push_back(b->Name());
            w.WriteStrings(names);
        },
        Bands.Count() > 0);
}

void TprDetailLists::Resolve(TprBand* self)
{
    TprCustomReport* report = self->Report();
    std::vector<std::string> groups, bands;
    groups.swap(groupNames_);
    bands.swap(bandNames_);
    if (!report)
        return;
    for (const std::string& name : groups)
        if (auto* g = qobject_cast<TprGroup*>(report->FindComponent(name)))
            if (std::find(Groups.begin(), Groups.end(), g) == Groups.end())
                Groups.push_back(g);
    for (const std::string& name : bands)
        if (auto* b = qobject_cast<TprBand*>(report->FindComponent(name)))
            Bands.AddOnce(b);
}

void TprDetailLists::Forget(plat::TComponent* component)
{
    Groups.erase(std::remove(Groups.begin(), Groups.end(), static_cast<TprGroup*>(component)), Groups.end());
    Bands.Remove(static_cast<TprBand*>(component));
}

// Detail bands.

void TprCustomHDetailBand::SetParentDetail(TprCustomHDetailBand* band)
{
    if (band == this)
        band = nullptr;
    Relink(parentDetail_, band, this);
}

void TprCustomHDetailBand::ResolveLinks()
{
    TprCustomHBand::ResolveLinks();
    Lists.Resolve(this);
}

void TprCustomHDetailBand::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomHBand::DefineProperties(definer);
    Lists.Define(definer);
}

std::string TprCustomHDetailBand::DoGetCaption() const
{
    const std::string base = prBandTypeCaption(BandType());
    return parentDetail_ ? Fmt("%s (Parent : %s)", {base, parentDetail_->Name()}) : base;
}

void TprCustomHDetailBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprCustomHBand::Notification(component, operation);
    if (operation == plat::opRemove)
        Lists.Forget(component);
}

void TprCustomVDetailBand::SetParentDetail(TprCustomVDetailBand* band)
{
    if (band == this)
        band = nullptr;
    Relink(parentDetail_, band, this);
}

void TprCustomVDetailBand::ResolveLinks()
{
    TprCustomVBand::ResolveLinks();
    Lists.Resolve(this);
}

void TprCustomVDetailBand::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomVBand::DefineProperties(definer);
    Lists.Define(definer);
}

std::string TprCustomVDetailBand::DoGetCaption() const
{
    const std::string base = prBandTypeCaption(BandType());
    return parentDetail_ ? Fmt("%s (Parent : %s)", {base, parentDetail_->Name()}) : base;
}

void TprCustomVDetailBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprCustomVBand::Notification(component, operation);
    if (operation == plat::opRemove)
        Lists.Forget(component);
}

// Detail headers and footers.

void TprCustomHDetailHeaderBand::SetDetailBand(TprCustomHDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomHDetailHeaderBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomVDetailHeaderBand::SetDetailBand(TprCustomVDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomVDetailHeaderBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomHDetailFooterBand::SetDetailBand(TprCustomHDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomHDetailFooterBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomVDetailFooterBand::SetDetailBand(TprCustomVDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomVDetailFooterBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

// Group bands.

void TprCustomHGroupHeaderBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, true);
}

std::string TprCustomHGroupHeaderBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomVGroupHeaderBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, true);
}

std::string TprCustomVGroupHeaderBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomHGroupFooterBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, false);
}

std::string TprCustomHGroupFooterBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomVGroupFooterBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, false);
}

std::string TprCustomVGroupFooterBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

} // namespace auxreport
