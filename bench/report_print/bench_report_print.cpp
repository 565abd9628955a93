// 500 prepared pages printed to PDF on the program's PDF printer, against a bare QPrinter and
// QPainter writing the same 500 pages of the same lines of text, in the same run. Both sides
// go from pages in memory to the finished PDF file on disk: the report side through the print
// modes, the printer's job settings and its canvas; the baseline straight to the painter. Page
// contents are built once for both, outside the timing (building prepared pages is the engine's
// work). The two sides run in turns (7 by default, `bench_report_print N` for N) after one
// untimed turn each; wall-clock medians, pages per second and their ratio are printed.
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf bench_report_print
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bare_pdf.h"
#include "bench_util.h"
#include "platform/printing/printers.h"
#include "report/core/printing/page_printer.h"

namespace {

constexpr int kPages = 500;
constexpr int kLines = 45;
constexpr double kPixelsPerMM = 96 / 25.4;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kPages * kLines; ++i)
            all.push_back("Pozycja " + std::to_string(i + 1) + "  Krzesło biurowe obrotowe  szt.  1  245,00 zł");
        return all;
    }();
    return lines;
}

class Pages : public report::TfrxPrintablePages {
public:
    int Count() const override { return kPages; }
    TPage Page(int) override { return {}; }
    void Draw(int index, plat::TCanvas& canvas, double sx, double sy, double ox, double oy, int) override
    {
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-static_cast<int>(std::lround(13 * sy)));
        for (int line = 0; line < kLines; ++line)
            canvas.TextOut(static_cast<int>(ox + 15 * kPixelsPerMM * sx),
                           static_cast<int>(oy + (15 + line * 6) * kPixelsPerMM * sy),
                           Lines()[static_cast<size_t>(index * kLines + line)]);
    }
};

void ReportPrinter(report::TfrxCustomPrinter& printer)
{
    Pages pages;
    report::frxPrintPreparedPages(pages, printer, report::TfrxPrintOptionValues{}, "Bench");
}

void BareQPrinter(const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    benchutil::SetUpBarePdf(printer, file);
    QPainter painter(&printer);
    const double dpmm = printer.resolution() / 25.4;
    QFont font("Arial");
    font.setPixelSize(static_cast<int>(std::lround(13 * printer.resolution() / 96.0)));
    painter.setFont(font);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            printer.newPage();
        for (int line = 0; line < kLines; ++line)
            painter.drawText(QPointF(15 * dpmm, (15 + line * 6) * dpmm + font.pixelSize()),
                             QString::fromStdString(Lines()[static_cast<size_t>(page * kLines + line)]));
    }
    painter.end();
}

void RemovePdfs(const QTemporaryDir& dir)
{
    for (const QString& file : QDir(dir.path()).entryList({"*.pdf"}))
        QFile::remove(dir.filePath(file));
}

} // namespace

// Usage: bench_report_print [turns]  (default 7)
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Lines();
    QTemporaryDir dir;
    plat::SetVirtualPrinterDir(dir.path().toStdString());
    report::frxResetPrinterList();
    report::TfrxCustomPrinter& printer = *report::frxGetPrinterList().GetSelectedPrinter();
    // One untimed turn per side first: fonts and the PDF engine made once.
    ReportPrinter(printer);
    BareQPrinter(dir.filePath("bare.pdf"));
    RemovePdfs(dir);
    std::vector<double> reportRuns, bareRuns;
    for (int turn = 0; turn < turns; ++turn) {
        reportRuns.push_back(benchutil::Seconds([&] { ReportPrinter(printer); }));
        bareRuns.push_back(benchutil::Seconds([&] { BareQPrinter(dir.filePath("bare.pdf")); }));
        RemovePdfs(dir);
        std::printf("turn %d: report printer %.0f ms, bare QPrinter %.0f ms\n", turn + 1, reportRuns.back() * 1000,
                    bareRuns.back() * 1000);
    }
    const double report = benchutil::Median(reportRuns), bare = benchutil::Median(bareRuns);
    std::printf("%d pages, medians of %d turns (wall clock, the files written): report printer %.1f pages/s, "
                "bare QPrinter %.1f pages/s; time ratio report/bare = %.2f\n",
                kPages, turns, kPages / report, kPages / bare, report / bare);
    return 0;
}
