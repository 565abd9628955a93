#pragma once
// TDataSet: the dataset model. Every dataset of this layer keeps its rows on the client (a
// static cursor): descendants fill the rows when opened and are asked to store a posted or
// deleted row (InternalPost / InternalDelete), which is where a server dataset writes to the
// database. Navigation, editing, filtering, bookmarks, Locate and the events live here.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component/component.h"
#include "platform/data/db_types.h"
#include "platform/data/field.h"
#include "platform/data/packed_row.h"
#include "platform/rtl/variant.h"

namespace plat {

class TDataSource;
class FilterExpression;

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;
enum TFilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = unsigned;
enum class TDataAction { daFail, daAbort, daRetry };

// What a dataset tells its data sources and through them its data links.
enum class TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode,
};

// A bookmark names a row for as long as the dataset stays open; 0 is no bookmark.
struct TBookmark {
    long long id = 0;
    bool IsEmpty() const { return id == 0; }
    friend bool operator==(TBookmark a, TBookmark b) { return a.id == b.id; }
};

class TDataSet : public TComponent {
    Q_OBJECT
public:
    using Event = std::function<void(TDataSet&)>;

    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    // ---- fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const std::string& name) const;  // case-insensitive; nullptr when absent
    TField* FieldByName(const std::string& name) const; // raises "Field '%s' not found"
    // Declares a field (only while the dataset is closed). Declared fields are persistent:
    // a server dataset binds them to the result columns of the same name.
    TField* AddField(const std::string& name, TFieldType type, int size = 0, bool required = false);
    TField* AddCalcField(const std::string& name, TFieldType type, int size = 0);
    void GetFieldNames(std::vector<std::string>& names) const;
    Variant FieldValues(const std::string& name) const { return FieldByName(name)->Value(); }
    void SetFieldValues(const std::string& name, const Variant& v) { FieldByName(name)->SetValue(v); }

    // ---- state
    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Modified() const { return modified_; }
    bool CanModify() const { return !readOnly_ && CanModifyData(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool v) { autoCalcFields_ = v; }

    // ---- navigation (the filtered view when Filtered)
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance); // returns the distance moved
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;        // 1-based; -1 while inserting or on an empty dataset
    void SetRecNo(int recNo);
    // Runs `reader` with the fields reading the visible row recNo (1-based) instead of the
    // current record: the cursor does not move and no event fires (used by data grids).
    void ReadRecord(int recNo, const std::function<void()>& reader);

    // ---- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();   // posts a modified edit, cancels an unmodified one
    void UpdateRecord();      // asks the data links to write pending edits into the fields
    // Appends a row with the values in field order and posts it.
    void AppendRecord(const std::vector<Variant>& values);

    // ---- searching
    bool Locate(const std::string& keyFields, const Variant& keyValues, TLocateOptions options = 0);
    Variant Lookup(const std::string& keyFields, const Variant& keyValues,
                   const std::string& resultFields);

    // ---- bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);     // "Record not found" when the row is gone
    bool BookmarkValid(TBookmark bookmark) const;
    void FreeBookmark(TBookmark&) {}
    int CompareBookmarks(TBookmark a, TBookmark b) const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(TBookmark b) { GotoBookmark(b); }

    // ---- filtering
    const std::string& Filter() const { return filterText_; }
    void SetFilter(const std::string& text);   // raises EDatabaseError on a syntax error
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions o);

    // ---- data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- events
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;
    std::function<void(TDataSet&, bool& accept)> OnFilterRecord;
    std::function<void(TDataSet&, const std::exception& e, TDataAction& action)> OnPostError;
    std::function<void(TDataSet&, const std::exception& e, TDataAction& action)> OnDeleteError;

    // ---- used by fields and data sources
    Variant GetFieldValue(const TField& field) const;
    // The same value written into `out`, whose text storage is reused.
    void ReadFieldValue(const TField& field, Variant& out) const;
    Variant GetOldFieldValue(const TField& field) const;
    void SetFieldValue(TField& field, const Variant& value);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    // True when the field's value differs from the one read (while editing).
    bool FieldChanged(const TField& field) const;

protected:
    // Descendants: fill fields (MakeField / BindField) and rows when the dataset opens.
    virtual void InternalOpen() {}
    virtual void InternalClose() {}
    // Store a posted row (insert: true for a new row). May change `values` (for example with
    // the values the server filled in). Raise to refuse the post.
    // A row may hold values of the descendant's own after its fields' values (a server dataset
    // keeps there what its fields hold only nearly, texts_as_read.h): the values handed to
    // InternalPost and InternalDelete carry them, and a post stores what `values` holds then.
    virtual void InternalPost(std::vector<Variant>& values, const std::vector<Variant>& oldValues,
                              bool inserting) { (void)values; (void)oldValues; (void)inserting; }
    virtual void InternalDelete(const std::vector<Variant>& values) { (void)values; }
    virtual bool CanModifyData() const { return true; }

    // Helpers for InternalOpen.
    // The field of that name: a declared one (its type kept), or a new one of the type given.
    TField* BindField(const std::string& name, TFieldType type, int size);
    void AddRow(std::vector<Variant> values);   // values in field order (data fields)
    void AddRow(PackedRow values);              // the same, packed (the descendant's own after them)
    void ClearRows();
    // Drops the fields that were not declared (those bound to an earlier result).
    void RemoveTransientFields();
    void CheckActive() const;
    void CheckInactive() const;
    void DataEvent(TDataEvent event, TField* field = nullptr);

private:
    friend class TField;
    struct Row {
        long long id = 0;
        PackedRow values;
    };
    // The values fields read: a list of values (the edit buffer, a row being filtered or
    // calculated) or a stored row; neither when there is no current record.
    struct RecordRef {
        const std::vector<Variant>* values = nullptr;
        const PackedRow* row = nullptr;
    };
    void DoOpen();
    void DoClose();
    void SetState(TDataSetState state);
    void RebuildView(long long keepId);
    bool RowAccepted(const std::vector<Variant>& values);
    // A stored row's values as a list of one value per field.
    void RowValues(const PackedRow& row, std::vector<Variant>& out) const;
    bool HasCalcFields() const;
    void ClampCursor();
    void StoreNewRow(bool accepted);
    void StoreEditedRow(bool accepted);
    void RemoveCurrentRow();
    void ComputeCalcFields(std::vector<Variant>& values);
    void MoveTo(int position, bool fireScroll = true);
    void Scrolled(int oldPosition);
    void CheckRequiredFields();
    void DoPost();
    void DoEventGuarded(const Event& e) { if (e) e(*this); }
    RecordRef CurrentRecord() const;
    const PackedRow& CurrentRow() const { return rows_[static_cast<size_t>(view_[static_cast<size_t>(cur_)])].values; }
    int FindRow(long long id) const;          // index into rows_, -1 when gone
    int ViewPosition(long long id) const;     // position in view_, -1 when not visible
    void RowsShifted();                       // row indices moved: the id index is stale
    bool MatchRow(const PackedRow& row, const std::vector<TField*>& fields,
                  const std::vector<Variant>& keys, TLocateOptions options) const;
    std::vector<TField*> FieldList(const std::string& names) const;

    std::vector<std::unique_ptr<TField>> fields_;
    // The view is kept in step with the rows: a post or delete touches only its own row, and
    // the whole view is rebuilt only when the filter changes (or the dataset opens).
    // Each row is kept packed (one block of its values); the edit buffer and the rows handed to
    // descendants and filters are lists of Variants made from it.
    std::vector<Row> rows_;
    PackedRowBuilder packer_;
    std::vector<int> view_;   // indices into rows_ of the visible rows, strictly ascending
    // Row index by bookmark id, built on first use and kept while rows are only appended.
    mutable std::unordered_map<long long, int> rowIndex_;
    mutable bool rowIndexValid_ = false;
    int cur_ = -1;            // position in view_, -1 when empty
    bool bof_ = true;
    bool eof_ = true;
    long long nextId_ = 1;
    TDataSetState state_ = TDataSetState::dsInactive;
    // The buffers are kept from one edit to the next, so that values set in the next one reuse
    // their storage; they are read only while editing.
    std::vector<Variant> buffer_;     // edit / insert buffer
    std::vector<Variant> oldBuffer_;  // values read, while editing
    std::vector<Variant> postValues_; // the copy of the buffer a post writes
    std::vector<Variant>* calcTarget_ = nullptr;        // OnCalcFields writes here
    RecordRef readTarget_;    // OnFilterRecord and ReadRecord read here
    int insertPos_ = -1;      // view position the new row goes before; -1 = append
    int positionBeforeInsert_ = -1;
    bool modified_ = false;
    bool readOnly_ = false;
    bool autoCalcFields_ = true;
    std::string filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::shared_ptr<FilterExpression> filterExpr_;
    int disableCount_ = 0;
    TDataSetState stateWhenDisabled_ = TDataSetState::dsInactive;
    std::vector<TDataSource*> dataSources_;
};

// Keeps a dataset's controls disabled for a scope: they show the outcome once, at its end.
class ControlsOff {
public:
    explicit ControlsOff(TDataSet& ds) : ds_(ds) { ds_.DisableControls(); }
    ~ControlsOff() { ds_.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet& ds_;
};

} // namespace plat
