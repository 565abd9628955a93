#include "auxreport/core/generation/band_kinds.h"

#include <QMenu>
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

// The twins of the two directions share these.
template <typename Detail>
void SetParentOf(Detail* self, QPointer<Detail>& slot, Detail* band)
{
    Relink(slot, band == self ? nullptr : band, static_cast<TprBand*>(self));
}

template <typename Detail>
std::string ParentCaption(const Detail* self, const Detail* parent)
{
    const std::string base = prBandTypeCaption(self->BandType());
    return parent ? Fmt("%s (Parent : %s)", {base, parent->Name()}) : base;
}

// The minimum data records of a group band count the group's detail rows.
void FillMinDataRecords(TprGenBandInfo& info, int minDataRecords, TprGroup* group)
{
    if (minDataRecords > 0 && group) {
        info.MinDataRecords = minDataRecords;
        info.MinDataRecordsBand = group->DetailBand();
    }
}

template <typename Band>
void FillColumns(const Band& band, TprGenBandInfo& info)
{
    auto& h = static_cast<TprGenHorzBandInfo&>(info);
    h.SetUseColumns(band.ColCount > 1);
    h.ColCount = band.ColCount;
    h.ColDirection = band.ColDirection;
}

TprBand* DetailOf(TprGroup* group)
{
    return group ? group->DetailBand() : nullptr;
}

// The data-set loop of a detail band of either direction: detail headers, then per record the
// groups' footers and headers, the band's own cell, the record's values and the child details;
// at the end the groups' last footers and the detail footers. ownCell generates the band's own
// cell; cellBand is the horizontal band a record's values are calculated for.
void WalkDetail(TprBand& band, TprDatasetLink& link, const TprDetailLists& lists, const std::string& valid,
                const TprCrossing* crossing, TprBand* cellBand, const std::function<TprGenCell*()>& ownCell)
{
    TprCustomReport& report = *band.Report();
    const bool vertical = !band.IsHorizontal();
    band.InitDataSet();
    band.BeginNesting();
    struct TEndNesting {
        TprBand& band;
        ~TEndNesting() { band.EndNesting(); }
    } endNesting{band};

    for (TprBand* header : lists.OfType(vertical ? btvDetailHeader : bthDetailHeader))
        header->Generate(crossing);
    const std::vector<TprGroup*> groups = lists.Groups;
    for (TprGroup* g : groups)
        g->Init();
    while (!link.GetEof()) {
        if (!report.CalcBooleanFormula(valid))
            break;
        for (TprGroup* g : groups)
            g->CalcValue();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if ((*it)->EndsOld) {
                // The footers see the last record of the group that ended.
                link.Prior();
                (*it)->ShowFooters(crossing);
                link.Next();
            } else {
                (*it)->ShowFooters(crossing);
            }
        }
        for (TprGroup* g : groups)
            g->ShowHeaders(crossing);
        TprGenCell* cell = ownCell();
        report.NotifyDetailRecord(&link, cellBand, cell);
        for (TprBand* child : lists.OfType(vertical ? btvDetail : bthDetail))
            child->Generate(crossing);
        link.Next();
        report.IncRecNo(&link);
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        (*it)->ShowFinalFooters(crossing);
    for (TprBand* footer : lists.OfType(vertical ? btvDetailFooter : bthDetailFooter))
        footer->Generate(crossing);
    report.NotifyDataSetEof(&link, vertical);
}

// Binds the link to the data set of that name and puts it on its first record.
void InitDetailDataSet(TprBand& band, TprDatasetLink& link, const std::string& name)
{
    TprCustomReport& report = *band.Report();
    plat::TComponent* dataset = report.GetDataSetByName(name);
    if (!dataset)
        throw plat::Exception(prLoadStrFmt(-34, {name}));
    link.SetDataset(dataset);
    if (!link.GetActive())
        link.Open();
    if (report.OnInitDetailBandDataSet)
        report.OnInitDetailBandDataSet(&report, &band, dataset, name);
    else
        link.First();
    report.InitRecNo(&link);
}

// The design places of a detail band's headers, group bands, itself, child details and
// footers, in that order.
void ArrangeDetail(TprBand& band, const TprDetailLists& lists, plat::TRect& area,
                   const std::function<void(plat::TRect&)>& arrangeSelf, bool footersOutermostFirst)
{
    const bool vertical = !band.IsHorizontal();
    const std::vector<TprBand*> headers = lists.OfType(vertical ? btvDetailHeader : bthDetailHeader);
    if (!headers.empty())
        headers.front()->Arrange(area);
    for (TprGroup* g : lists.Groups)
        for (TprBand* h : g->Headers)
            h->Arrange(area);
    arrangeSelf(area);
    for (TprBand* child : lists.OfType(vertical ? btvDetail : bthDetail))
        child->Arrange(area);
    std::vector<TprGroup*> groups = lists.Groups;
    if (!footersOutermostFirst)
        std::reverse(groups.begin(), groups.end());
    for (TprGroup* g : groups)
        for (TprBand* f : g->Footers)
            f->Arrange(area);
    const std::vector<TprBand*> footers = lists.OfType(vertical ? btvDetailFooter : bthDetailFooter);
    if (!footers.empty())
        footers.front()->Arrange(area);
}

const char* const kPrintOnFirstPage = "Print on first page";
const char* const kPrintOnLastPage = "Print on last page";
const char* const kPrintAfterLastBand = "Print after last band on page";
const char* const kStartNewPage = "Start new page";
const char* const kReprintOnEachPage = "Reprint on each page";
const char* const kPrintWithDetail = "Print with detail";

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

void TprDetailLists::Resolve(TprBand* self, bool strict)
{
    TprCustomReport* report = self->Report();
    std::vector<std::string> groups, bands;
    groups.swap(groupNames_);
    bands.swap(bandNames_);
    if (!report)
        return;
    for (const std::string& name : groups) {
        auto* g = qobject_cast<TprGroup*>(report->FindComponent(name));
        if (!g && strict)
            throw plat::Exception(prLoadStrFmt(-49, {name}));
        if (g && std::find(Groups.begin(), Groups.end(), g) == Groups.end())
            Groups.push_back(g);
    }
    for (const std::string& name : bands) {
        TprBand* b = nullptr;
        if (self->Page())
            if (const int i = self->Page()->Bands().IndexByName(name); i >= 0)
                b = self->Page()->Bands().GetItem(i);
        if (!b && strict)
            throw plat::Exception(prLoadStrFmt(-31, {name}));
        Bands.AddOnce(b);
    }
}

std::vector<TprBand*> TprDetailLists::OfType(TprBandType type) const
{
    std::vector<TprBand*> list;
    for (TprBand* band : Bands)
        if (band->BandType() == type)
            list.push_back(band);
    return list;
}

void TprDetailLists::Forget(plat::TComponent* component)
{
    // The component may be half destroyed already: it is found by address, never cast down.
    std::erase_if(Groups, [component](TprGroup* group) { return group == component; });
    for (TprBand* band : Bands)
        if (band == component) {
            Bands.Remove(band);
            break;
        }
}

void TprDetailLists::Forget(const plat::TComponentSet& gone)
{
    std::erase_if(Groups, [&gone](const TprGroup* group) { return gone.count(group) != 0; });
    std::vector<TprBand*> leaving;
    for (TprBand* band : Bands)
        if (gone.count(band))
            leaving.push_back(band);
    for (TprBand* band : leaving)
        Bands.Remove(band);
}

// Summaries and page bands.

void TprCustomHSummaryBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    info.SetLinkPrevBand(printWithBand_);
}

void TprCustomVSummaryBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    info.SetLinkPrevBand(printWithBand_);
}

void TprCustomHPageHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, kPrintOnFirstPage, PrintOnFirstPage);
}

void TprCustomVPageHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, kPrintOnFirstPage, PrintOnFirstPage);
}

void TprCustomHPageFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, kPrintOnFirstPage, PrintOnFirstPage);
    AddToggleItem(menu, kPrintOnLastPage, PrintOnLastPage);
    AddToggleItem(menu, kPrintAfterLastBand, PrintAfterLastBandOnPage);
}

void TprCustomVPageFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, kPrintOnFirstPage, PrintOnFirstPage);
    AddToggleItem(menu, kPrintOnLastPage, PrintOnLastPage);
    AddToggleItem(menu, kPrintAfterLastBand, PrintAfterLastBandOnPage);
}

// Detail bands.

void TprCustomHDetailBand::SetParentDetail(TprCustomHDetailBand* band)
{
    SetParentOf(this, parentDetail_, band);
}

void TprCustomHDetailBand::ResolveLinks()
{
    TprCustomHBand::ResolveLinks();
    Lists.Resolve(this, false);
}

void TprCustomHDetailBand::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomHBand::DefineProperties(definer);
    Lists.Define(definer);
}

std::string TprCustomHDetailBand::DoGetCaption() const
{
    return ParentCaption(this, parentDetail_.data());
}

void TprCustomHDetailBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprCustomHBand::Notification(component, operation);
    if (operation == plat::opRemove)
        Lists.Forget(component);
}

void TprCustomHDetailBand::RemovalsNotification(const std::vector<plat::TComponent*>& removed,
                                                 const plat::TComponentSet& gone)
{
    TprCustomHBand::RemovalsNotification(removed, gone);
    Lists.Forget(gone);
}

void TprCustomHDetailBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    FillColumns(*this, info);
    info.SetStartNewPage(StartNewPage);
    info.SetLinkNextBand(printWithChildDetail_);
}

void TprCustomHDetailBand::InitDataSet()
{
    InitDetailDataSet(*this, link_, DataSetName);
}

TprGenCell* TprCustomHDetailBand::Generate(const TprCrossing* crossing)
{
    (void)crossing;
    if (!Report() || !Page())
        return nullptr;
    WalkDetail(*this, link_, Lists, Valid, nullptr, this, [this] { return TprCustomHBand::Generate(nullptr); });
    return nullptr;
}

void TprCustomHDetailBand::Arrange(plat::TRect& area)
{
    if (Placed)
        return;
    ArrangeDetail(*this, Lists, area, [this](plat::TRect& a) { TprCustomHBand::Arrange(a); }, false);
}

void TprCustomHDetailBand::AddKindMenuItems(QMenu* menu)
{
    AddUseVerticalBandsItem(menu);
    AddToggleItem(menu, kStartNewPage, StartNewPage);
}

void TprCustomVDetailBand::SetParentDetail(TprCustomVDetailBand* band)
{
    SetParentOf(this, parentDetail_, band);
}

void TprCustomVDetailBand::ResolveLinks()
{
    TprCustomVBand::ResolveLinks();
    Lists.Resolve(this, true);
}

void TprCustomVDetailBand::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomVBand::DefineProperties(definer);
    Lists.Define(definer);
}

std::string TprCustomVDetailBand::DoGetCaption() const
{
    return ParentCaption(this, parentDetail_.data());
}

void TprCustomVDetailBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprCustomVBand::Notification(component, operation);
    if (operation == plat::opRemove)
        Lists.Forget(component);
}

void TprCustomVDetailBand::RemovalsNotification(const std::vector<plat::TComponent*>& removed,
                                                 const plat::TComponentSet& gone)
{
    TprCustomVBand::RemovalsNotification(removed, gone);
    Lists.Forget(gone);
}

void TprCustomVDetailBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    info.SetStartNewPage(StartNewPage);
    info.SetLinkNextBand(printWithChildDetail_);
}

void TprCustomVDetailBand::InitDataSet()
{
    InitDetailDataSet(*this, link_, DataSetName);
}

TprGenCell* TprCustomVDetailBand::Generate(const TprCrossing* crossing)
{
    if (!Report() || !Page())
        return nullptr;
    TprBand* cellBand = crossing ? crossing->Band : nullptr;
    WalkDetail(*this, link_, Lists, Valid, crossing, cellBand,
               [this, crossing] { return TprCustomVBand::Generate(crossing); });
    return nullptr;
}

void TprCustomVDetailBand::Arrange(plat::TRect& area)
{
    if (Placed)
        return;
    ArrangeDetail(*this, Lists, area, [this](plat::TRect& a) { TprCustomVBand::Arrange(a); }, true);
}

void TprCustomVDetailBand::AddKindMenuItems(QMenu* menu)
{
    AddUseHorizontalBandsItem(menu);
    AddToggleItem(menu, kStartNewPage, StartNewPage);
}

// Detail headers and footers.

void TprCustomHDetailHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    FillColumns(*this, info);
    if (LinkToDetail && detailBand_)
        info.SetLinkNextBand(detailBand_);
    info.SetReprintOnEachPage(ReprintOnEachPage);
}

void TprCustomHDetailHeaderBand::SetDetailBand(TprCustomHDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomHDetailHeaderBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomHDetailHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddUseVerticalBandsItem(menu);
    AddToggleItem(menu, kReprintOnEachPage, ReprintOnEachPage);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

void TprCustomVDetailHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    if (LinkToDetail && detailBand_)
        info.SetLinkNextBand(detailBand_);
    info.SetReprintOnEachPage(ReprintOnEachPage);
}

void TprCustomVDetailHeaderBand::SetDetailBand(TprCustomVDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomVDetailHeaderBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomVDetailHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddUseHorizontalBandsItem(menu);
    AddToggleItem(menu, kReprintOnEachPage, ReprintOnEachPage);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

void TprCustomHDetailFooterBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    FillColumns(*this, info);
    if (LinkToDetail && detailBand_)
        info.SetLinkPrevBand(detailBand_);
}

void TprCustomHDetailFooterBand::SetDetailBand(TprCustomHDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomHDetailFooterBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomHDetailFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddUseVerticalBandsItem(menu);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

void TprCustomVDetailFooterBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    if (LinkToDetail && detailBand_)
        info.SetLinkPrevBand(detailBand_);
}

void TprCustomVDetailFooterBand::SetDetailBand(TprCustomVDetailBand* band)
{
    Relink(detailBand_, band, this);
}

std::string TprCustomVDetailFooterBand::DoGetCaption() const
{
    return DetailCaption(this, detailBand_.data());
}

void TprCustomVDetailFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddUseHorizontalBandsItem(menu);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

// Group bands.

void TprCustomHGroupHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    info.SetStartNewPage(StartNewPage);
    FillColumns(*this, info);
    if (LinkToDetail && group_)
        info.SetLinkNextBand(DetailOf(group_));
    info.SetReprintOnEachPage(ReprintOnEachPage);
    FillMinDataRecords(info, MinDataRecords, group_);
}

void TprCustomHGroupHeaderBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, true);
}

std::string TprCustomHGroupHeaderBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomHGroupHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddUseVerticalBandsItem(menu);
    AddToggleItem(menu, kStartNewPage, StartNewPage);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
    AddToggleItem(menu, kReprintOnEachPage, ReprintOnEachPage);
}

void TprCustomVGroupHeaderBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    info.SetStartNewPage(StartNewPage);
    if (LinkToDetail && group_)
        info.SetLinkNextBand(DetailOf(group_));
    info.SetReprintOnEachPage(ReprintOnEachPage);
    FillMinDataRecords(info, MinDataRecords, group_);
}

void TprCustomVGroupHeaderBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, true);
}

std::string TprCustomVGroupHeaderBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomVGroupHeaderBand::AddKindMenuItems(QMenu* menu)
{
    AddUseHorizontalBandsItem(menu);
    AddToggleItem(menu, kStartNewPage, StartNewPage);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
    AddToggleItem(menu, kReprintOnEachPage, ReprintOnEachPage);
}

void TprCustomHGroupFooterBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomHBand::FillBandInfo(info);
    FillColumns(*this, info);
    if (LinkToDetail && group_)
        info.SetLinkPrevBand(DetailOf(group_));
    FillMinDataRecords(info, MinDataRecords, group_);
}

void TprCustomHGroupFooterBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, false);
}

std::string TprCustomHGroupFooterBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomHGroupFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddUseVerticalBandsItem(menu);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

void TprCustomVGroupFooterBand::FillBandInfo(TprGenBandInfo& info) const
{
    TprCustomVBand::FillBandInfo(info);
    if (LinkToDetail && group_)
        info.SetLinkPrevBand(DetailOf(group_));
    FillMinDataRecords(info, MinDataRecords, group_);
}

void TprCustomVGroupFooterBand::SetGroup(TprGroup* group)
{
    SetGroupOf(group_, group, this, false);
}

std::string TprCustomVGroupFooterBand::DoGetCaption() const
{
    return GroupCaption(this, group_.data());
}

void TprCustomVGroupFooterBand::AddKindMenuItems(QMenu* menu)
{
    AddUseHorizontalBandsItem(menu);
    AddToggleItem(menu, kPrintWithDetail, LinkToDetail);
}

} // namespace auxreport
