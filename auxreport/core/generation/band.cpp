#include "auxreport/core/generation/band.h"

#include <QMetaEnum>
#include <algorithm>

#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

const char* const kTypeNames[kBandTypeCount] = {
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
    return kTypeNames[type];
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

void TprBands::Remove(const TprBand* band)
{
    items_.erase(std::remove(items_.begin(), items_.end(), band), items_.end());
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
                if (plat::AnsiSameText(stem, kTypeNames[i]))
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

TprCustomReport* TprBand::Report() const
{
    if (auto* report = qobject_cast<TprCustomReport*>(Owner()))
        return report;
    return page_ ? page_->Report() : nullptr;
}

void TprBand::CheckUnique(TprCustomPage* page) const
{
    if (!page)
        return;
    for (TprBand* band : page->Bands())
        if (band != this && band->BandType() == BandType())
            throw plat::Exception(prLoadStrFmt(-28, {GetCaption()}));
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
    if (operation == plat::opRemove && component != this) {
        auto* obj = static_cast<TprObj*>(component); // compared only
        ResizeObjs.Remove(obj);
        objects_.Remove(obj);
    }
}

} // namespace auxreport

// Generation.

namespace auxreport {

int TprBand::CalcGeneratedSize() const
{
    const int size = GetSize();
    const bool vertical = !prIsHorizontalBandType(BandType());
    auto end = [vertical](const TprObjRec& r) { return vertical ? r.Right : r.Bottom; };
    switch (ResizeMode) {
    case prbrmNone:
        return size;
    case prbrmMaxObj: {
        if (objects_.Empty())
            return size;
        int best = 0;
        bool any = false;
        for (TprObj* obj : objects_)
            if (obj->ARec()) {
                best = any ? std::max(best, end(*obj->ARec())) : end(*obj->ARec());
                any = true;
            }
        return any ? best : size;
    }
    case prbrmMaxResizeObj:
    case prbrmMinResizeObj: {
        // The listed object with the largest (or, for the "min" mode, the smallest) generated end.
        const TprObj* chosen = nullptr;
        for (TprObj* obj : objects_) {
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

TprGenCell* TprCustomHBand::GenerateCell()
{
    TprCustomReport* report = Report();
    std::string formula = VisibleFormula;
    bool noResult = false;
    if (!Visible || !report || !report->CalcVisibleFormula(formula, noResult))
        return nullptr;
    TprGenGrid& grid = Page()->Grid();
    TprGenCell* cell = grid.AddCell(this);
    TprGenRow* row = grid.LastRow() && grid.LastRow()->Cell.get() == cell ? grid.LastRow() : nullptr;
    report->CellMade(grid);
    for (TprObj* obj : Objects())
        obj->FirstPassDone = false;
    for (TprObj* obj : Objects())
        obj->FirstPass();
    cell->Height = CalcGeneratedSize();
    if (row) {
        if (noResult)
            row->VisibleFormula = formula;
        FillBandInfo(row->Info);
    }
    for (TprObj* obj : Objects())
        cell->Recs.push_back(obj->TakeGenRec());
    return cell;
}

} // namespace auxreport
