// Text export of encoded lines: escapes dropped or sent as a model's bytes, the two code pages
// read back through iconv, the parts of the text, progress, and errors that keep the old file.
#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <sstream>

#include "auxreport/core/forms/progress_form.h"
#include "auxreport/text/tx_export.h"
#include "platform/rtl/strings.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tx_options_fixture.h"

using namespace auxreport;

namespace {

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// Runs a program over a file; its standard output.
std::string RunTool(const QString& program, const QStringList& args)
{
    std::vector<std::string> list;
    for (const QString& a : args)
        list.push_back(a.toStdString());
    const testsupport::ToolResult run = testsupport::RunTool(program.toStdString(), list);
    EXPECT_NE(run.exitCode, -1) << program.toStdString() << ": " << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

std::string Oem(const std::string& utf8)
{
    return plat::FromUtf8(utf8, plat::CodePage::Oem);
}

const std::string kEsc = "\x1b";
// Three form-feed pages: "a" / "b", "c" / "d".
const std::vector<std::string> kPages = {"a" + kEsc + "=", "b", "c" + kEsc + "=", "d"};

class TxExportTest : public ::testing::Test {
protected:
    std::string Export(const std::vector<std::string>& lines, TprTxExportParams p, const TprTxExportProgress& progress = {})
    {
        p.FileName = file_;
        prTxExportLines(testsupport::ShippedTxOptions(), lines, p, progress);
        return ReadFile(file_);
    }

    std::string ErrorOf(const std::vector<std::string>& lines, TprTxExportParams p)
    {
        try {
            Export(lines, p);
        } catch (const EprTxExportError& e) {
            return e.Message();
        }
        return {};
    }

    testsupport::TempDir dir_;
    std::string file_ = dir_.file("out.txt");
};

} // namespace

TEST(TxExportLine, EscapesAndRawSegmentsWithAndWithoutModel)
{
    const TprESCModel* epson = testsupport::ShippedTxOptions().FindESCModel("Epson printers");
    ASSERT_NE(epson, nullptr);
    const std::string bold = kEsc + "Bword" + kEsc + "b";
    EXPECT_EQ(prTxExportLine(bold, nullptr, nullptr), "word");
    EXPECT_EQ(prTxExportLine(bold, epson, nullptr), "\x1bGword\x1bH");
    const std::string raw = "x\x1a\x01\x02\x1ay";
    EXPECT_EQ(prTxExportLine(raw, nullptr, nullptr), "xy");
    EXPECT_EQ(prTxExportLine(raw, epson, nullptr), "x\x01\x02y");

    // Recoding to Windows touches visible characters only: the model's "Normal" holds a zero
    // byte and bytes that are no characters, and they pass whole.
    const TprTxRecodeTable* polish = testsupport::ShippedTxOptions().DefaultRecodeTable();
    ASSERT_NE(polish, nullptr);
    const std::string normal = kEsc + "D" + Oem("żółć") + kEsc + "D";
    EXPECT_EQ(prTxExportLine(normal, epson, polish),
              std::string("\x1bx\0", 3) + plat::FromUtf8("żółć", plat::CodePage::Ansi) + std::string("\x1bx\0", 3));
    EXPECT_EQ(prTxExportLine(normal, nullptr, nullptr), Oem("żółć"));
}

TEST_F(TxExportTest, BothCodePagesReadBackThroughIconvWithCrLf)
{
    VUSKAN_NEEDS_TOOLS("iconv", "file");
    const std::vector<std::string> lines = {Oem("Zażółć gęślą jaźń"), "", kEsc + "B" + Oem("Łódź") + kEsc + "b"};
    TprTxExportParams p;
    p.RecodeTable = testsupport::ShippedTxOptions().DefaultRecodeTable();
    const std::string dos = Export(lines, p);
    EXPECT_EQ(dos, Oem("Zażółć gęślą jaźń") + "\r\n\r\n" + Oem("Łódź") + "\r\n");
    EXPECT_EQ(RunTool("iconv", {"-f", "CP852", "-t", "UTF-8", QString::fromStdString(file_)}),
              "Zażółć gęślą jaźń\r\n\r\nŁódź\r\n");
    EXPECT_NE(RunTool("file", {QString::fromStdString(file_)}).find("CRLF"), std::string::npos);

    p.CodePage = TprTxCodePage::prtxcpWIN1251;
    Export(lines, p);
    EXPECT_EQ(RunTool("iconv", {"-f", "CP1250", "-t", "UTF-8", QString::fromStdString(file_)}),
              "Zażółć gęślą jaźń\r\n\r\nŁódź\r\n");

    // Without a recode table the Windows code page changes nothing.
    p.RecodeTable = nullptr;
    EXPECT_EQ(Export(lines, p), dos);
}

TEST_F(TxExportTest, PartsOfTheTextWithTheirProgress)
{
    std::vector<std::string> steps;
    std::string caption;
    int count = -1;
    const TprTxExportProgress progress{[&](const std::string& c, int n) { caption = c, count = n; },
                                       [&](const std::string& text) { steps.push_back(text); }};
    TprTxExportParams p;
    p.PagesMode = TprTxPrintPagesMode::ppmPagesRange;
    p.FromPage = 2;
    p.ToPage = 3;
    EXPECT_EQ(Export(kPages, p, progress), "b\r\nc\r\nd\r\n");
    EXPECT_EQ(caption, "Export report to file [" + file_ + "]");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"Page 1 of 2", "Page 2 of 2"}));

    steps.clear();
    p.PagesMode = TprTxPrintPagesMode::ppmPagesList;
    p.Pages = "3,1";
    EXPECT_EQ(Export(kPages, p, progress), "a\r\nd\r\n"); // list order is page order
    EXPECT_EQ(steps, (std::vector<std::string>{"Page 1 of 2", "Page 2 of 2"}));

    // A lines range wins over the pages mode; lines from the start of every hundred step.
    std::vector<std::string> many(250, "x");
    steps.clear();
    p.LinesRange = true;
    p.FromLine = 2;
    p.ToLine = 201;
    EXPECT_EQ(Export(many, p, progress).size(), 200u * 3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"Line 101 of 201", "Line 201 of 201"}));

    steps.clear();
    p = {};
    EXPECT_EQ(Export(many, p, progress).size(), 250u * 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(steps, (std::vector<std::string>{"Line 1 of 250", "Line 101 of 250", "Line 201 of 250"}));
}

TEST_F(TxExportTest, RangesOutsideTheTextAreRefusedAndKeepTheOldFile)
{
    WriteFile(file_, "old");
    struct Case {
        TprTxPrintPagesMode mode;
        bool lines;
        int from, to;
        const char* pages;
        const char* message;
    };
    const Case cases[] = {
        {TprTxPrintPagesMode::ppmPagesRange, false, -1, -1, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesRange, false, 2, 4, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesRange, false, 3, 2, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesList, false, 0, 0, "1,a", "Pages list is not valid"},
        {TprTxPrintPagesMode::ppmPagesList, false, 0, 0, "2,4", "Pages list is not valid"},
        {TprTxPrintPagesMode::ppmPagesList, false, 0, 0, "", "Pages list is not valid"},
        {TprTxPrintPagesMode::ppmAll, true, 0, 4, "", "Lines range is not valid"},
        {TprTxPrintPagesMode::ppmAll, true, 1, 5, "", "Lines range is not valid"},
        {TprTxPrintPagesMode::ppmAll, true, -1, -1, "", "Lines range is not valid"},
    };
    for (const Case& c : cases) {
        TprTxExportParams p;
        p.PagesMode = c.mode;
        p.LinesRange = c.lines;
        (c.lines ? p.FromLine : p.FromPage) = c.from;
        (c.lines ? p.ToLine : p.ToPage) = c.to;
        p.Pages = c.pages;
        EXPECT_EQ(ErrorOf(kPages, p), c.message) << c.pages << " " << c.from << " " << c.to;
    }
    TprTxExportParams p;
    p.UseESCModel = true;
    p.ESCModelName = "no such model";
    EXPECT_EQ(ErrorOf(kPages, p), "Can not found ESC model for printer [no such model]");
    EXPECT_EQ(ReadFile(file_), "old");

    // A cancel in the progress keeps the old file, and so does a folder that is not there.
    const TprTxExportProgress cancel{nullptr, [](const std::string&) { throw EActionCanceled("Action terminated"); }};
    EXPECT_THROW(Export(kPages, {}, cancel), EActionCanceled);
    EXPECT_EQ(ReadFile(file_), "old");
    file_ = dir_.file("missing/out.txt");
    const std::string error = ErrorOf(kPages, {});
    EXPECT_EQ(error.rfind("Error create file for export:\r\n", 0), 0u) << error;
    EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files), QStringList{"out.txt"});
}
