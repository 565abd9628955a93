#pragma once
// TADOConnection: the one connection to a PostgreSQL server, opened from a provider-style
// connection string:
//   Provider=SQLOLEDB.1;Password=...;Persist Security Info=True;User ID=...;
//   Initial Catalog=...;Data Source=...;Application Name=...
// Data Source is a host, "host:port", "host,port" or a socket folder (starting with "/",
// optionally followed by ":port"); Initial Catalog "MASTER" is the "postgres" database.
// Opening blocks the calling thread and touches nothing of the user interface, so it may run
// on a worker thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "platform/data/server_errors.h"

struct pg_conn;
struct pg_result;

namespace plat {

// The parts of a connection string, keys in lower case.
using ConnectionStringParts = std::map<std::string, std::string>;
ConnectionStringParts ParseConnectionString(const std::string& text);

// What libpq is given for a connection string (keyword, value), in a fixed order.
std::vector<std::pair<std::string, std::string>> LibpqParameters(const ConnectionStringParts& parts);

// Splits a Data Source value into host and port (empty when not given).
void ParseDataSource(const std::string& value, std::string& host, std::string& port);

class TADOErrors {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TADOError& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Clear() { items_.clear(); }
    void Add(TADOError e) { items_.push_back(std::move(e)); }

private:
    std::vector<TADOError> items_;
};

// A result of libpq, freed with the object.
struct PgResultDeleter {
    void operator()(pg_result* r) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultDeleter>;

class TADOConnection : public TComponent {
    Q_OBJECT
public:
    explicit TADOConnection(TComponent* owner = nullptr);
    ~TADOConnection() override;

    const std::string& ConnectionString() const { return connectionString_; }
    // Raises EOleException 0x800A0E79 while the connection is open.
    void SetConnectionString(const std::string& s);
    // The password later reconnects (a switch of the default database) log in with, in place
    // of the connection string's; allowed while open, since a changed password would otherwise
    // lock the session out of its next reconnect. A new connection string drops it.
    void SetPassword(const std::string& password) { password_ = password; }
    int ConnectionTimeout() const { return connectionTimeout_; }
    void SetConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }
    int CommandTimeout() const { return commandTimeout_; }
    void SetCommandTimeout(int seconds) { commandTimeout_ = seconds; }
    bool LoginPrompt() const { return false; }
    void SetLoginPrompt(bool) {}
    std::string Provider() const;

    // Opens the connection; on failure fills Errors and raises EOleException with the error
    // number (0x80040E4D failed login, 0x80004005 server not found, 0x800A0E79 already open).
    void Open();
    void Close();
    bool Connected() const { return conn_ != nullptr; }
    void SetConnected(bool c) { c ? Open() : Close(); }

    // The current database. Setting it while connected reconnects to that database and runs
    // the session set-up again.
    std::string DefaultDatabase() const;
    void SetDefaultDatabase(const std::string& name);

    // Statements run after every connect (for example the session's settings).
    std::vector<std::string>& SessionSetup() { return sessionSetup_; }

    int BeginTrans();   // returns the nesting level (1)
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return inTransaction_; }

    // Runs a text of one or more statements; returns the rows affected by the last one.
    long long Execute(const std::string& sql);

    std::string Version() const;
    TADOErrors& Errors() { return errors_; }

    std::function<void(TADOConnection&)> OnWillConnect;
    std::function<void(TADOConnection&)> AfterConnect;
    std::function<void(TADOConnection&)> BeforeDisconnect;
    std::function<void(TADOConnection&)> AfterDisconnect;

    // ---- used by commands and datasets
    pg_conn* Handle() const { return conn_; }
    // Opens the connection when it is closed, and opens it afresh (with the session set-up)
    // when the server broke it: the action that found it broken has said so.
    void CheckConnected();
    // Runs one statement with text parameters (nullopt = NULL); raises on failure.
    PgResult ExecParams(const std::string& sql, const std::vector<std::optional<std::string>>& params);
    // As ExecParams, but the statement is prepared on the server once per session and later
    // runs only bind and execute it (no parsing or planning). A session keeps at most
    // kMaxPrepared statements; further texts run as ExecParams.
    PgResult ExecPrepared(const std::string& sql, const std::vector<std::optional<std::string>>& params);
    static constexpr size_t kMaxPrepared = 64;
    // Runs one statement (prepared as ExecPrepared when asked) and hands every row to `onRow`
    // as it arrives, each a result of one row; the server's rows are never all held at once.
    // Returns the closing result (no rows; it describes the columns and the rows affected).
    // Raises on failure, after the rows already handed over.
    using RowHandler = std::function<void(PgResult row)>;
    PgResult ExecStreamed(const std::string& sql, const std::vector<std::optional<std::string>>& params,
                          bool prepared, const RowHandler& onRow);
    // Adds an error to Errors and raises EOleException for it.
    [[noreturn]] void RaiseServerError(const std::string& sqlState, const std::string& message);
    // The error of a failed result (or of the connection when there is none) raised as above.
    [[noreturn]] void RaiseResultError(pg_result* result);
    // Identifier quoted for SQL text.
    std::string QuoteIdent(const std::string& name) const;

private:
    void Connect(const std::string& database);
    void Disconnect();
    void RunSessionSetup();
    // Connects to database_ and runs the session setup (a failing setup leaves the connection
    // closed), then fires AfterConnect.
    void ConnectSession();
    // The server-side name of a prepared text, preparing it first when needed ("" when the
    // session holds kMaxPrepared statements already).
    std::string PreparedName(const std::string& sql, int paramCount);
    PgResult RunPrepared(const std::string& name, const std::vector<std::optional<std::string>>& params);
    // Sends a statement in single-row mode and reads its results (see ExecStreamed); the
    // closing or error result is returned, never raised.
    PgResult SendStreamed(const std::string& sql, const std::string& preparedName,
                          const std::vector<std::optional<std::string>>& params, const RowHandler& onRow,
                          bool& rowsSeen);
    bool Broken() const;

    std::string connectionString_;
    std::optional<std::string> password_;
    int connectionTimeout_ = 15;
    int commandTimeout_ = 30;
    std::string database_;            // set by SetDefaultDatabase, else from the string
    std::vector<std::string> sessionSetup_;
    pg_conn* conn_ = nullptr;
    bool inTransaction_ = false;
    bool transactionLost_ = false;    // the server broke the connection inside a transaction
    std::map<std::string, std::string> prepared_;  // statement text -> name, for this session
    int preparedCount_ = 0;
    TADOErrors errors_;
};

} // namespace plat
