// The servers a test starts outside its process (its PostgreSQL cluster, its CUPS scheduler) are
// stopped, and their folders removed, when something outside ends the test: a terminal's Ctrl+C
// (SIGINT to the test's process group) or CTest at its timeout (SIGKILL to the test and to every
// process below it). The test runs in a process of its own (this program again), told to start
// both servers and wait; this one ends it and looks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "support/after_exit.h"
#include "support/cups_server.h"
#include "support/pg_cluster.h"
#include "support/process_tree.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kServersChild = "VUSKAN_TEST_SERVERS_CHILD";
constexpr int kStartLimitMs = 240000;
constexpr int kCleanUpLimitMs = 60000;

// In the child: starts both servers, says where they are, and waits to be ended.
void StartServersAndWait()
{
    testsupport::PgCluster cluster;
    testsupport::CupsServer scheduler;
    std::printf("cluster %s\nscheduler %lld %s\nstarted\n", cluster.socketDir().c_str(), scheduler.ProcessId(),
                scheduler.Folder().c_str());
    std::fflush(stdout);
    ::sleep(kStartLimitMs / 1000);
    ADD_FAILURE() << "nobody ended this test";
}

// The first process id of the postmaster.pid file in the cluster's data folder, 0 when there is none.
long long PostmasterOf(const std::string& cluster)
{
    std::ifstream file(cluster + "/data/postmaster.pid");
    long long pid = 0;
    file >> pid;
    return pid;
}

// Runs the current test in a process of its own (a process group of its own, as a terminal's
// foreground job) until it has started its servers, ends it with `end` (given the child's process
// id), and checks that the servers and their folders are gone soon after.
void EndTheTestAndLook(const std::function<void(long long)>& end)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The ended process's temporary folders (its own and the test main's) go into one of this test's.
    const testsupport::TempDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kServersChild, "1");
    environment.insert("TMPDIR", QString::fromStdString(temporary.path()));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    QByteArray said;
    const bool started = QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            said += child.readAll();
            return said.contains("started\n") || child.state() == QProcess::NotRunning;
        },
        kStartLimitMs);
    ASSERT_TRUE(started && said.contains("started\n")) << said.toStdString();
    char cluster[4096] = {};
    char schedulerFolder[4096] = {};
    long long scheduler = 0;
    ASSERT_EQ(std::sscanf(said.constData() + said.indexOf("cluster "), "cluster %4095s\nscheduler %lld %4095s", cluster,
                          &scheduler, schedulerFolder),
              3)
        << said.toStdString();
    const long long postmaster = PostmasterOf(cluster);
    ASSERT_GT(postmaster, 0) << cluster;

    end(child.processId());
    child.waitForFinished(kStartLimitMs);

    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::ProcessIsGone(postmaster); }, kCleanUpLimitMs))
        << "postgres " << postmaster << " still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(cluster); }, kCleanUpLimitMs))
        << cluster << " is still there";
    if (scheduler == 0)
        return;   // no scheduler on this machine (CupsServer says why where it is needed)
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::ProcessIsGone(scheduler); }, kCleanUpLimitMs))
        << "cupsd " << scheduler << " still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(schedulerFolder); }, kCleanUpLimitMs))
        << schedulerFolder << " is still there";
}

} // namespace

TEST(ServersOfAnEndedTest, CtrlCOnTheTerminalLeavesNoServerBehind)
{
    if (qEnvironmentVariableIsSet(kServersChild))
        return StartServersAndWait();
    EndTheTestAndLook([](long long pid) { ::kill(-pid_t(pid), SIGINT); });
}

TEST(ServersOfAnEndedTest, CTestsKillAtTheTimeoutLeavesNoServerBehind)
{
    if (qEnvironmentVariableIsSet(kServersChild))
        return StartServersAndWait();
    EndTheTestAndLook(testsupport::KillTheTreeAsCTestDoes);
}
