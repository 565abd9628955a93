// Paging through 500 prepared text pages (60 lines of 80 columns, Polish text and frames in
// the OEM code page) in the text preview at 100 %, offscreen: each page scrolled to the top of
// a view of 81 x 61 cells and painted as the box paints it (background, the page rule, every
// line), as a ratio to QPainter::drawText of the same decoded lines in the same font into an
// image of the same size. Processor time, medians of runs in turns.
//
// Left out: building and decoding the lines on both sides, showing the image on a screen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "bench_util.h"
#include "platform/rtl/strings.h"

namespace {

using namespace auxreport;

constexpr int kPages = 500;
constexpr int kLines = 60;
constexpr int kRuns = 5;

std::vector<std::string> PreparedLines(const TprTxReport& report)
{
    const char* const items[] = {"Biurko dębowe", "Krzesło obrotowe", "Szafa żółta", "Gaśnica proszkowa"};
    const std::string ff = prTxReportOptions().FormFeedEscape();
    std::vector<std::string> lines;
    for (int p = 0; p < kPages; ++p) {
        lines.push_back("\xC9" + std::string(78, '\xCD') + "\xBB");
        for (int l = 1; l < kLines - 1; ++l) {
            std::string text = " " + std::to_string(p * kLines + l) + ". " + items[l % 4] + "   Łódź, Gdańsk " +
                               std::to_string(250 + l) + ",50 zł";
            std::string oem = report.WinToOem(plat::FromUtf8(text, plat::CodePage::Ansi));
            oem.resize(78, ' ');
            lines.push_back("\xBA" + oem + "\xBA");
        }
        lines.push_back("\xC8" + std::string(78, '\xCD') + "\xBC" + (p + 1 < kPages ? ff : std::string()));
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    prInitTextReportWindows();
    prTxLoadReportOptions(VUSKAN_SOURCE_DIR "/config/TxRO.ini");
    TprTxReport report;
    report.Device().Lines() = PreparedLines(report);
    TprTxPreviewPanel panel;
    panel.SetReport(&report);
    TprTxPreviewBox* box = panel.Box();
    const int width = 81 * box->CharWidth, height = (kLines + 1) * box->CharHeight;
    panel.resize(width + box->verticalScrollBar()->sizeHint().width(),
                 height + box->horizontalScrollBar()->sizeHint().height());
    panel.show();
    QApplication::processEvents();
    const QSize view = box->viewport()->size();
    std::printf("%d pages of %d lines, %d page starts, view %d x %d, cell %d x %d\n", kPages, kLines,
                panel.GetPageCount(), view.width(), view.height(), box->CharWidth, box->CharHeight);

    QImage ours(view, QImage::Format_RGB32), theirs(view, QImage::Format_RGB32);
    auto pageThrough = [&] {
        for (int p = 0; p < kPages; ++p) {
            box->SetVertPosition(panel.PageStarts()[static_cast<size_t>(p)] * box->CharHeight);
            QPainter painter(&ours);
            box->PaintRegion(painter, QRegion());
        }
    };
    auto drawText = [&] {
        for (int p = 0; p < kPages; ++p) {
            theirs.fill(Qt::white);
            QPainter painter(&theirs);
            painter.setFont(panel.CellFont());
            painter.setPen(Qt::black);
            const int first = p * kLines;
            for (int l = 0; l < kLines; ++l)
                painter.drawText(QPoint(0, l * box->CharHeight + panel.CellAscent()), panel.ScreenLine(first + l));
        }
    };
    pageThrough();
    drawText();
    std::vector<double> a, b;
    for (int run = 0; run < kRuns; ++run) {
        a.push_back(benchutil::CpuSeconds(pageThrough));
        b.push_back(benchutil::CpuSeconds(drawText));
    }
    const double x = benchutil::Median(a), y = benchutil::Median(b);
    std::printf("text preview %8.1f pages/s  drawText %8.1f pages/s  ratio %.2fx (target at most 1.5x)\n", kPages / x,
                kPages / y, x / y);
    ours.save("/tmp/bench_auxreport_textui.png");
    return 0;
}
