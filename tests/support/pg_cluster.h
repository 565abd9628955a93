#pragma once
// A throwaway PostgreSQL 15 cluster for tests: created in a temporary folder, reachable only
// through a unix socket in that folder, stopped and removed again when the object goes (and
// by a watchdog when the test process dies without cleaning up). Its data folder is a copy of
// a template cluster made once per build folder (build/pg-template), or a fresh initdb where
// that template cannot be had.
//
// Tests of one binary share one cluster: PgCluster::shared() starts it on first use.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/after_exit.h"

namespace testsupport {

// A failed psql run or cluster command; what() holds the command's error output.
class PgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PgCluster {
public:
    // Throwaway: nothing is flushed to disk (the cluster dies with the test); Durable: the
    // server syncs its commits as a real one does (benchmarks that time writes).
    enum class Durability { Throwaway, Durable };

    // A copy of the build's template cluster (or initdb) + start; throws PgError when the
    // cluster cannot be started
    explicit PgCluster(Durability durability = Durability::Throwaway);
    ~PgCluster();  // stop + remove the folder
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // The cluster of this test process, started on first use and stopped at exit.
    static PgCluster& shared();

    const std::string& socketDir() const { return socketDir_; }  // host for libpq / psql
    int port() const { return port_; }
    const std::string& superuser() const { return superuser_; }
    const std::string& password() const { return password_; }
    // A libpq connection string for a database (as the superuser unless a login is given).
    std::string connectionString(const std::string& dbname, const std::string& user = {},
                                 const std::string& password = {}) const;
    // The data layer's connection string for a database, as the superuser over the socket.
    std::string adoConnectionString(const std::string& dbname) const;

    // Runs SQL through psql -v ON_ERROR_STOP=1 (unaligned, tuples only, fields split by "|")
    // and returns its output; throws PgError with psql's error text on failure.
    std::string psql(const std::string& sql, const std::string& dbname = "postgres") const;
    // The same as another login (for rights tests).
    std::string psqlAs(const std::string& user, const std::string& password,
                       const std::string& sql, const std::string& dbname) const;

    // Creates a register database with the project's db/create_register.sh.
    void createRegister(const std::string& name, bool demo) const;
    // Brings a register database up to date with the project's db/upgrade_register.sh and returns
    // what it said; throws PgError with its error output when it fails. `env` adds to the
    // script's environment (PGOPTIONS, say).
    std::string upgradeRegister(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& env = {}) const;

    // The project's source folder (VUSKAN_SOURCE_DIR, else the folder known at build time).
    static std::string sourceDir();
    // The full path of a program of the PostgreSQL installation (psql, pg_dump, ...), looked for
    // through FindTool in the server's folder; "" when it is not installed.
    static std::string program(const std::string& name);

private:
    struct Result {
        int exitCode;
        std::string out;
        std::string err;
    };
    Result run(const std::vector<std::string>& command, const std::string& input = {},
               const std::vector<std::pair<std::string, std::string>>& env = {},
               bool asServerUser = false) const;
    Result runRegisterScript(const std::string& script, const std::string& name,
                             std::vector<std::string> options,
                             std::vector<std::pair<std::string, std::string>> env) const;
    std::string runPsql(const std::string& user, const std::string& password,
                        const std::string& sql, const std::string& dbname) const;
    void handToServerUser(const std::string& path) const;
    std::vector<std::string> initdbOptions() const;
    void initdb(const std::string& folder) const;
    bool copyTemplate() const;
    std::string templateStamp() const;
    bool templateIsCurrent(const std::string& folder) const;
    void makeTemplate(const std::string& folder) const;
    void startWatchdog();
    void stop() noexcept;

    std::string root_;       // temporary folder: data/, the socket, the log
    std::string socketDir_;
    std::string dataDir_;
    int port_ = 0;
    std::string superuser_ = "postgres";
    std::string password_ = "vuskan-test";
    bool asRoot_ = false;
    bool running_ = false;
    std::unique_ptr<AfterExit> watchdog_;  // stops the server and removes the folder after a crash
};

} // namespace testsupport
