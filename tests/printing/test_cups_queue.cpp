// Printer queues of a private CUPS scheduler: what a queue says about itself, and a raw job
// arriving byte for byte on its device. The scheduler itself: found without the administrators'
// folders on PATH, and gone with a test process that crashed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/printing/print_job.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace plat;
using testsupport::CupsServer;

namespace {

class CupsQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<CupsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        if (!server->Available())
            GTEST_SKIP() << server->SkipReason();
        SetVirtualPrinterDir("");
        qunsetenv(kVirtualPrinterDirVariable);
    }

    static inline std::unique_ptr<CupsServer> server;
};

} // namespace

TEST_F(CupsQueue, DetailsBinsAndDuplexModes)
{
    CupsServer::Queue queue;
    queue.Name = "office";
    queue.Model = "Epson LQ-590";
    queue.Location = "Room 12";
    queue.Description = "Invoices";
    queue.InputSlots = {"Auto", "Upper", "Lower", "Manual", "Tray3"};
    queue.Duplex = true;
    server->AddQueue(queue);

    const auto names = PrinterNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "office"), names.end());
    const PrinterInfo info = GetPrinterInfo("office");
    EXPECT_EQ(info.Name, "office");
    EXPECT_EQ(info.Model, "Epson LQ-590");
    EXPECT_EQ(info.Location, "Room 12");
    EXPECT_EQ(info.Comment, "Invoices");
    EXPECT_EQ(info.State, TPrinterState::Idle);
    std::vector<int> codes;
    for (const auto& bin : info.Bins)
        codes.push_back(bin.Code);
    EXPECT_EQ(codes, (std::vector<int>{kBinAuto, kBinUpper, kBinLower, kBinManual, kBinFirstOther}));
    EXPECT_EQ(info.DuplexModes,
              (std::vector<TDuplexMode>{TDuplexMode::Simplex, TDuplexMode::Vertical, TDuplexMode::Horizontal}));
}

TEST_F(CupsQueue, PlainQueueOffersTheAutomaticBinAndOneSide)
{
    CupsServer::Queue queue;
    queue.Name = "plain";
    server->AddQueue(queue);
    const PrinterInfo info = GetPrinterInfo("plain");
    EXPECT_EQ(info.Model, "Vuskan Test Printer");
    ASSERT_EQ(info.Bins.size(), 1u);
    EXPECT_EQ(info.Bins[0].Code, kBinAuto);
    EXPECT_EQ(info.DuplexModes, std::vector<TDuplexMode>{TDuplexMode::Simplex});
}

TEST_F(CupsQueue, RawJobReachesTheDeviceUnchanged)
{
    CupsServer::Queue queue;
    queue.Name = "dotmatrix";
    const std::string device = server->AddQueue(queue);
    std::string bytes = "\x1b@Zaż\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n\x0c";
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(PrintRawJob("dotmatrix", "Raw test", bytes), "");
    ASSERT_TRUE(server->WaitForJobs("dotmatrix"));
    EXPECT_EQ(CupsServer::ReadFile(device).toStdString(), bytes);
}

TEST_F(CupsQueue, UnknownQueueIsAClearError)
{
    EXPECT_THROW(GetPrinterInfo("no-such-queue"), EPrinter);
    try {
        PrintRawJob("no-such-queue", "Raw test", "x");
        FAIL() << "a job for a queue that does not exist was taken";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-queue"), std::string::npos) << e.what();
    }
}

namespace {

// While it lives, PATH is the one Debian gives a user's login shell: no /usr/sbin, where the
// scheduler and the queue tool lie.
class UsersLoginPath {
public:
    UsersLoginPath() : saved_(qgetenv("PATH")) { qputenv("PATH", "/usr/local/bin:/usr/bin:/bin:/usr/games"); }
    ~UsersLoginPath() { qputenv("PATH", saved_); }
    UsersLoginPath(const UsersLoginPath&) = delete;
    UsersLoginPath& operator=(const UsersLoginPath&) = delete;

private:
    QByteArray saved_;
};

constexpr const char* kCrashInside = "VUSKAN_TEST_CUPS_CRASH";

} // namespace

TEST(CupsServerTools, FoundWithoutTheAdministratorsFoldersOnPath)
{
    UsersLoginPath path;
    CupsServer server;
    if (!server.Available())
        GTEST_SKIP() << server.SkipReason();
    CupsServer::Queue queue;
    queue.Name = "desk";
    const std::string device = server.AddQueue(queue);
    std::string out;
    EXPECT_EQ(server.Run("lpstat", {"-v", "desk"}, &out), 0) << out;
    EXPECT_NE(out.find(device), std::string::npos) << out;
    server.RemoveQueues();
    EXPECT_EQ(server.Run("lpstat", {"-v", "desk"}, &out), 1) << out;
}

// The test process crashes with its scheduler running (in a process of its own, this program
// again): the scheduler stops and its folder goes all the same.
TEST(CupsServerLife, ACrashLeavesNoSchedulerBehind)
{
    if (qEnvironmentVariableIsSet(kCrashInside)) {
        CupsServer server;
        std::printf("scheduler %lld in %s (%s)\n", server.ProcessId(), server.Folder().c_str(),
                    server.SkipReason().c_str());
        std::fflush(stdout);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    // The crashing process's temporary folders (its own and the test main's, which a crash leaves
    // behind) go into one of this test's.
    const testsupport::TempDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kCrashInside, "1");
    environment.insert("TMPDIR", QString::fromStdString(temporary.path()));
    const testsupport::ToolResult run =
        testsupport::RunToolIn(environment, QCoreApplication::applicationFilePath().toStdString(),
                               {"--gtest_filter=CupsServerLife.ACrashLeavesNoSchedulerBehind"});
    EXPECT_NE(run.exitCode, 0) << run.out;
    long long pid = 0;
    char folder[4096] = {};
    const size_t at = run.out.find("scheduler ");
    ASSERT_NE(at, std::string::npos) << run.out << run.err;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at, "scheduler %lld in %4095s", &pid, folder), 2) << run.out;
    if (pid == 0)
        GTEST_SKIP() << run.out;
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::ProcessIsGone(pid); }, 20000)) << "cupsd " << pid << " still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 20000)) << folder << " is still there";
}
