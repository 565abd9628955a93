#include "support/pg_cluster.h"

#include "support/build_folders.h"
#include "support/tool_run.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {
namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw PgError("cannot write " + path);
}

// A TCP port nobody listens on now; the server only uses it to name its socket file.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw PgError("socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    if (port <= 0)
        throw PgError("no free port");
    return port;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : extra)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        env.push_back(name + "=" + value);
    return env;
}

// Starts a program with stdin/stdout/stderr bound to files; returns its pid.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& env,
            const std::string& in, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A folder every user may enter: the server's tools run as another user when we are root.
    posix_spawn_file_actions_addchdir_np(&actions, "/tmp");
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw PgError("cannot start " + command[0] + ": " + std::strerror(rc));
    return pid;
}

} // namespace

PgCluster::PgCluster(Durability durability) {
    asRoot_ = ::geteuid() == 0;
    char tmpl[] = "/tmp/vuskan-pg-XXXXXX";
    if (!::mkdtemp(tmpl))
        throw PgError("cannot create a temporary folder");
    root_ = tmpl;
    socketDir_ = root_;
    dataDir_ = root_ + "/data";
    startWatchdog();
    try {
        if (asRoot_)
            handToServerUser(root_);
        if (!copyTemplate())
            initdb(root_);
        port_ = freePort();
        // The server's dynamic shared memory lives in files of its data folder (not in /dev/shm),
        // so that it goes with the folder however the server ends.
        std::string options = "-c listen_addresses='' -k " + socketDir_ + " -p " + std::to_string(port_) +
                              " -c dynamic_shared_memory_type=mmap";
        if (durability == Durability::Throwaway)
            options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        Result r = run({kBin + "pg_ctl", "-D", dataDir_, "-w", "-t", "120", "-l",
                        root_ + "/server.log", "-o", options, "start"},
                       {}, {}, true);
        if (r.exitCode != 0)
            throw PgError("pg_ctl start failed: " + r.err + r.out + readFile(root_ + "/server.log"));
        running_ = true;
    } catch (...) {
        stop();
        throw;
    }
}

void PgCluster::handToServerUser(const std::string& path) const {
    passwd* pw = ::getpwnam("postgres");
    if (!pw)
        throw PgError("running as root, but there is no postgres user");
    if (::chown(path.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw PgError("cannot hand " + path + " to the postgres user");
}

std::vector<std::string> PgCluster::initdbOptions() const {
    return {"-U", superuser_, "--auth-local=scram-sha-256", "--auth-host=reject", "-E", "UTF8",
            "--locale=C.UTF-8", "--no-sync"};
}

// Makes <folder>/data a new cluster (the folder belongs to the server's user already).
void PgCluster::initdb(const std::string& folder) const {
    const std::string pwfile = folder + "/pwfile";
    writeFile(pwfile, password_ + "\n");
    if (asRoot_)
        handToServerUser(pwfile);
    std::vector<std::string> command = {kBin + "initdb", "-D", folder + "/data",
                                        "--pwfile=" + pwfile};
    for (const auto& option : initdbOptions())
        command.push_back(option);
    Result r = run(command, {}, {}, true);
    std::error_code ec;
    std::filesystem::remove(pwfile, ec);
    if (r.exitCode != 0)
        throw PgError("initdb failed: " + r.err + r.out);
}

// The clusters of one build start as copies of a template cluster made once in the build
// folder (initdb costs seconds of processor time, a copy a tenth of one). The first process
// to need it makes it under an exclusive lock; the copies are taken under shared locks. A
// template made with other options or by another user is made again; whatever fails, the
// caller falls back to initdb.
bool PgCluster::copyTemplate() const {
    const std::string folder = std::string(BuildFolder()) + "/pg-template";
    const int lock = ::open((folder + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0)
        return false;
    bool copied = false;
    try {
        if (::flock(lock, LOCK_SH) == 0 && !templateIsCurrent(folder) &&
            ::flock(lock, LOCK_EX) == 0 && !templateIsCurrent(folder))
            makeTemplate(folder);
        if (::flock(lock, LOCK_SH) == 0 && templateIsCurrent(folder))
            copied = run({"cp", "-a", folder + "/data", dataDir_}).exitCode == 0;
    } catch (const PgError&) {
        copied = false;
    }
    ::close(lock);
    if (!copied) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    return copied;
}

std::string PgCluster::templateStamp() const {
    std::string stamp = kBin + "initdb";
    for (const auto& option : initdbOptions())
        stamp += " " + option;
    return stamp + " password=" + password_ + "\n";
}

bool PgCluster::templateIsCurrent(const std::string& folder) const {
    struct stat data {};
    if (::stat((folder + "/data").c_str(), &data) != 0 || readFile(folder + "/stamp") != templateStamp())
        return false;
    const passwd* pw = asRoot_ ? ::getpwnam("postgres") : nullptr;
    return data.st_uid == (pw ? pw->pw_uid : ::geteuid());
}

// Made beside the template and renamed over it, so that a template is always whole.
void PgCluster::makeTemplate(const std::string& folder) const {
    const std::string fresh = folder + ".new";
    std::error_code ec;
    std::filesystem::remove_all(fresh, ec);
    if (::mkdir(fresh.c_str(), 0755) != 0)
        throw PgError("cannot create " + fresh);
    // Made in this cluster's own folder, which the server's user reaches, and copied over: that
    // user may not reach the build folder (a clone in root's home).
    const std::string made = root_ + "/template";
    if (::mkdir(made.c_str(), 0755) != 0)
        throw PgError("cannot create " + made);
    if (asRoot_)
        handToServerUser(made);
    initdb(made);
    const bool copied = run({"cp", "-a", made + "/data", fresh + "/data"}).exitCode == 0;
    std::filesystem::remove_all(made, ec);
    if (!copied)
        throw PgError("cannot copy the template into " + fresh);
    writeFile(fresh + "/stamp", templateStamp());
    std::filesystem::remove_all(folder, ec);
    if (::rename(fresh.c_str(), folder.c_str()) != 0)
        throw PgError("cannot rename " + fresh);
}

PgCluster::~PgCluster() { stop(); }

PgCluster& PgCluster::shared() {
    static PgCluster cluster;
    return cluster;
}

// Stops the server and removes the folder once this process is gone, should it end without
// running the destructor (a crash, an abort of a failed test, a Ctrl+C, CTest's timeout): from the
// folder's making to its removal, whatever of it the process got to (a server not started yet, or
// stopped already, only costs pg_ctl's word that none runs). A server killed with the test (in its
// first second, while pg_ctl still waits for it, it is one of the test's processes) leaves its
// System V segment, named with its key on the seventh line of postmaster.pid: removed too, when
// no process holds it.
void PgCluster::startWatchdog() {
    std::string stopCmd = kBin + "pg_ctl -D " + ShellQuoted(dataDir_) + " -m immediate stop";
    if (asRoot_)
        stopCmd = "runuser -u postgres -- " + stopCmd;
    const std::string segment =
        "set -- $(sed -n 7p " + ShellQuoted(dataDir_ + "/postmaster.pid") + " 2>/dev/null); "
        "[ $# = 2 ] && awk -v key=\"$1\" -v id=\"$2\" '$1 == key && $2 == id && $7 == 0 { found = 1 } "
        "END { exit !found }' /proc/sysvipc/shm && ipcrm -m \"$2\"";
    watchdog_ = std::make_unique<AfterExit>(stopCmd + "; " + segment + "; rm -rf " + ShellQuoted(root_));
}

void PgCluster::stop() noexcept {
    try {
        if (running_)
            run({kBin + "pg_ctl", "-D", dataDir_, "-m", "fast", "-w", "stop"}, {}, {}, true);
    } catch (...) {
    }
    running_ = false;
    std::error_code ec;
    if (!root_.empty())
        std::filesystem::remove_all(root_, ec);
    // Only now: a process ended while it stops its server still leaves nothing.
    watchdog_.reset();
}

PgCluster::Result PgCluster::run(const std::vector<std::string>& command, const std::string& input,
                                 const std::vector<std::pair<std::string, std::string>>& env,
                                 bool asServerUser) const {
    std::vector<std::string> full;
    if (asServerUser && asRoot_)
        full = {"runuser", "-u", "postgres", "--"};
    full.insert(full.end(), command.begin(), command.end());

    // Input and output go through files in a folder of the cluster's folder, so that
    // the clean-up takes them too.
    std::string tmpl = root_ + "/io-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw PgError("cannot create a temporary folder in " + root_);
    const std::string io = tmpl;
    Result result{-1, {}, {}};
    try {
        writeFile(io + "/in", input);
        pid_t pid = spawn(full, environmentWith(env), io + "/in", io + "/out", io + "/err");
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = readFile(io + "/out");
        result.err = readFile(io + "/err");
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(io, ec);
        throw;
    }
    std::error_code ec;
    std::filesystem::remove_all(io, ec);
    return result;
}

std::string PgCluster::runPsql(const std::string& user, const std::string& password,
                               const std::string& sql, const std::string& dbname) const {
    Result r = run({kBin + "psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h",
                    socketDir_, "-p", std::to_string(port_), "-U", user, "-d", dbname, "-f", "-"},
                   sql, {{"PGPASSWORD", password}, {"PGCONNECT_TIMEOUT", "30"}});
    if (r.exitCode != 0)
        throw PgError(r.err.empty() ? "psql failed with exit code " + std::to_string(r.exitCode)
                                    : r.err);
    return r.out;
}

std::string PgCluster::psql(const std::string& sql, const std::string& dbname) const {
    return runPsql(superuser_, password_, sql, dbname);
}

std::string PgCluster::psqlAs(const std::string& user, const std::string& password,
                              const std::string& sql, const std::string& dbname) const {
    return runPsql(user, password, sql, dbname);
}

std::string PgCluster::adoConnectionString(const std::string& dbname) const {
    return "Provider=SQLOLEDB.1;Password=" + password_ + ";User ID=" + superuser_ + ";Initial Catalog=" + dbname +
           ";Data Source=" + socketDir_ + ":" + std::to_string(port_);
}

std::string PgCluster::connectionString(const std::string& dbname, const std::string& user,
                                        const std::string& password) const {
    auto quoted = [](const std::string& v) {
        std::string q = "'";
        for (char c : v) {
            if (c == '\\' || c == '\'')
                q += '\\';
            q += c;
        }
        return q + "'";
    };
    return "host=" + quoted(socketDir_) + " port=" + std::to_string(port_) +
           " dbname=" + quoted(dbname) + " user=" + quoted(user.empty() ? superuser_ : user) +
           " password=" + quoted(user.empty() ? password_ : password);
}

// One of the project's db/ scripts on a database of this cluster, as the superuser.
PgCluster::Result PgCluster::runRegisterScript(const std::string& script, const std::string& name,
                                               std::vector<std::string> options,
                                               std::vector<std::pair<std::string, std::string>> env) const {
    std::vector<std::string> command = {"bash", sourceDir() + "/db/" + script, "--host", socketDir_,
                                        "--port", std::to_string(port_), "--user", superuser_, "--dbname", name};
    command.insert(command.end(), options.begin(), options.end());
    env.insert(env.end(), {{"PGPASSWORD", password_}, {"PSQL", kBin + "psql"}});
    return run(command, {}, env);
}

void PgCluster::createRegister(const std::string& name, bool demo) const {
    Result r = runRegisterScript("create_register.sh", name, demo ? std::vector<std::string>{"--demo"}
                                                                  : std::vector<std::string>{}, {});
    if (r.exitCode != 0)
        throw PgError("create_register.sh failed: " + r.err + r.out);
}

std::string PgCluster::upgradeRegister(const std::string& name,
                                       const std::vector<std::pair<std::string, std::string>>& env) const {
    Result r = runRegisterScript("upgrade_register.sh", name, {}, env);
    if (r.exitCode != 0)
        throw PgError("upgrade_register.sh failed: " + r.err + r.out);
    return r.out;
}

std::string PgCluster::sourceDir() { return SourceFolder(); }

std::string PgCluster::program(const std::string& name)
{
    return FindTool(QString::fromStdString(name), {QString::fromStdString(kBin)}).toStdString();
}

} // namespace testsupport
