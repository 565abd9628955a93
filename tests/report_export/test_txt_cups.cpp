// Printing the dot-matrix export on a CUPS queue of a private scheduler: the queue's device
// receives the initialisation bytes and the file unchanged; a queue that refuses the job is
// reported and the exported file stays.
#include <gtest/gtest.h>

#include "export_pages.h"
#include "platform/printing/printers.h"
#include "report/core/printing/printers.h"
#include "report/export/txt/txt_export.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"

using namespace report;
using namespace exportfixture;
using testsupport::CupsServer;

namespace {

// One scheduler for the whole program: libcups reads CUPS_SERVER once.
CupsServer& Server()
{
    static CupsServer server;
    return server;
}

struct TxtCups : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxTXTExport filter{nullptr};

    void SetUp() override
    {
        if (!Server().Available())
            GTEST_SKIP() << Server().SkipReason();
        qunsetenv(plat::kVirtualPrinterDirVariable);
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
        filter.SetShowDialog(false);
        filter.SetPrinterDialog(false);
        filter.SetPrintAfter(true);
        filter.SetFileName(dir.file("out.prn"));
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
        BuildSampleReport(pages);
    }
    void TearDown() override { frxResetPrinterList(); }
};

TEST_F(TxtCups, TheQueueReceivesTheInitBytesAndTheFile)
{
    CupsServer::Queue queue;
    queue.Name = "igla";
    const std::string device = Server().AddQueue(queue);
    frxResetPrinterList();
    TfrxPrinters& list = frxGetPrinterList();
    list.SelectPrinter(list.IndexOf("igla"));
    filter.PrinterTypes().Select(1);
    filter.PrinterTypes().Type(1).Commands[0].Enabled = true;   // Reset
    ASSERT_TRUE(frxExportPages(pages, filter));
    ASSERT_TRUE(Server().WaitForJobs("igla"));
    const std::string file = ReadFile(dir.file("out.prn"));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(CupsServer::ReadFile(device).toStdString(), filter.InitString() + file);
    EXPECT_EQ(filter.InitString().substr(0, 2), "\x1B\x40");
}

TEST_F(TxtCups, ARefusedJobIsReportedAndTheFileStays)
{
    // Another queue stays, so the machine still has a printer when this one goes.
    CupsServer::Queue other;
    other.Name = "zostaje";
    Server().AddQueue(other);
    CupsServer::Queue queue;
    queue.Name = "wylaczona";
    Server().AddQueue(queue);
    frxResetPrinterList();
    TfrxPrinters& list = frxGetPrinterList();
    list.SelectPrinter(list.IndexOf("wylaczona"));
    ASSERT_EQ(Server().Run("lpadmin", {"-x", "wylaczona"}), 0);
    frxExportPages(pages, filter);
    EXPECT_EQ(report.Errors().Count(), 1);
    EXPECT_FALSE(ReadFile(dir.file("out.prn")).empty());
}

} // namespace
