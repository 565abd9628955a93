// Nothing of a test outlives it, whatever ends it: a SIGKILL of the test alone (its X rerun's Xvfb,
// openbox and child go on otherwise), CTest at its timeout (SIGKILL to the test and to every
// process below it; a cluster killed in its first second, while pg_ctl still waits for it, leaves
// its shared memory otherwise) or a terminal's Ctrl+C (SIGINT to the test's process group; the
// test's temporary folders stay otherwise). The test runs in a process of its own (this program
// again, in a process group of its own, as a terminal's foreground job), starts what the case
// names and is ended; every process it started carries a mark in its environment, and once it
// has been ended no marked process, none of the shared memory they held, no X server lock of
// theirs and nothing in its temporary folder is left.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/after_exit.h"
#include "support/pg_cluster.h"
#include "support/process_tree.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "support/xvfb_rerun.h"

namespace {

// In the child, what it starts; its value marks every process of the test.
constexpr const char* kEndedTestChild = "VUSKAN_ENDED_TEST_CHILD";
// In the child, the file it makes once it has started what it starts.
constexpr const char* kEndedTestReady = "VUSKAN_ENDED_TEST_READY";
constexpr int kStartLimitMs = 240000;
constexpr int kLeftLimitMs = 60000;

enum class Started { XRerun, Cluster, TemporaryFolders };

// In the child: starts what was asked, says so (from the X rerun's own child, under its X server),
// and waits to be ended.
void StartAndWait(Started started)
{
    const auto ready = [] {
        QFile file(qEnvironmentVariable(kEndedTestReady));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ::sleep(kStartLimitMs / 1000);
        ADD_FAILURE() << "nobody ended this test";
    };
    if (started == Started::XRerun) {
        if (QGuiApplication::platformName() == "xcb")
            return ready();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        (void)testsupport::RerunUnderXvfb(std::string(test->test_suite_name()) + "." + test->name(), 1, kStartLimitMs);
        return;
    }
    if (started == Started::Cluster) {
        const testsupport::PgCluster cluster;
        return ready();
    }
    const testsupport::TempDir folder;
    const QTemporaryDir qtFolder;
    ready();
}

// The text of a file of /proc (or any), "" when it cannot be read.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProcFolders()
{
    std::vector<std::string> pids;
    DIR* proc = ::opendir("/proc");
    while (dirent* entry = proc ? ::readdir(proc) : nullptr)
        if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9')
            pids.emplace_back(entry->d_name);
    if (proc)
        ::closedir(proc);
    return pids;
}

// The processes that carry the mark in their environment (those this user may read), with what
// they hold that must not outlive them.
struct Held {
    std::set<std::string> processes;  // "pid (program)"
    std::set<std::string> sharedFiles; // files of /dev/shm mapped
    std::set<std::string> segments;    // "key id" of System V segments made
    std::set<std::string> xLocks;      // "/tmp/.XN-lock pid" of X servers
    std::set<std::string> xSockets;    // "/tmp/.X11-unix/XN" of the displays they used
    std::set<std::string> folders;     // working folders in the temporary folders
};

Held HeldByTheMarked(const std::string& mark)
{
    Held held;
    std::set<std::string> pids;
    const std::string entry = std::string(kEndedTestChild) + "=" + mark;
    for (const std::string& pid : ProcFolders()) {
        const std::string environment = ReadAll("/proc/" + pid + "/environ");
        if (environment.find(std::string(1, '\0') + entry + '\0') == std::string::npos &&
            environment.rfind(entry + '\0', 0) != 0)
            continue;
        if (testsupport::ProcessIsGone(std::stoll(pid)))
            continue;
        pids.insert(pid);
        // The display of an X server the test started (not one this test runs beside).
        const size_t at = environment.find(std::string(1, '\0') + "DISPLAY=:");
        const std::string display =
            at == std::string::npos ? std::string() : environment.substr(at + 10, environment.find('\0', at + 1) - at - 10);
        if (!display.empty() && ":" + display != qEnvironmentVariable("DISPLAY").toStdString())
            held.xSockets.insert("/tmp/.X11-unix/X" + display);
        std::string program = ReadAll("/proc/" + pid + "/comm");
        held.processes.insert(pid + " (" + program.substr(0, program.find('\n')) + ")");
        std::istringstream maps(ReadAll("/proc/" + pid + "/maps"));
        for (std::string line; std::getline(maps, line);)
            if (const size_t at = line.find("/dev/shm/"); at != std::string::npos)
                held.sharedFiles.insert(line.substr(at, line.find(' ', at) - at));
        // The folder a process works in, when the test made it (the database server's): not the
        // one the test was started in, which every process it starts inherits.
        const QString folder = QFileInfo(QString::fromStdString("/proc/" + pid + "/cwd")).symLinkTarget();
        if ((folder.startsWith("/tmp/") || folder.startsWith(QDir::tempPath() + "/")) && folder != QDir::currentPath())
            held.folders.insert(folder.toStdString());
    }
    std::istringstream segments(ReadAll("/proc/sysvipc/shm"));
    for (std::string line; std::getline(segments, line);) {
        std::istringstream fields(line);
        std::string key, id, perms, size, creator;
        if (fields >> key >> id >> perms >> size >> creator && pids.count(creator))
            held.segments.insert(key + " " + id);
    }
    for (const QString& lock : QDir("/tmp", ".X*-lock", QDir::NoSort, QDir::Files | QDir::Hidden).entryList()) {
        const std::string pid = QString::fromStdString(ReadAll("/tmp/" + lock.toStdString())).trimmed().toStdString();
        if (pids.count(pid))
            held.xLocks.insert("/tmp/" + lock.toStdString() + " " + pid);
    }
    return held;
}

// What of `before` is still there: processes still marked, files, segments, X locks still held
// by the same process, folders.
std::string StillThere(const Held& before, const std::string& mark)
{
    std::string left;
    for (const std::string& process : HeldByTheMarked(mark).processes)
        left += "process " + process + "\n";
    for (const std::string& file : before.sharedFiles)
        if (QFileInfo::exists(QString::fromStdString(file)))
            left += "shared memory " + file + "\n";
    const std::string segments = ReadAll("/proc/sysvipc/shm");
    for (const std::string& segment : before.segments) {
        std::istringstream keyAndId(segment);
        std::string key, id;
        keyAndId >> key >> id;
        std::istringstream lines(segments);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string k, i;
            if (fields >> k >> i && k == key && i == id)
                left += "System V segment " + segment + "\n";
        }
    }
    for (const std::string& lock : before.xLocks) {
        const std::string path = lock.substr(0, lock.find(' '));
        if (QString::fromStdString(ReadAll(path)).trimmed().toStdString() == lock.substr(lock.find(' ') + 1))
            left += "X lock " + lock + "\n";
    }
    for (const std::string& folder : before.folders)
        if (QFileInfo::exists(QString::fromStdString(folder)))
            left += "folder " + folder + "\n";
    // A socket's file no server listens at (another server that took the display listens at it
    // in the abstract namespace too).
    const std::string listening = ReadAll("/proc/net/unix");
    for (const std::string& socket : before.xSockets)
        if (QFileInfo::exists(QString::fromStdString(socket)) && listening.find("@" + socket + "\n") == std::string::npos)
            left += "X socket " + socket + "\n";
    return left;
}

// The postmaster of the marked processes once it has made its shared memory (its System V segment
// and its dynamic shared memory's control segment, a file of its data folder), or 0. Not a server
// initdb runs while it makes the cluster (its segment lies in /dev/shm).
long long PostmasterWithItsSharedMemory(const std::string& mark)
{
    const Held held = HeldByTheMarked(mark);
    for (const std::string& process : held.processes) {
        const std::string pid = process.substr(0, process.find(' '));
        if (process.find("(postgres)") == std::string::npos)
            continue;
        const std::string maps = ReadAll("/proc/" + pid + "/maps");
        const bool dynamic = maps.find("/pg_dynshmem/") != std::string::npos;
        if (dynamic && !held.segments.empty())
            return std::stoll(pid);
    }
    return 0;
}

struct Ending {
    const char* what;
    Started started;
    std::function<void(long long child, const std::string& mark)> end;
};

void KillTheTestAlone(long long child, const std::string&)
{
    ::kill(pid_t(child), SIGKILL);
}

void KillAsCTestAtItsTimeout(long long child, const std::string& mark)
{
    // In the cluster's first second the postmaster is one of the test's processes (pg_ctl waits
    // for it), and CTest kills it with the rest.
    const long long postmaster = PostmasterWithItsSharedMemory(mark);
    testsupport::KillTheTreeAsCTestDoes(child);
    if (postmaster)
        ::kill(pid_t(postmaster), SIGKILL);
}

void CtrlCOnTheTerminal(long long child, const std::string&)
{
    ::kill(-pid_t(child), SIGINT);
}

const Ending kEndings[] = {
    {"a SIGKILL of an X rerun's test", Started::XRerun, KillTheTestAlone},
    {"CTest's kill of an X rerun's test", Started::XRerun, KillAsCTestAtItsTimeout},
    {"Ctrl+C over an X rerun's test", Started::XRerun, CtrlCOnTheTerminal},
    {"CTest's kill in a cluster's first second", Started::Cluster, KillAsCTestAtItsTimeout},
    {"Ctrl+C over a test with temporary folders", Started::TemporaryFolders, CtrlCOnTheTerminal},
    {"a SIGKILL of a test with temporary folders", Started::TemporaryFolders, KillTheTestAlone},
};

// Whether what the case starts is up: the child's file made, or the cluster's shared memory.
bool UpToEnd(const Ending& c, const std::string& ready, const std::string& mark)
{
    return c.started == Started::Cluster ? PostmasterWithItsSharedMemory(mark) != 0
                                         : QFileInfo::exists(QString::fromStdString(ready));
}

} // namespace

TEST(WhatAnEndedTestLeaves, NothingOfTheTestIsLeftHoweverItIsEnded)
{
    if (qEnvironmentVariableIsSet(kEndedTestChild)) {
        const int index = qEnvironmentVariable(kEndedTestChild).section('-', 0, 0).toInt();
        return StartAndWait(kEndings[index].started);
    }
    VUSKAN_NEEDS_TOOLS("Xvfb", "openbox", "xprop", "xwininfo", "touch");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    for (size_t index = 0; index < std::size(kEndings); ++index) {
        const Ending& c = kEndings[index];
        SCOPED_TRACE(c.what);
        // The ended test's temporary folder is one of this test's, looked at once it has ended.
        const testsupport::TempDir temporary;
        const std::string mark = std::to_string(index) + "-" + std::to_string(::getpid());
        const std::string ready = temporary.file("ready");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kEndedTestChild, QString::fromStdString(mark));
        environment.insert(kEndedTestReady, QString::fromStdString(ready));
        environment.insert("TMPDIR", QString::fromStdString(temporary.file("tmp")));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(temporary.file("tmp"))));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([] { ::setpgid(0, 0); });
        child.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        ASSERT_TRUE(child.waitForStarted());
        const testsupport::AfterExit childAfterExit(testsupport::EndProcessCommand(child.processId()));
        const bool up = QTest::qWaitFor(
            [&] { return UpToEnd(c, ready, mark) || child.state() == QProcess::NotRunning; }, kStartLimitMs);
        ASSERT_TRUE(up && child.state() == QProcess::Running) << child.readAll().toStdString();
        const Held before = HeldByTheMarked(mark);
        ASSERT_FALSE(before.processes.empty());

        c.end(child.processId(), mark);
        ASSERT_TRUE(child.waitForFinished(kLeftLimitMs));
        std::string left;
        const bool gone = QTest::qWaitFor(
            [&] {
                left = StillThere(before, mark);
                return left.empty() && QDir(QString::fromStdString(temporary.file("tmp")))
                                           .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            },
            kLeftLimitMs);
        EXPECT_TRUE(gone) << left << "in the temporary folder: "
                          << QDir(QString::fromStdString(temporary.file("tmp")))
                                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                                 .join(' ')
                                 .toStdString();
    }
}
