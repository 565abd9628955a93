// A 500-page list of 28,000 equipment cards read from PostgreSQL, printed raw for a dot-matrix
// printer: pages per second of the text report (TprTxReport: generation into the device, then
// the Epson job written by the virtual printer as a .prn file), beside the same rows through
// the report library's dot-matrix text export (prepared pages built from the rows, then
// exported to a .prn file). The ratio printed at the end is text report time / export time
// (target: at most 1.5).
//
// Both sides start from the same open query and end with the printer file on disk; they run
// in turns and the medians of the runs are compared. The other side's pages are built directly
// from the rows (no template, no expressions, no page breaking): a lighter path than any
// generation, so the harder baseline.
//
// Left out on both sides: starting the throwaway cluster, filling the table, the query's fetch
// (opened once before timing), building the template, dialogs and progress windows.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "auxreport/core/util/ui_texts.h"
#include "bench_util.h"
#include "export_pages.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/printing/printers.h"
#include "report/export/txt/txt_export.h"
#include "support/pg_cluster.h"
#include "tx_report_fixture.h"

using namespace auxreport;

namespace {

constexpr int kPages = 500;
constexpr int kRowsPerPage = 56;
constexpr int kCards = kPages * kRowsPerPage;

struct Data {
    testsupport::PgCluster cluster;
    plat::TADOConnection conn;

    Data()
    {
        cluster.psql("CREATE DATABASE ewid");
        cluster.psql("CREATE TABLE karty AS SELECT i AS nr, 'S' || lpad(i::text, 6, '0') AS symbol, "
                     "'Krzesło obrotowe nr ' || i AS opis, (ARRAY['Meble biurowe', 'Sprzęt komputerowy', "
                     "'Wyposażenie kuchni', 'Narzędzia'])[1 + i % 4] AS grupa, "
                     "(i % 97)::text || ',00' AS kwota FROM generate_series(1, " +
                         std::to_string(kCards) + ") AS i",
                     "ewid");
        conn.SetConnectionString(cluster.adoConnectionString("ewid"));
        conn.Open();
    }
};

// The cards' query, owned by the report that reads it, opened.
plat::TADOQuery* OpenCards(testsupport::TxReportBuilder& b, plat::TADOConnection& conn)
{
    auto* query = new plat::TADOQuery(&b.Report);
    query->SetName("Cards");
    query->SetConnection(&conn);
    query->SetSQLText("SELECT symbol, opis, grupa, kwota FROM karty ORDER BY nr");
    query->Open();
    return query;
}

// Page of 80 x 60: a two-line page header, one line per card in four columns (the sum right
// aligned), a two-line page footer with the page number.
void BuildTemplate(testsupport::TxReportBuilder& b)
{
    b.Report.SetESCModelName("Epson printers");
    b.Report.Title = "karty";
    auto* header = b.AddBand<TprTxHPageHeaderBand>("Header", 2);
    header->PrintOnFirstPage = true;
    testsupport::MemoOf(b.AddMemo(header, "Caption", "Stan wyposażenia — zestawienie kartotek", 0, 0, 80, 1))
        .Font.Options.Add(prTxReportOptions().FindTxFontOption("tfoBold"));
    b.AddHLine(header, "Rule", 0, 1, 80);
    auto* rows = b.AddBand<TprTxHDetailBand>("Rows", 1);
    rows->DataSetName = "Cards";
    b.AddMemo(rows, "Symbol", "[Cards.symbol]", 0, 0, 8, 1);
    b.AddMemo(rows, "Name", "[Cards.opis]", 9, 0, 41, 1);
    b.AddMemo(rows, "Group", "[Cards.grupa]", 42, 0, 62, 1);
    testsupport::MemoOf(b.AddMemo(rows, "Sum", "[Cards.kwota]", 63, 0, 80, 1)).hAlign = TprMemoObjRecVersion::prhRight;
    auto* footer = b.AddBand<TprTxHPageFooterBand>("Footer", 2);
    footer->PrintOnFirstPage = true;
    b.AddMemo(footer, "PageNo", "Strona [Page]", 60, 1, 80, 2);
}

// The other side: prepared pages of the same rows and layout, built straight from the query.
void BuildPages(exportfixture::TTestPages& pages, plat::TADOQuery& query)
{
    using namespace report;
    query.First();
    for (int p = 0; p < kPages; ++p) {
        TfrxReportPage& page = pages.AddPage();
        auto& header = exportfixture::AddBand<TfrxPageHeader>(page, 0, 30);
        exportfixture::AddMemo(header, 0, 0, 600, 18, "Stan wyposażenia — zestawienie kartotek")
            .Font()
            ->SetStyle(plat::fsBold);
        exportfixture::AddLine(header, 0, 20, 700, 0);
        auto& rows = exportfixture::AddBand<TfrxMasterData>(page, 34, kRowsPerPage * 17);
        for (int r = 0; r < kRowsPerPage && !query.Eof(); ++r, query.Next()) {
            const double top = r * 17;
            const double lefts[] = {0, 70, 360, 540}, widths[] = {70, 290, 180, 150};
            const char* fields[] = {"symbol", "opis", "grupa", "kwota"};
            for (int c = 0; c < 4; ++c) {
                TfrxMemoView& memo = exportfixture::AddMemo(rows, lefts[c], top, widths[c], 17,
                                                            query.FieldByName(fields[c])->AsString());
                if (c == 3)
                    memo.HAlign = TfrxCustomMemoView::haRight;
            }
        }
        auto& footer = exportfixture::AddBand<TfrxPageFooter>(page, 1000, 20);
        exportfixture::AddMemo(footer, 560, 0, 130, 17, "Strona " + std::to_string(p + 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string dir = QDir::tempPath().toStdString() + "/vuskan-bench-auxreport-text";
    QDir(QString::fromStdString(dir)).removeRecursively();
    QDir().mkpath(QString::fromStdString(dir));
    plat::SetVirtualPrinterDir(dir);
    Data data;

    testsupport::TxReportBuilder text(80, 60);
    plat::TADOQuery& query = *OpenCards(text, data.conn);
    BuildTemplate(text);
    text.Report.SetPrinterName(prLoadStr(-97));
    int textPages = 0;
    const auto textSide = [&] {
        if (!text.Report.PrepareReport() || !text.Report.PrintPreparedReport())
            std::exit(1);
        textPages = text.Report.PreparedPagesCount();
    };

    report::TfrxTXTExport txt(nullptr);
    txt.SetShowDialog(false);
    txt.SetShowProgress(false);
    txt.SetFileName(dir + "/export.prn");
    int exportPages = 0;
    const auto exportSide = [&] {
        report::TfrxReport owner;
        exportfixture::TTestPages pages(&owner);
        BuildPages(pages, query);
        report::frxExportPages(pages, txt);
        exportPages = pages.GetCount();
    };

    struct Side {
        const char* name;
        std::function<void()> run;
        std::vector<double> seconds;
    };
    std::vector<Side> sides = {{"text report", textSide, {}}, {"dot-matrix export", exportSide, {}}};
    // One untimed run of each side: the query's rows are fetched on the first walk over them.
    for (Side& side : sides)
        side.run();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    for (int run = 0; run < runs; ++run)
        for (Side& side : sides)
            side.seconds.push_back(benchutil::CpuSeconds(side.run));

    std::printf("pages: text report %d, export %d; %d cards\n", textPages, exportPages, kCards);
    std::printf("%-18s %10s %12s\n", "side", "median s", "pages/s");
    for (const Side& side : sides) {
        const double s = benchutil::Median(side.seconds);
        std::printf("%-18s %10.3f %12.0f\n", side.name, s, kPages / s);
    }
    const double ratio = benchutil::Median(sides[0].seconds) / benchutil::Median(sides[1].seconds);
    std::printf("text report / export: %.2f (target at most 1.5)\n", ratio);

    // Both files hold the last card.
    bool complete = textPages == kPages && exportPages == kPages;
    for (const QString& name : QDir(QString::fromStdString(dir)).entryList(QDir::Files)) {
        const std::string bytes = exportfixture::ReadFile(dir + "/" + name.toStdString());
        const bool last = bytes.find("obrotowe nr 28000") != std::string::npos;
        std::printf("%s: %zu bytes, last card %s\n", name.toStdString().c_str(), bytes.size(), last ? "yes" : "NO");
        complete = complete && last;
    }
    QDir(QString::fromStdString(dir)).removeRecursively();
    return complete ? 0 : 1;
}
