// Raw print jobs of encoded lines: models, sheets and roll paper, parts, copies, page and line
// ranges, the line handler; and a job arriving byte for byte on a private scheduler's queue.
#include <gtest/gtest.h>

#include <memory>

#include "auxreport/text/tx_print.h"
#include "platform/printing/printers.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "support/cups_server.h"
#include "tx_options_fixture.h"

using namespace auxreport;

namespace {

TprTxPrintParams Epson()
{
    TprTxPrintParams p;
    p.ESCModelName = "Epson printers";
    p.Title = "test";
    return p;
}

std::string Job(const std::vector<std::string>& lines, const TprTxPrintParams& params,
                const TprTxLineHandler& handler = nullptr)
{
    TprTxPrintProgress progress;
    return prTxBuildPrintJob(testsupport::ShippedTxOptions(), lines, params, handler, progress);
}

std::string ErrorOf(const std::vector<std::string>& lines, const TprTxPrintParams& params)
{
    try {
        Job(lines, params);
    } catch (const EprTxPrintError& e) {
        return e.Message();
    }
    return {};
}

// Two sheets: bold "c", a form feed ending the first page.
const std::vector<std::string> kSheets = {"ab\x1b" "Bc\x1b" "b", "d\x1b=", "e"};

} // namespace

TEST(TxPrint, SheetsSendModelBytesAndFormFeedsPerPage)
{
    EXPECT_EQ(Job(kSheets, Epson()), "ab\x1bGc\x1bH\r\nd\r\n\f" "e\r\n\f");
    TprTxPrintParams hp = Epson();
    hp.ESCModelName = "hp printers";
    EXPECT_EQ(Job({"\x1b" "Dx"}, hp), "x\r\n\f"); // no item for the command: nothing sent

    TprTxPrintParams p = Epson();
    p.Copies = 2;
    p.LeftSpaces = 2;
    p.EjectPageAfterPrint = true;
    p.PagesMode = TprTxPrintPagesMode::ppmPagesList;
    plat::ParsePageList("2,1", p.PageList);
    TprTxPrintProgress progress;
    std::vector<std::pair<int, int>> seen; // copy, page
    const std::string job = prTxBuildPrintJob(testsupport::ShippedTxOptions(), kSheets, p,
        [&](int, int, int, std::string&, bool&) { seen.push_back({progress.CopyNumber, progress.PageNumber}); }, progress);
    EXPECT_EQ(job, "  e\r\n\f  ab\x1bGc\x1bH\r\n  d\r\n\f  e\r\n\f  ab\x1bGc\x1bH\r\n  d\r\n\f\f");
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {1, 1}, {1, 1}, {2, 2}, {2, 1}, {2, 1}}));

    p.Copies = 0;
    p.EjectPageAfterPrint = false;
    EXPECT_EQ(Job(kSheets, p), "");
}

TEST(TxPrint, RollPaperRangesAndFormFeeds)
{
    TprTxPrintParams p = Epson();
    p.PaperType = TprTxPaperType::ptRulon;
    p.Copies = 0; // printed once
    EXPECT_EQ(Job(kSheets, p), "ab\x1bGc\x1bH\r\nd\r\ne\r\n");
    p.MakeFormFeedOnRulon = true;
    EXPECT_EQ(Job(kSheets, p), "ab\x1bGc\x1bH\r\nd\f\r\ne\r\n");
    p.RulonMode = TprTxPrintRulonMode::prmLinesRange;
    p.FromLine = 2;
    p.ToLine = 3;
    EXPECT_EQ(Job(kSheets, p), "d\f\r\ne\r\n");
    // a finishing handler stops the whole run
    EXPECT_EQ(Job(kSheets, p, [](int n, int, int, std::string&, bool& finish) { finish = n == 2; }), "d\f\r\n");
}

TEST(TxPrint, PartsOfWideLines)
{
    const std::string twenty(20, 'x');
    struct Case { std::vector<std::string> lines; int column; bool newLine; std::vector<std::pair<int, int>> parts; };
    const Case cases[] = {
        {{twenty, ""}, 10, false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{twenty + "y", "12345"}, 10, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {{"abc"}, 1, false, {{0, 0}, {0, 1}, {0, 2}}},
        {{"abc"}, 0, false, {{0, 0}}},
    };
    for (const Case& c : cases) {
        TprTxPrintParams p = Epson();
        p.WrapAfterColumn = c.column;
        p.StartNewLineOnWrap = c.newLine;
        std::vector<std::pair<int, int>> parts; // line, part
        Job(c.lines, p, [&](int n, int, int k, std::string&, bool&) { parts.push_back({n, k}); });
        EXPECT_EQ(parts, c.parts) << c.column << " " << c.newLine;
    }
    TprTxPrintParams p = Epson();
    p.WrapAfterColumn = 2;
    EXPECT_EQ(Job({"a\x1b" "Bbcd"}, p), "a\x1bGb\r\n\f\x1bGcd\r\n\f"); // escapes go with every part
}

TEST(TxPrint, HandlerFinishDropsTheRestOfThePage)
{
    TprTxPrintParams p = Epson();
    const auto handler = [](int n, int, int, std::string& text, bool& finish) {
        finish = n == 0;
        text += "!";
    };
    EXPECT_EQ(Job(kSheets, p, handler), "e!\r\n\f");
}

TEST(TxPrint, RecodesVisibleCharactersOnly)
{
    TprTxPrintParams p = Epson();
    p.RecodeTable = testsupport::ShippedTxOptions().DefaultRecodeTable();
    ASSERT_NE(p.RecodeTable, nullptr);
    // "ł" in CP1250 becomes CP852; the Normal sequence with its zero byte and the raw segment stay
    const std::string line = std::string("\x1b" "D\xb3\x1a\xb3\x1a", 6);
    EXPECT_EQ(Job({line}, p), std::string("\x1bx\0\x88\xb3\r\n\f", 8));
    EXPECT_EQ(prTxBlankControlBytes("a\x1b" "B\x1a" "c"), "a B c");
}

TEST(TxPrint, ModelAndRangeErrors)
{
    TprTxPrintParams none;
    EXPECT_EQ(ErrorOf(kSheets, none), "Can not found ESC model for printer []");
    none.ESCModelName = "Unknown";
    none.PrinterName = "lp";
    EXPECT_EQ(ErrorOf(kSheets, none), "Can not found ESC model for printer [lp]");

    struct Case { TprTxPrintPagesMode mode; int from, to; const char* list; const char* message; };
    const Case cases[] = {
        {TprTxPrintPagesMode::ppmPagesRange, -1, 2, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesRange, 1, 3, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesRange, 2, 1, "", "Pages range is not valid"},
        {TprTxPrintPagesMode::ppmPagesRange, 2, 2, "", ""},
        {TprTxPrintPagesMode::ppmPagesList, 0, 0, "1,3", "Pages list is not valid"},
        {TprTxPrintPagesMode::ppmPagesList, 0, 0, "3,0", "Pages list is not valid"},
        {TprTxPrintPagesMode::ppmPagesList, 0, 0, "", "Pages list is not valid"},
    };
    for (const Case& c : cases) {
        TprTxPrintParams p = Epson();
        p.PagesMode = c.mode;
        p.FromPage = c.from;
        p.ToPage = c.to;
        plat::ParsePageList(c.list, p.PageList);
        EXPECT_EQ(ErrorOf(kSheets, p), c.message) << c.from << "-" << c.to;
    }
    TprTxPrintParams roll = Epson();
    roll.PaperType = TprTxPaperType::ptRulon;
    roll.RulonMode = TprTxPrintRulonMode::prmLinesRange;
    for (auto [from, to] : {std::pair{-1, 2}, std::pair{1, 4}, std::pair{3, 2}}) {
        roll.FromLine = from;
        roll.ToLine = to;
        EXPECT_EQ(ErrorOf(kSheets, roll), "Lines range is not valid") << from << "-" << to;
    }
}

TEST(TxPrint, RawJobArrivesOnTheQueue)
{
    testsupport::CupsServer server;
    if (!server.Available())
        GTEST_SKIP() << server.SkipReason();
    plat::SetVirtualPrinterDir("");
    qunsetenv(plat::kVirtualPrinterDirVariable);
    testsupport::CupsServer::Queue queue;
    queue.Name = "matrix";
    queue.Model = "Epson FX-890";
    const std::string device = server.AddQueue(queue);

    TprTxPrintParams p;
    p.PrinterName = "matrix"; // the model comes from the queue's make and model
    p.Title = "Raport";
    p.RecodeTable = testsupport::ShippedTxOptions().DefaultRecodeTable();
    // "Łódź" in CP1250, bold; the printer gets CP852 and the Epson bold sequences
    const std::vector<std::string> lines = {"\x1b" "B\xa3\xf3" "d\x9f\x1b" "b", ""};
    const std::string expected = "\x1bG\x9d\xa2" "d\xab\x1bH\r\n\r\n\f";
    TprTxPrintProgress progress;
    ASSERT_TRUE(prTxPrintLines(testsupport::ShippedTxOptions(), lines, p, nullptr, progress));
    ASSERT_TRUE(server.WaitForJobs("matrix"));
    EXPECT_EQ(testsupport::CupsServer::ReadFile(device).toStdString(), expected);

    // a job the scheduler refuses is reported, not taken for printed
    p.PrinterName = "nosuch";
    p.ESCModelName = "Epson printers";
    try {
        prTxPrintLines(testsupport::ShippedTxOptions(), lines, p, nullptr, progress);
        ADD_FAILURE() << "no error";
    } catch (const EprTxPrintError& e) {
        EXPECT_EQ(e.Message().rfind("Error create document (StartDocPrinter): Printer 'nosuch': ", 0), 0u) << e.Message();
    }
}
