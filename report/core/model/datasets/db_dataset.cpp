#include "report/core/model/datasets/db_dataset.h"

#include <atomic>

#include "platform/data/field.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

namespace {

// "dbname=alias": the database field name and the alias of an alias line.
std::pair<std::string, std::string> SplitAlias(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return {line, line};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

// Field-list versions are drawn from one counter, so that a handle names one list of one data set.
uint64_t NextFieldListVersion()
{
    static std::atomic<uint64_t> versions{0};
    return ++versions;
}

} // namespace

// --- TfrxCustomDBDataSet -----------------------------------------------------------------------

TfrxCustomDBDataSet::TfrxCustomDBDataSet(plat::TComponent* owner)
    : TfrxDataSet(owner), fieldAliases_(std::make_unique<TfrxPublishedStrings>()),
      fieldListVersion_(NextFieldListVersion())
{
    fieldList_.SetSorted(true);
    fieldList_.SetDuplicates(plat::dupIgnore);
}

TfrxCustomDBDataSet::~TfrxCustomDBDataSet() = default;

std::string TfrxCustomDBDataSet::ConvertAlias(const std::string& name) const
{
    const plat::TStringList& aliases = fieldAliases_->Lines();
    for (int i = 0; i < aliases.Count(); ++i) {
        auto [dbName, alias] = SplitAlias(aliases.Get(i));
        if (plat::AnsiSameText(alias, name)) return dbName;
    }
    return name;
}

int TfrxCustomDBDataSet::FieldsCount()
{
    plat::TStringList list;
    GetFieldList(list);
    return list.Count();
}

plat::TField* TfrxCustomDBDataSet::ListedField(const std::string& name, bool& listed)
{
    // A report asks for the same few names at every row: the place a name was found last is
    // tried first, and the sorted list's search (which compares by collation) only when the
    // name there is no longer the same.
    int index = -1;
    const auto hint = fieldHints_.find(name);
    listed = hint != fieldHints_.end() && hint->second < fieldList_.Count() && fieldList_[hint->second] == name;
    if (listed) {
        index = hint->second;
    } else {
        listed = fieldList_.Find(name, index);
        if (listed)
            fieldHints_[name] = index;
    }
    return listed ? static_cast<plat::TField*>(fieldList_.GetObject(index)) : nullptr;
}

void TfrxCustomDBDataSet::FieldListChanged() { fieldListVersion_ = NextFieldListVersion(); }

// --- TfrxDBDataset -----------------------------------------------------------------------------

TfrxDBDataset::TfrxDBDataset(plat::TComponent* owner) : TfrxCustomDBDataSet(owner) {}

TfrxDBDataset::~TfrxDBDataset() { RestoreHandlers(); }

void TfrxDBDataset::SetDataSet(plat::TDataSet* ds)
{
    if (dataSet_) RemoveFreeNotification(dataSet_);
    dataSet_ = ds;
    if (dataSet_) {
        FreeNotification(dataSet_);
        if (dataSource_) RemoveFreeNotification(dataSource_);
        dataSource_ = nullptr;
    }
}

void TfrxDBDataset::SetDataSource(plat::TDataSource* source)
{
    if (dataSource_) RemoveFreeNotification(dataSource_);
    dataSource_ = source;
    if (dataSource_) {
        FreeNotification(dataSource_);
        if (dataSet_) RemoveFreeNotification(dataSet_);
        dataSet_ = nullptr;
    }
}

void TfrxDBDataset::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxCustomDBDataSet::Notification(component, operation);
    if (operation != plat::opRemove) return;
    if (component == dataSet_) {
        if (hookedDataSet_ == dataSet_) hooked_ = false;
        dataSet_ = nullptr;
        opened_ = false;
    }
    if (component == dataSource_) dataSource_ = nullptr;
}

plat::TDataSet* TfrxDBDataset::ActiveDataSet() const
{
    if (dataSet_) return dataSet_;
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

bool TfrxDBDataset::IsPropStored(std::string_view name) const
{
    if (name == "DataSet" || name == "DataSource") return const_cast<TfrxDBDataset*>(this)->GetReport() == nullptr;
    return TfrxCustomDBDataSet::IsPropStored(name);
}

plat::TDataSet& TfrxDBDataset::CheckDataSet() const
{
    plat::TDataSet* ds = ActiveDataSet();
    if (!ds) throw plat::Exception(plat::Format(frxGetResources().Get("dbNotConn"), {Name()}));
    return *ds;
}

void TfrxDBDataset::BeginReportRun()
{
    plat::TDataSet& ds = CheckDataSet();
    RestoreHandlers();
    savedAfterOpen_ = ds.AfterOpen;
    savedBeforeClose_ = ds.BeforeClose;
    ds.AfterOpen = [this](plat::TDataSet& d) {
        RebuildFieldList();
        if (savedAfterOpen_) savedAfterOpen_(d);
    };
    ds.BeforeClose = [this](plat::TDataSet& d) {
        if (savedBeforeClose_) savedBeforeClose_(d);
        BeforeCloseActions();
    };
    hooked_ = true;
    hookedDataSet_ = &ds;
    opened_ = false;
    stopAtStart_ = false;
}

void TfrxDBDataset::RestoreHandlers()
{
    if (!hooked_) return;
    if (hookedDataSet_) {
        hookedDataSet_->AfterOpen = savedAfterOpen_;
        hookedDataSet_->BeforeClose = savedBeforeClose_;
    }
    hooked_ = false;
    hookedDataSet_ = nullptr;
    savedAfterOpen_ = nullptr;
    savedBeforeClose_ = nullptr;
}

void TfrxDBDataset::EndReportRun()
{
    plat::TDataSet* ds = ActiveDataSet();
    if (savedPosition_ && ds && ds->Active()) {
        if (ds->BookmarkValid(*savedPosition_)) ds->GotoBookmark(*savedPosition_);
    }
    savedPosition_.reset();
    if (CloseDataSource) Close();
    RestoreHandlers();
    opened_ = false;
}

void TfrxDBDataset::RebuildFieldList()
{
    plat::TStringList names;
    GetFieldList(names);
    plat::TStringList& list = FieldList();
    list.Clear();
    FieldListChanged();
    plat::TDataSet* ds = ActiveDataSet();
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names.Get(i);
        list.AddObject(name, ds ? ds->FindField(ConvertAlias(name)) : nullptr);
    }
}

void TfrxDBDataset::BeforeCloseActions()
{
    savedPosition_.reset();
    opened_ = false;
}

void TfrxDBDataset::Open()
{
    if (opened_) return;
    plat::TDataSet& ds = CheckDataSet();
    opened_ = true;
    ds.Open();
    RebuildFieldList();
    if (RangeBegin() == rbCurrent || RangeEnd() == reCurrent)
        savedPosition_ = ds.GetBookmark();
    else
        savedPosition_.reset();
    TfrxCustomDBDataSet::Open();
}

void TfrxDBDataset::Close()
{
    TfrxCustomDBDataSet::Close();
    BeforeCloseActions();
    if (plat::TDataSet* ds = ActiveDataSet()) ds->Close();
}

void TfrxDBDataset::EnsureOpened()
{
    CheckDataSet();
    if (!opened_) Open();
}

void TfrxDBDataset::First()
{
    EnsureOpened();
    plat::TDataSet& ds = CheckDataSet();
    if (RangeBegin() == rbCurrent && savedPosition_ && ds.BookmarkValid(*savedPosition_))
        ds.GotoBookmark(*savedPosition_);
    else
        ds.First();
    stopAtStart_ = false;
    TfrxCustomDBDataSet::First();
}

void TfrxDBDataset::Next()
{
    EnsureOpened();
    plat::TDataSet& ds = CheckDataSet();
    stopAtStart_ = false;
    if (RangeEnd() == reCurrent && savedPosition_ && ds.CompareBookmarks(ds.GetBookmark(), *savedPosition_) == 0) {
        stopAtStart_ = true;
        return;
    }
    ds.Next();
    TfrxCustomDBDataSet::Next();
}

void TfrxDBDataset::Prior()
{
    EnsureOpened();
    CheckDataSet().Prior();
    TfrxCustomDBDataSet::Prior();
}

bool TfrxDBDataset::Eof()
{
    EnsureOpened();
    return TfrxCustomDBDataSet::Eof() || CheckDataSet().Eof() || stopAtStart_;
}

int TfrxDBDataset::RecordCount()
{
    EnsureOpened();
    return CheckDataSet().RecordCount();
}

std::string TfrxDBDataset::FieldNotFoundText(const std::string& field) const
{
    return frxGetResources().Get("dbFldNotFound") + " " + UserName() + ".\"" + field + "\"";
}

void TfrxDBDataset::ReportError(const std::string& text)
{
    TfrxReport* report = ReportRef() ? ReportRef() : GetReport();
    if (report) report->Errors().Add(report->CurObject() + ": " + text);
}

std::u16string TfrxDBDataset::GetDisplayText(const std::string& field)
{
    plat::TDataSet* ds = ActiveDataSet();
    if (!ds || !ds->Active()) {
        CheckDataSet();
        return frxUTF8ToWide(UserName() + ".\"" + field + "\"");
    }
    EnsureOpened();
    if (FieldList().Count() == 0) return frxUTF8ToWide(ds->FieldByName(field)->DisplayText());
    bool listed = false;
    plat::TField* f = ListedField(field, listed);
    if (!listed) {
        const std::string text = FieldNotFoundText(field);
        ReportError(text);
        return frxUTF8ToWide(text);
    }
    if (!f) return {};
    if (f->DataType() == plat::TFieldType::ftWideString) return frxUTF8ToWide(f->AsString());
    return frxUTF8ToWide(f->DisplayText());
}

plat::Variant TfrxDBDataset::GetValue(const std::string& field)
{
    EnsureOpened();
    bool listed = false;
    plat::TField* f = ListedField(field, listed);
    if (!listed) {
        ReportError(FieldNotFoundText(field));
        return plat::Null();
    }
    plat::Variant value;
    ReadValueOf(f, value);
    return value;
}

void TfrxDBDataset::ReadFieldValue(const std::string& field, TfrxFieldHandle& handle, plat::Variant& out)
{
    // Read at every printed row: an open data set with its source still there is taken as it is.
    if (!opened_ || !(dataSet_ || ActiveDataSet()))
        EnsureOpened();
    if (handle.Version != FieldListVersion()) {
        int index = -1;
        handle.Index = FieldList().Find(field, index) ? index : -1;
        handle.Field = handle.Index >= 0 ? static_cast<plat::TField*>(FieldList().GetObject(index)) : nullptr;
        handle.Version = FieldListVersion();
    }
    // A field the list does not name is read by name, which reports it.
    if (handle.Index < 0)
        out = GetValue(field);
    else
        ReadValueOf(handle.Field, out);
}

void TfrxDBDataset::ReadValueOf(const plat::TField* field, plat::Variant& out) const
{
    if (!field) {
        out = plat::Null();
    } else if (field->DataType() == plat::TFieldType::ftLargeint) {
        // 64-bit integers stay 64-bit.
        out = field->IsNull() ? plat::Null() : plat::Variant(static_cast<long long>(field->AsLargeInt()));
    } else {
        field->ReadValue(out);
    }
}

int TfrxDBDataset::GetDisplayWidth(const std::string& field)
{
    plat::TDataSet* ds = ActiveDataSet();
    if (!ds) return 10;
    if (plat::TField* f = ds->FindField(ConvertAlias(field))) return f->DisplayWidth();
    return 10;
}

TfrxFieldType TfrxDBDataset::GetFieldType(const std::string& field)
{
    plat::TDataSet* ds = ActiveDataSet();
    plat::TField* f = ds ? ds->FindField(ConvertAlias(field)) : nullptr;
    if (!f) return fftNumeric;
    switch (f->DataType()) {
    case plat::TFieldType::ftString:
    case plat::TFieldType::ftFixedChar:
    case plat::TFieldType::ftWideString:
    case plat::TFieldType::ftMemo: return fftString;
    case plat::TFieldType::ftBoolean: return fftBoolean;
    default: return fftNumeric;
    }
}

bool TfrxDBDataset::IsBlobField(const std::string& field)
{
    EnsureOpened();
    bool listed = false;
    plat::TField* f = ListedField(field, listed);
    return f && f->IsBlob();
}

void TfrxDBDataset::CopyBlobTo(const std::string& field, plat::TStringList& target)
{
    EnsureOpened();
    bool listed = false;
    plat::TField* f = ListedField(field, listed);
    if (f && f->IsBlob()) target.SetText(f->AsString());
}

void TfrxDBDataset::CopyBlobTo(const std::string& field, plat::TStream& target)
{
    EnsureOpened();
    bool listed = false;
    plat::TField* f = ListedField(field, listed);
    if (!f || !f->IsBlob()) return;
    target.WriteBytes(f->AsString());
    target.SetPosition(0);
}

void TfrxDBDataset::GetFieldList(plat::TStringList& list)
{
    list.Clear();
    const plat::TStringList& aliases = FieldAliases()->Lines();
    if (aliases.Count() > 0) {
        for (int i = 0; i < aliases.Count(); ++i) {
            auto [dbName, alias] = SplitAlias(aliases.Get(i));
            if (!dbName.empty() && dbName[0] == '-') continue;
            list.Add(alias);
        }
        return;
    }
    plat::TDataSet* ds = ActiveDataSet();
    if (!ds) return;
    try {
        std::vector<std::string> names;
        ds->GetFieldNames(names);
        for (const auto& n : names) list.Add(n);
    } catch (const std::exception&) {
        // A dataset that cannot list its fields offers none.
    }
}

void frxRegisterDataSetClasses()
{
    frxRegisterClass<TfrxUserDataSet>();
    frxRegisterClass<TfrxDBDataset>();
}

} // namespace report
