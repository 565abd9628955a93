// A prepared 500-page list (a bold page header over a rule, 40 framed rows of five columns, a
// page footer) exported to PDF and to RTF through the export loop into files, as the preview's
// export does. PDF: pages per second and the time as a multiple of printing the same pages to a
// PDF file through QPrinter (every object drawn by its own DrawOnCanvas on the printer's
// painter, as printing prepared pages does). RTF: pages per second. The sides run in turns;
// medians of processor time and of wall-clock time (the latter includes writing the files).
// Then LibreOffice reads the RTF document and its texts are checked, and pdftotext the PDF's.
// Left out: building the pages (the engine's work), dialogs and progress windows, and the
// outside tools' reading.
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf bench_report_pdfrtf [runs]
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <cstdio>
#include <fstream>
#include <functional>

#include "bench_util.h"
#include "export_pages.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/services.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"

using namespace report;
using namespace exportfixture;

namespace {

constexpr int kPages = 500;
constexpr int kRows = 40;

void BuildStockList(TTestPages& pages)
{
    const double lefts[] = {0, 50, 290, 420, 520}, widths[] = {50, 240, 130, 100, 100};
    int card = 0;
    for (int p = 0; p < kPages; ++p) {
        TfrxReportPage& page = pages.AddPage();
        auto& header = AddBand<TfrxPageHeader>(page, 0, 36);
        AddMemo(header, 0, 0, 620, 24, "Kartoteka wyposażenia — stan na dzień").Font()->SetStyle(plat::fsBold);
        AddLine(header, 0, 30, 620, 0);
        auto& rows = AddBand<TfrxMasterData>(page, 40, kRows * 22);
        for (int r = 0; r < kRows; ++r, ++card) {
            const std::string texts[] = {std::to_string(card + 1), "Biurko narożne nr " + std::to_string(card),
                                         "Pokój " + std::to_string(100 + card % 40), std::to_string(1 + card % 9) + " szt.",
                                         std::to_string(card % 500) + ",00 zł"};
            for (int c = 0; c < 5; ++c) {
                TfrxMemoView& memo = AddMemo(rows, lefts[c], r * 22, widths[c], 22, texts[c]);
                memo.Frame()->SetTyp(AllSides());
                if (c >= 3)
                    memo.HAlign = TfrxCustomMemoView::haRight;
            }
        }
        auto& footer = AddBand<TfrxPageFooter>(page, 1000, 20);
        AddMemo(footer, 420, 0, 200, 18, "Strona " + std::to_string(p + 1) + " z " + std::to_string(kPages));
    }
}

// Printing the same pages to a PDF file: every object of every band drawn on the printer.
void PrintThroughQPrinter(TTestPages& pages, const std::string& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPainter painter(&printer);
    plat::TCanvas canvas(&painter);
    const double scale = 600.0 / 96;
    for (int i = 0; i < pages.GetCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const std::shared_ptr<TfrxReportPage> page = pages.GetPage(i);
        for (TfrxComponent* band : TfrxObjectList(page->Objects()))
            for (TfrxComponent* object : TfrxObjectList(band->Objects()))
                if (auto* view = qobject_cast<TfrxView*>(object))
                    view->DrawOnCanvas(canvas, scale, scale, 0, 0);
    }
}

std::string Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(600000);
    return process.readAllStandardOutput().toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string dir = QDir::tempPath().toStdString() + "/vuskan-bench-pdfrtf";
    QDir().mkpath(QString::fromStdString(dir));
    TfrxReport report;
    TTestPages pages(&report);
    BuildStockList(pages);

    TfrxPDFExport pdf(nullptr);
    TfrxRTFExport rtf(nullptr);
    struct Side {
        const char* name;
        std::function<void()> run;
        std::vector<double> seconds; // processor
        std::vector<double> wall;
    };
    auto exporter = [&](TfrxCustomExportFilter& filter, const std::string& file) {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(dir + "/" + file);
        return [&filter, &pages] { frxExportPages(pages, filter); };
    };
    std::vector<Side> sides = {
        {"QPrinter PDF", [&] { PrintThroughQPrinter(pages, dir + "/printed.pdf"); }, {}, {}},
        {"PDF export", exporter(pdf, "list.pdf"), {}, {}},
        {"RTF export", exporter(rtf, "list.rtf"), {}, {}},
    };
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    for (int run = 0; run < runs; ++run)
        for (Side& side : sides) {
            double cpu = 0;
            side.wall.push_back(benchutil::Seconds([&] { cpu = benchutil::CpuSeconds(side.run); }));
            side.seconds.push_back(cpu);
        }

    std::printf("%-14s %10s %10s %12s %10s %12s\n", "side", "cpu s", "pages/s", "x QPrinter", "wall s",
                "x QPrinter");
    const double printed = benchutil::Median(sides[0].seconds), printedWall = benchutil::Median(sides[0].wall);
    for (const Side& side : sides) {
        const double s = benchutil::Median(side.seconds), w = benchutil::Median(side.wall);
        std::printf("%-14s %10.3f %10.0f %12.2f %10.3f %12.2f\n", side.name, s, kPages / s, s / printed, w,
                    w / printedWall);
    }

    const auto holdsTexts = [](const std::string& text) {
        return text.find("Biurko narożne nr 19999") != std::string::npos &&
               text.find("Kartoteka wyposażenia — stan na dzień") != std::string::npos &&
               text.find("Strona 500 z 500") != std::string::npos;
    };
    const bool pdfSame = holdsTexts(Run("pdftotext", {QString::fromStdString(dir + "/list.pdf"), "-"}));
    Run("soffice", {"-env:UserInstallation=file://" + QString::fromStdString(dir) + "/profile", "--headless",
                    "--norestore", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", QString::fromStdString(dir),
                    QString::fromStdString(dir + "/list.rtf")});
    std::ifstream txt(dir + "/list.txt", std::ios::binary);
    const bool rtfSame = holdsTexts(std::string(std::istreambuf_iterator<char>(txt), std::istreambuf_iterator<char>()));
    std::printf("pdftotext reads the PDF's texts: %s\n", pdfSame ? "yes" : "NO");
    std::printf("LibreOffice reads the RTF document's texts: %s\n", rtfSame ? "yes" : "NO");
    return pdfSame && rtfSame ? 0 : 1;
}
