#pragma once
// Server datasets: TADODataSet (a command text), TADOQuery (SQL) and TADOStoredProc (a
// procedure's result set). All rows are read when the dataset opens (a static cursor). Posting
// writes to the base table of the rows: an edit updates only the columns that changed, in the
// row found by its key (compared with "=", so through the key's index) and the values read of
// those columns; an insert writes the columns given and reads back what the server filled in; a
// delete removes the row found by its key and every value read. The key is compared exactly with
// the server's text of it as read; another value is as read when the column still holds it, a
// date and time or a time within the millisecond it is read to (or the server's text of a value
// the field holds only nearly: texts_as_read.h). A row changed meanwhile by another workstation
// (in the columns an edit changes, or at all for a delete) or deleted is not found, nor is one
// that is not the only row found (a key that holds null or a value twice): the post or delete is
// refused and writes nothing. The base table and key come from the result's columns when they
// name a table, else from UpdateTable and KeyFields.
#include <string>
#include <vector>

#include "platform/data/command_exec.h"
#include "platform/data/dataset.h"
#include "platform/rtl/stringlist.h"

namespace plat {

enum class TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
enum class TCursorLocation { clUseServer, clUseClient };
enum class TADOLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };

class TCustomADODataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TCustomADODataSet(TComponent* owner = nullptr) : TDataSet(owner) {}

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* c) { connection_ = c; target_.resolved = false; }
    TParameters& Parameters() { return parameters_; }
    int CommandTimeout() const { return commandTimeout_; }
    void SetCommandTimeout(int s) { commandTimeout_ = s; }
    TCursorType CursorType() const { return cursorType_; }
    void SetCursorType(TCursorType t) { cursorType_ = t; }
    TCursorLocation CursorLocation() const { return cursorLocation_; }
    void SetCursorLocation(TCursorLocation l) { cursorLocation_ = l; }
    TADOLockType LockType() const { return lockType_; }
    void SetLockType(TADOLockType l) { lockType_ = l; }
    int CacheSize() const { return cacheSize_; }
    void SetCacheSize(int n) { cacheSize_ = n; }
    // A prepared command is prepared on the server on its first run in a session and reused
    // by later runs of the same text.
    bool Prepared() const { return prepared_; }
    void SetPrepared(bool p) { prepared_ = p; }

    // The table that posts write to, and its key fields ("UID" or "A;B"); empty = inferred.
    const std::string& UpdateTable() const { return updateTable_; }
    void SetUpdateTable(const std::string& t) { updateTable_ = t; target_.resolved = false; }
    const std::string& KeyFields() const { return keyFields_; }
    void SetKeyFields(const std::string& k) { keyFields_ = k; target_.resolved = false; }

protected:
    virtual TCommandType EffectiveCommandType() const = 0;
    virtual std::string EffectiveCommandText() const = 0;

    void InternalOpen() override;
    void InternalClose() override;
    void InternalPost(std::vector<Variant>& values, const std::vector<Variant>& oldValues,
                      bool inserting) override;
    void InternalDelete(const std::vector<Variant>& values) override;
    bool CanModifyData() const override { return lockType_ != TADOLockType::ltReadOnly; }
    TADOConnection& CheckConnection() const;

private:
    // Worked out on the first write after an open, and kept while the dataset is opened again
    // with the same fields from the same columns (a list read again after each save), until a
    // write fails.
    struct UpdateTarget {
        bool resolved = false;
        std::string table;                 // quoted name for SQL
        std::vector<std::string> columns;  // base column per field ("" = not written)
        std::vector<int> keys;             // field indexes of the key
        // What it was worked out from: the fields' names and where their columns came from.
        std::vector<std::string> fieldNames;
        std::vector<unsigned> tables;
        std::vector<int> numbers;
    };
    // A result column and the field it fills.
    struct Column {
        TField* field;
        int index;          // column number in the result
        unsigned oid;       // its type
        TFieldType type;    // the field type that type reads as
    };
    void BindColumns(pg_result* r, std::vector<Column>& columns);
    void ResolveTarget();
    std::vector<std::string> FieldNames() const;
    // Runs a write of a row, prepared on the session; a failure drops what was worked out of the
    // table (its columns may have changed).
    PgResult RunWrite(const std::string& sql, const std::vector<std::optional<std::string>>& params);
    // "key = value read AND ..." with the values as parameters.
    std::string KeyCondition(std::vector<std::optional<std::string>>& params, const std::vector<Variant>& keyValues) const;
    std::string OnlyRow(const std::string& where) const;
    // The condition that the field's column still holds the value read in the row `values`.
    std::string AsReadCondition(int field, const std::vector<Variant>& values, std::vector<std::optional<std::string>>& params) const;
    // The same for the value as the field holds it.
    std::string NearlyAsRead(int field, const Variant& value, std::vector<std::optional<std::string>>& params) const;
    bool IsKey(int field) const;
    void ReadBack(pg_result* r, std::vector<Variant>& values) const;

    TADOConnection* connection_ = nullptr;
    TParameters parameters_;
    int commandTimeout_ = 30;
    TCursorType cursorType_ = TCursorType::ctKeyset;
    TCursorLocation cursorLocation_ = TCursorLocation::clUseClient;
    TADOLockType lockType_ = TADOLockType::ltOptimistic;
    int cacheSize_ = 1;
    bool prepared_ = false;
    std::string updateTable_;
    std::string keyFields_;
    std::vector<unsigned> columnTables_;  // per field: table OID of its column (0 = none)
    std::vector<int> columnNumbers_;      // per field: column number in that table
    UpdateTarget target_;
};

class TADODataSet : public TCustomADODataSet {
    Q_OBJECT
public:
    explicit TADODataSet(TComponent* owner = nullptr) : TCustomADODataSet(owner) {}
    const std::string& CommandText() const { return commandText_; }
    void SetCommandText(const std::string& text);
    TCommandType CommandType() const { return commandType_; }
    void SetCommandType(TCommandType t) { commandType_ = t; }

protected:
    TCommandType EffectiveCommandType() const override { return commandType_; }
    std::string EffectiveCommandText() const override { return commandText_; }

private:
    std::string commandText_;
    TCommandType commandType_ = TCommandType::cmdText;
};

class TADOQuery : public TCustomADODataSet {
    Q_OBJECT
public:
    explicit TADOQuery(TComponent* owner = nullptr) : TCustomADODataSet(owner) {}
    // The SQL text; call SQLChanged (or use SetSQLText) after editing the list so that the
    // parameters follow the text.
    TStringList& SQL() { return sql_; }
    void SetSQLText(const std::string& text);
    void SQLChanged();
    long long ExecSQL();  // runs the text; returns the rows affected

protected:
    TCommandType EffectiveCommandType() const override { return TCommandType::cmdText; }
    std::string EffectiveCommandText() const override { return sql_.Text(); }

private:
    TStringList sql_;
};

class TADOStoredProc : public TCustomADODataSet {
    Q_OBJECT
public:
    explicit TADOStoredProc(TComponent* owner = nullptr) : TCustomADODataSet(owner) {}
    const std::string& ProcedureName() const { return procedureName_; }
    void SetProcedureName(const std::string& name) { procedureName_ = name; }
    void ExecProc();

protected:
    TCommandType EffectiveCommandType() const override { return TCommandType::cmdStoredProc; }
    std::string EffectiveCommandText() const override { return procedureName_; }

private:
    std::string procedureName_;
};

} // namespace plat
