#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/data/datasource.h"
#include "platform/data/filter.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

bool IsEditState(TDataSetState s) { return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert; }

// Splits "A;B;C" into names (blanks around names ignored).
std::vector<std::string> SplitNames(const std::string& names)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos)
            end = names.size();
        std::string n = Trim(names.substr(start, end - start));
        if (!n.empty())
            out.push_back(n);
        start = end + 1;
    }
    return out;
}

// The key values as a list: the elements of a one-dimensional array, or the value itself.
std::vector<Variant> KeyList(const Variant& v, size_t count)
{
    if (v.IsArray() && v.DimCount() == 1) {
        std::vector<Variant> out;
        for (int i = v.LowBound(1); i <= v.HighBound(1); ++i)
            out.push_back(v.GetElement({i}));
        return out;
    }
    return std::vector<Variant>(count == 0 ? 1 : count, v);
}

} // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    auto sources = dataSources_;
    for (TDataSource* s : sources)
        s->DataSetGone();
    dataSources_.clear();
}

// ---------------------------------------------------------------- fields

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return fields_[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(const std::string& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName() == name)
            return f.get();
    for (const auto& f : fields_)
        if (AnsiSameText(f->FieldName(), name))
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const std::string& name) const
{
    TField* f = FindField(name);
    if (!f)
        DatabaseErrorFmt(dbmsg::FieldNotFound, name);
    return f;
}

TField* TDataSet::AddField(const std::string& name, TFieldType type, int size, bool required)
{
    CheckInactive();
    if (FindField(name))
        DatabaseErrorFmt(dbmsg::DuplicateFieldName, name);
    fields_.push_back(std::make_unique<TField>(this, name, type, size));
    TField* f = fields_.back().get();
    f->SetIndex(FieldCount() - 1);
    f->SetRequired(required);
    f->SetPersistent(true);
    return f;
}

TField* TDataSet::AddCalcField(const std::string& name, TFieldType type, int size)
{
    TField* f = AddField(name, type, size);
    f->SetFieldKind(TFieldKind::fkCalculated);
    return f;
}

void TDataSet::GetFieldNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& f : fields_)
        names.push_back(f->FieldName());
}

TField* TDataSet::BindField(const std::string& name, TFieldType type, int size)
{
    if (TField* f = FindField(name))
        return f;
    fields_.push_back(std::make_unique<TField>(this, name, type, size));
    TField* f = fields_.back().get();
    f->SetIndex(FieldCount() - 1);
    return f;
}

void TDataSet::RemoveTransientFields()
{
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [](const std::unique_ptr<TField>& f) { return !f->Persistent(); }),
                  fields_.end());
    for (int i = 0; i < FieldCount(); ++i)
        fields_[static_cast<size_t>(i)]->SetIndex(i);
}

std::vector<TField*> TDataSet::FieldList(const std::string& names) const
{
    std::vector<TField*> out;
    for (const auto& n : SplitNames(names))
        out.push_back(FieldByName(n));
    return out;
}

// ---------------------------------------------------------------- rows

void TDataSet::AddRow(std::vector<Variant> values)
{
    values.resize(fields_.size());
    AddRow(packer_.Pack(values));
}

void TDataSet::AddRow(PackedRow values)
{
    rows_.push_back(Row{nextId_++, std::move(values)});
    if (rowIndexValid_)
        rowIndex_.emplace(rows_.back().id, static_cast<int>(rows_.size() - 1));
}

void TDataSet::ClearRows()
{
    rows_.clear();
    view_.clear();
    RowsShifted();
    cur_ = -1;
    bof_ = eof_ = true;
}

void TDataSet::RowsShifted()
{
    rowIndex_.clear();
    rowIndexValid_ = false;
}

int TDataSet::FindRow(long long id) const
{
    if (!rowIndexValid_) {
        rowIndex_.clear();
        rowIndex_.reserve(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i)
            rowIndex_.emplace(rows_[i].id, static_cast<int>(i));
        rowIndexValid_ = true;
    }
    auto it = rowIndex_.find(id);
    return it == rowIndex_.end() ? -1 : it->second;
}

int TDataSet::ViewPosition(long long id) const
{
    const int rowIndex = FindRow(id);
    if (rowIndex < 0)
        return -1;
    auto it = std::lower_bound(view_.begin(), view_.end(), rowIndex);
    return it != view_.end() && *it == rowIndex ? static_cast<int>(it - view_.begin()) : -1;
}

// Defined inline: asked at every field read, and only here.
inline TDataSet::RecordRef TDataSet::CurrentRecord() const
{
    if (calcTarget_)
        return {calcTarget_, nullptr};
    if (readTarget_.values || readTarget_.row)
        return readTarget_;
    if (IsEditState(state_))
        return {&buffer_, nullptr};
    if (cur_ < 0 || cur_ >= static_cast<int>(view_.size()))
        return {};
    return {nullptr, &CurrentRow()};
}

void TDataSet::RowValues(const PackedRow& row, std::vector<Variant>& out) const
{
    row.Unpack(out);
    if (out.size() < fields_.size())
        out.resize(fields_.size());
}

Variant TDataSet::GetFieldValue(const TField& field) const
{
    Variant v;
    ReadFieldValue(field, v);
    return v;
}

void TDataSet::ReadFieldValue(const TField& field, Variant& out) const
{
    const RecordRef record = CurrentRecord();
    const int index = field.Index();
    if (index >= 0 && record.values && static_cast<size_t>(index) < record.values->size())
        out = (*record.values)[static_cast<size_t>(index)];
    else if (index >= 0 && record.row)
        record.row->ReadValue(static_cast<size_t>(index), out);
    else
        out = Variant();
    if (out.IsEmpty())
        out = Null();
}

Variant TDataSet::GetOldFieldValue(const TField& field) const
{
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
        const Variant& v = oldBuffer_[static_cast<size_t>(field.Index())];
        return v.IsEmpty() ? Null() : v;
    }
    return GetFieldValue(field);
}

bool TDataSet::FieldChanged(const TField& field) const
{
    if (!IsEditState(state_))
        return false;
    const Variant& a = buffer_[static_cast<size_t>(field.Index())];
    const Variant& b = oldBuffer_[static_cast<size_t>(field.Index())];
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty())
        return (a.IsNull() || a.IsEmpty()) != (b.IsNull() || b.IsEmpty());
    if (a.VarType() != b.VarType())
        return true;
    if (VarIsStr(a))
        return a.TextView() != b.TextView();
    return VarCompare(a, b) != 0;
}

void TDataSet::SetFieldValue(TField& field, const Variant& value)
{
    const size_t idx = static_cast<size_t>(field.Index());
    if (state_ == TDataSetState::dsCalcFields && calcTarget_) {
        if (field.Calculated())
            (*calcTarget_)[idx] = value;
        return;
    }
    if (!IsEditState(state_))
        DatabaseError(dbmsg::NotEditing);
    if (field.ReadOnly())
        DatabaseErrorFmt(dbmsg::FieldReadOnly, field.DisplayLabel());
    if (field.OnValidate) {
        // A value the handler refuses gives the field back its previous one.
        Variant previous = value;
        std::swap(buffer_[idx], previous);
        try {
            field.OnValidate(field);
        } catch (...) {
            buffer_[idx] = std::move(previous);
            throw;
        }
    } else {
        buffer_[idx] = value;
    }
    modified_ = true;
    if (autoCalcFields_)
        ComputeCalcFields(buffer_);
    field.Changed();
    DataEvent(TDataEvent::deFieldChange, &field);
}

bool TDataSet::HasCalcFields() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->Calculated(); });
}

void TDataSet::ComputeCalcFields(std::vector<Variant>& values)
{
    if (!OnCalcFields)
        return;
    bool any = false;
    for (const auto& f : fields_)
        if (f->Calculated()) {
            values[static_cast<size_t>(f->Index())] = Null();
            any = true;
        }
    if (!any)
        return;
    const TDataSetState saved = state_;
    std::vector<Variant>* savedTarget = calcTarget_;
    state_ = TDataSetState::dsCalcFields;
    calcTarget_ = &values;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    calcTarget_ = savedTarget;
}

// ---------------------------------------------------------------- state

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(dbmsg::DataSetClosed);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(dbmsg::DataSetOpen);
}

void TDataSet::SetState(TDataSetState state)
{
    if (state == state_)
        return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, TField* field)
{
    if (ControlsDisabled() || dataSources_.empty())
        return;
    auto sources = dataSources_;
    for (TDataSource* s : sources)
        s->DataEvent(event, field);
}

void TDataSet::AddDataSource(TDataSource* source)
{
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

void TDataSet::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active)
        DoOpen();
    else
        DoClose();
}

void TDataSet::DoOpen()
{
    DoEventGuarded(BeforeOpen);
    try {
        ClearRows();
        InternalOpen();
        if (OnCalcFields && HasCalcFields()) {
            std::vector<Variant> values;
            for (auto& row : rows_) {
                RowValues(row.values, values);
                ComputeCalcFields(values);
                row.values = packer_.Pack(values);
            }
        }
        if (filtered_ && !filterText_.empty() && !filterExpr_)
            filterExpr_ = FilterExpression::Parse(filterText_);
        RebuildView(0);
        cur_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
    } catch (...) {
        ClearRows();
        try {
            InternalClose();
        } catch (...) {
        }
        RemoveTransientFields();
        throw;
    }
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deLayoutChange);
    DoEventGuarded(AfterOpen);
    if (!IsEmpty())
        DoEventGuarded(AfterScroll);
}

void TDataSet::DoClose()
{
    DoEventGuarded(BeforeClose);
    buffer_.clear();
    oldBuffer_.clear();
    modified_ = false;
    try {
        InternalClose();
    } catch (...) {
    }
    ClearRows();
    SetState(TDataSetState::dsInactive);
    RemoveTransientFields();
    DoEventGuarded(AfterClose);
}

// ---------------------------------------------------------------- view and filter

bool TDataSet::RowAccepted(const std::vector<Variant>& values)
{
    if (!filtered_)
        return true;
    if (filterExpr_ && !filterExpr_->Evaluate(*this, values, (filterOptions_ & foCaseInsensitive) != 0,
                                              (filterOptions_ & foNoPartialCompare) == 0))
        return false;
    if (!OnFilterRecord)
        return true;
    bool accept = true;
    const TDataSetState saved = state_;
    const RecordRef savedTarget = readTarget_;
    state_ = TDataSetState::dsFilter;
    readTarget_ = {&values, nullptr};
    try {
        OnFilterRecord(*this, accept);
    } catch (...) {
        state_ = saved;
        readTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    readTarget_ = savedTarget;
    return accept;
}

void TDataSet::RebuildView(long long keepId)
{
    const int oldCur = cur_;
    view_.clear();
    std::vector<Variant> values;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (filtered_) {
            RowValues(rows_[i].values, values);
            if (!RowAccepted(values))
                continue;
        }
        view_.push_back(static_cast<int>(i));
    }
    int pos = keepId ? ViewPosition(keepId) : -1;
    if (pos < 0)
        pos = std::min(std::max(oldCur, 0), static_cast<int>(view_.size()) - 1);
    cur_ = view_.empty() ? -1 : pos;
    if (view_.empty())
        bof_ = eof_ = true;
}

// Keeps the cursor on the same view position, or the last one when the view got shorter.
void TDataSet::ClampCursor()
{
    cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, static_cast<int>(view_.size()) - 1);
}

// Stores the insert buffer as a new row: before the row the insert started on, or at the end.
// Only the new row is placed in the view, so an append costs the same at any row count.
void TDataSet::StoreNewRow(bool accepted)
{
    const long long id = nextId_++;
    size_t viewAt = view_.size();
    size_t at = rows_.size();
    if (insertPos_ >= 0 && insertPos_ < static_cast<int>(view_.size())) {
        viewAt = static_cast<size_t>(insertPos_);
        at = static_cast<size_t>(view_[viewAt]);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), Row{id, packer_.Pack(buffer_)});
        for (size_t i = viewAt; i < view_.size(); ++i)
            ++view_[i];
        RowsShifted();
    } else {
        rows_.push_back(Row{id, packer_.Pack(buffer_)});
        if (rowIndexValid_)
            rowIndex_.emplace(id, static_cast<int>(at));
    }
    if (accepted) {
        view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(viewAt), static_cast<int>(at));
        cur_ = static_cast<int>(viewAt);
    } else {
        ClampCursor();
    }
}

// Stores the edit buffer over the current row; a row the filter no longer accepts leaves the
// view and the cursor stays on the position it had.
void TDataSet::StoreEditedRow(bool accepted)
{
    Row& row = rows_[static_cast<size_t>(view_[static_cast<size_t>(cur_)])];
    row.values = packer_.Pack(buffer_);
    if (!accepted) {
        view_.erase(view_.begin() + cur_);
        ClampCursor();
    }
}

void TDataSet::RemoveCurrentRow()
{
    const size_t pos = static_cast<size_t>(cur_);
    const size_t rowIndex = static_cast<size_t>(view_[pos]);
    if (rowIndex + 1 == rows_.size() && rowIndexValid_)
        rowIndex_.erase(rows_[rowIndex].id);
    else
        RowsShifted();
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(rowIndex));
    view_.erase(view_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (size_t i = pos; i < view_.size(); ++i)
        --view_[i];
    ClampCursor();
}

void TDataSet::SetFilter(const std::string& text)
{
    std::shared_ptr<FilterExpression> expr;
    if (!Trim(text).empty())
        expr = FilterExpression::Parse(text);
    filterText_ = text;
    filterExpr_ = expr;
    if (Active() && filtered_) {
        CheckBrowseMode();
        RebuildView(GetBookmark().id);
        First();
    }
}

void TDataSet::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (Active())
        CheckBrowseMode();
    filtered_ = on;
    if (Active()) {
        RebuildView(GetBookmark().id);
        First();
    }
}

void TDataSet::SetFilterOptions(TFilterOptions o)
{
    filterOptions_ = o;
    if (Active() && filtered_) {
        RebuildView(GetBookmark().id);
        First();
    }
}

// ---------------------------------------------------------------- navigation

bool TDataSet::IsEmpty() const { return view_.empty() && state_ != TDataSetState::dsInsert; }

int TDataSet::RecordCount() const
{
    CheckActive();
    return static_cast<int>(view_.size());
}

int TDataSet::RecNo() const
{
    if (!Active() || state_ == TDataSetState::dsInsert || cur_ < 0)
        return -1;
    return cur_ + 1;
}

void TDataSet::MoveTo(int position, bool fireScroll)
{
    CheckBrowseMode();
    if (fireScroll)
        DoEventGuarded(BeforeScroll);
    const int old = cur_;
    if (!view_.empty())
        cur_ = std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
    if (fireScroll)
        Scrolled(old);
}

void TDataSet::Scrolled(int oldPosition)
{
    (void)oldPosition;
    DataEvent(TDataEvent::deDataSetScroll);
    DoEventGuarded(AfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    MoveTo(0);
    bof_ = true;
    eof_ = view_.empty();
}

void TDataSet::Last()
{
    CheckActive();
    MoveTo(static_cast<int>(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void TDataSet::Next() { MoveBy(1); }

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    const int count = static_cast<int>(view_.size());
    const int target = cur_ + distance;
    const int clamped = count == 0 ? -1 : std::clamp(target, 0, count - 1);
    const int moved = clamped - cur_;
    MoveTo(clamped);
    if (distance > 0) {
        eof_ = target > count - 1;
        bof_ = count == 0 ? true : (bof_ && moved == 0);
    } else {
        bof_ = target < 0;
        eof_ = count == 0 ? true : (eof_ && moved == 0);
    }
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    MoveTo(recNo - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

void TDataSet::ReadRecord(int recNo, const std::function<void()>& reader)
{
    CheckActive();
    if (recNo < 1 || recNo > static_cast<int>(view_.size()))
        DatabaseError(dbmsg::InvalidBookmark);
    const RecordRef saved = readTarget_;
    readTarget_ = {nullptr, &rows_[static_cast<size_t>(view_[static_cast<size_t>(recNo - 1)])].values};
    try {
        reader();
    } catch (...) {
        readTarget_ = saved;
        throw;
    }
    readTarget_ = saved;
}

// ---------------------------------------------------------------- editing

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditState(state_))
        return;
    if (view_.empty()) {
        Insert();
        return;
    }
    if (!CanModify())
        DatabaseError(dbmsg::DataSetReadOnly);
    DoEventGuarded(BeforeEdit);
    RowValues(CurrentRow(), buffer_);
    oldBuffer_ = buffer_;
    modified_ = false;
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    DoEventGuarded(AfterEdit);
}

void TDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(dbmsg::DataSetReadOnly);
    DoEventGuarded(BeforeInsert);
    insertPos_ = cur_;
    positionBeforeInsert_ = cur_;
    buffer_.assign(fields_.size(), Null());
    oldBuffer_ = buffer_;
    SetState(TDataSetState::dsInsert);
    modified_ = false;
    DoEventGuarded(OnNewRecord);
    ComputeCalcFields(buffer_);
    DataEvent(TDataEvent::deDataSetChange);
    DoEventGuarded(AfterInsert);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(dbmsg::DataSetReadOnly);
    DoEventGuarded(BeforeInsert);
    insertPos_ = -1;
    positionBeforeInsert_ = cur_;
    buffer_.assign(fields_.size(), Null());
    oldBuffer_ = buffer_;
    SetState(TDataSetState::dsInsert);
    modified_ = false;
    eof_ = true;
    DoEventGuarded(OnNewRecord);
    ComputeCalcFields(buffer_);
    DataEvent(TDataEvent::deDataSetChange);
    DoEventGuarded(AfterInsert);
}

void TDataSet::UpdateRecord()
{
    if (!IsEditState(state_))
        DatabaseError(dbmsg::NotEditing);
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::CheckRequiredFields()
{
    for (const auto& f : fields_)
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == TFieldKind::fkData &&
            buffer_[static_cast<size_t>(f->Index())].IsNull())
            DatabaseErrorFmt(dbmsg::FieldRequired, f->DisplayLabel());
}

void TDataSet::Post()
{
    CheckActive();
    if (!IsEditState(state_))
        return;
    UpdateRecord();
    DataEvent(TDataEvent::deCheckBrowseMode);
    DoEventGuarded(BeforePost);
    CheckRequiredFields();
    DoPost();
    DoEventGuarded(AfterPost);
}

// Stores the edit buffer: the descendant writes it (to the server), then the row list takes
// it. A failed write leaves the dataset in its edit state with every value typed.
void TDataSet::DoPost()
{
    const bool inserting = state_ == TDataSetState::dsInsert;
    for (;;) {
        // The copy is made into storage kept from the last post, so a post allocates nothing
        // for it; the buffer itself stays as typed until the write succeeds.
        postValues_ = buffer_;
        try {
            InternalPost(postValues_, oldBuffer_, inserting);
            buffer_.swap(postValues_);
            break;
        } catch (const std::exception& e) {
            TDataAction action = TDataAction::daFail;
            if (OnPostError)
                OnPostError(*this, e, action);
            if (action == TDataAction::daRetry)
                continue;
            if (action == TDataAction::daAbort)
                throw EAbort("Operation aborted");
            throw;
        }
    }
    ComputeCalcFields(buffer_);
    const bool accepted = RowAccepted(buffer_);
    if (inserting)
        StoreNewRow(accepted);
    else
        StoreEditedRow(accepted);
    modified_ = false;
    bof_ = eof_ = view_.empty();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!IsEditState(state_))
        return;
    DoEventGuarded(BeforeCancel);
    const bool inserting = state_ == TDataSetState::dsInsert;
    modified_ = false;
    if (inserting) {
        cur_ = view_.empty() ? -1 : std::clamp(positionBeforeInsert_, 0, static_cast<int>(view_.size()) - 1);
        bof_ = eof_ = view_.empty();
    }
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    DoEventGuarded(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty())
        DatabaseError(dbmsg::EmptyDataSet);
    if (!CanModify())
        DatabaseError(dbmsg::DataSetReadOnly);
    if (state_ == TDataSetState::dsEdit)
        Cancel();
    DoEventGuarded(BeforeDelete);
    std::vector<Variant> values;
    RowValues(CurrentRow(), values);
    for (;;) {
        try {
            InternalDelete(values);
            break;
        } catch (const std::exception& e) {
            TDataAction action = TDataAction::daFail;
            if (OnDeleteError)
                OnDeleteError(*this, e, action);
            if (action == TDataAction::daRetry)
                continue;
            if (action == TDataAction::daAbort)
                throw EAbort("Operation aborted");
            throw;
        }
    }
    RemoveCurrentRow();
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
    DataEvent(TDataEvent::deDataSetChange);
    DoEventGuarded(AfterDelete);
    DoEventGuarded(AfterScroll);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (IsEditState(state_)) {
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::AppendRecord(const std::vector<Variant>& values)
{
    Append();
    size_t i = 0;
    for (const auto& f : fields_) {
        if (f->Calculated())
            continue;
        if (i >= values.size())
            break;
        f->SetValue(values[i++]);
    }
    Post();
}

// ---------------------------------------------------------------- searching

bool TDataSet::MatchRow(const PackedRow& row, const std::vector<TField*>& fields,
                        const std::vector<Variant>& keys, TLocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const Variant v = row.Value(static_cast<size_t>(fields[i]->Index()));
        const Variant& key = i < keys.size() ? keys[i] : keys.back();
        if (key.IsNull() || key.IsEmpty()) {
            if (!(v.IsNull() || v.IsEmpty()))
                return false;
            continue;
        }
        if (v.IsNull() || v.IsEmpty())
            return false;
        if (fields[i]->IsStringField()) {
            std::string converted;
            std::string_view text = VarIsStr(v) ? v.TextView() : std::string_view(converted = VarToStr(v));
            const std::string k = VarToStr(key);
            if (options & loPartialKey)
                text = text.substr(0, std::min(text.size(), k.size()));
            if ((options & loCaseInsensitive) ? !AnsiSameText(text, k) : text != k)
                return false;
            continue;
        }
        Variant converted;
        try {
            converted = fields[i]->Convert(key);
        } catch (const std::exception&) {
            return false;
        }
        if (VarCompare(v, converted) != 0)
            return false;
    }
    return true;
}

bool TDataSet::Locate(const std::string& keyFields, const Variant& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    std::vector<TField*> fields = FieldList(keyFields);
    std::vector<Variant> keys = KeyList(keyValues, fields.size());
    for (size_t pos = 0; pos < view_.size(); ++pos)
        if (MatchRow(rows_[static_cast<size_t>(view_[pos])].values, fields, keys, options)) {
            MoveTo(static_cast<int>(pos));
            bof_ = pos == 0;
            eof_ = false;
            return true;
        }
    return false;
}

Variant TDataSet::Lookup(const std::string& keyFields, const Variant& keyValues,
                         const std::string& resultFields)
{
    CheckActive();
    std::vector<TField*> fields = FieldList(keyFields);
    std::vector<TField*> results = FieldList(resultFields);
    std::vector<Variant> keys = KeyList(keyValues, fields.size());
    for (int rowIndex : view_) {
        const PackedRow& row = rows_[static_cast<size_t>(rowIndex)].values;
        if (!MatchRow(row, fields, keys, 0))
            continue;
        auto get = [&](TField* f) {
            Variant v = row.Value(static_cast<size_t>(f->Index()));
            return v.IsEmpty() ? Null() : v;
        };
        if (results.size() == 1)
            return get(results[0]);
        std::vector<Variant> out;
        for (TField* f : results)
            out.push_back(get(f));
        return VarArrayOf(out);
    }
    return Null();
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || cur_ < 0 || cur_ >= static_cast<int>(view_.size()))
        return {};
    return {rows_[static_cast<size_t>(view_[static_cast<size_t>(cur_)])].id};
}

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    CheckBrowseMode();
    int pos = bookmark.IsEmpty() ? -1 : ViewPosition(bookmark.id);
    if (pos < 0)
        DatabaseError(dbmsg::InvalidBookmark);
    MoveTo(pos);
    bof_ = eof_ = false;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    return Active() && !bookmark.IsEmpty() && ViewPosition(bookmark.id) >= 0;
}

int TDataSet::CompareBookmarks(TBookmark a, TBookmark b) const
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty() ? 0 : (a.IsEmpty() ? -1 : 1);
    int pa = FindRow(a.id), pb = FindRow(b.id);
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

// ---------------------------------------------------------------- controls

void TDataSet::DisableControls()
{
    if (disableCount_++ == 0)
        stateWhenDisabled_ = state_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0) {
        DataEvent(TDataEvent::deUpdateState);
        DataEvent(TDataEvent::deDataSetChange);
    }
}

} // namespace plat
