// A connection the server breaks (here: the server restarts in the middle of a session): the
// action that finds it broken fails with a Polish message that says so, and the next action
// connects again, with the session set-up, and works.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/server_errors.h"
#include "support/ado_scalar.h"
#include "support/pg_cluster.h"

using namespace plat;
using testsupport::PgCluster;

namespace {

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn.SetConnectionString("Password=" + pg.password() + ";User ID=" + pg.superuser() +
                                 ";Initial Catalog=postgres;Data Source=" + pg.socketDir() + ":" +
                                 std::to_string(pg.port()));
        conn.SessionSetup().push_back("SET application_name = 'po ustawieniu'");
        conn.Open();
    }

    // Restarts the server the way an administrator would; every session is ended.
    void RestartServer()
    {
        PgCluster& pg = PgCluster::shared();
        const std::string data = pg.psql("SHOW data_directory");
        const std::string folder = data.substr(0, data.find('\n'));
        std::string command = "/usr/lib/postgresql/15/bin/pg_ctl -D '" + folder + "' -m fast -w -t 120 -l '" +
                              folder + "/../restart.log' restart > /dev/null 2>&1";
        if (::geteuid() == 0)
            command = "runuser -u postgres -- " + command;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string Scalar(const std::string& sql) { return testsupport::AdoScalar(conn, sql); }

    TADOConnection conn;
};

TEST_F(Reconnect, TheActionAfterAServerRestartWorks)
{
    EXPECT_EQ(Scalar("SELECT current_setting('application_name')"), "po ustawieniu");
    const std::string pid = Scalar("SELECT pg_backend_pid()");
    RestartServer();

    try {
        Scalar("SELECT 1");
        ADD_FAILURE() << "the broken connection was not noticed";
    } catch (const EOleException& e) {
        EXPECT_NE(std::string(e.what()).find("Połączenie z serwerem bazy danych zostało przerwane"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("Następna operacja połączy się ponownie"), std::string::npos);
        EXPECT_EQ(e.ErrorCode(), hr::Fail);
        ASSERT_EQ(conn.Errors().Count(), 1);
        EXPECT_EQ(conn.Errors().Item(0).SQLState, "08006");
    }

    // A new session, with the set-up run again.
    EXPECT_NE(Scalar("SELECT pg_backend_pid()"), pid);
    EXPECT_EQ(Scalar("SELECT current_setting('application_name')"), "po ustawieniu");
    EXPECT_EQ(conn.Execute("SELECT 1"), 1);
}

// A transaction the break took with it is never reported as committed; a rollback of it is
// quiet, and the connection works again afterwards.
TEST_F(Reconnect, ATransactionLostWithTheConnectionIsNotCommitted)
{
    conn.Execute("CREATE TABLE IF NOT EXISTS zapisy (n integer)");
    for (const bool commit : {true, false}) {
        conn.BeginTrans();
        conn.Execute("INSERT INTO zapisy VALUES (1)");
        RestartServer();
        EXPECT_THROW(conn.Execute("INSERT INTO zapisy VALUES (2)"), EOleException);
        if (commit) {
            try {
                conn.CommitTrans();
                ADD_FAILURE() << "a lost transaction was committed";
            } catch (const EOleException& e) {
                EXPECT_NE(std::string(e.what()).find("zmiany nie zostały zapisane"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(conn.RollbackTrans());
        }
        EXPECT_FALSE(conn.InTransaction());
        EXPECT_EQ(Scalar("SELECT count(*) FROM zapisy"), "0");
    }
}

} // namespace
