#include "auxreport/core/generation/report_obj.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/ui_texts.h"

namespace auxreport {

// TprObjs.

int TprObjs::IndexOf(const TprObj* obj) const
{
    auto it = std::find(items_.begin(), items_.end(), obj);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TprObjs::Add(TprObj* obj)
{
    assert(obj);
    if (holder_)
        holder_->FreeNotification(obj);
    items_.push_back(obj);
}

void TprObjs::Remove(const plat::TComponent* obj)
{
    // A list holds an object once; the latest ones are the likeliest to go (a report frees its
    // objects last first), so the search starts from the end.
    const auto it = std::find(items_.rbegin(), items_.rend(), obj);
    if (it != items_.rend())
        items_.erase(std::next(it).base());
}

void TprObjs::RemoveAll(const plat::TComponentSet& objs)
{
    std::erase_if(items_, [&](const TprObj* obj) { return objs.count(obj) != 0; });
}

// TprObj.

namespace {

uint64_t NextSerial()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

} // namespace

// Objects do not take their owner's passed notices: a report of thousands of objects would tell
// each of them of every other one that goes.
TprObj::TprObj(plat::TComponent* owner) : TprDesignComponent(owner, false), serial_(NextSerial()) {}

TprObj::~TprObj()
{
    SetBand(nullptr);
}

void TprObj::InitDesignRec()
{
    dRec_ = CreateDesignRec();
    assert(dRec_);
    if (dRec_->Versions()->Count() == 0)
        dRec_->Versions()->Add();
}

TprObjs& TprObj::LinkList(int linkType)
{
    switch (linkType) {
    case ltLeft:
        return LeftObjs;
    case ltTop:
        return TopObjs;
    case ltWidth:
        return WidthObjs;
    default:
        assert(linkType == ltHeight);
        return HeightObjs;
    }
}

void TprObj::SetDRec(TprObjRec* value)
{
    if (dRec_ && value)
        dRec_->Assign(value);
}

void TprObj::SetBand(TprBand* band)
{
    if (band_ == band)
        return;
    if (band_)
        band_->Objects().Remove(this);
    band_ = band;
    // Only this routine puts an object into a band's list, and only the band it names: a band it
    // does not name yet cannot hold it.
    if (band_)
        band_->Objects().Add(this);
}

void TprObj::DeleteTogether(const std::vector<TprObj*>& objs)
{
    const plat::TComponentSet set(objs.begin(), objs.end());
    assert(set.size() == objs.size() && !set.count(nullptr));
    std::unordered_set<TprBand*> bands;
    std::unordered_set<plat::TComponent*> owners;
    for (TprObj* obj : objs) {
        if (obj->band_)
            bands.insert(obj->band_);
        if (obj->Owner())
            owners.insert(obj->Owner());
    }
    for (TprBand* band : bands)
        band->Objects().RemoveAll(set);
    for (TprObj* obj : objs)
        obj->band_ = nullptr;
    const std::vector<plat::TComponent*> components(objs.begin(), objs.end());
    for (plat::TComponent* owner : owners)
        owner->RemoveComponents(components);
    for (TprObj* obj : objs)
        obj->DsgnDelete();
}

TprCustomReport* TprObj::GetReport() const
{
    return band_ ? band_->Report() : nullptr;
}

TprObjRecVersion* TprObj::GetDefaultVersion() const
{
    return dRec_ ? dRec_->Version(dRec_->DefVersion) : nullptr;
}

TprObjRecVersion* TprObj::GetGenVersion() const
{
    return aRec_ ? aRec_->Version(aRec_->CurVersion) : nullptr;
}

void TprObj::NotifyChanged()
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(report->TemplateLinks()))
        link->Notify(this);
    report->SetTemplateModified(true);
}

void TprObj::DoFirstPassObject(bool& processed)
{
    processed = false;
    TprCustomReport* report = GetReport();
    if (report && report->OnFirstPassObject)
        report->OnFirstPassObject(report, this, processed);
}

bool TprObj::BeginFirstPass()
{
    PrepareGenRec();
    if (TprCustomReport* report = GetReport())
        ARec()->CalcVersionsOnFirstPass(report->Parser());
    bool processed = false;
    DoFirstPassObject(processed);
    return processed;
}

std::vector<std::string> TprObj::LinkNames(int linkType) const
{
    std::vector<std::string> names;
    for (TprObj* obj : const_cast<TprObj*>(this)->LinkList(linkType))
        names.push_back(obj->Name());
    return names;
}

void TprObj::SetLoadedLinkNames(int linkType, std::vector<std::string> names)
{
    assert(linkType >= ltLeft && linkType <= ltHeight);
    loadedNames_[linkType] = std::move(names);
}

void TprObj::ResolveLinks()
{
    // An object read outside a report (a paste's, before it is placed) keeps the names it read
    // until it is in a band of one.
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    struct Clear {
        std::vector<std::string>* names;
        ~Clear()
        {
            for (int i = 0; i < 4; ++i)
                names[i].clear();
        }
    } clear{loadedNames_};
    for (int type : {ltLeft, ltTop, ltWidth, ltHeight}) {
        for (const std::string& name : loadedNames_[type]) {
            auto* obj = qobject_cast<TprObj*>(report->FindComponent(name));
            if (obj && obj != this && obj->Band() == band_ && !LinkList(type).Contains(obj))
                LinkList(type).Add(obj);
        }
    }
}

void TprObj::DefineProperties(TprPropertyDefiner& definer)
{
    static const char* const names[] = {"LeftObjs", "TopObjs", "WidthObjs", "HeightObjs"};
    for (int type : {ltLeft, ltTop, ltWidth, ltHeight}) {
        definer.DefineProperty(
            names[type], [this, type](TprComponentReader& r) { SetLoadedLinkNames(type, r.ReadStrings()); },
            [this, type](TprComponentWriter& w) { w.WriteStrings(LinkNames(type)); }, !LinkList(type).Empty());
    }
    definer.DefineProperty(
        "Visible", [](TprComponentReader& r) { r.ReadBoolean(); }, nullptr, false);
}

void TprObj::SetParentComponent(plat::TComponent* parent)
{
    auto* band = qobject_cast<TprBand*>(parent);
    if (!band)
        throw plat::EInvalidCast("Invalid class typecast");
    SetBand(band);
}

void TprObj::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TprDesignComponent::Notification(component, operation);
    if (operation != plat::opRemove || component == this)
        return;
    // The component may be half destroyed: the lists find it by address, never cast down.
    for (int type : {ltLeft, ltTop, ltWidth, ltHeight})
        LinkList(type).Remove(component);
}

// Design-time editing.

bool TprObj::DsgnAllowLinkWith(const TprDesignComponent* other) const
{
    auto* obj = qobject_cast<const TprObj*>(other);
    return obj && obj != this && obj->band_ == band_;
}

void TprObj::DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed)
{
    auto* obj = qobject_cast<TprObj*>(other);
    if (!obj || obj->band_ != band_ || linkType < ltLeft || linkType > ltHeight)
        return;
    TprObjs& list = LinkList(linkType);
    if (list.Contains(obj))
        return;
    list.Add(obj);
    changed = true;
}

void TprObj::DsgnMove(int dx, int dy, bool& changed)
{
    dRec_->OffsetRect(dx, dy);
    changed = true;
}

void TprObj::DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed)
{
    TprObjRec& r = *dRec_;
    changed = r.Top + dTop < r.Bottom + dBottom && r.Left + dLeft < r.Right + dRight;
    if (changed)
        r.SetRect(r.Left + dLeft, r.Top + dTop, r.Right + dRight, r.Bottom + dBottom);
}

void TprObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprObjRecVersion* version = GetDefaultVersion();
    const struct {
        int text;
        int tag;
        bool checked;
    } items[] = {
        {-129, -1, version && version->Visible},
        {-416, -2, dRec_->WidthAsVerticalBand},
        {-417, -3, dRec_->HeightAsHorizontalBand},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromStdString(prLoadStr(item.text)));
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setData(item.tag);
        const int tag = item.tag;
        QObject::connect(action, &QAction::triggered, this, [this, tag] { ToggleFromMenu(tag); });
    }
}

void TprObj::ToggleFromMenu(int tag)
{
    if (tag == -1) {
        if (TprObjRecVersion* version = GetDefaultVersion())
            version->Visible = !version->Visible;
    } else if (tag == -2) {
        dRec_->WidthAsVerticalBand = !dRec_->WidthAsVerticalBand;
    } else if (tag == -3) {
        dRec_->HeightAsHorizontalBand = !dRec_->HeightAsHorizontalBand;
    }
    NotifyChanged();
}

// First pass.

bool TprObj::TakeGenRec(TprGenRecList& into)
{
    const bool likeShared = std::exchange(aRecLikeShared_, false);
    if (!aRec_)
        return false;
    // A record made again from the shared one is still equal to it unless the host's code
    // had the chance to change it; then it can be plain as the shared one could. An instance
    // given preview user data is a record of its own.
    const TprCustomReport* report = likeShared && plainShared_ ? GetReport() : nullptr;
    const bool unchanged = report && !report->HandlersMayChangeRecords();
    if (aRec_->PreviewUserData || (!unchanged && !aRec_->CanBePlain())) {
        into.emplace_back(std::move(aRec_));
        return true;
    }
    assert(aRec_->CanBePlain());
    TprPlainVersionData data;
    aRec_->Version(0)->TakePlainData(data);
    // A plain instance's owner and chosen version are its shared record's.
    if (!plainShared_ || plainShared_->CurVersion != aRec_->CurVersion ||
        (!unchanged && (plainShared_->Owner != aRec_->Owner || !plainShared_->SameApartFromPlainData(*aRec_)))) {
        std::unique_ptr<TprObjRec> shared = aRec_->CreateCopy();
        shared->PreviewUserData = nullptr;
        shared->Container = nullptr;
        plainShared_ = TprSharedObjRec(std::move(shared));
        designLikeShared_ = nullptr;
    }
    into.emplace_back(plainShared_, *aRec_, std::move(data));
    spareRec_ = std::move(aRec_);
    return true;
}

void TprObj::PrepareGenRec()
{
    aRecLikeShared_ = false;
    if (!aRec_ && spareRec_ && plainShared_ && DesignLikeShared()) {
        // The spare record and the design record both equal the shared one but for what an
        // instance holds of its own: that part is all there is to take again.
        aRec_ = std::move(spareRec_);
        aRec_->AssignInstancePart(*dRec_);
        aRecLikeShared_ = true;
    } else {
        if (!aRec_)
            aRec_ = std::move(spareRec_);
        if (!aRec_)
            aRec_ = dRec_->CreateCopy();
        else
            aRec_->Assign(dRec_.get());
    }
    aRec_->Container = nullptr;
    aRec_->Owner = this;
}

bool TprObj::DesignLikeShared()
{
    // Compared once per run and shared record, and each time while a handler that may change
    // the template is set.
    const TprCustomReport* report = GetReport();
    const unsigned run = report ? report->GenerationRun() : 0;
    if (designLikeShared_ == plainShared_.get() && run == designCheckedRun_ && report &&
        !report->HandlersMayChangeTemplate())
        return true;
    const bool same = plainShared_->SameApartFromPlainData(*dRec_);
    designLikeShared_ = same ? plainShared_.get() : nullptr;
    designCheckedRun_ = run;
    return same;
}

namespace {

// The linked objects of one type with their extremes; the object itself takes part when a
// linked object links back to it with the same type.
struct TLinkExtremes {
    TprObj* MaxBottom = nullptr;
    TprObj* MinBottom = nullptr;
    TprObj* MaxRight = nullptr;
    TprObj* MinRight = nullptr;
    TprObj* MaxWidth = nullptr;
    TprObj* MinWidth = nullptr;
    TprObj* MaxHeight = nullptr;
    TprObj* MinHeight = nullptr;

    void Take(TprObj* obj)
    {
        const TprObjRec& r = *obj->ARec();
        auto more = [&](TprObj*& best, int value, int (*get)(const TprObjRec&)) {
            if (!best || value > get(*best->ARec()))
                best = obj;
        };
        auto less = [&](TprObj*& best, int value, int (*get)(const TprObjRec&)) {
            if (!best || value < get(*best->ARec()))
                best = obj;
        };
        more(MaxBottom, r.Bottom, [](const TprObjRec& x) { return x.Bottom; });
        less(MinBottom, r.Bottom, [](const TprObjRec& x) { return x.Bottom; });
        more(MaxRight, r.Right, [](const TprObjRec& x) { return x.Right; });
        less(MinRight, r.Right, [](const TprObjRec& x) { return x.Right; });
        more(MaxWidth, r.Width(), [](const TprObjRec& x) { return x.Width(); });
        less(MinWidth, r.Width(), [](const TprObjRec& x) { return x.Width(); });
        more(MaxHeight, r.Height(), [](const TprObjRec& x) { return x.Height(); });
        less(MinHeight, r.Height(), [](const TprObjRec& x) { return x.Height(); });
    }
};

void EnsureFirstPass(TprObj* obj)
{
    // A linked object outside the objects being generated (a crossing takes part of a band)
    // has no generation record of this instance yet.
    if (!obj->FirstPassDone || !obj->ARec())
        obj->FirstPass();
}

TLinkExtremes FindExtremes(TprObj* self, TprObjs& list, int type)
{
    TLinkExtremes ex;
    bool linkedBack = false;
    for (TprObj* obj : list) {
        EnsureFirstPass(obj);
        if (obj->LinkList(type).Contains(self))
            linkedBack = true;
    }
    for (TprObj* obj : list)
        ex.Take(obj);
    if (linkedBack)
        ex.Take(self);
    return ex;
}

int BottomShift(TprObj* obj)
{
    return obj->ARec()->Bottom - obj->DRec()->Bottom;
}

int RightShift(TprObj* obj)
{
    return obj->ARec()->Right - obj->DRec()->Right;
}

int WidthGrowth(TprObj* obj)
{
    return obj->ARec()->Width() - obj->DRec()->Width();
}

int HeightGrowth(TprObj* obj)
{
    return obj->ARec()->Height() - obj->DRec()->Height();
}

} // namespace

void TprObj::FirstPass()
{
    if (!aRec_)
        throw plat::Exception(prLoadStr(-73));
    FirstPassDone = true;
    aRec_->Left = dRec_->Left;
    aRec_->Top = dRec_->Top;
    ApplyLinks();

    TprCustomReport* report = GetReport();
    aRec_->PreviewUserData = nullptr;
    if (report && report->OnPreviewGetUserData) {
        TprPreviewUserData* data = nullptr;
        report->OnPreviewGetUserData(report, this, aRec_.get(), data);
        aRec_->PreviewUserData = data;
        if (data)
            report->AddPreviewUserData(std::unique_ptr<TprPreviewUserData>(data));
    }
}

void TprObj::ApplyLinks()
{
    TprObjRec& a = *aRec_;
    const TprObjRec& d = *dRec_;
    if (!TopObjs.Empty()) {
        TLinkExtremes ex = FindExtremes(this, TopObjs, ltTop);
        TprObj* chosen = TopMode == prlmMaxBottom ? ex.MaxBottom : ex.MinBottom;
        if (chosen != this)
            a.OffsetRect(0, BottomShift(chosen));
    }
    if (!LeftObjs.Empty()) {
        TLinkExtremes ex = FindExtremes(this, LeftObjs, ltLeft);
        TprObj* chosen = LeftMode == prlmMaxRight ? ex.MaxRight : ex.MinRight;
        if (chosen != this)
            a.OffsetRect(RightShift(chosen), 0);
    }
    if (!WidthObjs.Empty()) {
        if (WidthMode == prrmWidthSum) {
            int sum = 0;
            for (TprObj* obj : WidthObjs)
                if (obj != this) {
                    EnsureFirstPass(obj);
                    sum += WidthGrowth(obj);
                }
            a.Right = a.Left + d.Width() + sum;
        } else {
            TLinkExtremes ex = FindExtremes(this, WidthObjs, ltWidth);
            TprObj* chosen = nullptr;
            switch (WidthMode) {
            case prrmMaxRight: chosen = ex.MaxRight; break;
            case prrmMinRight: chosen = ex.MinRight; break;
            case prrmMaxWidth: chosen = ex.MaxWidth; break;
            default: chosen = ex.MinWidth; break;
            }
            if (chosen != this) {
                const bool byRight = WidthMode == prrmMaxRight || WidthMode == prrmMinRight;
                a.Right = a.Left + d.Width() + (byRight ? RightShift(chosen) : WidthGrowth(chosen));
            }
        }
    }
    if (!HeightObjs.Empty()) {
        if (HeightMode == prrmHeightSum) {
            int sum = 0;
            for (TprObj* obj : HeightObjs)
                if (obj != this) {
                    EnsureFirstPass(obj);
                    sum += HeightGrowth(obj);
                }
            a.Bottom = a.Top + d.Height() + sum;
        } else {
            TLinkExtremes ex = FindExtremes(this, HeightObjs, ltHeight);
            TprObj* chosen = nullptr;
            switch (HeightMode) {
            case prrmMaxBottom: chosen = ex.MaxBottom; break;
            case prrmMinBottom: chosen = ex.MinBottom; break;
            case prrmMaxHeight: chosen = ex.MaxHeight; break;
            default: chosen = ex.MinHeight; break;
            }
            if (chosen != this) {
                const bool byBottom = HeightMode == prrmMaxBottom || HeightMode == prrmMinBottom;
                a.Bottom = a.Top + d.Height() + (byBottom ? BottomShift(chosen) : HeightGrowth(chosen));
            }
        }
    }
}

} // namespace auxreport
