#include "platform/data/command_exec.h"

#include <libpq-fe.h>

#include "platform/data/pg_values.h"
#include "platform/data/sql_text.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

long long Affected(pg_result* r)
{
    const char* n = PQcmdTuples(r);
    return n && *n ? std::stoll(n) : -1;
}

// Runs one statement; with a receiver its rows are streamed to it, and `first` keeps the
// first row's result while it is the only row (a procedure's output parameters come from it).
struct Runner {
    TADOConnection& conn;
    bool prepared;
    RowReceiver* receiver;
    PgResult first;
    long long rowCount = 0;

    PgResult operator()(const std::string& sql, const std::vector<std::optional<std::string>>& values)
    {
        if (!receiver)
            return prepared ? conn.ExecPrepared(sql, values) : conn.ExecParams(sql, values);
        first.reset();
        rowCount = 0;
        PgResult last = conn.ExecStreamed(sql, values, prepared, [this](PgResult row) {
            if (rowCount++ == 0)
                receiver->Columns(row.get());
            receiver->Row(row.get());
            if (rowCount == 1)
                first = std::move(row);
            else
                first.reset();
        });
        if (rowCount == 0 && PQresultStatus(last.get()) == PGRES_TUPLES_OK)
            receiver->Columns(last.get());
        return last;
    }

    // The single row of the last statement, for output parameters.
    pg_result* SingleRow(pg_result* result) const { return receiver ? first.get() : result; }
};

CommandOutcome RunText(Runner& run, TParameters& params, const std::string& text)
{
    CommandOutcome out;
    for (const auto& st : SplitSqlStatements(text, true)) {
        std::vector<std::optional<std::string>> values;
        for (const auto& name : st.paramNames) {
            const TParameter& p = params.ParamByName(name);
            values.push_back(ToPgText(p.Value(), p.DataType()));
        }
        PgResult r = run(st.text, values);
        out.rowsAffected = Affected(r.get());
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            out.returnedRows = true;
            if (!run.receiver)
                out.rows = std::move(r);
        }
    }
    return out;
}

struct ProcInfo {
    std::string name;
    char kind = 'f';
    bool returnsSet = false;
    bool returnsVoid = false;
    std::vector<std::string> argNames; // input arguments
};

// The argument names of a text[] in PostgreSQL's output form: {a,b,"c d"}.
std::vector<std::string> ParseTextArray(const std::string& s)
{
    std::vector<std::string> out;
    if (s.size() < 2)
        return out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (quoted) {
            if (c == '\\' && i + 2 < s.size())
                cur += s[++i];
            else if (c == '"')
                quoted = false;
            else
                cur += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

ProcInfo FindProc(TADOConnection& conn, const std::string& procName)
{
    std::string name = Trim(procName.substr(0, procName.find(';')));
    if (auto dot = name.rfind('.'); dot != std::string::npos)
        name = name.substr(dot + 1);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    PgResult r = conn.ExecParams(
        "SELECT p.proname, p.prokind, p.proretset, p.prorettype = 'void'::regtype,"
        "       COALESCE(p.proargnames, '{}'::text[]), COALESCE(p.proargmodes::text[], '{}'::text[]),"
        "       p.pronargs"
        "  FROM pg_proc p"
        " WHERE (p.proname = $1 OR p.proname = lower($1)) AND pg_function_is_visible(p.oid)"
        " ORDER BY p.proname = $1 DESC, p.pronargs DESC LIMIT 1",
        {name});
    if (PQntuples(r.get()) == 0)
        conn.RaiseServerError("42883", "Could not find stored procedure '" + name + "'.");
    ProcInfo info;
    info.name = PQgetvalue(r.get(), 0, 0);
    info.kind = PQgetvalue(r.get(), 0, 1)[0];
    info.returnsSet = PQgetvalue(r.get(), 0, 2)[0] == 't';
    info.returnsVoid = PQgetvalue(r.get(), 0, 3)[0] == 't';
    std::vector<std::string> names = ParseTextArray(PQgetvalue(r.get(), 0, 4));
    std::vector<std::string> modes = ParseTextArray(PQgetvalue(r.get(), 0, 5));
    for (size_t i = 0; i < names.size(); ++i) {
        std::string mode = i < modes.size() ? modes[i] : "i";
        if (mode == "i" || mode == "b" || mode == "v" || (info.kind == 'p' && mode == "o"))
            info.argNames.push_back(names[i]);
    }
    return info;
}

// The argument of the function that a parameter names, or "" when none does.
std::string MatchArgument(const ProcInfo& proc, const std::string& paramName)
{
    const std::string n = TParameters::NormalName(paramName);
    for (const auto& a : proc.argNames) {
        const std::string la = AnsiLowerCase(a);
        if (la == n || la == "p_" + n)
            return a;
    }
    return {};
}

void FillOutputs(const TParameters& params, pg_result* r, bool scalar)
{
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1)
        return;
    for (int i = 0; i < params.Count(); ++i) {
        TParameter& p = params.Items(i);
        int col = -1;
        if (p.Direction() == TParameterDirection::pdReturnValue) {
            if (!scalar)
                continue;
            col = 0;
        } else if (p.Direction() == TParameterDirection::pdOutput ||
                   p.Direction() == TParameterDirection::pdInputOutput) {
            for (int c = 0; c < PQnfields(r); ++c) {
                std::string f = AnsiLowerCase(PQfname(r, c));
                std::string n = TParameters::NormalName(p.Name());
                if (f == n || f == "p_" + n)
                    col = c;
            }
        }
        if (col < 0)
            continue;
        if (PQgetisnull(r, 0, col)) {
            p.SetValue(Null());
        } else {
            PgFieldInfo info = FieldInfoFromOid(PQftype(r, col), PQfmod(r, col));
            p.SetValue(FromPgText(PQgetvalue(r, 0, col), PQftype(r, col), info.type));
        }
    }
}

CommandOutcome RunProc(Runner& run, TParameters& params, const std::string& text)
{
    TADOConnection& conn = run.conn;
    ProcInfo proc = FindProc(conn, text);
    std::vector<const TParameter*> inputs;
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).IsInput())
            inputs.push_back(&params.Items(i));
    bool named = !inputs.empty();
    for (const TParameter* p : inputs)
        named = named && !MatchArgument(proc, p->Name()).empty();
    std::string args;
    std::vector<std::optional<std::string>> values;
    for (const TParameter* p : inputs) {
        if (!args.empty())
            args += ", ";
        if (named)
            args += conn.QuoteIdent(MatchArgument(proc, p->Name())) + " => ";
        args += "$" + std::to_string(values.size() + 1);
        values.push_back(ToPgText(p->Value(), p->DataType()));
    }
    const std::string call = conn.QuoteIdent(proc.name) + "(" + args + ")";
    CommandOutcome out;
    PgResult r;
    if (proc.kind == 'p')
        r = run("CALL " + call, values);
    else if (proc.returnsVoid)
        r = run("SELECT " + call, values);
    else
        r = run("SELECT * FROM " + call, values);
    out.rowsAffected = Affected(r.get());
    const bool scalar = proc.kind == 'f' && !proc.returnsSet && !proc.returnsVoid && PQnfields(r.get()) == 1;
    FillOutputs(params, run.SingleRow(r.get()), scalar);
    if (proc.kind == 'f' && !proc.returnsVoid && PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
        out.returnedRows = true;
        if (!run.receiver)
            out.rows = std::move(r);
    }
    return out;
}

} // namespace

CommandOutcome ExecuteCommand(TADOConnection& connection, TCommandType type, const std::string& text,
                              TParameters& params, bool prepared, RowReceiver* receiver)
{
    connection.CheckConnected();
    Runner run{connection, prepared, receiver, nullptr};
    switch (type) {
    case TCommandType::cmdStoredProc:
        return RunProc(run, params, text);
    case TCommandType::cmdTable: {
        CommandOutcome out;
        PgResult r = run("SELECT * FROM " + connection.QuoteIdent(Trim(text)), {});
        out.returnedRows = true;
        if (!receiver)
            out.rows = std::move(r);
        return out;
    }
    default:
        return RunText(run, params, text);
    }
}

} // namespace plat
