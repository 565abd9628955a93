#include "auxreport/core/generation/band_kinds.h"

#include <algorithm>

#include "auxreport/core/generation/custom_page.h"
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

void TprCustomHDetailBand::FillBandInfo(TprGenBandInfo& info) const
{
    info.StartNewPage = StartNewPage;
}

void TprCustomHDetailBand::Generate()
{
    TprCustomReport* report = Report();
    if (!report || !Page())
        return;
    plat::TComponent* dataset = report->GetDataSetByName(DataSetName);
    if (!dataset)
        throw plat::Exception(prLoadStrFmt(-34, {DataSetName}));
    link_.SetDataset(dataset);
    if (!link_.GetActive())
        link_.Open();
    if (report->OnInitDetailBandDataSet)
        report->OnInitDetailBandDataSet(report, this, dataset, DataSetName);
    else
        link_.First();
    report->InitRecNo(&link_);

    TprGenGrid& grid = Page()->Grid();
    ++grid.Nesting;
    struct TEndNesting {
        TprGenGrid& grid;
        ~TEndNesting() { --grid.Nesting; }
    } endNesting{grid};

    auto children = [this](TprBandType type) {
        std::vector<TprBand*> list;
        for (TprBand* band : Lists.Bands)
            if (band->BandType() == type)
                list.push_back(band);
        return list;
    };
    for (TprBand* header : children(bthDetailHeader))
        header->Generate();
    const std::vector<TprGroup*> groups = Lists.Groups;
    for (TprGroup* g : groups)
        g->Init();
    while (!link_.GetEof()) {
        if (!report->CalcBooleanFormula(Valid))
            break;
        for (TprGroup* g : groups)
            g->CalcValue();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if ((*it)->EndsOld) {
                // The footers see the last record of the group that ended.
                link_.Prior();
                (*it)->ShowFooters();
                link_.Next();
            } else {
                (*it)->ShowFooters();
            }
        }
        for (TprGroup* g : groups)
            g->ShowHeaders();
        TprGenCell* cell = GenerateCell();
        report->NotifyDetailRecord(&link_, cell);
        for (TprBand* child : children(bthDetail))
            child->Generate();
        link_.Next();
        report->IncRecNo(&link_);
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        (*it)->ShowFinalFooters();
    for (TprBand* footer : children(bthDetailFooter))
        footer->Generate();
    report->NotifyDataSetEof(&link_);
}

// Detail headers and footers.

void TprCustomHDetailHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    info.ReprintOnEachPage = ReprintOnEachPage;
    info.ReprintFor = detailBand_;
}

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

void TprCustomHGroupHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    info.StartNewPage = StartNewPage;
    info.ReprintOnEachPage = ReprintOnEachPage;
    info.ReprintFor = group_ ? group_->DetailBand() : nullptr;
}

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
