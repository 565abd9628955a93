// The report preview painting 500 prepared pages (page header, 30 data rows of three text
// objects, page footer) at 100 %, one after the other, into an offscreen image the size of the
// view, as the preview's workspace paints them when the user pages through the report: the
// background around the page, the current-page frame, the page's paper and border, and the page
// drawn from the prepared-report store (each page built from the store, the store's page cache
// keeping 50). Beside it, the platform's banded report painting the same texts at the same
// places from its own page store (plat::TPreparedPages::Render) into an image of the same size.
// Processor time of this thread, medians of runs taken in turns. A second figure paints as many
// times pages the store keeps built (going back and forth over 40 pages): the drawing alone,
// without building pages from the store.
//
// Left out: preparing the pages (the engine's work; both stores are filled once before timing)
// and showing the image on a screen.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_preview/bench_report_preview
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "bench_util.h"
#include "platform/bandreport/page_store.h"
#include "platform/graphics/canvas.h"
#include "prepared_list.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/startup.h"

namespace {

using prepared_list::kPages;
using prepared_list::kRows;
using prepared_list::RowText;

constexpr int kRuns = 9;
// Fewer pages than the store keeps built.
constexpr int kCachedPages = 40;
// The view: an A4 page at 100 % with the gaps around it.
constexpr int kViewWidth = 820;
constexpr int kViewHeight = 1150;

// The same pages in the platform's page store: texts in millimetres, Arial 10.
plat::TPreparedPages BandPages()
{
    plat::TPreparedPages pages;
    plat::TReportFont font;
    font.Size = 10;
    const uint16_t index = pages.FontIndex(font);
    const double mm = 25.4 / 96;
    const double margin = 10;
    auto text = [&](plat::TPreparedPage& page, double left, double top, double width, const std::string& value) {
        plat::TDrawOp op;
        op.Font = index;
        op.Rect = QRectF(margin + left * mm, margin + top * mm, width * mm, 20 * mm);
        op.Text = value;
        page.Add(std::move(op));
    };
    const double lefts[] = {0, 60, 500}, widths[] = {60, 440, 200};
    for (int p = 0; p < kPages; ++p) {
        plat::TPreparedPage& page = pages.AddPage(QSizeF(210, 297));
        text(page, 0, 0, 500, "Wykaz wyposażenia");
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 3; ++c)
                text(page, lefts[c], 30 + r * 20, widths[c], RowText(p * kRows + r, c));
        text(page, 600, 1000, 100, "Strona " + std::to_string(p + 1) + " z " + std::to_string(kPages));
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUp();
    prepared_list::Prepared prepared;
    report::TfrxPreviewPages& pages = prepared.Pages();
    const plat::TPreparedPages band = BandPages();

    report::TfrxPreviewWorkspace workspace(nullptr);
    workspace.resize(kViewWidth, kViewHeight);
    workspace.SetPreviewPages(&pages);
    for (int i = 0; i < pages.GetCount(); ++i) {
        int width = 0, height = 0;
        pages.GetPageSize(i, width, height);
        workspace.AddPageSize(width, height);
    }
    workspace.LayoutPages(kViewWidth - 26);
    workspace.UpdateScrollRanges();

    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    const QRegion view(0, 0, kViewWidth, kViewHeight);
    auto paint = [&](int page) {
        workspace.SetOffsets(0, workspace.PageList().Item(page).Top - 10);
        workspace.SetCurrentPage(page + 1);
        QPainter painter(&image);
        plat::TCanvas canvas(&painter);
        workspace.PaintPages(canvas, view, false);
    };
    auto preview = [&] {
        for (int i = 0; i < kPages; ++i)
            paint(i);
    };
    // The same number of paints over pages the store keeps built: the drawing alone.
    auto repaint = [&] {
        for (int i = 0; i < kPages; ++i)
            paint(i % kCachedPages);
    };
    auto platform = [&] {
        for (int i = 0; i < kPages; ++i) {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::gray);
            painter.fillRect(QRect(13, 10, 794, 1123), Qt::white);
            band.Render(i, painter, 96 / 25.4, QPointF(13, 10));
        }
    };
    preview();
    platform();
    repaint();
    std::vector<double> ours, theirs, drawn;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(benchutil::CpuSeconds(preview));
        theirs.push_back(benchutil::CpuSeconds(platform));
        drawn.push_back(benchutil::CpuSeconds(repaint));
    }
    const double a = benchutil::Median(ours), b = benchutil::Median(theirs), c = benchutil::Median(drawn);
    std::printf("%d pages at 100 %%: preview %.1f pages/s, platform's banded report %.1f pages/s, ratio %.2fx "
                "(target within 1.5x)\n",
                kPages, kPages / a, kPages / b, a / b);
    std::printf("pages already built (drawing alone): preview %.1f pages/s, ratio %.2fx\n", kPages / c, c / b);
    report::frxShutDown();
    return 0;
}
