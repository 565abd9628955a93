// A prepared report printed to the program's PDF printer through the report's print options
// and the print dialog: qpdf checks the PDF, pdfinfo and pdftotext tell its sheets, sizes,
// order and title.
#include <gtest/gtest.h>

#include <QDir>
#include <regex>

#include "platform/printing/printers.h"
#include "pdf_check.h"
#include "prepared_fixture.h"
#include "report/core/printing/print_dialog.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using pdfcheck::Info;
using pdfcheck::Sizes;
using pdfcheck::Texts;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

testsupport::CupsServer& PreviewPrintServer()
{
    static testsupport::CupsServer server;
    return server;
}

class PreparedPrint : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        if (!PreviewPrintServer().Available())
            GTEST_SKIP() << PreviewPrintServer().SkipReason();
        plat::SetVirtualPrinterDir(dir.path());
        frxResetPrinterList();
        ASSERT_EQ(frxGetPrinterList().GetSelectedPrinter()->Name(), "Vuskan PDF");
        t.report.PrintOptions()->SetShowDialog(false);
        t.report.ReportOptions()->SetName("Wykaz sprzętu");
    }
    void TearDown() override
    {
        frxPrintDialogHook() = [](TfrxPrintOptionValues& o, int page, int count) {
            return frxPrintDialog(o, page, count);
        };
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
        PreparedTest::TearDown();
    }
    std::vector<std::string> Pdfs() const
    {
        std::vector<std::string> files;
        for (const QString& name : QDir(QString::fromStdString(dir.path())).entryList({"*.pdf"}))
            files.push_back(dir.file(name.toStdString()));
        return files;
    }
    // Prints and returns the one PDF written (checked by qpdf), then removes it from the folder.
    std::string Printed()
    {
        EXPECT_TRUE(t.Pages().Print());
        const std::vector<std::string> files = Pdfs();
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1)
            return {};
        EXPECT_EQ(checktools::Run("qpdf", {"--check", files[0]}).exitCode, 0);
        const std::string kept = dir.file("printed.pdf.keep");
        QFile::remove(QString::fromStdString(kept));
        QFile::rename(QString::fromStdString(files[0]), QString::fromStdString(kept));
        return kept;
    }
    // The page number ("Strona n") of every sheet.
    static std::vector<int> PageNumbers(const std::string& file)
    {
        std::vector<int> numbers;
        const std::regex page("Strona ([0-9]+)");
        for (const std::string& sheet : Texts(file)) {
            std::smatch m;
            numbers.push_back(std::regex_search(sheet, m, page) ? std::stoi(m[1]) : 0);
        }
        return numbers;
    }

    testsupport::TempDir dir;
    Template t;
};

} // namespace

TEST_F(PreparedPrint, PagesPrintWithTheReportsOptionsAndTitle)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    t.Run(5, 2);
    ASSERT_EQ(t.Pages().GetCount(), 3);
    t.report.PrintOptions()->SetCopies(2);
    std::vector<std::string> printed;
    t.report.OnPrintPage = [&printed](TfrxComponent* page, int copy) {
        printed.push_back(page->Name() + "/" + std::to_string(copy));
    };
    int before = 0, after = 0;
    t.report.OnPrintReport = [&before](TfrxReport&) { ++before; };
    t.report.OnAfterPrintReport = [&after](TfrxReport&) { ++after; };

    const std::string file = Printed();
    EXPECT_EQ(Info(file, "Title"), "Wykaz sprzętu");
    EXPECT_EQ(PageNumbers(file), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(Sizes(file), std::vector<std::string>(6, "595x842"));
    EXPECT_NE(Texts(file)[0].find("Wiersz 1"), std::string::npos) << Texts(file)[0];
    EXPECT_EQ(printed, (std::vector<std::string>{"Page1/1", "Page1/1", "Page1/1", "Page1/2", "Page1/2", "Page1/2"}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(t.Pages().CopyNo(), 0);
}

TEST_F(PreparedPrint, TheScriptsPrintHandlerRunsWhenFormsAreKept)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    t.Run(2, 2);
    t.report.ScriptText()->Lines().SetText("procedure Printing(Sender: Variant);\nbegin\n"
                                          "  Set('Printed', 1);\nend;\n\nbegin\nend.");
    ASSERT_TRUE(t.report.CompileReportScript()) << t.report.Errors().Text();
    t.report.SetOnReportPrint("Printing");
    for (const bool destroyForms : {true, false}) {
        t.report.Variables().SetVariable("Printed", plat::Variant(0));
        t.report.EngineOptions()->SetDestroyForms(destroyForms);
        Printed();
        EXPECT_EQ(t.report.Variables().GetVariable("Printed"), plat::Variant(destroyForms ? 0 : 1))
            << "DestroyForms " << destroyForms;
    }
}

TEST_F(PreparedPrint, ModesRangesAndOrder)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    t.Run(9, 2);
    ASSERT_EQ(t.Pages().GetCount(), 5);
    struct Case {
        const char* what;
        std::function<void(TfrxPrintOptions&)> set;
        std::vector<int> pages;
        std::vector<std::string> sizes;
    };
    const std::vector<Case> cases = {
        {"range 2,4 of five, with an entry past the end", [](TfrxPrintOptions& o) { o.SetPageNumbers("2,4,9"); },
         {2, 4}, {"595x842", "595x842"}},
        {"even pages in reverse", [](TfrxPrintOptions& o) {
             o.SetPrintPages(TfrxPrintOptions::ppEven);
             o.SetReverse(true);
         },
         {4, 2}, {"595x842", "595x842"}},
        {"uncollated copies", [](TfrxPrintOptions& o) {
             o.SetPageNumbers("1");
             o.SetCopies(2);
             o.SetCollate(false);
         },
         {1, 1}, {"595x842", "595x842"}},
        {"A4 scaled on A3", [](TfrxPrintOptions& o) {
             o.SetPageNumbers("3");
             o.SetPrintMode(TfrxPrintOptions::pmScale);
             o.SetPrintOnSheet(8);
         },
         {3}, {"842x1191"}},
        {"A4 pages joined on A3", [](TfrxPrintOptions& o) {
             o.SetPageNumbers("1-3");
             o.SetPrintMode(TfrxPrintOptions::pmJoin);
             o.SetPrintOnSheet(8);
         },
         {1, 3}, {"1191x842", "1191x842"}},
    };
    for (const Case& c : cases) {
        TfrxPrintOptions& options = *t.report.PrintOptions();
        options.Clear();
        options.SetShowDialog(false);
        c.set(options);
        const std::string file = Printed();
        EXPECT_EQ(PageNumbers(file), c.pages) << c.what;
        EXPECT_EQ(Sizes(file), c.sizes) << c.what;
    }
}

TEST_F(PreparedPrint, TheDialogChangesTheOptionsForOneJobOnly)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    t.Run(5, 2);
    TfrxPrintOptions& options = *t.report.PrintOptions();
    options.SetShowDialog(true);
    options.SetCopies(3);
    int askedPage = 0, askedCount = 0;
    frxPrintDialogHook() = [&](TfrxPrintOptionValues& values, int page, int count) {
        askedPage = page;
        askedCount = count;
        EXPECT_EQ(values.Copies, 3);
        values.Copies = 1;
        values.PageNumbers = "2";
        values.Duplex = TfrxDuplexMode::dmVertical;
        return true;
    };
    t.Pages().SetCurPreviewPage(1);
    const std::string file = Printed();
    // Two-sided: the copy ends with an empty side, so that a next copy starts on a new sheet.
    EXPECT_EQ(PageNumbers(file), (std::vector<int>{2, 0}));
    EXPECT_EQ(askedPage, 2);
    EXPECT_EQ(askedCount, 3);
    EXPECT_EQ(options.Copies(), 3);
    EXPECT_EQ(options.PageNumbers(), "");
    EXPECT_EQ(options.Duplex(), TfrxPrintOptions::dmVertical); // the duplex choice stays

    // A cancelled dialog prints nothing.
    frxPrintDialogHook() = [](TfrxPrintOptionValues&, int, int) { return false; };
    EXPECT_FALSE(t.Pages().Print());
    EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PreparedPrint, JobTitlesAndCancelledJobs)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    t.Run(5, 2);
    t.report.ReportOptions()->SetName("");
    EXPECT_EQ(Info(Printed(), "Title"), "Zizo Report Document");
    t.report.SetFileName("/wzorce/wykaz.fr3");
    EXPECT_EQ(Info(Printed(), "Title"), "/wzorce/wykaz.fr3");

    // Stopped after the first page: the job is abandoned and no PDF is left.
    t.report.OnPrintPage = [this](TfrxComponent*, int) { t.report.SetTerminated(true); };
    EXPECT_FALSE(t.Pages().Print());
    EXPECT_TRUE(Pdfs().empty());
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList({"*.part"}).isEmpty());
}

TEST_F(PreparedPrint, WithoutPrintersNothingIsPrinted)
{
    t.Run(2, 2);
    plat::SetVirtualPrinterDir("");
    frxResetPrinterList();
    ASSERT_FALSE(frxGetPrinterList().HasPhysicalPrinters());
    EXPECT_FALSE(t.Pages().Print());
    EXPECT_EQ(messages, (std::vector<std::string>{frxGetResources().Get("clNoPrinters")}));
}
