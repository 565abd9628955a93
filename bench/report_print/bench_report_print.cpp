// 500 prepared pages printed to PDF on the program's PDF printer, against a bare QPrinter and
// QPainter writing the same 500 pages of the same lines of text, in the same run. Both sides
// go from pages in memory to the finished PDF file on disk: the report side through the print
// modes, the printer's job settings and its canvas; the baseline straight to the painter. Page
// contents are built once for both, outside the timing (building prepared pages is the engine's
// work); the printer list is made once before timing. Pages per second: items_per_second.
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf bench_report_print
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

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

void ReportPrinter(benchmark::State& state)
{
    QTemporaryDir dir;
    plat::SetVirtualPrinterDir(dir.path().toStdString());
    report::frxResetPrinterList();
    report::TfrxCustomPrinter& printer = *report::frxGetPrinterList().GetSelectedPrinter();
    Pages pages;
    for (auto _ : state) {
        report::frxPrintPreparedPages(pages, printer, report::TfrxPrintOptionValues{}, "Bench");
        state.PauseTiming();
        for (const QString& file : QDir(dir.path()).entryList({"*.pdf"}))
            QFile::remove(dir.filePath(file));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void BareQPrinter(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("bare.pdf"));
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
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
        state.PauseTiming();
        QFile::remove(dir.filePath("bare.pdf"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

} // namespace

BENCHMARK(ReportPrinter)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BareQPrinter)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Lines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
