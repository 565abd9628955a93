#include "auxreport/core/generation/band.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cassert>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/core/util/fast_cast.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

const char* const kBandTypeNames[kBandTypeCount] = {
    "bthTitle", "bthSummary", "bthPageHeader", "bthPageFooter", "bthDetail", "bthDetailHeader",
    "bthDetailFooter", "bthGroupHeader", "bthGroupFooter", "btvTitle", "btvSummary", "btvPageHeader",
    "btvPageFooter", "btvDetail", "btvDetailHeader", "btvDetailFooter", "btvGroupHeader", "btvGroupFooter"};

std::vector<std::string>& Captions()
{
    static std::vector<std::string> captions = {
        "Title", "Summary", "PageHeader", "PageFooter", "Detail", "DetailHeader", "DetailFooter", "GroupHeader",
        "GroupFooter", "VTitle", "VSummary", "VPageHeader", "VPageFooter", "VDetail", "VDetailHeader",
        "VDetailFooter", "VGroupHeader", "VGroupFooter"};
    return captions;
}

} // namespace

const char* prBandTypeName(TprBandType type)
{
    return kBandTypeNames[type];
}

std::string prBandTypeCaption(TprBandType type)
{
    return Captions()[type];
}

void prLoadBandCaptions()
{
    for (int i = 0; i < kBandTypeCount; ++i)
        Captions()[static_cast<size_t>(i)] = prLoadStr(-200 - i);
}

bool prUsesVerticalBands(const TprBand* band)
{
    auto* h = qobject_cast<const TprCustomHBand*>(band);
    return h && h->UseVerticalBands;
}

bool prUsesHorizontalBands(const TprBand* band)
{
    auto* v = qobject_cast<const TprCustomVBand*>(band);
    return v && v->UseHorizontalBands;
}

// TprBands.

bool TprBands::Contains(const TprBand* band) const
{
    return std::find(items_.begin(), items_.end(), band) != items_.end();
}

void TprBands::AddOnce(TprBand* band)
{
    if (band && !Contains(band))
        items_.push_back(band);
}

void TprBands::Remove(const plat::TComponent* band)
{
    items_.erase(std::remove(items_.begin(), items_.end(), band), items_.end());
}

void TprBands::Exchange(const TprBand* a, const TprBand* b)
{
    const auto first = std::find(items_.begin(), items_.end(), a);
    const auto second = std::find(items_.begin(), items_.end(), b);
    if (first != items_.end() && second != items_.end())
        std::iter_swap(first, second);
}

int TprBands::IndexOfType(TprBandType type) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->BandType() == type)
            return static_cast<int>(i);
    return -1;
}

int TprBands::IndexByName(const std::string& name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (plat::AnsiSameText(items_[i]->Name(), name))
            return static_cast<int>(i);
    return -1;
}

TprBand* TprBands::FindByName(const std::string& name) const
{
    const int i = IndexByName(name);
    if (i < 0)
        throw plat::Exception(prLoadStrFmt(-31, {name}));
    return GetItem(i);
}

// TprBand.

TprBand::TprBand(plat::TComponent* owner) : TprDesignComponent(owner) {}

TprBand::~TprBand()
{
    // The band owns its objects; each takes itself off the list.
    while (!objects_.Empty())
        delete objects_.GetItem(objects_.Count() - 1);
    SetPage(nullptr);
}

TprBandType TprBand::BandType() const
{
    // The first class, from the band's own upwards, whose name without "TprCustom" and "Band"
    // names a band type fixes it.
    if (type_ < 0) {
        for (const QMetaObject* m = metaObject(); m && type_ < 0; m = m->superClass()) {
            std::string name = m->className();
            const size_t colon = name.rfind(':');
            if (colon != std::string::npos)
                name = name.substr(colon + 1);
            if (name.size() <= 13)
                continue;
            const std::string stem = "bt" + name.substr(9, name.size() - 13);
            for (int i = 0; i < kBandTypeCount; ++i)
                if (plat::AnsiSameText(stem, kBandTypeNames[i]))
                    type_ = i;
        }
        if (type_ < 0)
            type_ = bthTitle;
    }
    return static_cast<TprBandType>(type_);
}

void TprBand::SetVisibleFormula(const std::string& value)
{
    VisibleFormula = QString::fromStdString(value).trimmed().toStdString();
}

void TprBand::SetPage(TprCustomPage* page)
{
    if (page_ == page)
        return;
    if (page_)
        page_->Bands().Remove(this);
    page_ = page;
    if (page_)
        page_->Bands().AddOnce(this);
}

void TprBand::SetRect(const plat::TRect& r)
{
    Left = r.Left;
    Top = r.Top;
    Right = r.Right;
    Bottom = r.Bottom;
}

TprCustomReport* TprBand::FindReport() const
{
    if (auto* report = prQObjectCast<TprCustomReport>(Owner()))
        return report;
    return page_ ? page_->Report() : nullptr;
}

void TprBand::KeepReportWhileGenerating(bool keep)
{
    keptOwner_ = keep ? Owner() : nullptr;
    keptReport_ = keep ? FindReport() : nullptr;
}

void TprBand::CheckUnique(TprCustomPage* page) const
{
    if (!page)
        return;
    for (TprBand* band : page->Bands())
        if (band != this && band->BandType() == BandType())
            throw plat::Exception(prLoadStrFmt(-28, {GetCaption()}));
}

void TprBand::NotifyChanged()
{
    TprCustomReport* report = Report();
    if (!report)
        return;
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(report->TemplateLinks()))
        link->Notify(this);
    report->SetTemplateModified(true);
}

std::vector<std::string> TprBand::Names(const TprObjs& list)
{
    std::vector<std::string> names;
    for (TprObj* obj : list)
        names.push_back(obj->Name());
    return names;
}

std::vector<std::string> TprBand::Names(const TprBands& list)
{
    std::vector<std::string> names;
    for (TprBand* band : list)
        names.push_back(band->Name());
    return names;
}

void TprBand::ResolveLinks()
{
    std::vector<std::string> names;
    names.swap(resizeNames_);
    for (const std::string& name : names)
        for (TprObj* obj : objects_)
            if (plat::AnsiSameText(obj->Name(), name) && !ResizeObjs.Contains(obj))
                ResizeObjs.Add(obj);
}

void TprBand::GetChildren(const std::function<void(plat::TComponent*)>& proc)
{
    for (TprObj* obj : TprObjs(objects_))
        proc(obj);
}

void TprBand::SetParentComponent(plat::TComponent* parent)
{
    auto* page = qobject_cast<TprCustomPage*>(parent);
    if (!page)
        throw plat::EInvalidCast("Invalid class typecast");
    SetPage(page);
}

void TprBand::DefineProperties(TprPropertyDefiner& definer)
{
    definer.DefineProperty(
        "ResizeObjs", [this](TprComponentReader& r) { resizeNames_ = r.ReadStrings(); },
        [this](TprComponentWriter& w) { w.WriteStrings(Names(ResizeObjs)); }, !ResizeObjs.Empty());
}

void TprBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprDesignComponent::Notification(component, operation);
    // The component may be half destroyed: the lists find it by address, never cast down.
    if (operation == plat::opRemove && component != this) {
        ResizeObjs.Remove(component);
        objects_.Remove(component);
    }
}

void TprBand::RemovalsNotification(const std::vector<plat::TComponent*>& removed, const plat::TComponentSet& gone)
{
    // As Notification does for each, in one pass over the lists. A band is not among its own
    // report's components that leave: a receiver that leaves hears nothing.
    assert(!gone.count(this));
    TakeRemovals(removed, gone);
    ResizeObjs.RemoveAll(gone);
    objects_.RemoveAll(gone);
}

// Design-time behaviour.

void TprBand::AddToggleItem(QMenu* menu, int textId, bool& flag)
{
    AddToggleItem(menu, prLoadStr(textId), flag);
}

void TprBand::AddToggleItem(QMenu* menu, const std::string& caption, bool& flag)
{
    bool* target = &flag;
    prAddPopupMenuItem(
        menu, nullptr, caption, "",
        [this, target](QAction*) {
            *target = !*target;
            NotifyChanged();
        },
        "", 0, true, flag);
}

void TprBand::AddSeparator(QMenu* menu)
{
    if (!menu->isEmpty())
        menu->addSeparator();
}

void TprBand::DsgnDefinePopupMenu(QMenu* menu)
{
    AddToggleItem(menu, -129, Visible);
    QMenu* size = menu->addMenu(QString::fromStdString(prLoadStr(18)));
    for (int mode = prbrmNone; mode <= prbrmMinResizeObj; ++mode)
        prAddPopupMenuItem(
            size, nullptr, prLoadStr(-1 - mode), "",
            [this, mode](QAction*) {
                ResizeMode = static_cast<TprBandResizeMode>(mode);
                NotifyChanged();
            },
            "", mode, true, ResizeMode == mode);
    AddKindMenuItems(menu);
}

} // namespace auxreport

// Generation.

namespace auxreport {

TprGenGrid& TprBand::Grid() const
{
    return page_->Grid();
}

void TprBand::FillBandInfo(TprGenBandInfo& info) const
{
    info.CanSplit = CanSplit;
    info.SetSubReportName(SubReportName);
}

bool TprBand::IsVisibleNow(std::string& deferredKey) const
{
    deferredKey.clear();
    TprCustomReport* report = Report();
    if (!Visible || !report || !page_)
        return false;
    std::string formula = VisibleFormula;
    bool noResult = false;
    if (!report->CalcVisibleFormula(formula, noResult))
        return false;
    if (noResult)
        deferredKey = formula;
    return true;
}

void TprBand::RunFirstPasses(const TprObjs& objects) const
{
    for (TprObj* obj : objects)
        obj->FirstPassDone = false;
    for (TprObj* obj : objects)
        obj->FirstPass();
}

void TprBand::TakeRecords(const TprObjs& objects, TprGenCell& cell)
{
    cell.Recs.reserve(cell.Recs.size() + static_cast<size_t>(objects.Count()));
    for (TprObj* obj : objects)
        obj->TakeGenRec(cell.Recs);
}

int TprBand::CalcGeneratedSize(const TprObjs& objects) const
{
    const int size = GetSize();
    const bool vertical = !IsHorizontal();
    auto end = [vertical](const TprObjRec& r) { return vertical ? r.Right : r.Bottom; };
    switch (ResizeMode) {
    case prbrmNone:
        return size;
    case prbrmMaxObj: {
        const TprObjRec* best = nullptr;
        for (TprObj* obj : objects)
            if (const TprObjRec* r = obj->ARec(); r && (!best || end(*r) > end(*best)))
                best = r;
        return best ? end(*best) : size;
    }
    case prbrmMaxResizeObj:
    case prbrmMinResizeObj: {
        // The listed object with the largest (or, as the mode's caption says, the smallest)
        // generated end decides.
        const TprObj* chosen = nullptr;
        for (TprObj* obj : objects) {
            if (!ResizeObjs.Contains(obj) || !obj->ARec())
                continue;
            const int e = end(*obj->ARec());
            if (!chosen || (ResizeMode == prbrmMaxResizeObj ? e > end(*chosen->ARec()) : e < end(*chosen->ARec())))
                chosen = obj;
        }
        return chosen ? size + end(*chosen->ARec()) - end(*chosen->DRec()) : size;
    }
    }
    return size;
}

// Horizontal bands.

void TprCustomHBand::BeginNesting()
{
    Grid().BeginHorzLevel();
}

void TprCustomHBand::EndNesting()
{
    Grid().EndHorzLevel();
}

TprGenCell* TprCustomHBand::Generate(const TprCrossing* crossing)
{
    (void)crossing; // horizontal bands cross, they are not crossed
    std::string deferred;
    if (!IsVisibleNow(deferred))
        return nullptr;
    TprGenGrid& grid = Grid();
    TprCustomPage* page = Page();
    if (UseVerticalBands && page->IsCrossTab()) {
        // Every vertical detail band makes this band's cells where it crosses it; the row
        // takes the band's generated height over its own objects in each.
        TprCrossing mine;
        mine.Band = this;
        mine.OnCell = [this](TprBand*, TprGenCell* cell, const TprObjs& objects) {
            TprObjs own;
            for (TprObj* obj : objects)
                if (obj->Band() == this)
                    own.Add(obj);
            cell->Height = CalcGeneratedSize(own);
        };
        for (TprBand* band : TprBands(page->Bands()))
            if (auto* v = qobject_cast<TprCustomVDetailBand*>(band); v && !v->ParentDetail())
                v->Generate(&mine);
        const int summary = page->Bands().IndexOfType(btvSummary);
        if (summary >= 0)
            page->Bands().GetItem(summary)->Generate(nullptr);
        grid.EndBandInstance();
        return nullptr;
    }
    TprGenCell* cell = grid.AddCell(this, nullptr);
    RunFirstPasses(Objects());
    cell->Height = CalcGeneratedSize();
    if (!deferred.empty() && cell->Row)
        cell->Row->VisibleFormula = deferred;
    TakeRecords(Objects(), *cell);
    grid.EndBandInstance();
    return cell;
}

void TprCustomHBand::Arrange(plat::TRect& area)
{
    if (Placed)
        return;
    Placed = true;
    if (BandType() == bthPageFooter) {
        SetRect({area.Left, area.Bottom - Height, area.Right, area.Bottom});
        area.Bottom -= Height;
    } else {
        SetRect({area.Left, area.Top, area.Right, area.Top + Height});
        area.Top += Height;
    }
}

bool TprCustomHBand::DsgnAllowLinkWith(const TprDesignComponent* other) const
{
    auto* obj = qobject_cast<const TprObj*>(other);
    return obj && obj->Band() == this && !ResizeObjs.Contains(obj);
}

void TprCustomHBand::DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed)
{
    changed = false;
    auto* obj = qobject_cast<TprObj*>(other);
    if (obj && obj->Band() == this && linkType == TprObj::ltHeight && !ResizeObjs.Contains(obj)) {
        ResizeObjs.Add(obj);
        changed = true;
    }
}

void TprCustomHBand::DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed)
{
    (void)dLeft, (void)dRight;
    changed = Bottom + dBottom > Top + dTop;
    if (!changed)
        return;
    Height = Bottom + dBottom - Top - dTop;
    if (Page())
        Page()->ArrangeBands();
}

void TprCustomHBand::AddUseVerticalBandsItem(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, 5, UseVerticalBands);
}

// Vertical bands.

void TprCustomVBand::BeginNesting()
{
    Grid().BeginVertLevel();
}

void TprCustomVBand::EndNesting()
{
    Grid().EndVertLevel();
}

TprGenCell* TprCustomVBand::Generate(const TprCrossing* crossing)
{
    std::string deferred;
    if (!IsVisibleNow(deferred))
        return nullptr;
    TprGenGrid& grid = Grid();
    if (!UseHorizontalBands && !grid.IsLastColumn()) {
        // A band of its own: only the first crossing row makes its column.
        grid.NextColumn(this);
        return nullptr;
    }
    TprCustomHBand* h = crossing && UseHorizontalBands ? crossing->Band : nullptr;
    TprGenCell* cell = grid.AddCell(h, this);
    // The crossing cell holds the objects of both bands that lie in the crossing: those of the
    // horizontal band within this band's span, and this band's own within the horizontal
    // band's height. The template's object lists stay as they are.
    TprObjs objects;
    if (h) {
        for (TprObj* obj : h->Objects())
            if (obj->DRec()->Left + h->Left >= Left && obj->DRec()->Right + h->Left <= Right)
                objects.Add(obj);
        for (TprObj* obj : Objects())
            if (obj->DRec()->Top + Top >= h->Top && obj->DRec()->Bottom + Top <= h->Bottom)
                objects.Add(obj);
    } else {
        objects = Objects();
    }
    RunFirstPasses(objects);
    if (h) {
        // Records of the crossing are kept from the column's left and the row's top.
        for (TprObj* obj : objects) {
            if (obj->Band() == h)
                obj->ARec()->OffsetRect(h->Left - Left, 0);
            else
                obj->ARec()->OffsetRect(0, Top - h->Top);
        }
    }
    cell->Width = CalcGeneratedSize(objects);
    if (!deferred.empty() && cell->Column)
        cell->Column->VisibleFormula = deferred;
    if (crossing && crossing->OnCell)
        crossing->OnCell(this, cell, objects);
    TakeRecords(objects, *cell);
    return cell;
}

void TprCustomVBand::Arrange(plat::TRect& area)
{
    if (Placed)
        return;
    Placed = true;
    if (BandType() == btvPageFooter) {
        SetRect({area.Right - Width, area.Top, area.Right, area.Bottom});
        area.Right -= Width;
    } else {
        SetRect({area.Left, area.Top, area.Left + Width, area.Bottom});
        area.Left += Width;
    }
}

bool TprCustomVBand::DsgnAllowLinkWith(const TprDesignComponent* other) const
{
    auto* obj = qobject_cast<const TprObj*>(other);
    return obj && obj->Band() == this && !ResizeObjs.Contains(obj);
}

void TprCustomVBand::DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed)
{
    auto* obj = qobject_cast<TprObj*>(other);
    changed = obj != nullptr;
    if (obj && linkType == TprObj::ltWidth && !ResizeObjs.Contains(obj))
        ResizeObjs.Add(obj);
}

void TprCustomVBand::DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed)
{
    (void)dTop, (void)dBottom;
    changed = Left + dLeft < Right + dRight;
    if (!changed)
        return;
    Width = Right + dRight - Left - dLeft;
    if (Page())
        Page()->ArrangeBands();
}

void TprCustomVBand::AddUseHorizontalBandsItem(QMenu* menu)
{
    AddSeparator(menu);
    AddToggleItem(menu, 6, UseHorizontalBands);
}

} // namespace auxreport
