// The designer's workspace dragging a selection: a report page of 2,000 text objects, 200 of
// them selected and dragged in 50 mouse steps, each step's repaint grabbed from the workspace
// (the paint the screen would get), as the designer shows it at 100 %. Beside it, the report
// core drawing the same page once: DrawOnCanvas of every object into an image of the same size.
// Processor time of this thread, both sides in turns, medians of the turns; the figure is the
// drag's time per step as a ratio to the core's one drawing of the page.
//
// Left out: building the page, showing the image on a screen.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer/bench_report_designer [turns]
#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/startup.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/scroll_box.h"

namespace {

constexpr int kMemos = 2000;
constexpr int kSelected = 200;
constexpr int kSteps = 50;
constexpr int kColumns = 20;

class BenchWindow : public report::TfrxWorkspaceHost {
public:
    report::TfrxObjectList& Objects() override { return objects; }
    report::TfrxObjectList& SelectedObjects() override { return selected; }
    report::TfrxComponent* Page() override { return page; }
    void NotifyModified(QObject*) override {}
    void NotifySelectionChanged(QObject*) override {}
    void EditRequested(QObject*) override {}
    void InsertionFinished(QObject*) override {}
    void PositionChanged(QObject*, const report::TfrxFloatRect&) override {}
    void TopLeftChanged(QObject*) override {}
    void SetScale(double) override {}
    void RebuildPageTabs() override {}
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool DropFields() const override { return false; }

    report::TfrxObjectList objects, selected;
    report::TfrxComponent* page = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUp();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    report::TfrxReport report(nullptr);
    auto* page = new report::TfrxReportPage(&report);
    page->SetPaperSize(9);
    page->SetLeftMargin(10);
    page->SetTopMargin(10);
    page->SetRightMargin(10);
    page->SetBottomMargin(10);
    BenchWindow host;
    host.page = page;
    host.objects.push_back(page);
    for (int i = 0; i < kMemos; ++i) {
        auto* memo = new report::TfrxMemoView(page);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % kColumns) * 35.9, (i / kColumns) * 10.4, 34, 10);
        memo->SetText(u"Poz. " + std::u16string(std::to_string(i).begin(), std::to_string(i).end()));
        memo->Font()->SetHeight(-8);
        host.objects.push_back(memo);
    }
    // Every tenth object is selected: the selection is spread over the whole page.
    for (int i = 0; i < kSelected; ++i)
        host.selected.push_back(host.objects[1 + i * (kMemos / kSelected)]);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new report::TfrxScrollBox(&window);
    layout->addWidget(box);
    auto* content = new QWidget;
    report::TDesignerWorkspace workspace(host, content);
    workspace.AlignToGrid = false;
    workspace.Unfreeze();
    workspace.SetPageArea(static_cast<int>(page->Width()), static_cast<int>(page->Height()), 38, 38, 38, 38);
    content->resize(workspace.Paper()->width() + 20, workspace.Paper()->height() + 20);
    box->setWidget(content);
    window.resize(workspace.width() + 80, workspace.height() + 80);
    window.show();
    QApplication::processEvents();

    const QSize area = workspace.size();
    auto drawPageOnce = [&] {
        QImage image(area, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        for (report::TfrxComponent* c : host.objects)
            if (auto* view = qobject_cast<report::TfrxReportComponent*>(c))
                view->DrawOnCanvas(canvas, 1, 1, 0, 0);
    };
    report::TfrxComponent* grip = host.selected[0];
    std::vector<double> core, perStep, first;
    for (int turn = 0; turn < turns + 1; ++turn) {
        const double coreTime = benchutil::CpuSeconds(drawPageOnce);
        const int direction = 1;
        const int x0 = qRound(grip->AbsLeft() + 10), y0 = qRound(grip->AbsTop() + 5);
        workspace.MouseMove(Qt::NoButton, Qt::NoModifier, x0, y0);
        workspace.MouseDown(Qt::LeftButton, Qt::NoModifier, x0, y0);
        double firstStep = 0;
        const double dragTime = benchutil::CpuSeconds([&] {
            for (int step = 1; step <= kSteps; ++step) {
                const double t = benchutil::CpuSeconds([&] {
                    workspace.MouseMove(Qt::LeftButton, Qt::NoModifier, x0 + direction * 4 * step, y0);
                    const QImage shown = workspace.grab().toImage();
                    if (shown.isNull())
                        std::abort();
                });
                if (step == 1)
                    firstStep = t;
            }
        });
        const int drawnPerStep = workspace.DrawnCount();
        const double left = grip->Left();
        workspace.MouseUp(Qt::LeftButton, Qt::NoModifier, x0 + direction * 4 * kSteps, y0);
        // The run counts only when the selection moved and each step drew the moving objects.
        if (drawnPerStep != kSelected || std::abs(left - (x0 - 10 + direction * 4 * kSteps)) > 1e-6) {
            std::fprintf(stderr, "the drag did not move the selection (%d drawn, left %g)\n", drawnPerStep, left);
            return 1;
        }
        // The selection goes back for the next turn (untimed).
        for (report::TfrxComponent* c : host.selected)
            c->SetLeft(c->Left() - 4 * kSteps);
        if (turn == 0)
            continue; // warming up: fonts, caches
        core.push_back(coreTime);
        perStep.push_back(dragTime / kSteps);
        first.push_back(firstStep);
    }
    const double coreMedian = benchutil::Median(core), stepMedian = benchutil::Median(perStep);
    std::printf("page of %d text objects, %d selected, dragged in %d steps, %d turns (processor time)\n", kMemos,
                kSelected, kSteps, turns);
    std::printf("core drawing the page once      %8.3f ms\n", coreMedian * 1e3);
    std::printf("drag step with repaint (mean)   %8.3f ms  = %.3fx the core's page\n", stepMedian * 1e3,
                stepMedian / coreMedian);
    std::printf("first step (draws the still page) %6.3f ms  = %.3fx\n", benchutil::Median(first) * 1e3,
                benchutil::Median(first) / coreMedian);
    std::printf("target: at most 0.5x per step: %s\n", stepMedian / coreMedian <= 0.5 ? "met" : "NOT met");
    return 0;
}
