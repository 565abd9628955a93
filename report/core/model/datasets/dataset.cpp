#include "report/core/model/datasets/dataset.h"

#include <algorithm>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// Holds the process-wide list's lock for its lifetime.
struct ListLock {
    explicit ListLock(TfrxGlobalDataSetList& list) : list_(list) { list_.Lock(); }
    ~ListLock() { list_.Unlock(); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    TfrxGlobalDataSetList& list_;
};

bool DatasetSameText(const std::string& a, const std::string& b) { return plat::AnsiCompareText(a, b) == 0; }

std::u16string VarToWide(const plat::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return {};
    return QString::fromStdString(v.AsString()).toStdU16String();
}

} // namespace

// --- lookup in the process-wide list ------------------------------------------------------------

TfrxDataSet* frxFindDataSet(TfrxDataSet* current, const std::string& name, TfrxComponent* owner)
{
    if (name.empty()) return nullptr;
    if (!owner) return current;
    auto* ownerReport = qobject_cast<TfrxReport*>(owner);
    TfrxGlobalDataSetList& global = frxDataSetList();
    ListLock guard(global);
    for (plat::TComponent* item : global.Items()) {
        auto* ds = qobject_cast<TfrxDataSet*>(item);
        if (!ds || !DatasetSameText(ds->UserName(), name)) continue;
        if (ownerReport) {
            TfrxReport* dsReport = ds->GetReport();
            if (dsReport && dsReport != ownerReport) continue;
        }
        return ds;
    }
    return current;
}

void frxGetDataSetList(std::vector<std::pair<std::string, TfrxDataSet*>>& list)
{
    list.clear();
    TfrxGlobalDataSetList& global = frxDataSetList();
    ListLock guard(global);
    for (plat::TComponent* item : global.Items())
        if (auto* ds = qobject_cast<TfrxDataSet*>(item); ds && ds->Enabled() && !ds->UserName().empty())
            list.emplace_back(ds->UserName(), ds);
}

// --- TfrxDataSet -------------------------------------------------------------------------------

TfrxDataSet::TfrxDataSet(plat::TComponent* owner) : TfrxDialogComponent(owner)
{
    frxDataSetList().Add(this);
}

TfrxDataSet::~TfrxDataSet() { frxDataSetList().Remove(this); }

void TfrxDataSet::SetUserName(const std::string& value)
{
    if (plat::Trim(value).empty()) {
        std::string text = frxGetResources().Get("prInvProp");
        if (text == "prInvProp") text = "Invalid property value";
        throw plat::Exception(text);
    }
    userName_ = value;
}

void TfrxDataSet::SetName(const std::string& value)
{
    TfrxDialogComponent::SetName(value);
    if (!value.empty() && userName_.empty()) userName_ = value;
}

std::u16string TfrxDataSet::GetDisplayText(const std::string&) { return {}; }
int TfrxDataSet::GetDisplayWidth(const std::string&) { return 10; }
TfrxFieldType TfrxDataSet::GetFieldType(const std::string&) { return fftNumeric; }
plat::Variant TfrxDataSet::GetValue(const std::string&) { return plat::Null(); }

void TfrxDataSet::Open()
{
    if (OnOpen) OnOpen(*this);
}

void TfrxDataSet::Close()
{
    if (OnClose) OnClose(*this);
}

void TfrxDataSet::First()
{
    recNo_ = 0;
    reachedEnd_ = false;
    if (OnFirst) OnFirst(*this);
}

void TfrxDataSet::Next()
{
    reachedEnd_ = false;
    ++recNo_;
    if (rangeEnd_ == reCount && recNo_ >= rangeEndCount_) {
        recNo_ = rangeEndCount_ - 1;
        reachedEnd_ = true;
        return;
    }
    if (OnNext) OnNext(*this);
}

void TfrxDataSet::Prior()
{
    --recNo_;
    if (OnPrior) OnPrior(*this);
}

bool TfrxDataSet::Eof()
{
    bool eof = rangeEnd_ == reCount && (recNo_ >= rangeEndCount_ || reachedEnd_);
    if (OnCheckEOF) OnCheckEOF(*this, eof);
    return eof;
}

int TfrxDataSet::RecordCount()
{
    return rangeBegin_ == rbFirst && rangeEnd_ == reCount ? rangeEndCount_ : 0;
}

void TfrxDataSet::GetFieldList(plat::TStringList& list) { list.Clear(); }

bool TfrxDataSet::HasField(const std::string& field)
{
    plat::TStringList list;
    GetFieldList(list);
    for (int i = 0; i < list.Count(); ++i)
        if (DatasetSameText(list.Get(i), field)) return true;
    return false;
}

// --- TfrxUserDataSet ---------------------------------------------------------------------------

TfrxUserDataSet::TfrxUserDataSet(plat::TComponent* owner)
    : TfrxDataSet(owner), fields_(std::make_unique<TfrxPublishedStrings>())
{
}

TfrxUserDataSet::~TfrxUserDataSet() = default;

void TfrxUserDataSet::SetFields(const plat::TStringList& lines) { fields_->Lines().Assign(lines); }

void TfrxUserDataSet::GetFieldList(plat::TStringList& list) { list.Assign(fields_->Lines()); }

int TfrxUserDataSet::FieldsCount() { return fields_->Lines().Count(); }

plat::Variant TfrxUserDataSet::GetValue(const std::string& field)
{
    plat::Variant value = plat::Null();
    if (OnGetValue) OnGetValue(field, value);
    if (OnNewGetValue) OnNewGetValue(*this, field, value);
    return value;
}

std::u16string TfrxUserDataSet::GetDisplayText(const std::string& field)
{
    std::u16string text;
    if (OnGetValue) {
        plat::Variant value = plat::Null();
        OnGetValue(field, value);
        text = VarToWide(value);
    }
    if (OnNewGetValue) {
        plat::Variant value = plat::Null();
        OnNewGetValue(*this, field, value);
        text = VarToWide(value);
    }
    return text;
}

} // namespace report

