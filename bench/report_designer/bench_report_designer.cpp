// The report designer at scale: a report page of 500, 2,000 and 8,000 text objects opened from its
// file in the designer window (DesignReport, shown modeless, offscreen) with the window's default
// settings (guides shown, align to grid), and worked as a user works it, every key and click sent
// through the event loop to the widget that has the focus, each step timed until the window has
// repainted what it changed:
//   select all (Ctrl+A: every object of the page, the inspector listing what they share);
//   one arrow step with everything selected: Ctrl+Right held down, each press of the key's
//     repeat moving the objects (the change is recorded for undo and the tool windows follow once,
//     when the key is let go, timed apart), and a tap (pressed and released);
//   a mouse drag step of a tenth of the objects (a tenth chosen by a rubber band, then pressed
//     and moved step by step; each move is a step, the release is timed apart);
//   one undo (Ctrl+Z);
//   a repaint of the whole page (the workspace drawn afresh);
//   a save (Ctrl+S, the template written over its file).
// Each step is given as a ratio to the report core drawing the same page once (DrawOnCanvas of
// every object into an image of the page), timed in the same turn. Every size runs in a process of
// its own (the harness starts itself again with --size=N), which also reports its resident memory
// after opening and after select all. Processor time of the thread; min, median and max over the
// turns (5 by default, `bench_report_designer N` for N).
//
// Left out: building the template file, starting the process, the first opening of the window
// (measured by bench_report_designer_window), showing anything on a screen.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer/bench_report_designer [turns]
// One size alone, one step under a profiler: bench_report_designer 1 --size=2000 --profile="arrow step", run by
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledStep*'.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

namespace {

const std::vector<int> kSizes = {500, 2000, 8000};
constexpr int kDragSteps = 10;

int ColumnsFor(int objects) { return objects <= 500 ? 10 : objects <= 2000 ? 20 : 40; }

// A page of text objects in a grid filling the printable area of an A4 page.
void WriteTemplate(const std::string& file, int objects)
{
    report::TfrxReport report;
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    const int columns = ColumnsFor(objects), rows = objects / columns;
    const double width = (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * 3.77953;
    const double height = (page->PaperHeight() - page->TopMargin() - page->BottomMargin()) * 3.77953;
    const double cellW = std::floor(width / columns * 10) / 10, cellH = std::floor(height / rows * 10) / 10;
    for (int i = 0; i < objects; ++i) {
        auto* memo = new report::TfrxMemoView(page);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % columns) * cellW, (i / columns) * cellH, cellW - 1, cellH - 0.5);
        const std::string text = "Poz. " + std::to_string(i);
        memo->SetText(std::u16string(text.begin(), text.end()));
        memo->Font()->SetHeight(-8);
    }
    report.SaveToFile(file);
}

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct Figures {
    std::vector<double> seconds, ratios;
    void Add(double s, double core)
    {
        seconds.push_back(s);
        ratios.push_back(s / core);
    }
};

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// A mouse move with the left button held.
void Drag(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QApplication::processEvents();
}

QWidget* Focus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        std::fprintf(stderr, "no widget has the focus\n");
        std::exit(1);
    }
    return focus;
}

// A key pressed and released.
void Key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

// Ctrl with an arrow held down: the first press, the window system's repeats (a release and a
// press, both marked as repeats) and the key let go.
void HeldKey(int key, QEvent::Type type, bool repeat)
{
    QKeyEvent event(type, key, Qt::ControlModifier, QString(), repeat);
    QApplication::sendEvent(Focus(), &event);
    QApplication::processEvents();
}

// The step a profiler looks at (--profile=NAME): run through this function, which callgrind is told
// to collect (--collect-atstart=no --toggle-collect='*ProfiledStep*').
std::string profiled;

template <class F> [[gnu::noinline]] void ProfiledStep(F&& f)
{
    f();
    asm volatile("");
}

int RunSize(int objects, int turns)
{
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("page.zu3").toStdString();
    WriteTemplate(file, objects);

    report::TfrxReport report;
    report.SetIniFile(QDir(folder.path()).filePath("designer.ini").toStdString());
    report.LoadFromFile(file);
    report.DesignReport(false, false);
    auto* window = qobject_cast<report::TfrxDesignerForm*>(report.Designer());
    if (!window) {
        std::fprintf(stderr, "the designer did not open\n");
        return 1;
    }
    window->resize(1200, 900);
    window->activateWindow();
    QApplication::processEvents();
    report::TDesignerWorkspace* workspace = window->Workspace();
    // The page and its objects are made again by every undo.
    auto page = [&] { return qobject_cast<report::TfrxReportPage*>(window->Page()); };
    if (!page() || !workspace->ShowGuides() || !workspace->AlignToGrid) {
        std::fprintf(stderr, "the window does not show the page with its defaults\n");
        return 1;
    }
    const long openKiB = ResidentKiB();

    const QSize area = workspace->size();
    auto drawPageOnce = [&] {
        QImage image(area, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        for (report::TfrxComponent* c : page()->Objects())
            if (auto* view = qobject_cast<report::TfrxReportComponent*>(c))
                view->DrawOnCanvas(canvas, 1, 1, 0, 0);
    };
    auto memo = [&](int i) { return page()->Objects().at(static_cast<size_t>(i)); };
    auto focusPage = [&] {
        window->ScrollBox()->setFocus();
        QApplication::processEvents();
    };
    // A point of the workspace on object i (its left part), in workspace pixels.
    auto pointOn = [&](int i) {
        report::TfrxComponent* c = memo(i);
        return QPoint(qRound((c->AbsLeft() + 2) * workspace->Scale()), qRound((c->AbsTop() + 2) * workspace->Scale()));
    };
    const int columns = ColumnsFor(objects), tenth = objects / 10;

    std::map<std::string, Figures> figures;
    std::vector<double> core;
    long selectKiB = 0;
    for (int turn = 0; turn <= turns; ++turn) {
        const bool timed = turn > 0; // the first turn warms fonts and caches
        const double coreTime = benchutil::CpuSeconds(drawPageOnce);
        focusPage();
        auto step = [&](const char* name, auto&& f) {
            const double t = benchutil::CpuSeconds([&] {
                if (timed && profiled == name)
                    ProfiledStep(f);
                else
                    f();
            });
            if (timed)
                figures[name].Add(t, coreTime);
        };

        step("select all", [&] { Key(Qt::Key_A, Qt::ControlModifier); });
        if (window->SelectedObjects().size() != static_cast<size_t>(objects)) {
            std::fprintf(stderr, "select all chose %zu objects\n", window->SelectedObjects().size());
            return 1;
        }
        if (turn == 0)
            selectKiB = ResidentKiB();
        const double left = memo(0)->Left();
        // Ctrl+Right held for three steps and let go, then Ctrl+Left; a tap of each.
        for (int key : {Qt::Key_Right, Qt::Key_Left}) {
            step("arrow step", [&] { HeldKey(key, QEvent::KeyPress, false); });
            for (int repeat = 0; repeat < 2; ++repeat)
                step("arrow step", [&] {
                    HeldKey(key, QEvent::KeyRelease, true);
                    HeldKey(key, QEvent::KeyPress, true);
                });
            step("arrow let go", [&] { HeldKey(key, QEvent::KeyRelease, false); });
        }
        step("arrow tap", [&] { Key(Qt::Key_Right, Qt::ControlModifier); });
        step("arrow tap", [&] { Key(Qt::Key_Left, Qt::ControlModifier); });
        if (std::abs(memo(0)->Left() - left) > 1e-6 || window->Inspector()->RowCount() == 0) {
            std::fprintf(stderr, "the arrows did not move the selection there and back\n");
            return 1;
        }

        // A tenth of the objects (the first rows) chosen by a rubber band drawn with Ctrl.
        const QPoint from = pointOn(0) - QPoint(4, 4), to = pointOn(tenth - 1) + QPoint(2, 0);
        QTest::mousePress(workspace, Qt::LeftButton, Qt::ControlModifier, from);
        Drag(workspace, to);
        QTest::mouseRelease(workspace, Qt::LeftButton, Qt::ControlModifier, to);
        QApplication::processEvents();
        if (window->SelectedObjects().size() != static_cast<size_t>(tenth)) {
            std::fprintf(stderr, "the rubber band chose %zu objects, not %d\n", window->SelectedObjects().size(),
                         tenth);
            return 1;
        }
        const QPoint grip = pointOn(columns / 2);
        const double gripLeft = memo(columns / 2)->Left();
        QTest::mouseMove(workspace, grip);
        QTest::mousePress(workspace, Qt::LeftButton, Qt::NoModifier, grip);
        QApplication::processEvents();
        for (int s = 1; s <= kDragSteps; ++s)
            step("drag step", [&] { Drag(workspace, grip + QPoint(8 * s, 0)); });
        step("drag release", [&] {
            QTest::mouseRelease(workspace, Qt::LeftButton, Qt::NoModifier, grip + QPoint(8 * kDragSteps, 0));
            QApplication::processEvents();
        });
        if (memo(columns / 2)->Left() <= gripLeft + 8 * kDragSteps - 8) {
            std::fprintf(stderr, "the drag did not move the objects\n");
            return 1;
        }
        focusPage();
        step("undo", [&] { Key(Qt::Key_Z, Qt::ControlModifier); });
        if (std::abs(memo(columns / 2)->Left() - gripLeft) > 1e-6) {
            std::fprintf(stderr, "undo did not take the drag back\n");
            return 1;
        }
        step("repaint", [&] {
            workspace->Redraw();
            workspace->update();
            QApplication::processEvents();
        });
        // A change to save: the page's first object one pixel to the right and back.
        focusPage();
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Right, Qt::ControlModifier);
        Key(Qt::Key_Left, Qt::ControlModifier);
        step("save", [&] { Key(Qt::Key_S, Qt::ControlModifier); });
        if (window->Modified()) {
            std::fprintf(stderr, "the save did not save\n");
            return 1;
        }
        if (timed)
            core.push_back(coreTime);
    }
    const double coreMedian = benchutil::Median(core);
    std::printf("%d text objects on one page (%d turns, processor time); the core draws the page in %.2f ms "
                "(min %.2f, max %.2f)\n",
                objects, turns, coreMedian * 1e3, Min(core) * 1e3, Max(core) * 1e3);
    std::printf("  %-14s %10s %10s %10s   %8s %8s %8s\n", "step", "min ms", "median ms", "max ms", "min x", "median x",
                "max x");
    for (const char* name :
         {"select all", "arrow step", "arrow let go", "arrow tap", "drag step", "drag release", "undo", "repaint", "save"}) {
        const Figures& f = figures[name];
        std::printf("  %-14s %10.2f %10.2f %10.2f   %8.3f %8.3f %8.3f\n", name, Min(f.seconds) * 1e3,
                    benchutil::Median(f.seconds) * 1e3, Max(f.seconds) * 1e3, Min(f.ratios),
                    benchutil::Median(f.ratios), Max(f.ratios));
    }
    std::printf("  resident memory after opening %.1f MB, after select all %.1f MB (%.2fx)\n", openKiB / 1024.0,
                selectKiB / 1024.0, static_cast<double>(selectKiB) / openKiB);
    // The line the harness reads.
    std::printf("SUMMARY %d %g %g %g %g %g %g\n", objects, benchutil::Median(figures["select all"].ratios),
                benchutil::Median(figures["arrow step"].ratios), benchutil::Median(figures["drag step"].ratios),
                benchutil::Median(figures["arrow step"].seconds), benchutil::Median(figures["drag step"].seconds),
                static_cast<double>(selectKiB) / openKiB);
    std::fflush(stdout);
    delete window;
    return 0;
}

struct Summary {
    double select = 0, arrow = 0, drag = 0, arrowSeconds = 0, dragSeconds = 0, memory = 0;
    bool ok = false;
};

// Runs one size in a process of its own, passing its lines through; the summary line is kept.
Summary RunChild(int objects, int turns)
{
    Summary summary;
    const std::string command = "'" + benchutil::ThisProgram() + "' " + std::to_string(turns) +
                                " --size=" + std::to_string(objects);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return summary;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "SUMMARY") {
            int size = 0;
            in >> size >> summary.select >> summary.arrow >> summary.drag >> summary.arrowSeconds >> summary.dragSeconds >>
                summary.memory;
            summary.ok = static_cast<bool>(in) && size == objects;
        } else {
            std::fputs(line, stdout);
        }
    }
    if (pclose(pipe) != 0)
        summary.ok = false;
    return summary;
}

} // namespace

int main(int argc, char** argv)
{
    int turns = 5, size = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--size=", 0) == 0)
            size = std::atoi(arg.c_str() + 7);
        else if (arg.rfind("--profile=", 0) == 0)
            profiled = arg.substr(10);
        else
            turns = std::max(1, std::atoi(arg.c_str()));
    }
    if (size > 0) {
        QApplication app(argc, argv);
        report::frxStartUpDesigner();
        return RunSize(size, turns);
    }
    std::map<int, Summary> summaries;
    for (int objects : kSizes) {
        summaries[objects] = RunChild(objects, turns);
        if (!summaries[objects].ok) {
            std::fprintf(stderr, "the run of %d objects failed\n", objects);
            return 1;
        }
    }
    const Summary& mid = summaries[2000];
    const Summary& big = summaries[8000];
    const double arrowGrowth = big.arrowSeconds / mid.arrowSeconds, dragGrowth = big.dragSeconds / mid.dragSeconds;
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    std::printf("targets (medians):\n");
    std::printf("  arrow step at 2,000 objects %.3fx, drag step %.3fx a page paint: at most 0.5x: %s\n", mid.arrow,
                mid.drag, verdict(mid.arrow <= 0.5 && mid.drag <= 0.5));
    std::printf("  growth of the step's time from 2,000 to 8,000 objects: arrow %.2fx, drag %.2fx: at most 5x: %s\n",
                arrowGrowth, dragGrowth, verdict(arrowGrowth <= 5 && dragGrowth <= 5));
    std::printf("  select all at 8,000 objects %.2fx a page paint: at most 10x: %s\n", big.select,
                verdict(big.select <= 10));
    bool memory = true;
    for (const auto& [objects, s] : summaries)
        memory = memory && s.memory <= 1.5;
    std::printf("  memory after select all within 1.5x of memory after opening (500/2,000/8,000: %.2fx %.2fx %.2fx): "
                "%s\n",
                summaries[500].memory, mid.memory, big.memory, verdict(memory));
    return 0;
}
