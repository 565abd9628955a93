// Paging through 500 prepared pages in the auxiliary generator's preview at page width, offscreen:
// each page is made the shown page and the visible view painted as the box paints it (page,
// outline, background, every object of the page), as a ratio to the report library's prepared
// pages drawing the same pages (same texts, same fonts, same scale) into an image of the same
// size, as its preview does for a shown page. Processor time, medians of runs in turns.
//
// Left out: building the pages on both sides, showing the image on a screen, the scroll bars.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "auxreport/preview/preview_panel.h"
#include "bench_util.h"
#include "platform/component/classes.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/startup.h"

namespace {

constexpr int kPages = 500;
constexpr int kRows = 30;
constexpr int kRuns = 5;
// A view in which one whole A4 page shows at page width (100 % at 96 dpi).
constexpr int kViewWidth = 814, kViewHeight = 1145;

// Number, item name and value of a register row.
std::string RowText(int row, int column)
{
    static const char* const items[] = {"Monitor 24\"", "Drukarka laserowa", "Krzesło", "Regał metalowy"};
    if (column == 0)
        return std::to_string(row + 1) + ".";
    if (column == 1)
        return items[row % 4];
    return std::to_string(250 + row % 700) + ",50 zł";
}

// Header, 30 rows of three cells and a footer per page, at the same pixel places on both sides.
struct Cell {
    int Left, Top, Width, Height;
    std::string Text;
};
std::vector<Cell> PageCells(int p)
{
    std::vector<Cell> cells{{38, 38, 500, 24, "Wykaz wyposażenia"}};
    const int lefts[] = {0, 60, 500}, widths[] = {60, 440, 200};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 3; ++c)
            cells.push_back({38 + lefts[c], 68 + r * 20, widths[c], 20, RowText(p * kRows + r, c)});
    cells.push_back({638, 1038, 100, 20, "Strona " + std::to_string(p + 1) + " z " + std::to_string(kPages)});
    return cells;
}

struct AuxSide {
    auxreport::TprReport report;
    std::unique_ptr<auxreport::TprPreviewPanel> panel;
    AuxSide()
    {
        auxreport::prInitReportCore();
        report.SetScreenPixelsPerInch(96, 96);
        for (int p = 0; p < kPages; ++p) {
            auto page = std::make_unique<auxreport::TprEndPage>(&report);
            for (const Cell& cell : PageCells(p)) {
                plat::TCollection owner([](plat::TCollection* c) {
                    return plat::CreateCollectionItem("TprMemoObjRecVersion", c);
                });
                auto* memo = static_cast<auxreport::TprMemoObjRecVersion*>(
                    plat::CreateCollectionItem("TprMemoObjRecVersion", &owner));
                memo->SetCollection(nullptr);
                memo->InitDefaults();
                memo->Memo.SetText(cell.Text);
                memo->DrawRect = plat::Bounds(cell.Left, cell.Top, cell.Width, cell.Height);
                page->Objects.emplace_back(memo);
            }
            report.AppendEndPage(std::move(page));
        }
        panel = std::make_unique<auxreport::TprPreviewPanel>();
        panel->Box()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel->Box()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel->resize(kViewWidth, kViewHeight);
        panel->show();
        QApplication::processEvents();
        panel->SetReport(&report);
    }
    void PageThrough(QImage& image)
    {
        for (int p = 0; p < kPages; ++p) {
            panel->SetActivePageIndex(p);
            QPainter painter(&image);
            panel->Box()->PaintRegion(painter, QRegion(0, 0, kViewWidth, kViewHeight));
        }
    }
};

struct LibrarySide {
    report::TfrxReport report;
    report::TfrxReportPage* page = new report::TfrxReportPage(&report);
    report::TfrxMasterData* band = new report::TfrxMasterData(page);
    LibrarySide()
    {
        page->SetName("Page1");
        band->SetName("Band1");
        band->SetBounds(0, 0, 794, 1123);
        auto& pages = Pages();
        pages.Clear();
        pages.Initialize();
        pages.MarkPassStart();
        pages.AddSourcePage(page);
        // One band holding the page's cells, made anew for every page.
        for (int p = 0; p < kPages; ++p) {
            pages.AddPage(page);
            std::vector<report::TfrxMemoView*> made;
            for (const Cell& cell : PageCells(p)) {
                auto* memo = new report::TfrxMemoView(band);
                memo->SetBounds(cell.Left, cell.Top, cell.Width, cell.Height);
                memo->SetStoredText(cell.Text);
                made.push_back(memo);
            }
            pages.AddObject(band);
            for (auto* memo : made)
                delete memo;
        }
        pages.Finish();
    }
    report::TfrxPreviewPages& Pages() { return *static_cast<report::TfrxPreviewPages*>(report.PreviewPages()); }
    void PageThrough(QImage& image)
    {
        for (int p = 0; p < kPages; ++p) {
            image.fill(QColor(240, 240, 240));
            QPainter painter(&image);
            painter.fillRect(10, 10, 794, 1123, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(9, 9, 795, 1124);
            painter.end();
            plat::TCanvas canvas(&image);
            Pages().DrawPage(p, canvas, 1.0, 1.0, 10, 10);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    report::frxStartUp();
    AuxSide aux;
    LibrarySide library;
    std::printf("%d pages, view %d x %d, aux zoom %d %%\n", kPages, kViewWidth, kViewHeight, aux.panel->ScalePercent());
    QImage auxImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QImage libraryImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
    std::vector<double> ours, theirs;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(benchutil::CpuSeconds([&] { aux.PageThrough(auxImage); }));
        theirs.push_back(benchutil::CpuSeconds([&] { library.PageThrough(libraryImage); }));
    }
    const double a = benchutil::Median(ours), l = benchutil::Median(theirs);
    std::printf("auxiliary preview %8.1f pages/s  report library %8.1f pages/s  ratio %.2fx (target at most 1.5x)\n",
                kPages / a, kPages / l, a / l);
    return 0;
}
