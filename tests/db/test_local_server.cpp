// The run command's private server (db/local_server.sh): the first start creates the demo
// register and stores it and its first unit as the last choice, as a clerk's pick would; a
// choice already stored stays; a register made by earlier scripts is brought up to date; stop
// stops the server.
#include "platform/settings/registry.h"
#include "register_v1.h"
#include "support/pg_cluster.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <libpq-fe.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// A folder the postgres user can pass through when the test runs as root; removed with
// everything in it (the server's files included) when the test ends.
class ServerFolder {
public:
    ServerFolder()
    {
        char tmpl[] = "/tmp/vuskan-local-server-XXXXXX";
        path_ = ::mkdtemp(tmpl) ? tmpl : "";
        if (!path_.empty())
            ::chmod(path_.c_str(), 0755);
    }
    ~ServerFolder()
    {
        if (!path_.empty())
            QDir(QString::fromStdString(path_)).removeRecursively();
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult localServer(const ServerFolder& folder, const std::string& command)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VUSKAN_DATA_DIR", QString::fromStdString(folder.path() + "/data"));
    env.insert("VUSKAN_REGISTRY_DIR", QString::fromStdString(folder.path() + "/settings"));
    const testsupport::ToolResult run = testsupport::RunToolIn(
        env, "bash", {testsupport::PgCluster::sourceDir() + "/db/local_server.sh", command}, {}, 240000);
    return {run.exitCode, QString::fromStdString(run.out).trimmed().toStdString(), run.err};
}

// psql input run on a database of the private server (as its superuser unless a login is given);
// its output, tuples only.
RunResult serverPsql(const ServerFolder& folder, const std::string& db, const std::string& input,
                     const std::string& login = "postgres", const std::string& password = "postgres")
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", QString::fromStdString(password));
    const testsupport::ToolResult run = testsupport::RunToolIn(
        env, testsupport::PgCluster::program("psql"),
        {"-X", "-q", "-tA", "-v", "ON_ERROR_STOP=1", "-h", folder.path() + "/data/socket", "-p", "5432", "-U", login,
         "-d", db, "-f", "-"},
        input);
    return {run.exitCode, QString::fromStdString(run.out).trimmed().toStdString(), run.err};
}

std::string storedChoice(const std::string& section)
{
    plat::TRegistry reg;
    reg.SetRootKey(plat::HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly("\\Software\\Kolvina\\Vuskan\\" + section))
        return "<no key>";
    return reg.ReadString("Current");
}

TEST(LocalServer, FirstStartStoresTheDemoChoiceAndKeepsAClerksOwn)
{
    VUSKAN_NEEDS_TOOLS("bash");
    ServerFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string settings = folder.path() + "/settings";
    ::setenv("VUSKAN_REGISTRY_DIR", settings.c_str(), 1);
    // A failed check below still stops the server before its folder goes.
    struct StopAtEnd {
        const ServerFolder& folder;
        ~StopAtEnd() { localServer(folder, "stop"); }
    } stopAtEnd{folder};

    const RunResult started = localServer(folder, "start");
    ASSERT_EQ(started.exitCode, 0) << started.err;
    EXPECT_EQ(started.out, folder.path() + "/data/socket");
    EXPECT_EQ(storedChoice("DataBase"), "EWIDENCJA");
    EXPECT_EQ(storedChoice("JednKalk"), "1");

    // The clerk picks another unit; starting again (the register exists) keeps the pick.
    {
        plat::TRegistry reg;
        reg.SetRootKey(plat::HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey("\\Software\\Kolvina\\Vuskan\\JednKalk", true));
        reg.WriteString("Current", "2");
    }
    const RunResult again = localServer(folder, "start");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(storedChoice("JednKalk"), "2");

    const RunResult stopped = localServer(folder, "stop");
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.path() + "/data/pgdata/postmaster.pid")));
    ::unsetenv("VUSKAN_REGISTRY_DIR");
}

TEST(LocalServer, AStartOverARegisterOfEarlierScriptsBringsItUpToDate)
{
    VUSKAN_NEEDS_TOOLS("bash");
    ServerFolder folder;
    ASSERT_FALSE(folder.path().empty());
    struct StopAtEnd {
        const ServerFolder& folder;
        ~StopAtEnd() { localServer(folder, "stop"); }
    } stopAtEnd{folder};
    ASSERT_EQ(localServer(folder, "start").exitCode, 0);

    // The demo register as the earlier scripts made it, with a card of a clerk's own.
    ASSERT_EQ(serverPsql(folder, "postgres", "DROP DATABASE \"EWIDENCJA\";\n"
                                             "CREATE DATABASE \"EWIDENCJA\" ENCODING 'UTF8' TEMPLATE template0;").exitCode,
              0);
    const RunResult made = serverPsql(folder, "EWIDENCJA", dbtest::Version1RegisterScript() +
        "INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm) "
        "VALUES ('00000000-0000-4000-8000-000000000105', 1, '0101', 'BIU-09', 'Biurko', 'szt');");
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const RunResult started = localServer(folder, "start");
    ASSERT_EQ(started.exitCode, 0) << started.err;
    EXPECT_EQ(started.out, folder.path() + "/data/socket");
    EXPECT_NE(started.err.find("register brought from version 1 to version 6"), std::string::npos) << started.err;
    EXPECT_EQ(serverPsql(folder, "EWIDENCJA", "SELECT max(Wersja) FROM vkWersjaRejestru").out, "6");
    EXPECT_EQ(serverPsql(folder, "EWIDENCJA", "SELECT count(*) FROM qxKartoteki").out, "7");
    // The clerk deletes the card through the register's function.
    const RunResult deleted = serverPsql(folder, "EWIDENCJA", "SELECT qx_KartotekaDel('00000000-0000-4000-8000-000000000105')",
                                         "REFERENT", "referent");
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_EQ(serverPsql(folder, "EWIDENCJA", "SELECT count(*) FROM qxKartoteki").out, "6");

    // Started again, the register is up to date and stays as it is, also while a clerk holds the
    // lock an upgrade takes.
    const std::string conninfo = "host=" + folder.path() + "/data/socket port=5432 dbname=EWIDENCJA user=REFERENT password=referent";
    const std::unique_ptr<PGconn, decltype(&PQfinish)> clerk(PQconnectdb(conninfo.c_str()), &PQfinish);
    ASSERT_EQ(PQstatus(clerk.get()), CONNECTION_OK) << PQerrorMessage(clerk.get());
    PQclear(PQexec(clerk.get(), "SELECT pg_advisory_lock(hashtext('vuskan: upgrade of a register'))"));
    const RunResult again = localServer(folder, "start");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("register is at version 6 already"), std::string::npos) << again.err;
}

// Two programs started together on a new data folder: both get the one server.
TEST(LocalServer, TwoStartsAtOnceOnANewFolderBothGetOneServer)
{
    VUSKAN_NEEDS_TOOLS("bash");
    ServerFolder folder;
    ASSERT_FALSE(folder.path().empty());
    struct StopAtEnd {
        const ServerFolder& folder;
        ~StopAtEnd() { localServer(folder, "stop"); }
    } stopAtEnd{folder};

    // Two starts at once, as two ./run.sh started together.
    auto first = std::async(std::launch::async, [&] { return localServer(folder, "start"); });
    auto second = std::async(std::launch::async, [&] { return localServer(folder, "start"); });
    const RunResult a = first.get();
    const RunResult b = second.get();
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, folder.path() + "/data/socket");
    EXPECT_EQ(b.out, folder.path() + "/data/socket");
    const RunResult demo = serverPsql(folder, "EWIDENCJA", "SELECT count(*) > 0 FROM qxKartoteki");
    EXPECT_EQ(demo.out, "t") << demo.err;
    // One server: the data folder has one postmaster and a stop leaves none.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.path() + "/data/pgdata/postmaster.pid")));
    EXPECT_EQ(localServer(folder, "stop").exitCode, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.path() + "/data/pgdata/postmaster.pid")));
}

} // namespace
