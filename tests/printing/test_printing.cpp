// The virtual printer, print jobs and the paper table. Nothing here reaches a real printer.
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

#include "platform/printing/print_job.h"
#include "support/temp_dir.h"

using namespace plat;

namespace {

std::string ReadAll(const std::string& name)
{
    QFile f(QString::fromStdString(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

size_t Count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

struct VirtualPrinter : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override { SetVirtualPrinterDir(dir.path()); }
    void TearDown() override { SetVirtualPrinterDir(""); }
};

} // namespace

TEST_F(VirtualPrinter, HeadsThePrinterListAndIsTheDefault)
{
    EXPECT_TRUE(VirtualPrinterEnabled());
    EXPECT_EQ(VirtualPrinterDir(), dir.path());
    ASSERT_FALSE(PrinterNames().empty());
    EXPECT_EQ(PrinterNames().front(), kVirtualPrinterName);
    EXPECT_EQ(DefaultPrinterName(), kVirtualPrinterName);
    EXPECT_EQ(TPrinterSettings{}.EffectivePrinter(), kVirtualPrinterName);
    EXPECT_TRUE(IsVirtualPrinter(kVirtualPrinterName));
    EXPECT_FALSE(IsVirtualPrinter("Laser"));
}

TEST(VirtualPrinterSwitch, FolderFromTheEnvironmentUnlessSetHere)
{
    SetVirtualPrinterDir("");
    qunsetenv(kVirtualPrinterDirVariable);
    EXPECT_FALSE(VirtualPrinterEnabled());
    EXPECT_FALSE(IsVirtualPrinter(kVirtualPrinterName));
    qputenv(kVirtualPrinterDirVariable, "/tmp/from-env");
    EXPECT_EQ(VirtualPrinterDir(), "/tmp/from-env");
    SetVirtualPrinterDir("/tmp/from-api");
    EXPECT_EQ(VirtualPrinterDir(), "/tmp/from-api");
    SetVirtualPrinterDir("");
    qunsetenv(kVirtualPrinterDirVariable);
}

TEST_F(VirtualPrinter, GraphicalJobWritesAPdfWithEachPagesSize)
{
    std::string file;
    {
        TPrintJob job(TPrinterSettings{}, "Stan wyposażenia");
        QPainter& p1 = job.NewPage(PaperSizeMM(TPaperSize::psA4));
        p1.drawText(QPointF(20 * job.DotsPerMM(), 20 * job.DotsPerMM()), "strona 1");
        QPainter& p2 = job.NewPage(PaperSizeMM(TPaperSize::psA4, TPrinterOrientation::poLandscape));
        p2.drawLine(0, 0, 100, 100);
        job.EndDoc();
        EXPECT_EQ(job.PageCount(), 2);
        file = job.OutputFileName();
    }
    EXPECT_EQ(file, dir.file("Stan_wyposażenia-1.pdf"));
    const std::string pdf = ReadAll(file);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(Count(pdf, "/MediaBox [0 0 595.000000 842.000000]"), 1u);
    EXPECT_EQ(Count(pdf, "/MediaBox [0 0 842.000000 595.000000]"), 1u) << "landscape A4 page";
    // The next job does not overwrite the first.
    TPrintJob next(TPrinterSettings{}, "Stan wyposażenia");
    next.NewPage(PaperSizeMM(TPaperSize::psA4));
    next.EndDoc();
    EXPECT_EQ(next.OutputFileName(), dir.file("Stan_wyposażenia-2.pdf"));
}

TEST_F(VirtualPrinter, FileNamesKeepTheTitlesLetters)
{
    struct Case { std::string title; std::string name; };
    const std::vector<Case> cases = {
        {"Zażółć gęślą jaźń", "Zażółć_gęślą_jaźń-1.pdf"},
        {"Dokument P1/2024 (kopia)", "Dokument_P1_2024__kopia_-1.pdf"},
        {"../..", "_____-1.pdf"},
        {"", "job-1.pdf"},
        {std::string(300, 'x'), std::string(100, 'x') + "-1.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualPrinterFileName(c.title, "pdf"), dir.file(c.name)) << c.title;
}

TEST_F(VirtualPrinter, AnAbortedJobLeavesNoFile)
{
    std::string file;
    {
        TPrintJob job(TPrinterSettings{}, "x");
        job.NewPage(PaperSizeMM(TPaperSize::psA4));
        file = job.OutputFileName();
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(VirtualPrinter, RawJobKeepsTheBytes)
{
    const std::string bytes("\x1b@Stan\x00\xff\r\n\f", 11);
    const std::string first = PrintRawJob("", "raw", bytes);
    const std::string second = PrintRawJob(kVirtualPrinterName, "raw", bytes);
    EXPECT_EQ(first, dir.file("raw-1.prn"));
    EXPECT_EQ(second, dir.file("raw-2.prn"));
    EXPECT_EQ(ReadAll(first), bytes);
}

TEST(PaperTable, SizesAndOrientation)
{
    struct Case {
        TPaperSize paper;
        double width, height;
        const char* name;
    };
    const std::vector<Case> cases = {
        {TPaperSize::psA4, 210, 297, "A4"},
        {TPaperSize::psA3, 297, 420, "A3"},
        {TPaperSize::psA5, 148, 210, "A5"},
        {TPaperSize::psLetter, 215.9, 279.4, "Letter"},
        {TPaperSize::psLegal, 215.9, 355.6, "Legal"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaperSizeMM(c.paper), QSizeF(c.width, c.height)) << c.name;
        EXPECT_EQ(PaperSizeMM(c.paper, TPrinterOrientation::poLandscape), QSizeF(c.height, c.width)) << c.name;
        EXPECT_EQ(PaperFromSizeMM(QSizeF(c.height + 0.5, c.width)), c.paper) << c.name;
        EXPECT_STREQ(PaperName(c.paper), c.name);
    }
    EXPECT_EQ(PaperFromSizeMM(QSizeF(100, 100)), TPaperSize::psA4);
    EXPECT_EQ(ToQPageSize(TPaperSize::psA4).id(), QPageSize::A4);
}
