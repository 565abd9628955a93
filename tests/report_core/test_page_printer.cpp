// Prepared pages printed to the program's PDF printer in the four print modes: the PDF is
// checked by qpdf, and pdfinfo and pdftotext tell its sheets, their sizes, order and title.
#include <gtest/gtest.h>

#include <QDir>
#include <sstream>

#include "platform/printing/printers.h"
#include "report/core/printing/page_printer.h"
#include "report/core/printing/print_modes.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "pdf_check.h"
#include "tool_run.h"

using namespace report;
using pdfcheck::Info;
using pdfcheck::Sizes;
using pdfcheck::Texts;

namespace {

constexpr double kPixelsPerMM = 96 / 25.4;

// Pages that write "Strona <n> kopia <copy>" near their top-left corner and "Koniec <n>" near
// their bottom-right corner.
class FakePages : public TfrxPrintablePages {
public:
    std::vector<TPage> pages;
    int stopAfter = -1;   // sheets drawn before the job is cancelled
    int drawn = 0;

    int Count() const override { return static_cast<int>(pages.size()); }
    TPage Page(int index) override { return pages.at(static_cast<size_t>(index)); }
    void Draw(int index, plat::TCanvas& canvas, double sx, double sy, double ox, double oy, int copy) override
    {
        const TPage& page = pages.at(static_cast<size_t>(index));
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-static_cast<int>(std::lround(18 * sy)));
        auto at = [&](double xmm, double ymm, const std::string& text) {
            canvas.TextOut(static_cast<int>(std::lround(ox + xmm * kPixelsPerMM * sx)),
                           static_cast<int>(std::lround(oy + ymm * kPixelsPerMM * sy)), text);
        };
        at(15, 15, "Strona " + std::to_string(index + 1) + " kopia " + std::to_string(copy));
        at(page.PaperWidth - 60, page.PaperHeight - 20, "Koniec " + std::to_string(index + 1));
        ++drawn;
    }
    bool Terminated() override { return stopAfter >= 0 && drawn >= stopAfter; }

    void Add(int count, int paper, double w, double h, TPrinterOrientation o = TPrinterOrientation::poPortrait)
    {
        for (int i = 0; i < count; ++i) {
            TPage page;
            page.PaperSize = paper;
            page.PaperWidth = w;
            page.PaperHeight = h;
            page.Orientation = o;
            pages.push_back(page);
        }
    }
};

// One scheduler with no queue for the whole program (libcups reads CUPS_SERVER once), so no
// printer of the machine takes part.
testsupport::CupsServer& Server()
{
    static testsupport::CupsServer server;
    return server;
}

class PagePrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Server().Available())
            GTEST_SKIP() << Server().SkipReason();
        plat::SetVirtualPrinterDir(dir.path());
        frxResetPrinterList();
        printer = frxGetPrinterList().GetSelectedPrinter();
        ASSERT_EQ(printer->Name(), "Vuskan PDF");
    }
    void TearDown() override
    {
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
    }
    // Prints and returns the one PDF written.
    std::string Print(FakePages& pages, const TfrxPrintOptionValues& options, bool expectDone = true)
    {
        EXPECT_EQ(frxPrintPreparedPages(pages, *printer, options, "Wydruk"), expectDone);
        const QStringList files = QDir(QString::fromStdString(dir.path())).entryList({"*.pdf"});
        if (!expectDone) {
            EXPECT_TRUE(files.isEmpty());
            return {};
        }
        EXPECT_EQ(files.size(), 1);
        if (files.size() != 1)
            return {};
        const std::string file = dir.file(files[0].toStdString());
        EXPECT_EQ(checktools::Run("qpdf", {"--check", file}).exitCode, 0);
        EXPECT_EQ(Info(file, "Title"), "Wydruk");
        return file;
    }
    testsupport::TempDir dir;
    TfrxCustomPrinter* printer = nullptr;
};

} // namespace

TEST_F(PagePrinter, CollatedAndUncollatedCopies)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(2, 9, 210, 297);
    TfrxPrintOptionValues options;
    options.Copies = 2;
    std::string file = Print(pages, options);
    EXPECT_EQ(Texts(file), (std::vector<std::string>{"Strona 1 kopia 1|Koniec 1", "Strona 2 kopia 1|Koniec 2",
                                                     "Strona 1 kopia 2|Koniec 1", "Strona 2 kopia 2|Koniec 2"}));
    EXPECT_EQ(Sizes(file), (std::vector<std::string>(4, "595x842")));
    QFile::remove(QString::fromStdString(file));

    options.Collate = false;
    file = Print(pages, options);
    EXPECT_EQ(Texts(file), (std::vector<std::string>{"Strona 1 kopia 1|Koniec 1", "Strona 1 kopia 1|Koniec 1",
                                                     "Strona 2 kopia 1|Koniec 2", "Strona 2 kopia 1|Koniec 2"}));
}

TEST_F(PagePrinter, RangesParityReverseAndPaperPerPage)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(2, 9, 210, 297);
    pages.Add(1, 11, 210, 148, TPrinterOrientation::poLandscape);
    pages.Add(2, 9, 210, 297);
    TfrxPrintOptionValues options;
    options.PrintPages = TfrxPrintPages::ppEven;
    options.Reverse = true;
    std::string file = Print(pages, options);
    EXPECT_EQ(Texts(file), (std::vector<std::string>{"Strona 4 kopia 1|Koniec 4", "Strona 2 kopia 1|Koniec 2"}));
    QFile::remove(QString::fromStdString(file));

    options = {};
    options.PageNumbers = "3,9,2";
    file = Print(pages, options);
    EXPECT_EQ(Texts(file), (std::vector<std::string>{"Strona 3 kopia 1|Koniec 3", "Strona 2 kopia 1|Koniec 2"}));
    EXPECT_EQ(Sizes(file), (std::vector<std::string>{"595x420", "595x842"}));
    QFile::remove(QString::fromStdString(file));

    options.PageNumbers = "2,x";
    EXPECT_THROW(frxPrintPreparedPages(pages, *printer, options, "Wydruk"), plat::EConvertError);
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList({"*.pdf"}).isEmpty());
}

TEST_F(PagePrinter, TwoSidedCollatedCopiesStartOnNewSheets)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(3, 9, 210, 297);
    TfrxPrintOptionValues options;
    options.Copies = 2;
    options.Duplex = TfrxDuplexMode::dmVertical;
    const std::string file = Print(pages, options);
    const std::vector<std::string> texts = Texts(file);
    EXPECT_EQ(Info(file, "Pages"), "8");
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[3], "");
    EXPECT_EQ(texts[4], "Strona 1 kopia 2|Koniec 1");
    EXPECT_EQ(texts[7], "");
}

TEST_F(PagePrinter, ScaleA4OnA3)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(1, 9, 210, 297);
    TfrxPrintOptionValues options;
    options.PrintMode = TfrxPrintMode::pmScale;
    options.PrintOnSheet = 8;
    const std::string file = Print(pages, options);
    EXPECT_EQ(Sizes(file), std::vector<std::string>{"842x1191"});
    EXPECT_EQ(Texts(file), std::vector<std::string>{"Strona 1 kopia 1|Koniec 1"});
}

TEST_F(PagePrinter, SplitA3OnA4)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(1, 8, 297, 420);
    TfrxPrintOptionValues options;
    options.PrintMode = TfrxPrintMode::pmSplit;
    options.PrintOnSheet = 9;
    const std::string file = Print(pages, options);
    EXPECT_EQ(Sizes(file), (std::vector<std::string>{"842x595", "842x595"}));
    EXPECT_EQ(Texts(file), (std::vector<std::string>{"Strona 1 kopia 1", "Koniec 1"}));
}

TEST_F(PagePrinter, JoinA5OnA4)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    FakePages pages;
    pages.Add(3, 11, 148, 210);
    TfrxPrintOptionValues options;
    options.PrintMode = TfrxPrintMode::pmJoin;
    options.PrintOnSheet = 9;
    std::string file = Print(pages, options);
    EXPECT_EQ(Sizes(file), (std::vector<std::string>{"842x595", "842x595"}));
    const std::vector<std::string> texts = Texts(file);
    ASSERT_EQ(texts.size(), 2u);
    for (const char* text : {"Strona 1 kopia 1", "Strona 2 kopia 1", "Koniec 1", "Koniec 2"})
        EXPECT_NE(texts[0].find(text), std::string::npos) << text;
    EXPECT_EQ(texts[1], "Strona 3 kopia 1|Koniec 3");
    QFile::remove(QString::fromStdString(file));

    // One page, two uncollated copies: both on one sheet.
    pages.pages.resize(1);
    options.Copies = 2;
    options.Collate = false;
    file = Print(pages, options);
    ASSERT_EQ(Texts(file).size(), 1u);
    EXPECT_NE(Texts(file)[0].find("kopia 2"), std::string::npos);
}

TEST_F(PagePrinter, CancelledJobLeavesNoFile)
{
    FakePages pages;
    pages.Add(3, 9, 210, 297);
    pages.stopAfter = 1;
    Print(pages, TfrxPrintOptionValues{}, false);
    EXPECT_FALSE(printer->Printing());
}

TEST_F(PagePrinter, SheetTooSmallForTheSplitIsRefused)
{
    FakePages pages;
    pages.Add(1, kCustomPaper, 400, 400);
    TfrxPrintOptionValues options;
    options.PrintMode = TfrxPrintMode::pmSplit;
    options.PrintOnSheet = kCustomPaper;
    options.SplitGap = 300;
    EXPECT_THROW(frxPrintPreparedPages(pages, *printer, options, "Wydruk"), EPrintLayout);
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList({"*.pdf"}).isEmpty());
}
