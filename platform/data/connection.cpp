#include "platform/data/connection.h"

#include <libpq-fe.h>

#include <cctype>
#include <exception>

#include "platform/data/sql_text.h"
#include "platform/data/version.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

void PgResultDeleter::operator()(pg_result* r) const { PQclear(r); }

// ---------------------------------------------------------------- connection string

ConnectionStringParts ParseConnectionString(const std::string& text)
{
    ConnectionStringParts parts;
    size_t i = 0;
    while (i < text.size()) {
        size_t eq = text.find('=', i);
        size_t semi = text.find(';', i);
        if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
            i = semi == std::string::npos ? text.size() : semi + 1; // a part without "=" is skipped
            continue;
        }
        std::string key = AnsiLowerCase(Trim(text.substr(i, eq - i)));
        size_t v = eq + 1;
        while (v < text.size() && text[v] == ' ')
            ++v;
        std::string value;
        if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
            const char q = text[v++];
            while (v < text.size()) {
                if (text[v] == q) {
                    if (v + 1 < text.size() && text[v + 1] == q) {
                        value += q;
                        v += 2;
                        continue;
                    }
                    ++v;
                    break;
                }
                value += text[v++];
            }
            size_t end = text.find(';', v);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            size_t end = text.find(';', v);
            if (end == std::string::npos)
                end = text.size();
            value = Trim(text.substr(v, end - v));
            i = end + 1;
        }
        if (!key.empty())
            parts[key] = value;
    }
    return parts;
}

void ParseDataSource(const std::string& value, std::string& host, std::string& port)
{
    host = Trim(value);
    port.clear();
    size_t sep = host.find_last_of(":,");
    if (sep == std::string::npos || sep + 1 >= host.size())
        return;
    std::string tail = host.substr(sep + 1);
    for (char c : tail)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return;
    port = tail;
    host = Trim(host.substr(0, sep));
}

namespace {

std::string Part(const ConnectionStringParts& parts, std::initializer_list<const char*> keys)
{
    for (const char* k : keys) {
        auto it = parts.find(k);
        if (it != parts.end())
            return it->second;
    }
    return {};
}

} // namespace

std::vector<std::pair<std::string, std::string>> LibpqParameters(const ConnectionStringParts& parts)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::string host, port;
    ParseDataSource(Part(parts, {"data source", "server", "address", "addr"}), host, port);
    if (!host.empty())
        out.emplace_back("host", host);
    if (!port.empty())
        out.emplace_back("port", port);
    std::string db = Part(parts, {"initial catalog", "database"});
    if (AnsiSameText(db, "master"))
        db = "postgres";
    if (!db.empty())
        out.emplace_back("dbname", db);
    std::string user = Part(parts, {"user id", "uid", "user"});
    if (!user.empty())
        out.emplace_back("user", user);
    std::string password = Part(parts, {"password", "pwd"});
    if (!password.empty())
        out.emplace_back("password", password);
    std::string app = Part(parts, {"application name"});
    if (!app.empty())
        out.emplace_back("application_name", app);
    return out;
}

// ---------------------------------------------------------------- TADOConnection

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {}

TADOConnection::~TADOConnection() { Disconnect(); }

void TADOConnection::SetConnectionString(const std::string& s)
{
    if (conn_) {
        errors_.Clear();
        throw EOleException("Operation is not allowed when the object is open.", hr::ObjectOpen, kErrorSource);
    }
    connectionString_ = s;
    password_.reset();
    database_.clear();
}

std::string TADOConnection::Provider() const
{
    return Part(ParseConnectionString(connectionString_), {"provider"});
}

std::string TADOConnection::Version() const { return DataLayerVersion(); }

void TADOConnection::RaiseServerError(const std::string& sqlState, const std::string& message)
{
    ServerErrorCode code = MapSqlState(sqlState);
    std::string text = TrimRight(message);
    errors_.Clear();
    errors_.Add(TADOError{code.number, code.nativeError, text, kErrorSource, sqlState});
    throw EOleException(text, code.number, kErrorSource);
}

namespace {

std::vector<const char*> ParamPointers(const std::vector<std::optional<std::string>>& params)
{
    std::vector<const char*> values;
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    return values;
}

bool Succeeded(pg_result* r)
{
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string ErrorState(pg_result* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

// The first line of libpq's message, without its trailing blanks.
std::string FirstLine(const std::string& message)
{
    return Trim(message.substr(0, message.find('\n')));
}

} // namespace

bool TADOConnection::Broken() const { return conn_ && PQstatus(conn_) == CONNECTION_BAD; }

void TADOConnection::RaiseResultError(pg_result* result)
{
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary ? primary : (conn_ ? PQerrorMessage(conn_) : "");
    if (Broken()) {
        // The server has gone (restarted, or the session was ended): the next action connects
        // afresh, and a transaction that was open is lost with the session.
        if (inTransaction_) {
            inTransaction_ = false;
            transactionLost_ = true;
            RaiseServerError("08006", kLostTransactionMessage);
        }
        std::string text = kLostConnectionMessage;
        text.replace(text.find("%s"), 2, FirstLine(message));
        RaiseServerError("08006", text);
    }
    std::string sqlState = ErrorState(result);
    if (sqlState.empty())
        sqlState = "XX000";
    RaiseServerError(sqlState, message);
}

std::string TADOConnection::QuoteIdent(const std::string& name) const
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

void TADOConnection::Connect(const std::string& database)
{
    ConnectionStringParts parts = ParseConnectionString(connectionString_);
    auto params = LibpqParameters(parts);
    if (password_) {
        std::erase_if(params, [](const auto& p) { return p.first == "password"; });
        params.emplace_back("password", *password_);
    }
    if (!database.empty()) {
        std::string db = AnsiSameText(database, "master") ? "postgres" : database;
        bool replaced = false;
        for (auto& [k, v] : params)
            if (k == "dbname") {
                v = db;
                replaced = true;
            }
        if (!replaced)
            params.emplace_back("dbname", db);
    }
    params.emplace_back("client_encoding", "UTF8");
    params.emplace_back("options", "-c DateStyle=ISO,YMD");
    if (connectionTimeout_ > 0)
        params.emplace_back("connect_timeout", std::to_string(connectionTimeout_));
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : params) {
        keys.push_back(k.c_str());
        values.push_back(v.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        std::string message = c ? PQerrorMessage(c) : "out of memory";
        if (c)
            PQfinish(c);
        const std::string state = ClassifyConnectError(message);
        if (state == "08001") {
            std::string text = kUnreachableMessage;
            message = text.replace(text.find("%s"), 2, FirstLine(message));
        }
        RaiseServerError(state, message);
    }
    conn_ = c;
    inTransaction_ = false;
    prepared_.clear();
}

void TADOConnection::Disconnect()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    inTransaction_ = false;
    prepared_.clear();
}

void TADOConnection::RunSessionSetup()
{
    for (const auto& sql : sessionSetup_)
        Execute(sql);
}

void TADOConnection::ConnectSession()
{
    Connect(database_);
    try {
        RunSessionSetup();
    } catch (...) {
        Disconnect();
        throw;
    }
    if (AfterConnect)
        AfterConnect(*this);
}

void TADOConnection::Open()
{
    if (conn_)
        return;
    if (OnWillConnect)
        OnWillConnect(*this);
    ConnectSession();
}

void TADOConnection::Close()
{
    if (!conn_)
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(*this);
    Disconnect();
    if (AfterDisconnect)
        AfterDisconnect(*this);
}

void TADOConnection::CheckConnected()
{
    if (Broken()) {
        Disconnect();
        ConnectSession();
    } else if (!conn_) {
        Open();
    }
}

std::string TADOConnection::DefaultDatabase() const
{
    if (conn_)
        return PQdb(conn_);
    if (!database_.empty())
        return database_;
    return Part(ParseConnectionString(connectionString_), {"initial catalog", "database"});
}

void TADOConnection::SetDefaultDatabase(const std::string& name)
{
    database_ = name;
    if (!conn_)
        return;
    if (inTransaction_)
        RaiseServerError("25001", "Cannot change the database inside a transaction.");
    Disconnect();
    ConnectSession();
}

PgResult TADOConnection::ExecParams(const std::string& sql, const std::vector<std::optional<std::string>>& params)
{
    CheckConnected();
    std::vector<const char*> values = ParamPointers(params);
    PgResult r(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                            values.empty() ? nullptr : values.data(), nullptr, nullptr, 0));
    if (!Succeeded(r.get()))
        RaiseResultError(r.get());
    return r;
}

std::string TADOConnection::PreparedName(const std::string& sql, int paramCount)
{
    if (auto it = prepared_.find(sql); it != prepared_.end())
        return it->second;
    if (prepared_.size() >= kMaxPrepared)
        return {};
    const std::string name = "vk_prepared_" + std::to_string(++preparedCount_);
    PgResult r(PQprepare(conn_, name.c_str(), sql.c_str(), paramCount, nullptr));
    if (!Succeeded(r.get()))
        RaiseResultError(r.get());
    prepared_.emplace(sql, name);
    return name;
}

PgResult TADOConnection::RunPrepared(const std::string& name, const std::vector<std::optional<std::string>>& params)
{
    std::vector<const char*> values = ParamPointers(params);
    return PgResult(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                   values.empty() ? nullptr : values.data(), nullptr, nullptr, 0));
}

PgResult TADOConnection::ExecPrepared(const std::string& sql, const std::vector<std::optional<std::string>>& params)
{
    CheckConnected();
    std::string name = PreparedName(sql, static_cast<int>(params.size()));
    if (name.empty())
        return ExecParams(sql, params);
    PgResult r = RunPrepared(name, params);
    // A prepared query whose tables or functions changed their columns since it was prepared
    // is refused ("cached plan must not change result type"); outside a transaction it is
    // prepared afresh and run once more.
    if (!Succeeded(r.get()) && ErrorState(r.get()) == "0A000" && !inTransaction_) {
        prepared_.erase(sql);
        PgResult dropped(PQexec(conn_, ("DEALLOCATE " + name).c_str()));
        name = PreparedName(sql, static_cast<int>(params.size()));
        r = RunPrepared(name, params);
    }
    if (!Succeeded(r.get()))
        RaiseResultError(r.get());
    return r;
}

PgResult TADOConnection::SendStreamed(const std::string& sql, const std::string& preparedName,
                                      const std::vector<std::optional<std::string>>& params,
                                      const RowHandler& onRow, bool& rowsSeen)
{
    std::vector<const char*> values = ParamPointers(params);
    const int count = static_cast<int>(values.size());
    const int sent = preparedName.empty()
        ? PQsendQueryParams(conn_, sql.c_str(), count, nullptr, values.empty() ? nullptr : values.data(),
                            nullptr, nullptr, 0)
        : PQsendQueryPrepared(conn_, preparedName.c_str(), count, values.empty() ? nullptr : values.data(),
                              nullptr, nullptr, 0);
    if (!sent)
        return nullptr;
    PQsetSingleRowMode(conn_);
    // Every result is read to the end, even after a failure, so the connection stays usable.
    PgResult last;
    std::exception_ptr failure;
    while (pg_result* next = PQgetResult(conn_)) {
        PgResult r(next);
        if (PQresultStatus(next) == PGRES_SINGLE_TUPLE) {
            rowsSeen = true;
            if (failure)
                continue;
            try {
                onRow(std::move(r));
            } catch (...) {
                failure = std::current_exception();
            }
        } else if (!last || Succeeded(last.get())) {
            last = std::move(r);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return last;
}

PgResult TADOConnection::ExecStreamed(const std::string& sql, const std::vector<std::optional<std::string>>& params,
                                      bool prepared, const RowHandler& onRow)
{
    CheckConnected();
    std::string name = prepared ? PreparedName(sql, static_cast<int>(params.size())) : std::string();
    bool rowsSeen = false;
    PgResult r = SendStreamed(sql, name, params, onRow, rowsSeen);
    // As in ExecPrepared: a prepared query whose result type changed is prepared afresh.
    if (!name.empty() && !rowsSeen && !Succeeded(r.get()) && ErrorState(r.get()) == "0A000" && !inTransaction_) {
        prepared_.erase(sql);
        PgResult dropped(PQexec(conn_, ("DEALLOCATE " + name).c_str()));
        name = PreparedName(sql, static_cast<int>(params.size()));
        r = SendStreamed(sql, name, params, onRow, rowsSeen);
    }
    if (!Succeeded(r.get()))
        RaiseResultError(r.get());
    return r;
}

long long TADOConnection::Execute(const std::string& sql)
{
    long long affected = -1;
    for (const auto& st : SplitSqlStatements(sql, false)) {
        PgResult r = ExecParams(st.text, {});
        const char* n = PQcmdTuples(r.get());
        affected = n && *n ? std::stoll(n) : -1;
    }
    return affected;
}

int TADOConnection::BeginTrans()
{
    CheckConnected();
    transactionLost_ = false;
    if (inTransaction_)
        RaiseServerError("25001", "Cannot start more transactions on this session.");
    ExecParams("BEGIN", {});
    inTransaction_ = true;
    return 1;
}

void TADOConnection::CommitTrans()
{
    if (transactionLost_) {
        transactionLost_ = false;
        RaiseServerError("08006", kLostTransactionMessage);
    }
    if (!conn_ || !inTransaction_)
        RaiseServerError("25P01", "No transaction is active.");
    inTransaction_ = false;
    PgResult r = ExecParams("COMMIT", {});
    // After an error inside the transaction the server answers COMMIT with a rollback.
    if (std::string(PQcmdStatus(r.get())) == "ROLLBACK")
        RaiseServerError("25P02", "The transaction was rolled back because of an earlier error; nothing was committed.");
}

void TADOConnection::RollbackTrans()
{
    // The server rolled back a transaction whose connection it broke.
    if (transactionLost_) {
        transactionLost_ = false;
        return;
    }
    if (!conn_ || !inTransaction_)
        RaiseServerError("25P01", "No transaction is active.");
    inTransaction_ = false;
    ExecParams("ROLLBACK", {});
}

} // namespace plat
