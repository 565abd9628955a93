// The banded report's printer: the built-in virtual printer's paper table and metrics, the
// program's PDF printer, a queue of a private CUPS scheduler with its papers and printable
// area, paper lookups and their errors.
#include <gtest/gtest.h>

#include "auxreport/core/banded/printer.h"
#include "print_fixture.h"

#include "support/tool_run.h"

using namespace auxreport;

namespace {

std::string PrinterErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(AuxPrinter, TheVirtualPrinterHasThePaperTableButNoDevice)
{
    printtest::Cups();
    TprPrinter printer;
    ASSERT_FALSE(printer.PrinterNames().empty());
    EXPECT_EQ(printer.PrinterNames()[0], "Virtual printer");
    printer.SetPrinterName("No such printer");
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_EQ(printer.PrinterName(), "Virtual printer");
    ASSERT_TRUE(printer.LoadPrinterInfo());
    EXPECT_EQ(printer.DevMode(), nullptr);
    ASSERT_TRUE(printer.LoadPrinterCaps());

    EXPECT_EQ(printer.PaperCount(), 66);
    EXPECT_EQ(printer.PaperNames()[8], "A4 210 x 297 мм");
    EXPECT_EQ(printer.PixelsPerInchX(), 600);
    EXPECT_EQ(printer.PixelsPerInchY(), 600);
    EXPECT_EQ(printer.PhysicalWidth(), 4960);
    EXPECT_EQ(printer.PhysicalHeight(), 7015);
    EXPECT_EQ(printer.PrintableLeft(), 118);
    EXPECT_EQ(printer.PrintableTop(), 118);
    EXPECT_EQ(printer.PrintableRight(), 4842);
    EXPECT_EQ(printer.PrintableBottom(), 6897);
    EXPECT_EQ(printer.MaxPaperWidth(), 4200);
    EXPECT_EQ(printer.MaxPaperHeight(), 5940);
    const TprPageInfo& info = printer.PageInfo();
    EXPECT_EQ(info.PaperSize(), 9);
    EXPECT_EQ(info.Width(), 2100);
    EXPECT_EQ(info.Height(), 2970);
    EXPECT_EQ(info.lMargin(), 5);
    EXPECT_EQ(info.bMargin(), 5);

    EXPECT_EQ(PrinterErrorOf([&] { printer.BeginDoc(); }), "Unaible create canvas for printer");
    EXPECT_FALSE(printer.Printing());
}

TEST(AuxPrinter, PaperLookupsAndTheirErrors)
{
    printtest::Cups();
    TprPrinter printer;
    printer.SetPrinterIndex(0);
    printer.CheckPrinter();
    EXPECT_EQ(printer.GetPaperCode(0), 1);
    EXPECT_EQ(printer.GetPaperCode(65), 68);
    EXPECT_EQ(PrinterErrorOf([&] { printer.GetPaperCode(66); }), "Invalid paper size index [66]");
    EXPECT_EQ(PrinterErrorOf([&] { printer.GetPaperCode(-1); }), "Invalid paper size index [-1]");
    EXPECT_EQ(printer.IndexOfPaper(50), 47);
    EXPECT_EQ(printer.IndexOfPaper(48), -1);
    EXPECT_EQ(printer.GetPaperSize(8), (std::pair{2970, 4200}));
    EXPECT_EQ(PrinterErrorOf([&] { printer.GetPaperSize(48); }), "Printer [Virtual printer] not support paper size [48]");

    const struct {
        int Width, Height;
        bool MM;
        std::optional<plat::TPaperMatch> Expected;
    } cases[] = {
        {2099, 2969, true, plat::TPaperMatch{9, false}},
        {2099, 2969, false, std::nullopt},
        {2970, 2100, true, plat::TPaperMatch{9, true}}, // A4 comes before A3 and its transverse rows
        {4200, 2970, false, plat::TPaperMatch{8, true}},
        {1234, 5678, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printer.FindPaperBySize(c.Width, c.Height, c.MM), c.Expected) << c.Width << "x" << c.Height;

    EXPECT_NE(PrinterErrorOf([&] { printer.SetPaperParams(8, false, 2970, 4200); }).find("Error while open printer [Virtual printer]"),
              std::string::npos);
}

TEST(AuxPrinter, ThePdfPrinterPrintsAnyPaperAt1200PixelsPerInch)
{
    VUSKAN_NEEDS_TOOLS("pdfinfo");
    printtest::PdfPrinterFolder folder;
    TprPrinter printer;
    ASSERT_GE(printer.PrinterNames().size(), 2u);
    EXPECT_EQ(printer.PrinterNames()[1], "Vuskan PDF");
    EXPECT_EQ(printer.PrinterName(), "Vuskan PDF"); // the default printer
    printer.CheckPrinter();
    ASSERT_NE(printer.DevMode(), nullptr);
    EXPECT_EQ(printer.DevMode()->PaperSize, 9);
    EXPECT_EQ(printer.PaperCount(), 66);
    EXPECT_EQ(printer.PixelsPerInchX(), 1200);
    EXPECT_EQ(printer.PhysicalWidth(), 9921);
    EXPECT_EQ(printer.PhysicalHeight(), 14031);
    EXPECT_EQ(printer.PrintableLeft(), 0);
    EXPECT_EQ(printer.PrintableBottom(), 14031);
    EXPECT_EQ(printer.PageInfo().Width(), 2100);
    EXPECT_EQ(printer.PageInfo().lMargin(), 0);

    // A size of its own, turned.
    EXPECT_TRUE(printer.SetPaperParams(-1, true, 3000, 2000));
    EXPECT_EQ(printer.PageInfo().PaperSize(), -1);
    EXPECT_EQ(printer.PageInfo().Width(), 3000);
    EXPECT_EQ(printer.PageInfo().Height(), 2000);
    EXPECT_EQ(printer.PageInfo().Orientation(), TprPrinterOrientation::poLandscape);
    EXPECT_EQ(printer.PhysicalWidth(), 14173);
    // A paper of the table, turned.
    EXPECT_TRUE(printer.SetPaperParams(11, true, 2100, 1480));
    EXPECT_EQ(printer.PageInfo().Width(), 2100);
    EXPECT_EQ(printer.PageInfo().Height(), 1480);

    printer.Title = "Próba";
    printer.BeginDoc();
    ASSERT_NE(printer.Painter(), nullptr);
    printer.NewPage();
    printer.EndDoc();
    ASSERT_EQ(folder.Files().size(), 1u);
    const std::vector<QSizeF> sizes = printtest::PdfPageSizes(folder.Files()[0]);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0].width(), 595.3, 1); // A5 turned: 210 x 148 mm
    EXPECT_NEAR(sizes[0].height(), 419.5, 1);
}

TEST(AuxPrinter, AQueueOffersItsPapersAndPrintableArea)
{
    if (!printtest::Cups().Available())
        GTEST_SKIP() << printtest::Cups().SkipReason();
    testsupport::CupsServer::Queue queue;
    queue.Name = "Biuro";
    printtest::Cups().AddQueue(queue);
    TprPrinter printer;
    printer.SetPrinterName("biuro");
    ASSERT_EQ(printer.PrinterName(), "Biuro");
    printer.CheckPrinter();
    ASSERT_EQ(printer.PaperCount(), 1);
    EXPECT_EQ(printer.GetPaperCode(0), 9);
    EXPECT_EQ(printer.GetPaperSize(9), (std::pair{2100, 2970}));
    // The queue cannot print 1/4 inch at the sides and 1/2 inch at the top and bottom.
    const TprPageInfo& info = printer.PageInfo();
    EXPECT_EQ(info.Width(), 2100);
    EXPECT_EQ(info.Height(), 2970);
    EXPECT_EQ(info.lMargin(), 6);
    EXPECT_EQ(info.rMargin(), 6);
    EXPECT_EQ(info.tMargin(), 13);
    EXPECT_EQ(info.bMargin(), 13);
    const int dpi = printer.PixelsPerInchX();
    ASSERT_GT(dpi, 0);
    EXPECT_EQ(printer.PrintableLeft(), static_cast<int>(std::lround(0.25 * dpi)));
    EXPECT_EQ(printer.PrintableTop(), static_cast<int>(std::lround(0.5 * dpi)));
    EXPECT_EQ(printer.PhysicalWidth() - printer.PrintableRight(), printer.PrintableLeft());
}
