// Paging through 500 prepared text pages (60 lines of 80 columns, Polish text and frames in
// the OEM code page) in the text preview at 100 %, offscreen: each page scrolled to the top of
// a view of 81 x 61 cells and painted as the box paints it (background, the page rule, every
// line), as a ratio to QPainter::drawText of the same decoded lines in the same font into an
// image of the same size. Processor time, medians of runs in turns.
//
// Left out: building and decoding the lines on both sides, showing the image on a screen.
//
// Then the text designer opening a template of 2,000 text memos (20 detail bands of 100 memos
// with Polish text, half of them framed): the template read from its stream, the designer
// window made by the report's design call and shown, until the window is painted (grabbed
// whole), as a ratio to reading the same template into a report alone. Processor time, both
// sides in turns, medians.
//
// Left out: building the template text, closing the window and freeing the reports.
#include <QApplication>
#include "support/build_folders.h"
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "auxreport/core/generation/band.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_designer_form.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "bench_util.h"
#include "platform/rtl/streams.h"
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

// The template text of 20 detail bands of 10 rows by 10 memos each.
std::string DesignerTemplate()
{
    TprTxReport report;
    auto* page = static_cast<TprTxPage*>(report.InsertPage(0));
    page->SetName("Page1");
    page->SetDsgnLineNum(220);
    page->SetDsgnColNum(100);
    const char* const items[] = {"Biurko dębowe", "Łódź", "Gaśnica", "Zażółć"};
    int n = 0;
    for (int b = 0; b < 20; ++b) {
        auto* band = new TprTxHDetailBand(&report);
        band->SetName("Detail" + std::to_string(b + 1));
        band->SetPage(page);
        band->Height = 10;
        for (int i = 0; i < 100; ++i, ++n) {
            auto* memo = new TprTxMemoObj(&report);
            memo->SetName("Memo" + std::to_string(n + 1));
            memo->SetBand(band);
            memo->DRec()->SetRect((i % 10) * 9, i / 10, (i % 10) * 9 + 8, i / 10 + 1);
            memo->DefaultMemoVersion()->Memo.SetText(items[i % 4]);
            if (i % 2 == 0)
                memo->DefaultMemoVersion()->Borders = {179, 218, 196, 191, 179, 217, 196, 192};
        }
    }
    plat::TStringStream stream;
    report.SaveTemplateToStream(stream, false);
    return stream.DataString();
}

// The designer opened on the template, as a ratio to loading the template alone.
void BenchDesignerOpening()
{
    const std::string text = DesignerTemplate();
    auto load = [&text](TprTxReport& report) {
        plat::TStringStream stream(text);
        report.LoadTemplateFromStream(stream, false);
    };
    std::unique_ptr<TprTxReport> loaded, designed;
    QImage shot;
    auto loadOnly = [&] {
        loaded = std::make_unique<TprTxReport>();
        load(*loaded);
    };
    auto openDesigner = [&] {
        designed = std::make_unique<TprTxReport>();
        load(*designed);
        designed->DesignReport(false);
        shot = designed->DesignerForm()->grab().toImage();
    };
    auto closeDesigner = [&] {
        delete designed->DesignerForm();
        designed.reset();
        loaded.reset();
    };
    loadOnly();
    openDesigner();
    const int objects = static_cast<int>(loaded->ComponentCount());
    closeDesigner();
    std::vector<double> a, b;
    for (int run = 0; run < kRuns; ++run) {
        a.push_back(benchutil::CpuSeconds(openDesigner));
        b.push_back(benchutil::CpuSeconds(loadOnly));
        closeDesigner();
    }
    const double x = benchutil::Median(a), y = benchutil::Median(b);
    std::printf("designer opening %d components: %.1f ms  loading alone %.1f ms  ratio %.2fx (target at most 1.5x)\n",
                objects, x * 1000, y * 1000, x / y);
    shot.save("/tmp/bench_auxreport_textui_designer.png");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    prInitTextReportWindows();
    prTxLoadReportOptions(testsupport::SourceFolder() + "/config/TxRO.ini");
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
    BenchDesignerOpening();
    return 0;
}
