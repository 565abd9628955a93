// A text report over a throwaway PostgreSQL cluster printed raw on the virtual printer with
// the Epson and HP models: the jobs equal golden .prn files byte for byte, on sheets and on
// roll paper, in parts, in copies and by a page list; the export of the same report in both
// code pages reads back through iconv.
//
// VUSKAN_UPDATE_GOLDENS=1 rewrites the golden files from what the report prints.
#include <gtest/gtest.h>


#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/printing/printers.h"
#include "support/cups_server.h"
#include "support/goldens.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tx_report_fixture.h"

using namespace auxreport;
using testsupport::MemoOf;
using testsupport::PgCluster;
using testsupport::TxReportBuilder;

namespace {

const std::vector<std::string> kNames = {"Biurko dębowe", "Krzesło obrotowe", "Szafa żaluzjowa", "Łóżko polowe",
                                         "Źródło światła", "Ćwiczebny zestaw", "Półka ścienna", "Gaśnica proszkowa"};

std::string GoldenPath(const std::string& name)
{
    return PgCluster::sourceDir() + "/tests/auxreport_text/golden/" + name;
}

// Output of a tool given bytes on its standard input.
std::string RunGoldenTool(const QString& program, const QStringList& args, const std::string& input = {})
{
    std::vector<std::string> list;
    for (const QString& a : args)
        list.push_back(a.toStdString());
    return testsupport::RunTool(program.toStdString(), list, input).out;
}

class TxGolden : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PgCluster& pg = PgCluster::shared();
        pg.psql("CREATE DATABASE ewid_tx ENCODING 'UTF8' TEMPLATE template0");
        std::string sql = "CREATE TABLE sprzet (nr integer PRIMARY KEY, nazwa varchar(60), pokoj varchar(10), "
                          "opis text);\nINSERT INTO sprzet VALUES ";
        for (size_t i = 0; i < kNames.size(); ++i)
            sql += (i ? ", " : "") + std::string("(") + std::to_string(i + 1) + ", '" + kNames[i] + "', 'P" +
                   std::to_string(100 + i) + "', '" + (i == 6 ? "Uwaga: wymaga przeglądu przed każdym użyciem" : "") +
                   "')";
        pg.psql(sql + ";", "ewid_tx");
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn_.SetConnectionString(pg.adoConnectionString("ewid_tx"));
        conn_.Open();
        plat::SetVirtualPrinterDir(printed_.path());
    }

    void TearDown() override { plat::SetVirtualPrinterDir(""); }

    // Title with a double border in bold, a condensed page header with a rule, one row per
    // item with a vertical bar, a split note memo, a page footer with the page number; two
    // pages of 40 x 16.
    void BuildTemplate(TxReportBuilder& b)
    {
        auto* q = new plat::TADOQuery(&b.Report);
        q->SetName("Items");
        q->SetConnection(&conn_);
        q->SetSQLText("SELECT nazwa, pokoj, opis FROM sprzet ORDER BY nr");
        b.Report.Title = "Wykaz";
        b.Page->DefFont.Style = prTxReportOptions().FindTxFontStyle("tfsPica");

        auto* title = b.AddBand<TprTxHTitleBand>("Title", 3);
        auto& caption = MemoOf(b.AddMemo(title, "Caption", "Wykaz wyposażenia", 0, 0, 30, 3));
        caption.Borders = testsupport::kDoubleBorder;
        caption.hAlign = TprMemoObjRecVersion::prhCenter;
        caption.Font.Options.Add(prTxReportOptions().FindTxFontOption("tfoBold"));
        b.AddCommand(title, "Underline", {"txcUnderlineOn"}, 32, 1);

        auto* header = b.AddBand<TprTxHPageHeaderBand>("Header", 2);
        header->PrintOnFirstPage = true;
        auto& columns = MemoOf(b.AddMemo(header, "Columns", "Nazwa                     Pokój", 0, 0, 40, 1));
        columns.Font.Options.Add(prTxReportOptions().FindTxFontOption("tfoCondensed"));
        b.AddHLine(header, "Rule", 0, 1, 40);

        auto* detail = b.AddBand<TprTxHDetailBand>("Row", 1);
        detail->DataSetName = "Items";
        detail->CanSplit = true;
        detail->ResizeMode = TprBand::prbrmMaxObj;
        b.AddMemo(detail, "Name", "[Items.nazwa]", 0, 0, 25, 1);
        b.AddVLine(detail, "Bar", 25, 0, 1);
        b.AddMemo(detail, "Room", "[Items.pokoj]", 26, 0, 32, 1);
        auto* note = b.AddMemo(detail, "Note", "[Items.opis]", 32, 0, 40, 1);
        MemoOf(note).WordWrap = true;
        MemoOf(note).CanResizeY = true;
        MemoOf(note).DeleteEmptyLinesAtEnd = true;
        note->DRec()->SetCanSplit(true);

        auto* footer = b.AddBand<TprTxHPageFooterBand>("Footer", 1);
        footer->PrintOnFirstPage = true;
        MemoOf(b.AddMemo(footer, "PageNo", "Strona [Page] z [PagesCount]", 0, 0, 40, 1)).hAlign =
            TprMemoObjRecVersion::prhRight;
    }

    // The job of the report as the virtual printer received it.
    std::string Print(TprTxReport& report)
    {
        report.SetPrinterName(prLoadStr(-97)); // the virtual printer, as the default printer
        const QDir dir(QString::fromStdString(printed_.path()));
        const QStringList before = dir.entryList(QDir::Files);
        EXPECT_TRUE(report.PrintPreparedReport());
        QStringList added = dir.entryList(QDir::Files);
        for (const QString& old : before)
            added.removeAll(old);
        EXPECT_EQ(added.size(), 1);
        return added.isEmpty() ? std::string() : testsupport::ReadBytes(printed_.file(added.front().toStdString()));
    }

    void ExpectGolden(const std::string& job, const std::string& name)
    {
        EXPECT_TRUE(testsupport::MatchesGolden("tests/auxreport_text/golden/" + name, job)) << "printed:\n" << job;
    }

    plat::TADOConnection conn_;
    testsupport::TempDir printed_;
};

} // namespace

TEST_F(TxGolden, PrintsTheGoldenJobsWithBothModels)
{
    VUSKAN_NEEDS_TOOLS("iconv");
    TxReportBuilder b(40, 16);
    BuildTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    ASSERT_EQ(b.Report.PreparedPagesCount(), 2);

    // The visible characters are the data's texts in CP852.
    std::string visible;
    for (const std::string& line : b.VisibleLines())
        visible += line + "\n";
    const std::string utf8 = RunGoldenTool("iconv", {"-f", "CP852", "-t", "UTF-8"}, visible);
    for (const std::string& name : kNames)
        EXPECT_NE(utf8.find(name), std::string::npos) << name << " in\n" << utf8;
    EXPECT_NE(utf8.find("Wykaz wyposażenia"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("każdym"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("Strona 2 z 2"), std::string::npos) << utf8;

    b.Report.SetESCModelName("Epson printers");
    ExpectGolden(Print(b.Report), "items_epson.prn");
    b.Report.SetESCModelName("HP printers");
    ExpectGolden(Print(b.Report), "items_hp.prn");
}

TEST_F(TxGolden, CupsQueueReceivesTheGoldenJob)
{
    testsupport::CupsServer server;
    if (!server.Available())
        GTEST_SKIP() << server.SkipReason();
    plat::SetVirtualPrinterDir("");
    qunsetenv(plat::kVirtualPrinterDirVariable);
    testsupport::CupsServer::Queue queue;
    queue.Name = "matrix";
    queue.Model = "Epson FX-890"; // its driver picks the Epson model
    const std::string device = server.AddQueue(queue);

    TxReportBuilder b(40, 16);
    BuildTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    b.Report.SetPrinterName("matrix");
    ASSERT_TRUE(b.Report.PrintPreparedReport());
    ASSERT_TRUE(server.WaitForJobs("matrix"));
    EXPECT_TRUE(testsupport::CupsServer::ReadFile(device).toStdString() == testsupport::ReadBytes(GoldenPath("items_epson.prn")));
}

TEST_F(TxGolden, RollPartsCopiesAndPageLists)
{
    TxReportBuilder b(40, 16);
    BuildTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    TprTxReport& r = b.Report;
    r.SetESCModelName("Epson printers");

    r.PaperType = TprTxPaperType::ptRulon;
    ExpectGolden(Print(r), "items_roll.prn");
    r.PaperType = TprTxPaperType::ptPage;

    r.WrapAfterColumn = 20;
    r.LeftSpaces = 2;
    ExpectGolden(Print(r), "items_parts.prn");
    r.WrapAfterColumn = -1;
    r.LeftSpaces = 0;

    r.Copies = 2;
    r.PrintPagesMode = TprCustomReport::ppmPagesList;
    r.SetPrintPages("2,1");
    ExpectGolden(Print(r), "items_copies_list.prn");
}

TEST_F(TxGolden, ExportsInBothCodePagesWithCrLf)
{
    VUSKAN_NEEDS_TOOLS("iconv", "file");
    TxReportBuilder b(40, 16);
    BuildTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    TprTxReport& r = b.Report;
    r.ExportFilter = "TprTxTXTExportFilter";
    r.SetExportOptions({});
    for (auto [codePage, charset] : {std::pair{TprTxCodePage::prtxcpDOS866, "CP852"},
                                     std::pair{TprTxCodePage::prtxcpWIN1251, "CP1250"}}) {
        r.ExportCodePage = codePage;
        r.ExportFileName = printed_.file(std::string("wykaz-") + charset + ".txt");
        r.ExportPreparedReport();
        const std::string file = testsupport::ReadBytes(r.ExportFileName);
        // Pseudo-graphics have no place in the Windows code page: iconv skips them.
        const std::string utf8 = RunGoldenTool("iconv", {"-c", "-f", charset, "-t", "UTF-8"}, file);
        EXPECT_NE(utf8.find("Krzesło obrotowe"), std::string::npos) << charset << "\n" << utf8;
        EXPECT_NE(utf8.find("Wykaz wyposażenia"), std::string::npos) << charset;
        EXPECT_EQ(file.find('\x1b'), std::string::npos) << charset;
        // Without its magic tests: a box corner in the Windows code page looks like a key file.
        const std::string kind = RunGoldenTool("file", {"-e", "soft", QString::fromStdString(r.ExportFileName)});
        EXPECT_NE(kind.find("CRLF line terminators"), std::string::npos) << kind;
    }
    r.ClearPreparedReport();
    try {
        r.ExportPreparedReport();
        ADD_FAILURE() << "an empty report exported";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Report empty");
    }
}
