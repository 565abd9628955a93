// The printer model of a queue, chosen by the queue's make and model, on a private scheduler.
#include <gtest/gtest.h>

#include <memory>

#include "auxreport/text/tx_options.h"
#include "platform/printing/printers.h"
#include "support/cups_server.h"

using namespace auxreport;
using testsupport::CupsServer;

TEST(TxPrinterModel, ChosenByTheQueuesMakeAndModel)
{
    CupsServer server;
    if (!server.Available())
        GTEST_SKIP() << server.SkipReason();
    plat::SetVirtualPrinterDir("");
    qunsetenv(plat::kVirtualPrinterDirVariable);
    TprTxReportOptions o;
    o.LoadFromResource();

    struct Case { const char* queue; const char* model; const TprESCModel* expected; };
    const Case cases[] = {{"lq", "EPSON LQ-590 ESC/P2", &o.ESCModels(0)},
                          {"laser", "hp LaserJet 1320", &o.ESCModels(1)},
                          {"generic", "Generic Text Printer", nullptr}};
    for (const Case& c : cases) {
        CupsServer::Queue queue;
        queue.Name = c.queue;
        queue.Model = c.model;
        server.AddQueue(queue);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(plat::GetPrinterInfo(c.queue).Model, c.model);
        EXPECT_EQ(o.FindESCModelForPrinter(c.queue), c.expected) << c.queue;
    }
    EXPECT_EQ(o.FindESCModelForPrinter("LQ"), nullptr) << "names are matched exactly";
    EXPECT_EQ(o.FindESCModelForPrinter("missing"), nullptr);
    EXPECT_EQ(o.FindESCModelForPrinter(""), nullptr);
}
