// Exporting a prepared 500-page list (a page header, 40 framed rows of four columns and a page
// footer per page) to Excel XML, plain text and dot-matrix text through the export loop, as the
// preview's export does, into files: pages per second of each, beside a bare writer that walks
// the same objects and writes their texts as lines (the least any export must do). The sides run
// in turns; medians of the runs. LibreOffice then reads the workbook back and the texts are
// checked. Left out: preparing the pages (they are built once), dialogs and progress windows.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "bench_util.h"
#include "export_pages.h"
#include "report/core/model/services.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xml/xml_export.h"

using namespace report;
using namespace exportfixture;

namespace {

constexpr int kPages = 500;
constexpr int kRows = 40;

void BuildList(TTestPages& pages)
{
    const char* groups[] = {"Meble biurowe", "Sprzęt komputerowy", "Wyposażenie kuchni", "Narzędzia"};
    int item = 0;
    for (int p = 0; p < kPages; ++p) {
        TfrxReportPage& page = pages.AddPage();
        auto& header = AddBand<TfrxPageHeader>(page, 0, 30);
        AddMemo(header, 0, 0, 600, 24, "Stan wyposażenia — zestawienie kartotek").Font()->SetStyle(plat::fsBold);
        auto& rows = AddBand<TfrxMasterData>(page, 40, kRows * 20);
        for (int r = 0; r < kRows; ++r, ++item) {
            const double top = r * 20;
            const std::string texts[] = {std::to_string(item + 1), "Krzesło obrotowe nr " + std::to_string(item),
                                         groups[item % 4], std::to_string(item % 97) + ",00"};
            const double lefts[] = {0, 60, 300, 480}, widths[] = {60, 240, 180, 120};
            for (int c = 0; c < 4; ++c) {
                TfrxMemoView& memo = AddMemo(rows, lefts[c], top, widths[c], 20, texts[c]);
                memo.Frame()->SetTyp(AllSides());
                if (c == 3) {
                    memo.HAlign = TfrxCustomMemoView::haRight;
                    memo.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
                    memo.DisplayFormat()->FormatStr = "%2.2f";
                    memo.DisplayFormat()->DecimalSeparator = ",";
                }
            }
        }
        auto& footer = AddBand<TfrxPageFooter>(page, 1000, 20);
        AddMemo(footer, 500, 0, 100, 18, "Strona " + std::to_string(p + 1));
    }
}

// The bare side: every text object's lines, as UTF-8, one line each.
void BareWriter(TTestPages& pages, const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < pages.GetCount(); ++i)
        for (TfrxComponent* band : pages.GetPage(i)->Objects())
            for (TfrxComponent* object : band->Objects())
                if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
                    out << frxWideToUTF8(memo->Memo().GetText());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string dir = QDir::tempPath().toStdString() + "/vuskan-bench-export";
    QDir().mkpath(QString::fromStdString(dir));
    TfrxReport report;
    TTestPages pages(&report);
    BuildList(pages);

    TfrxXMLExport xml(nullptr);
    TfrxSimpleTextExport text(nullptr);
    TfrxTXTExport txt(nullptr);
    struct Side {
        const char* name;
        std::function<void()> run;
        std::vector<double> seconds;
    };
    auto exporter = [&](TfrxCustomExportFilter& filter, const std::string& file) {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(dir + "/" + file);
        return [&filter, &pages] { frxExportPages(pages, filter); };
    };
    std::vector<Side> sides = {
        {"bare writer", [&] { BareWriter(pages, dir + "/bare.txt"); }, {}},
        {"Excel XML", exporter(xml, "list.xls"), {}},
        {"simple text", exporter(text, "list.txt"), {}},
        {"dot-matrix text", exporter(txt, "list.prn"), {}},
    };
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    for (int run = 0; run < runs; ++run)
        for (Side& side : sides)
            side.seconds.push_back(benchutil::CpuSeconds(side.run));

    std::printf("%-16s %10s %12s %10s\n", "side", "median s", "pages/s", "x bare");
    const double bare = benchutil::Median(sides[0].seconds);
    for (const Side& side : sides) {
        const double s = benchutil::Median(side.seconds);
        std::printf("%-16s %10.3f %12.0f %10.1f\n", side.name, s, kPages / s, s / bare);
    }

    // LibreOffice reads the same texts back from the workbook.
    QProcess office;
    office.start("soffice", {"-env:UserInstallation=file://" + QString::fromStdString(dir) + "/profile", "--headless",
                             "--norestore", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir",
                             QString::fromStdString(dir), QString::fromStdString(dir + "/list.xls")});
    office.waitForFinished(600000);
    std::ifstream csv(dir + "/list.csv", std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    const bool same = read.find("Krzesło obrotowe nr 19999") != std::string::npos &&
                      read.find("Stan wyposażenia — zestawienie kartotek") != std::string::npos &&
                      read.find("Strona 500") != std::string::npos;
    std::printf("LibreOffice reads the workbook's texts: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
