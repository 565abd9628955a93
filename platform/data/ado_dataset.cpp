#include "platform/data/ado_dataset.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/data/pg_values.h"
#include "platform/data/sql_text.h"
#include "platform/data/texts_as_read.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

// The texts of a moment a millisecond before and after a date and time or a time read to the
// millisecond: the values the server may hold of what was read (a time's window ends at midnight
// on either side, as a time holds no day).
struct MillisecondWindow {
    std::optional<std::string> from, to;
};

MillisecondWindow WithinAMillisecond(TDateTime at, TFieldType type)
{
    constexpr double kMillisecond = 1.0 / 86400000;
    if (type != TFieldType::ftTime) {
        // Within the calendar's years (a value read beyond them stands at its first or last moment).
        return {ToPgText(VarFromDateTime(std::max(at - kMillisecond, FirstMoment())), type),
                ToPgText(VarFromDateTime(std::min(at + kMillisecond, LastMoment())), type)};
    }
    const TDateTime time = at - std::floor(at);
    const TDateTime from = time - kMillisecond, to = time + kMillisecond;
    return {from < 0 ? std::string("00:00:00") : *ToPgText(VarFromDateTime(from), type),
            to >= 1 ? std::string("24:00:00") : *ToPgText(VarFromDateTime(to), type)};
}

// Adds a parameter of the given text; returns its place in the statement ("$3").
std::string Param(std::vector<std::optional<std::string>>& params, std::optional<std::string> text)
{
    params.push_back(std::move(text));
    return "$" + std::to_string(params.size());
}

bool SameValue(const Variant& a, const Variant& b)
{
    const bool an = a.IsNull() || a.IsEmpty(), bn = b.IsNull() || b.IsEmpty();
    if (an || bn)
        return an == bn;
    if (VarIsStr(a) || VarIsStr(b))
        return VarToStr(a) == VarToStr(b);
    return VarCompare(a, b) == 0;
}

} // namespace

TADOConnection& TCustomADODataSet::CheckConnection() const
{
    if (!connection_)
        DatabaseError(dbmsg::MissingConnection);
    return *connection_;
}

void TCustomADODataSet::InternalOpen()
{
    // The rows are converted as they arrive, each freed by the server side at once: the
    // dataset's values are the only copy held.
    class Receiver : public RowReceiver {
    public:
        explicit Receiver(TCustomADODataSet& ds) : ds_(ds) {}
        void Columns(pg_result* r) override
        {
            // Only the last result set of a text stays: an earlier one's rows and fields go.
            ds_.ClearRows();
            ds_.RemoveTransientFields();
            ds_.BindColumns(r, columns_);
            byField_.assign(static_cast<size_t>(ds_.FieldCount()), nullptr);
            for (const Column& c : columns_)
                byField_[static_cast<size_t>(c.field->Index())] = &c;
        }
        void Row(pg_result* r) override
        {
            // Each value goes from the server's text into the packed row; a declared field of
            // another type takes the value converted to its own type. The texts of values held
            // only nearly follow the fields' values.
            kept_.clear();
            for (const Column* c : byField_) {
                if (!c || PQgetisnull(r, 0, c->index)) {
                    row_.AddNull();
                    continue;
                }
                const std::string_view text(PQgetvalue(r, 0, c->index), static_cast<size_t>(PQgetlength(r, 0, c->index)));
                bool exact = true;
                if (c->field->DataType() == c->type)
                    exact = AppendPgText(row_, text, c->type);
                else
                    row_.Add(c->field->Convert(FromPgText(text, c->oid, c->type, &exact)));
                if (!exact)
                    kept_.emplace_back(c->field->Index(), text);
            }
            AppendKeptTexts(row_, byField_.size(), kept_);
            ds_.AddRow(row_.Finish());
        }

    private:
        TCustomADODataSet& ds_;
        std::vector<Column> columns_;
        std::vector<const Column*> byField_;   // the column each field reads (none: Null)
        PackedRowBuilder row_;
        std::vector<std::pair<int, std::string_view>> kept_;  // the texts of this row to keep
    };
    Receiver receiver(*this);
    CommandOutcome out = ExecuteCommand(CheckConnection(), EffectiveCommandType(), EffectiveCommandText(),
                                        parameters_, prepared_, &receiver);
    if (!out.returnedRows)
        DatabaseError(dbmsg::NoCommandText);
}

// Binds the fields to the columns of a result and notes where each column comes from.
void TCustomADODataSet::BindColumns(pg_result* r, std::vector<Column>& columns)
{
    const int count = PQnfields(r);
    columns.clear();
    for (int c = 0; c < count; ++c) {
        PgFieldInfo info = FieldInfoFromOid(PQftype(r, c), PQfmod(r, c));
        TField* f = BindField(PQfname(r, c), info.type, info.size);
        if (!f->Persistent())
            f->SetPrecision(info.precision);
        columns.push_back(Column{f, c, PQftype(r, c), info.type});
    }
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        if (f->FieldKind() == TFieldKind::fkData &&
            std::none_of(columns.begin(), columns.end(), [f](const Column& c) { return c.field == f; }))
            DatabaseErrorFmt(dbmsg::FieldNotFound, f->FieldName());
    }
    columnTables_.assign(static_cast<size_t>(FieldCount()), 0);
    columnNumbers_.assign(static_cast<size_t>(FieldCount()), 0);
    for (const Column& c : columns) {
        columnTables_[static_cast<size_t>(c.field->Index())] = PQftable(r, c.index);
        columnNumbers_[static_cast<size_t>(c.field->Index())] = PQftablecol(r, c.index);
    }
    if (target_.resolved &&
        (target_.tables != columnTables_ || target_.numbers != columnNumbers_ || target_.fieldNames != FieldNames()))
        target_.resolved = false;
}

std::vector<std::string> TCustomADODataSet::FieldNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < FieldCount(); ++i)
        names.push_back(Fields(i)->FieldName());
    return names;
}

void TCustomADODataSet::InternalClose()
{
    columnTables_.clear();
    columnNumbers_.clear();
}

// Works out the table, the column of each field and the key: from UpdateTable / KeyFields
// when given, else from the table the result's columns come from and its primary key.
void TCustomADODataSet::ResolveTarget()
{
    if (target_.resolved)
        return;
    TADOConnection& conn = CheckConnection();
    unsigned tableOid = 0;
    if (!updateTable_.empty()) {
        PgResult r = conn.ExecParams("SELECT to_regclass($1)::oid", {updateTable_});
        if (PQgetisnull(r.get(), 0, 0))
            conn.RaiseServerError("42P01", "Invalid object name '" + updateTable_ + "'.");
        tableOid = static_cast<unsigned>(std::stoul(PQgetvalue(r.get(), 0, 0)));
    } else {
        for (unsigned t : columnTables_)
            if (t != 0 && tableOid == 0)
                tableOid = t;
    }
    if (tableOid == 0)
        conn.RaiseServerError("VK001", "Insufficient key column information for updating or refreshing.");
    const std::string oid = std::to_string(tableOid);
    PgResult name = conn.ExecParams("SELECT $1::oid::regclass::text", {oid});
    PgResult cols = conn.ExecParams(
        "SELECT a.attnum, a.attname, COALESCE(a.attnum = ANY(i.indkey), false)"
        "  FROM pg_attribute a"
        "  LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary"
        " WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped"
        "   AND a.attgenerated = ''",
        {oid});
    UpdateTarget t;
    t.table = PQgetvalue(name.get(), 0, 0);
    t.columns.assign(static_cast<size_t>(FieldCount()), std::string());
    std::vector<int> primaryKey;
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        if (f->FieldKind() != TFieldKind::fkData)
            continue;
        int exact = -1, loose = -1;
        for (int row = 0; row < PQntuples(cols.get()); ++row) {
            const std::string attname = PQgetvalue(cols.get(), row, 1);
            const int attnum = std::stoi(PQgetvalue(cols.get(), row, 0));
            if (columnTables_[static_cast<size_t>(i)] == tableOid && columnNumbers_[static_cast<size_t>(i)] == attnum)
                exact = row;
            else if (attname == f->FieldName() && exact < 0)
                exact = row;
            else if (AnsiSameText(attname, f->FieldName()))
                loose = row;
        }
        const int row = exact >= 0 ? exact : loose;
        if (row < 0)
            continue;
        t.columns[static_cast<size_t>(i)] = PQgetvalue(cols.get(), row, 1);
        if (PQgetvalue(cols.get(), row, 2)[0] == 't')
            primaryKey.push_back(i);
    }
    if (!keyFields_.empty()) {
        size_t start = 0;
        while (start <= keyFields_.size()) {
            size_t end = keyFields_.find(';', start);
            if (end == std::string::npos)
                end = keyFields_.size();
            std::string k = Trim(keyFields_.substr(start, end - start));
            if (!k.empty())
                t.keys.push_back(FieldByName(k)->Index());
            start = end + 1;
        }
    } else {
        t.keys = primaryKey;
    }
    for (int k : t.keys)
        if (t.columns[static_cast<size_t>(k)].empty())
            t.keys.clear();
    if (t.keys.empty())
        conn.RaiseServerError("VK001", "Insufficient key column information for updating or refreshing.");
    t.fieldNames = FieldNames();
    t.tables = columnTables_;
    t.numbers = columnNumbers_;
    t.resolved = true;
    target_ = std::move(t);
}

std::string TCustomADODataSet::KeyCondition(std::vector<std::optional<std::string>>& params,
                                            const std::vector<Variant>& keyValues) const
{
    // "=" (or IS NULL for a key read as null), so that the server finds the row through the key's
    // index instead of reading the whole table; compared with the server's text of the key as
    // read, exactly, however nearly the field holds it.
    std::string where;
    for (int k : target_.keys) {
        if (!where.empty())
            where += " AND ";
        const std::string column = connection_->QuoteIdent(target_.columns[static_cast<size_t>(k)]);
        const std::optional<std::string> text = TextAsRead(*Fields(k), keyValues);
        if (!text) {
            where += column + " IS NULL";
            continue;
        }
        where += column + " = " + Param(params, text);
    }
    return where;
}

// The condition that the row is the only one the write touches: the write changes nothing where
// `where` finds no row or more than one (a key that holds null or a value twice), and the row
// counts as not located.
std::string TCustomADODataSet::OnlyRow(const std::string& where) const
{
    return where + " AND (SELECT count(*) FROM " + target_.table + " WHERE " + where + ") = 1";
}

// The column of the field still holds the value read, compared at the precision the field holds
// it: null as null; a floating value as its column's type or as double precision (its text gives
// back the same double); a date and time, or a time, within the millisecond it is read to; a text
// as text; a date as a date; the rest by their type's own equality. The register's functions that
// take a row as read (db/procedures.sql, vk_jak_odczytana) hold it to the same rule.
std::string TCustomADODataSet::AsReadCondition(int field, const std::vector<Variant>& values,
                                               std::vector<std::optional<std::string>>& params) const
{
    const std::string column = connection_->QuoteIdent(target_.columns[static_cast<size_t>(field)]);
    const Variant& value = values[static_cast<size_t>(field)];
    if (value.IsNull() || value.IsEmpty())
        return column + " IS NULL";
    // A value the field holds only nearly is as read where the column holds the server's text of
    // it, or a value as near to the field's as the rule below allows.
    if (const std::optional<std::string_view> kept = KeptText(*Fields(field), values)) {
        const std::string exactly = column + " = " + Param(params, std::string(*kept));
        return "(" + exactly + " OR " + NearlyAsRead(field, value, params) + ")";
    }
    return NearlyAsRead(field, value, params);
}

std::string TCustomADODataSet::NearlyAsRead(int field, const Variant& value,
                                            std::vector<std::optional<std::string>>& params) const
{
    const std::string column = connection_->QuoteIdent(target_.columns[static_cast<size_t>(field)]);
    const TFieldType type = Fields(field)->DataType();
    const auto param = [&](const std::optional<std::string>& text) { return Param(params, text); };
    switch (type) {
    case TFieldType::ftFloat: {
        // As the column's own type reads the text (a real), or as double precision (a numeric of
        // more digits than a double holds).
        const std::string own = param(ToPgText(value, type));
        return "(" + column + " = " + own + " OR " + column + "::float8 = " + param(ToPgText(value, type)) + "::float8)";
    }
    case TFieldType::ftDateTime: case TFieldType::ftTime: {
        const MillisecondWindow window = WithinAMillisecond(value.AsDate(), type);
        const std::string cast = type == TFieldType::ftTime ? "::time" : "";
        return column + cast + " BETWEEN " + param(window.from) + cast + " AND " + param(window.to) + cast;
    }
    case TFieldType::ftDate:
        return column + "::date = " + param(ToPgText(value, type)) + "::date";
    case TFieldType::ftString: case TFieldType::ftWideString: case TFieldType::ftMemo:
        return column + "::text = " + param(ToPgText(value, type)) + "::text";
    default:
        return column + " = " + param(ToPgText(value, type));
    }
}

// Takes the row the server returned (RETURNING *) into the values, by column name.
void TCustomADODataSet::ReadBack(pg_result* r, std::vector<Variant>& values) const
{
    if (!r || PQntuples(r) != 1)
        return;
    for (int c = 0; c < PQnfields(r); ++c) {
        const std::string col = PQfname(r, c);
        for (int i = 0; i < FieldCount(); ++i)
            if (target_.columns[static_cast<size_t>(i)] == col)
                SetFromPgText(*Fields(i), values, PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c),
                              FieldInfoFromOid(PQftype(r, c), PQfmod(r, c)).type);
    }
}

bool TCustomADODataSet::IsKey(int field) const
{
    return std::find(target_.keys.begin(), target_.keys.end(), field) != target_.keys.end();
}

void TCustomADODataSet::InternalPost(std::vector<Variant>& values, const std::vector<Variant>& oldValues,
                                     bool inserting)
{
    ResolveTarget();
    TADOConnection& conn = CheckConnection();
    std::vector<std::optional<std::string>> params;
    std::string sql;
    if (inserting) {
        std::string cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            const std::string& col = target_.columns[static_cast<size_t>(i)];
            const Variant& v = values[static_cast<size_t>(i)];
            if (col.empty() || v.IsNull() || v.IsEmpty())
                continue;
            params.push_back(ToPgText(v, Fields(i)->DataType()));
            cols += (cols.empty() ? "" : ", ") + conn.QuoteIdent(col);
            vals += (vals.empty() ? "$" : ", $") + std::to_string(params.size());
        }
        sql = "INSERT INTO " + target_.table +
              (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + vals + ")") +
              " RETURNING *";
    } else {
        std::string set;
        for (int i = 0; i < FieldCount(); ++i) {
            const std::string& col = target_.columns[static_cast<size_t>(i)];
            if (col.empty() || SameValue(values[static_cast<size_t>(i)], oldValues[static_cast<size_t>(i)]))
                continue;
            params.push_back(ToPgText(values[static_cast<size_t>(i)], Fields(i)->DataType()));
            set += (set.empty() ? "" : ", ") + conn.QuoteIdent(col) + " = $" + std::to_string(params.size());
        }
        if (set.empty())
            return; // nothing changed
        // Found by its key and the values read of the columns changed: a row another workstation
        // changed in those columns meanwhile (or deleted) is not found, and nothing is written.
        std::string where = KeyCondition(params, oldValues);
        for (int i = 0; i < FieldCount(); ++i)
            if (!target_.columns[static_cast<size_t>(i)].empty() && !IsKey(i) &&
                !SameValue(values[static_cast<size_t>(i)], oldValues[static_cast<size_t>(i)]))
                where += " AND " + AsReadCondition(i, oldValues, params);
        sql = "UPDATE " + target_.table + " SET " + set + " WHERE " + OnlyRow(where) + " RETURNING *";
    }
    PgResult r = RunWrite(sql, params);
    if (PQntuples(r.get()) != 1)
        conn.RaiseServerError("VK002", "Row cannot be located for updating. Some values may have been changed since it was last read.");
    ReadBack(r.get(), values);
}

void TCustomADODataSet::InternalDelete(const std::vector<Variant>& values)
{
    ResolveTarget();
    TADOConnection& conn = CheckConnection();
    std::vector<std::optional<std::string>> params;
    // Found by its key and every value read: a row another workstation changed meanwhile stays.
    std::string where = KeyCondition(params, values);
    for (int i = 0; i < FieldCount(); ++i)
        if (!target_.columns[static_cast<size_t>(i)].empty() && !IsKey(i))
            where += " AND " + AsReadCondition(i, values, params);
    PgResult r = RunWrite("DELETE FROM " + target_.table + " WHERE " + OnlyRow(where), params);
    const char* n = PQcmdTuples(r.get());
    if (!n || std::string(n) != "1")
        conn.RaiseServerError("VK002", "Row cannot be located for updating. Some values may have been changed since it was last read.");
}

PgResult TCustomADODataSet::RunWrite(const std::string& sql, const std::vector<std::optional<std::string>>& params)
{
    // Prepared on the session: a list's saves send a few texts again and again (the columns a
    // clerk changes), each then only bound and run.
    try {
        return CheckConnection().ExecPrepared(sql, params);
    } catch (...) {
        target_.resolved = false;
        throw;
    }
}

// ---------------------------------------------------------------- descendants

void TADODataSet::SetCommandText(const std::string& text)
{
    commandText_ = text;
    if (commandType_ != TCommandType::cmdStoredProc)
        Parameters().AssignNames(SqlParameterNames(text));
}

void TADOQuery::SetSQLText(const std::string& text)
{
    sql_.SetText(text);
    SQLChanged();
}

void TADOQuery::SQLChanged() { Parameters().AssignNames(SqlParameterNames(sql_.Text())); }

long long TADOQuery::ExecSQL()
{
    return ExecuteCommand(CheckConnection(), TCommandType::cmdText, sql_.Text(), Parameters(), Prepared()).rowsAffected;
}

void TADOStoredProc::ExecProc()
{
    ExecuteCommand(CheckConnection(), TCommandType::cmdStoredProc, procedureName_, Parameters(), Prepared());
}

} // namespace plat
