// The report library's printers: the list over a private CUPS scheduler and the program's PDF
// printer, the stand-in with no printer at all, paper and bin lookups, job settings, and jobs
// that reach a PDF file, a print file or a queue.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <memory>

#include "platform/printing/printers.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "pdf_check.h"
#include "tool_run.h"

using namespace report;
using testsupport::CupsServer;

namespace {

// One scheduler for the whole program: libcups reads CUPS_SERVER once.
CupsServer& PrinterServer()
{
    static CupsServer server;
    return server;
}

class Printers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrinterServer().Available())
            GTEST_SKIP() << PrinterServer().SkipReason();
        qunsetenv(plat::kVirtualPrinterDirVariable);
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
        frxSetMessageBoxHook({});
        frxSetPrinterPropertiesHook({});
    }
    // The virtual PDF printer in a folder of its own, selected.
    TfrxPrinter& PdfPrinter()
    {
        plat::SetVirtualPrinterDir(dir.path());
        frxResetPrinterList();
        auto* printer = dynamic_cast<TfrxPrinter*>(frxGetPrinterList().GetSelectedPrinter());
        EXPECT_NE(printer, nullptr);
        return *printer;
    }
    static void PrintSheets(TfrxCustomPrinter& printer, const std::vector<std::pair<int, TPrinterOrientation>>& sheets)
    {
        printer.StartJob();
        for (const auto& [paper, orientation] : sheets) {
            printer.SetJobSettings(paper, 0, 0, orientation, kDefaultBin, 0, 1);
            printer.StartSheet();
            printer.Canvas().TextOut(100, 100, "Zażółć gęślą jaźń");
            printer.EndSheet();
        }
        printer.EndJob();
    }

    testsupport::TempDir dir;
    std::vector<std::string> messages;
};

} // namespace

TEST(PaperTable, LookupGivesMillimetres)
{
    struct Case {
        int code;
        bool found;
        double width, height;
    } cases[] = {{9, true, 210, 297}, {1, true, 215.9, 279.4}, {8, true, 297, 420}, {68, true, 322, 445},
                 {48, false, -1, -1}, {49, false, -1, -1}, {0, false, -1, -1}, {256, false, -1, -1}};
    for (const Case& c : cases) {
        double w = -1, h = -1;
        EXPECT_EQ(frxLookupPaperDimensions(c.code, w, h), c.found) << c.code;
        EXPECT_DOUBLE_EQ(w, c.width) << c.code;
        EXPECT_DOUBLE_EQ(h, c.height) << c.code;
    }
}

TEST_F(Printers, NoPrinterGivesTheVirtualStandIn)
{
    PrinterServer().RemoveQueues();
    frxResetPrinterList();
    TfrxPrinters& list = frxGetPrinterList();
    EXPECT_FALSE(list.HasPhysicalPrinters());
    EXPECT_TRUE(list.Printers().empty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SelectedIndex(), 0);
    TfrxCustomPrinter* printer = list.GetSelectedPrinter();
    ASSERT_NE(dynamic_cast<TfrxVirtualPrinter*>(printer), nullptr);
    EXPECT_EQ(printer->Name(), "Virtual");
    EXPECT_TRUE(printer->Initialized());
    EXPECT_EQ(printer->DPIX(), 600);
    EXPECT_EQ(printer->DefPaper(), 9);
    ASSERT_EQ(printer->Papers().size(), 67u);
    EXPECT_EQ(printer->Papers()[0], (TfrxPrinterItem{"Custom", 256, ""}));
    EXPECT_EQ(printer->IndexOfPaper(9), 9);
    EXPECT_EQ(printer->IndexOfPaper(50), 48);
    EXPECT_EQ(printer->PaperCodeOfName("no such paper"), 256);
    EXPECT_EQ(printer->PaperCodeOfName(printer->Papers()[9].Name), 9);
    EXPECT_EQ(printer->BinCodeOfName("no such bin"), 7);
    EXPECT_EQ(printer->BinCodeOfName("DEFAULT"), 7);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(1), nullptr);

    struct Case {
        int paper;
        double width, height;
        TPrinterOrientation orientation;
        int wantPaper;
        double wantWidth, wantHeight;
    } cases[] = {{9, 0, 0, TPrinterOrientation::poLandscape, 9, 297, 210},
                 {9, 1, 1, TPrinterOrientation::poPortrait, 9, 210, 297},
                 {48, 100, 50, TPrinterOrientation::poPortrait, 256, 100, 50},
                 {256, 120, 80, TPrinterOrientation::poLandscape, 256, 120, 80}};
    for (const Case& c : cases) {
        printer->SetPageGeometry(c.paper, c.width, c.height, c.orientation);
        EXPECT_EQ(printer->Paper(), c.wantPaper) << c.paper;
        EXPECT_EQ(printer->PaperWidth(), c.wantWidth) << c.paper;
        EXPECT_EQ(printer->PaperHeight(), c.wantHeight) << c.paper;
        EXPECT_EQ(printer->Orientation(), c.orientation);
        EXPECT_EQ(printer->LeftMargin() + printer->TopMargin() + printer->RightMargin() + printer->BottomMargin(), 20);
    }
    printer->SetJobSettings(11, 0, 0, TPrinterOrientation::poPortrait, 2, 1, 3);
    EXPECT_EQ(printer->ChosenBin(), 2);
    EXPECT_EQ(printer->PaperWidth(), 148);
    // Its jobs do nothing and fail nothing.
    PrintSheets(*printer, {{9, TPrinterOrientation::poPortrait}});
    EXPECT_TRUE(messages.empty());
}

TEST_F(Printers, PdfPrinterLeadsTheListBeforeTheQueues)
{
    CupsServer::Queue queue;
    queue.Name = "office";
    queue.Location = "Room 12";
    queue.InputSlots = {"Auto", "Upper", "Lower", "Manual", "Tray3"};
    queue.Duplex = true;
    PrinterServer().AddQueue(queue);

    TfrxPrinter& pdf = PdfPrinter();
    TfrxPrinters& list = frxGetPrinterList();
    EXPECT_TRUE(list.HasPhysicalPrinters());
    ASSERT_GE(list.Printers().size(), 2u);
    EXPECT_EQ(list.Printers()[0], "Vuskan PDF");
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(pdf.Port(), dir.path());
    EXPECT_TRUE(pdf.Initialized());
    EXPECT_GT(pdf.DPIX(), 0);
    EXPECT_EQ(pdf.IndexOfPaper(9), 9);

    const int office = list.IndexOf("OFFICE");
    ASSERT_GT(office, 0);
    TfrxCustomPrinter* printer = list.GetItem(office);
    EXPECT_FALSE(printer->Initialized());
    list.SelectPrinter(office);
    ASSERT_TRUE(printer->Initialized());
    EXPECT_EQ(printer->Port(), "Room 12");
    std::vector<int> bins;
    for (const auto& bin : printer->Bins())
        bins.push_back(bin.Code);
    EXPECT_EQ(bins, (std::vector<int>{7, 1, 2, 4, 256}));
    EXPECT_EQ(printer->Bins()[0].Name, "Default");
    EXPECT_EQ(printer->DuplexModes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(printer->DefPaper(), 9);
    EXPECT_EQ(printer->PaperWidth(), 210);
    EXPECT_EQ(printer->PaperHeight(), 297);
    EXPECT_EQ(printer->Papers()[0].Code, 256);
    EXPECT_GE(printer->IndexOfPaper(9), 1);
    // The queue's imageable area: 18 pt at the sides, 36 pt at top and bottom.
    EXPECT_EQ(printer->LeftMargin(), 6);
    EXPECT_EQ(printer->RightMargin(), 6);
    EXPECT_EQ(printer->TopMargin(), 13);
    EXPECT_EQ(printer->BottomMargin(), 13);

    list.SelectPrinter(-1);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.GetDefaultPrinterName(), "Vuskan PDF");
}

TEST_F(Printers, JobSettingsMapBinAndDuplex)
{
    CupsServer::Queue queue;
    queue.Name = "duplexer";
    queue.InputSlots = {"Auto", "Upper", "Lower"};
    queue.Duplex = true;
    PrinterServer().AddQueue(queue);
    TfrxPrinters& list = frxGetPrinterList();
    list.SelectPrinter(list.IndexOf("duplexer"));
    auto* printer = dynamic_cast<TfrxPrinter*>(list.GetSelectedPrinter());
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(printer->Initialized());

    // The report's duplex numbering: 0 the printer's default, 1 vertical, 2 horizontal, 3 simplex.
    struct Case {
        int bin, duplex;
        int wantBin, wantDuplex;
    } cases[] = {{7, 0, 7, printer->DefDuplex()}, {2, 1, 2, 2}, {1, 2, 1, 3}, {7, 3, 7, 1}};
    for (const Case& c : cases) {
        printer->SetJobSettings(9, 0, 0, TPrinterOrientation::poLandscape, c.bin, c.duplex, 2);
        EXPECT_EQ(printer->JobBin(), c.wantBin) << c.bin;
        EXPECT_EQ(printer->JobDuplex(), c.wantDuplex) << c.duplex;
        EXPECT_EQ(printer->JobCopies(), 2);
        EXPECT_EQ(printer->Paper(), 9);
        EXPECT_EQ(printer->PaperWidth(), 297);
        EXPECT_EQ(printer->PaperHeight(), 210);
    }

    // What the properties dialog chose replaces the automatic bin and any duplex mode.
    frxSetPrinterPropertiesHook([](TfrxCustomPrinter& p) {
        EXPECT_EQ(p.Bins().size(), 3u);
        return std::optional<TfrxPrinterChoice>(TfrxPrinterChoice{2, 2});
    });
    EXPECT_TRUE(printer->ShowPropertiesDialog());
    EXPECT_EQ(printer->ChosenBin(), 2);
    EXPECT_EQ(printer->ChosenDuplex(), 2);
    printer->SetJobSettings(9, 0, 0, TPrinterOrientation::poPortrait, 7, 3, 1);
    EXPECT_EQ(printer->JobBin(), 2);
    EXPECT_EQ(printer->JobDuplex(), 2);
    printer->SetJobSettings(9, 0, 0, TPrinterOrientation::poPortrait, 1, 3, 1);
    EXPECT_EQ(printer->JobBin(), 1);
    // A cancelled dialog changes nothing.
    frxSetPrinterPropertiesHook([](TfrxCustomPrinter&) { return std::optional<TfrxPrinterChoice>(); });
    EXPECT_FALSE(printer->ShowPropertiesDialog());
    EXPECT_EQ(printer->ChosenBin(), 2);
    // The end of a job forgets the choice.
    printer->EndJob();
    EXPECT_EQ(printer->ChosenBin(), -1);
    EXPECT_EQ(printer->ChosenDuplex(), -1);
}

TEST_F(Printers, PdfJobHasItsSheetsSizesAndTitle)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    TfrxPrinter& printer = PdfPrinter();
    PrintSheets(printer, {{9, TPrinterOrientation::poPortrait}, {11, TPrinterOrientation::poLandscape}});
    const std::string file = dir.file("Zizo_Report_Document-1.pdf");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
    EXPECT_EQ(checktools::Run("qpdf", {"--check", file}).exitCode, 0);
    EXPECT_EQ(pdfcheck::Info(file, "Title"), "Zizo Report Document");
    EXPECT_EQ(pdfcheck::Info(file, "Pages"), "2");
    EXPECT_EQ(pdfcheck::Info(file, "Page    1 size"), "595 x 842 pts (A4)");
    EXPECT_EQ(pdfcheck::Info(file, "Page    2 size"), "595 x 420 pts (A5)");
    EXPECT_NE(checktools::Run("pdftotext", {file, "-"}).out.find("Zażółć gęślą jaźń"), std::string::npos);

    printer.SetTitle("Zestawienie");
    PrintSheets(printer, {{9, TPrinterOrientation::poPortrait}});
    EXPECT_EQ(pdfcheck::Info(dir.file("Zestawienie-1.pdf"), "Title"), "Zestawienie");
}

TEST_F(Printers, AbortedJobLeavesNoFileAndEndsOnce)
{
    TfrxPrinter& printer = PdfPrinter();
    printer.StartJob();
    printer.SetJobSettings(9, 0, 0, TPrinterOrientation::poPortrait, 7, 0, 1);
    printer.StartSheet();
    printer.EndSheet();
    ASSERT_NE(printer.Job(), nullptr);
    printer.AbortJob();
    EXPECT_EQ(printer.Job(), nullptr);
    EXPECT_FALSE(printer.Printing());
    printer.EndJob();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("Zizo_Report_Document-1.pdf"))));
}

TEST_F(Printers, PrintToFileReplacesTheFileWhole)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    TfrxPrinter& printer = PdfPrinter();
    const std::string target = dir.file("wydruk.prn");
    {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    printer.SetFileName(target);
    printer.StartJob();
    printer.SetJobSettings(9, 0, 0, TPrinterOrientation::poPortrait, 7, 0, 1);
    printer.StartSheet();
    printer.EndSheet();
    EXPECT_EQ(CupsServer::ReadFile(target), QByteArray("old contents"));
    printer.AbortJob();
    EXPECT_EQ(CupsServer::ReadFile(target), QByteArray("old contents"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target + ".part")));

    PrintSheets(printer, {{9, TPrinterOrientation::poPortrait}});
    EXPECT_TRUE(CupsServer::ReadFile(target).startsWith("%PDF"));
    EXPECT_EQ(checktools::Run("qpdf", {"--check", target}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target + ".part")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("Zizo_Report_Document-1.pdf"))));
}

TEST_F(Printers, RawJobReachesTheQueueUnchanged)
{
    CupsServer::Queue queue;
    queue.Name = "dotmatrix";
    const std::string device = PrinterServer().AddQueue(queue);
    TfrxPrinters& list = frxGetPrinterList();
    list.SelectPrinter(list.IndexOf("dotmatrix"));
    TfrxCustomPrinter* printer = list.GetSelectedPrinter();
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(printer->Name(), "dotmatrix");
    const std::string first = "\x1b@Zaż\xf3\xb3\xe6\r\n";
    const std::string second = std::string("\x00\xff\x0c", 3);
    printer->SetTitle("Faktura");
    printer->StartRawJob();
    printer->WriteRawData(first);
    printer->WriteRawData(second);
    printer->EndRawJob();
    ASSERT_TRUE(PrinterServer().WaitForJobs("dotmatrix"));
    EXPECT_EQ(CupsServer::ReadFile(device).toStdString(), first + second);
}

TEST_F(Printers, QueueThatVanishedIsNotValid)
{
    CupsServer::Queue queue;
    queue.Name = "gone";
    PrinterServer().AddQueue(queue);
    PdfPrinter();   // selected first, so the queue is not yet initialised
    TfrxPrinters& list = frxGetPrinterList();
    const int gone = list.IndexOf("gone");
    ASSERT_GE(gone, 0);
    ASSERT_EQ(PrinterServer().Run("lpadmin", {"-x", "gone"}), 0);
    list.SelectPrinter(gone);
    EXPECT_FALSE(list.GetItem(gone)->Initialized());
    EXPECT_EQ(messages, std::vector<std::string>{"Printer selected is not valid"});
    // Such a printer takes no geometry and starts no sheet.
    list.GetItem(gone)->SetPageGeometry(9, 0, 0, TPrinterOrientation::poPortrait);
    EXPECT_THROW(list.GetItem(gone)->StartSheet(), plat::EPrinter);
}

TEST_F(Printers, GraphicalJobReachesTheQueue)
{
    CupsServer::Queue queue;
    queue.Name = "laser";
    queue.InputSlots = {"Auto", "Upper", "Lower"};
    queue.Duplex = true;
    const std::string device = PrinterServer().AddQueue(queue);
    TfrxPrinters& list = frxGetPrinterList();
    list.SelectPrinter(list.IndexOf("laser"));
    auto* printer = dynamic_cast<TfrxPrinter*>(list.GetSelectedPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->CopiesByDevice());
    printer->SetTitle("Karta");
    printer->StartJob();
    printer->SetJobSettings(9, 0, 0, TPrinterOrientation::poPortrait, 2, 1, 1);
    printer->StartSheet();
    printer->Canvas().TextOut(200, 200, "Karta wyposażenia");
    printer->EndSheet();
    printer->EndJob();
    ASSERT_TRUE(PrinterServer().WaitForJobs("laser"));
    const QByteArray sent = CupsServer::ReadFile(device);
    EXPECT_TRUE(sent.startsWith("%PDF")) << sent.left(40).toStdString();
    EXPECT_TRUE(messages.empty());
}
