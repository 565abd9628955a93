// Exporting a generated inventory of 500 pages (title, column captions on every page, framed
// rows of five columns with numbers in the register's formats, page numbers, a total) to an
// Excel workbook through the banded report's export (the path of the preview's export command
// after its dialog: the grid built from the pages, the progress window stepped page by page,
// the BIFF8 file written beside its target and renamed over it), against LibreOffice headless
// converting a CSV file of the same cells (numbers as numbers, texts as texts) to the same
// format: soffice --headless --convert-to xls. Pages per second of ours, and our time as a
// ratio to LibreOffice's (target: below 1).
//
// Wall-clock time (LibreOffice is a process of its own), the two sides run in turns (5 turns by
// default, `bench_auxexport N` for N), medians. Left out: generating the report and writing
// the CSV file (both before timing), the first run of each side (LibreOffice then makes its
// profile), opening either file afterwards.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/xls/export_filters.h"
#include "auxreport/preview/xls/workbook.h"
#include "bench_util.h"
#include "inventory_fixture.h"

using namespace auxreport;

namespace {

constexpr int kPages = 500;

// The inventory generated with as many cards as make kPages pages.
std::unique_ptr<TprReport> Generate()
{
    int cards = 1000;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto report = std::make_unique<TprReport>();
        exporttest::BuildInventory(*report, cards);
        if (!report->PrepareReport()) {
            std::fprintf(stderr, "generation failed\n");
            std::exit(1);
        }
        const int pages = report->GetEndPagesCount();
        if (pages == kPages)
            return report;
        const double perPage = static_cast<double>(cards) / pages;
        cards += static_cast<int>((kPages - pages) * perPage + (pages < kPages ? 1 : -1));
    }
    std::fprintf(stderr, "could not make %d pages\n", kPages);
    std::exit(1);
}

std::string CsvField(const plat::Variant& value, bool number)
{
    if (number)
        return plat::Format("%.15g", {value.AsDouble()});
    std::string text = "\"";
    for (char c : value.AsString())
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

// The cells of the workbook the export builds, one CSV line per sheet row.
void WriteCsv(TprReport& report, const std::string& fileName)
{
    vte::TvteXLSWorkbook workbook;
    TprvteExportFilter::BuildWorkbook(report, workbook);
    std::ofstream out(fileName, std::ios::binary);
    for (int s = 0; s < workbook.SheetsCount(); ++s) {
        const vte::TvteXLSWorksheet& sheet = workbook.GetSheet(s);
        int row = 0, col = 0;
        for (int i = 0; i < sheet.RangesCount(); ++i) {
            const vte::TvteXLSRange& r = sheet.GetRangeByIndex(i);
            if (r.Value().IsEmpty())
                continue;
            for (; row < r.Place().Top; ++row, col = 0)
                out << "\n";
            for (; col < r.Place().Left; ++col)
                out << ",";
            out << CsvField(r.Value(), r.GetCellDataType() == vte::TvteXLSCellDataType::Number);
        }
        out << "\n";
    }
}

bool ConvertWithOffice(const QString& folder)
{
    QProcess office;
    office.start("soffice", {"-env:UserInstallation=file://" + folder + "/profile", "--headless", "--norestore",
                             "--convert-to", "xls", "--outdir", folder + "/office", folder + "/inventory.csv"});
    return office.waitForFinished(600000) && office.exitCode() == 0 &&
           QFileInfo::exists(folder + "/office/inventory.xls");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString folder = dir.path();
    prSetIniFileName((folder + "/pr.ini").toStdString());
    prInitSpreadsheetExport();
    plat::ApplyForcedFormatSettings();

    const std::unique_ptr<TprReport> generated = Generate();
    TprReport& report = *generated;
    report.ExportFilter = "TprXLSExportFilter";
    report.ExportFileName = (folder + "/inventory.xls").toStdString();
    report.SetExportOptions(TprCustomReport::preoShowProgress);
    WriteCsv(report, (folder + "/inventory.csv").toStdString());

    auto ours = [&] { report.ExportPreparedReport(); };
    auto office = [&] {
        if (!ConvertWithOffice(folder)) {
            std::fprintf(stderr, "soffice failed (is LibreOffice installed?)\n");
            std::exit(1);
        }
    };
    ours();
    office();
    std::vector<double> oursTimes, officeTimes;
    for (int t = 0; t < turns; ++t) {
        oursTimes.push_back(benchutil::Seconds(ours));
        officeTimes.push_back(benchutil::Seconds(office));
    }
    const double a = benchutil::Median(oursTimes), b = benchutil::Median(officeTimes);
    std::printf("pages: %d, cells in the CSV: %lld bytes, workbook: %lld bytes\n", kPages,
                static_cast<long long>(QFileInfo(folder + "/inventory.csv").size()),
                static_cast<long long>(QFileInfo(folder + "/inventory.xls").size()));
    std::printf("BIFF8 export: %.3f s (%.0f pages/s)\n", a, kPages / a);
    std::printf("soffice --convert-to xls of the CSV: %.3f s (%.0f pages/s)\n", b, kPages / b);
    std::printf("ratio export / soffice: %.3f (target: below 1)\n", a / b);
    return a < b ? 0 : 1;
}
