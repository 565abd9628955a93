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
//   a save (Ctrl+S, the template written over its file);
//   taps of a tenth chosen by a rubber band (Ctrl+Right three times, Ctrl+Left three times), the
//     first after the selection timed apart ("first tenth tap", "tenth tap");
//   taps of everything to the left, over the page's left edge, and back ("first all tap", "all left
//     tap");
//   a paste of everything and of a tenth (Ctrl+C untimed, Ctrl+V until repainted; Escape then
//     drops the pasted objects, untimed).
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
#include <string>
#include <vector>

#include "bench_util.h"
#include "designer_scale_util.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

namespace {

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

// One size; the step named by profiled runs through benchutil::ProfiledStep.
int RunSize(int objects, int turns, const std::string& profiled)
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
    const long openKiB = benchutil::ResidentKiB();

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
    // A tenth of the objects (the first rows) chosen by a rubber band drawn with Ctrl.
    auto selectTenth = [&] {
        const QPoint from = pointOn(0) - QPoint(4, 4), to = pointOn(tenth - 1) + QPoint(2, 0);
        QTest::mousePress(workspace, Qt::LeftButton, Qt::ControlModifier, from);
        Drag(workspace, to);
        QTest::mouseRelease(workspace, Qt::LeftButton, Qt::ControlModifier, to);
        QApplication::processEvents();
        if (window->SelectedObjects().size() != static_cast<size_t>(tenth)) {
            std::fprintf(stderr, "the rubber band chose %zu objects, not %d\n", window->SelectedObjects().size(),
                         tenth);
            std::exit(1);
        }
    };

    benchutil::TScaleFigures figures(profiled);
    long selectKiB = 0;
    for (int turn = 0; turn <= turns; ++turn) {
        const bool timed = turn > 0; // the first turn warms fonts and caches
        const double coreTime = benchutil::CpuSeconds(drawPageOnce);
        figures.BeginTurn(coreTime, timed);
        focusPage();
        auto step = [&](const char* name, auto&& f) { return figures.Step(name, f); };

        step("select all", [&] { Key(Qt::Key_A, Qt::ControlModifier); });
        if (window->SelectedObjects().size() != static_cast<size_t>(objects)) {
            std::fprintf(stderr, "select all chose %zu objects\n", window->SelectedObjects().size());
            return 1;
        }
        if (turn == 0)
            selectKiB = benchutil::ResidentKiB();
        const double left = memo(0)->Left();
        // Ctrl+Right held for three steps and let go, then Ctrl+Left; a tap of each.
        for (int key : {Qt::Key_Right, Qt::Key_Left})
            benchutil::HeldArrowSteps(step, [&](bool press, bool repeat) {
                HeldKey(key, press ? QEvent::KeyPress : QEvent::KeyRelease, repeat);
            });
        step("arrow tap", [&] { Key(Qt::Key_Right, Qt::ControlModifier); });
        step("arrow tap", [&] { Key(Qt::Key_Left, Qt::ControlModifier); });
        if (std::abs(memo(0)->Left() - left) > 1e-6 || window->Inspector()->RowCount() == 0) {
            std::fprintf(stderr, "the arrows did not move the selection there and back\n");
            return 1;
        }

        selectTenth();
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

        // Taps of a tenth chosen by a rubber band: three to the right and three back, the first
        // after the selection timed apart.
        selectTenth();
        const double tenthLeft = memo(0)->Left();
        for (int key : {Qt::Key_Right, Qt::Key_Left})
            for (int t = 0; t < 3; ++t)
                step(key == Qt::Key_Right && t == 0 ? "first tenth tap" : "tenth tap",
                     [&] { Key(key, Qt::ControlModifier); });
        if (std::abs(memo(0)->Left() - tenthLeft) > 1e-6) {
            std::fprintf(stderr, "the taps did not move the tenth there and back\n");
            return 1;
        }
        // Everything moved left (over the page's edge: the objects start at its left) and back.
        focusPage();
        Key(Qt::Key_A, Qt::ControlModifier);
        for (int key : {Qt::Key_Left, Qt::Key_Right})
            for (int t = 0; t < 3; ++t)
                step(key == Qt::Key_Left && t == 0 ? "first all tap" : "all left tap",
                     [&] { Key(key, Qt::ControlModifier); });
        if (std::abs(memo(0)->Left() - left) > 1e-6) {
            std::fprintf(stderr, "the taps did not move everything there and back\n");
            return 1;
        }

        // Paste: everything, then a tenth, copied and pasted (Ctrl+V until the window has
        // repainted, the pasted objects following the mouse); Escape drops them again.
        for (const bool all : {true, false}) {
            if (all) {
                focusPage();
                Key(Qt::Key_A, Qt::ControlModifier);
            } else {
                selectTenth();
            }
            const size_t part = window->SelectedObjects().size();
            Key(Qt::Key_C, Qt::ControlModifier);
            step(all ? "paste all" : "paste tenth", [&] { Key(Qt::Key_V, Qt::ControlModifier); });
            if (window->SelectedObjects().size() != part || page()->Objects().size() != size_t(objects) + part) {
                std::fprintf(stderr, "the paste gave %zu objects\n", page()->Objects().size());
                return 1;
            }
            Key(Qt::Key_Escape, Qt::NoModifier);
            if (page()->Objects().size() != size_t(objects)) {
                std::fprintf(stderr, "Escape left %zu objects\n", page()->Objects().size());
                return 1;
            }
        }
    }
    figures.Print("text objects on one page in the designer window", objects, turns,
                  {"select all", "arrow step", "arrow let go", "arrow tap", "drag step", "drag release", "undo", "repaint",
                   "save", "first tenth tap", "tenth tap", "first all tap", "all left tap", "paste all", "paste tenth"},
                  openKiB, selectKiB);
    delete window;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const benchutil::TScaleArgs args(argc, argv, 5);
    if (args.Size == 0)
        return benchutil::RunScaleSizes(args.Turns);
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    return RunSize(args.Size, args.Turns, args.Profiled);
}
