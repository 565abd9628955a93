// Printer queues of a private CUPS scheduler: what a queue says about itself, and a raw job
// arriving byte for byte on its device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/printing/print_job.h"
#include "support/cups_server.h"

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
