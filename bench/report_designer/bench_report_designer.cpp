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
//   one undo (Ctrl+Z), and a save right after it (Ctrl+S, "save after undo");
//   a repaint of the whole page (the workspace drawn afresh);
//   a save after the repaint and a few taps (Ctrl+S, the template written over its file);
//   taps of a tenth chosen by a rubber band (Ctrl+Right three times, Ctrl+Left three times), the
//     first after the selection timed apart ("first tenth tap", "tenth tap");
//   taps of everything to the left, over the page's left edge, and back ("first all tap", "all left
//     tap");
//   a paste of everything and of a tenth until placed ("placed paste all", "placed paste tenth"):
//     Ctrl+C untimed, Ctrl+V until repainted with the pasted objects following the mouse ("paste
//     all", "paste tenth"), then the mouse moved to where they go and clicked there ("place all",
//     "place tenth"); taps of the pasted objects, still selected, right and back twice (the first
//     and the second timed apart: the first draws the page in full, the second makes the layers
//     the later taps are composed from); Delete of the pasted objects ("delete pasted all",
//     "delete pasted tenth");
//   Delete of everything chosen by Ctrl+A ("delete all"; Ctrl+Z brings it back untimed).
// Each step is given as a ratio to the report core drawing the same page once (DrawOnCanvas of
// every object into an image of the page), timed in the same turn. Every size runs in a process of
// its own (the harness starts itself again with --size=N), which also reports its resident memory
// after opening and after select all. Processor time of the thread; min, median and max over the
// turns (5 by default, `bench_report_designer N` for N). The sizes run twice: in a window of
// 1200 x 900, and in the window as it opens by default, maximised (--maximised; on the offscreen
// platform the harness gives it a screen of 1920 x 1080, the common desktop screen, unless
// QT_QPA_PLATFORM names a configuration of its own).
//
// Left out: building the template file, starting the process, the first opening of the window
// (measured by bench_report_designer_window), showing anything on a screen, the window system's
// own work (the offscreen platform draws nothing), the undo that brings back what "delete all"
// deleted.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer/bench_report_designer [turns]
// One size alone, one step under a profiler: bench_report_designer 1 --size=2000 --profile="place all", run by
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledStep*'.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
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
int RunSize(int objects, int turns, const std::string& profiled, bool maximised)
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
    if (maximised && !window->isMaximized()) {
        std::fprintf(stderr, "the window did not open maximised\n");
        return 1;
    }
    if (!maximised) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(1200, 900);
    }
    window->activateWindow();
    QApplication::processEvents();
    std::printf("%d objects in a window of %d x %d%s\n", objects, window->width(), window->height(),
                maximised ? " (maximised)" : "");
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
        auto step = [&](const std::string& name, auto&& f) { return figures.Step(name, f); };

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
        step("save after undo", [&] { Key(Qt::Key_S, Qt::ControlModifier); });
        if (window->Modified()) {
            std::fprintf(stderr, "the save after the undo did not save\n");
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
        // repainted, the pasted objects following the mouse), then placed where the mouse is moved
        // and clicked; Delete then removes the pasted objects.
        for (const bool all : {true, false}) {
            if (all) {
                focusPage();
                Key(Qt::Key_A, Qt::ControlModifier);
            } else {
                selectTenth();
            }
            const size_t part = window->SelectedObjects().size();
            const double firstLeft = memo(0)->Left(), firstTop = memo(0)->Top();
            Key(Qt::Key_C, Qt::ControlModifier);
            // The paste drag holds the objects 20 pixels right of and below their top-left corner.
            const QPoint held = pointOn(0) + QPoint(18, 18), at = held + QPoint(40, 30);
            const std::string what = all ? "all" : "tenth";
            step("placed paste " + what, [&] {
                step("paste " + what, [&] { Key(Qt::Key_V, Qt::ControlModifier); });
                step("place " + what, [&] {
                    QMouseEvent move(QEvent::MouseMove, at, workspace->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                     Qt::NoModifier);
                    QApplication::sendEvent(workspace, &move);
                    QApplication::processEvents();
                    QTest::mouseClick(workspace, Qt::LeftButton, Qt::NoModifier, at);
                    QApplication::processEvents();
                });
            });
            report::TfrxComponent* pasted = memo(objects);
            if (window->SelectedObjects().size() != part || page()->Objects().size() != size_t(objects) + part ||
                workspace->PasteDrag() || pasted->Left() < firstLeft + 30 || pasted->Top() < firstTop + 20) {
                std::fprintf(stderr, "the paste placed %zu objects at %g, %g\n", page()->Objects().size(),
                             pasted->Left(), pasted->Top());
                return 1;
            }
            // Taps of the pasted objects, right and back, twice: the first after the click draws
            // the page in full, the second makes the layers the later ones are composed from.
            const double pastedLeft = pasted->Left();
            for (int t = 0; t < 4; ++t)
                step(t == 0 ? "first tap after paste " + what : t == 1 ? "second tap after paste " + what
                                                                        : "tap after paste " + what,
                     [&] { Key(t % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier); });
            if (std::abs(pasted->Left() - pastedLeft) > 1e-6) {
                std::fprintf(stderr, "the taps did not move the pasted objects there and back\n");
                return 1;
            }
            step("delete pasted " + what, [&] { Key(Qt::Key_Delete, Qt::NoModifier); });
            if (page()->Objects().size() != size_t(objects) || memo(0)->Left() != firstLeft) {
                std::fprintf(stderr, "Delete left %zu objects\n", page()->Objects().size());
                return 1;
            }
        }
        // Everything deleted, and brought back by undo (untimed).
        focusPage();
        Key(Qt::Key_A, Qt::ControlModifier);
        step("delete all", [&] { Key(Qt::Key_Delete, Qt::NoModifier); });
        if (!page()->Objects().empty()) {
            std::fprintf(stderr, "Delete of everything left %zu objects\n", page()->Objects().size());
            return 1;
        }
        Key(Qt::Key_Z, Qt::ControlModifier);
        if (page()->Objects().size() != size_t(objects)) {
            std::fprintf(stderr, "undo brought back %zu objects\n", page()->Objects().size());
            return 1;
        }
    }
    figures.Print("text objects on one page in the designer window", objects, turns,
                  {"select all", "arrow step", "arrow let go", "arrow tap", "drag step", "drag release", "undo", "repaint",
                   "save after undo", "save", "first tenth tap", "tenth tap", "first all tap", "all left tap",
                   "paste all", "place all", "placed paste all", "first tap after paste all",
                   "second tap after paste all", "tap after paste all", "delete pasted all", "paste tenth",
                   "place tenth", "placed paste tenth", "first tap after paste tenth", "second tap after paste tenth",
                   "tap after paste tenth", "delete pasted tenth", "delete all"},
                  openKiB, selectKiB);
    delete window;
    return 0;
}

// The designer's Preview at scale: Ctrl+P on the page of `objects` text objects, the report
// shown in its modal preview, which is closed as soon as the run has made its pages; timed from
// that close until Ctrl+P has returned and the window has handled what the close left it (the
// designer answers the user again). A run whose script changes nothing, one whose main block
// gives the first object another text, one that gives it a colour (a property it did not hold),
// and one that makes an object on the page (the whole template is read again then); each undone
// after the Preview. Wall-clock and processor time of the thread.
int RunPreview(int objects, int turns)
{
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("page.zu3").toStdString();
    WriteTemplate(file, objects);
    auto threadNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    std::printf("%d objects: the designer's Preview, from the preview's close until the designer answers "
                "(%d turns)\n", objects, turns);
    std::printf("  %-40s %10s %10s %10s   %10s\n", "run", "min ms", "median ms", "max ms", "median cpu");
    struct TRun {
        const char* what;
        const char* script;
    };
    for (const TRun& run : {TRun{"a script that changes nothing", "begin\nend."},
                            TRun{"a script giving Memo1 another text", "begin\n  Memo1.Text := 'Zmieniony';\nend."},
                            TRun{"a script giving Memo1 a colour", "begin\n  Memo1.Color := clRed;\nend."},
                            TRun{"a script making an object", "var M: TfrxMemoView;\nbegin\n"
                                                              "  M := TfrxMemoView.Create(Page1);\n  M.Name := 'Nowy';\nend."}}) {
        report::TfrxReport report;
        report.SetIniFile(QDir(folder.path()).filePath("designer.ini").toStdString());
        report.LoadFromFile(file);
        report.ScriptText()->Lines().SetText(run.script);
        report.DesignReport(false, false);
        auto* window = qobject_cast<report::TfrxDesignerForm*>(report.Designer());
        if (!window) {
            std::fprintf(stderr, "the designer did not open\n");
            return 1;
        }
        window->setWindowState(Qt::WindowNoState);
        window->resize(1200, 900);
        window->activateWindow();
        QApplication::processEvents();
        const auto colour = qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"))->Color();
        std::vector<double> wall, cpu;
        for (int turn = 0; turn <= turns; ++turn) {
            std::chrono::steady_clock::time_point closed;
            double closedCpu = 0;
            bool shown = false;
            QTimer closer;
            closer.setInterval(5);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                auto* preview = qobject_cast<report::TfrxCustomPreviewForm*>(QApplication::activeModalWidget());
                if (!preview || report.Preparing() || report.PreparationTimer().isActive() ||
                    report.PreviewPages()->GetCount() == 0)
                    return;
                closer.stop();
                shown = true;
                closedCpu = threadNow();
                closed = std::chrono::steady_clock::now();
                preview->Close();
            });
            closer.start();
            window->ScrollBox()->setFocus();
            QApplication::processEvents();
            Key(Qt::Key_P, Qt::ControlModifier);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closed).count();
            const double processor = threadNow() - closedCpu;
            auto* memo = qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"));
            if (!shown || !window->Page() || window->Page()->Objects().size() != size_t(objects) || !memo ||
                report.FindObject("Nowy") ||
                memo->Text().rfind(u"Poz. 0", 0) != 0 || memo->Color() != colour) {
                std::fprintf(stderr, "the Preview did not run (%d), or left the template changed (%d objects, %s)\n",
                             int(shown), window->Page() ? int(window->Page()->Objects().size()) : -1,
                             memo ? QString::fromStdU16String(memo->Text()).toUtf8().constData() : "no Memo1");
                return 1;
            }
            if (turn > 0) {
                wall.push_back(seconds);
                cpu.push_back(processor);
            }
        }
        std::printf("  %-40s %10.1f %10.1f %10.1f   %10.1f\n", run.what,
                    benchutil::Min(wall) * 1e3, benchutil::Median(wall) * 1e3, benchutil::Max(wall) * 1e3,
                    benchutil::Median(cpu) * 1e3);
        std::fflush(stdout);
        delete window;
    }
    return 0;
}

// The targets of the steps an author waits for at 2,000 and 8,000 objects: Delete of everything
// at most 5x a page paint, a placed paste at most 10x, select all at most 10x, the first two
// growing at most 5x from 2,000 to 8,000; false when one is not met.
bool PrintWaitTargets(std::map<int, benchutil::TScaleSummary>& s)
{
    struct Target {
        const char* step;
        double most;
        bool growth;
    };
    bool all = true;
    for (const Target& t : {Target{"delete_all", 5, true}, Target{"placed_paste_all", 10, true},
                            Target{"placed_paste_tenth", 10, false}, Target{"select_all", 10, false}}) {
        const std::string seconds = std::string(t.step) + "_seconds";
        const double mid = s[2000].Steps[t.step], big = s[8000].Steps[t.step];
        const double growth = s[8000].Steps[seconds] / s[2000].Steps[seconds];
        const bool met = mid <= t.most && big <= t.most && (!t.growth || growth <= 5);
        all = all && met;
        std::printf("  %s: %.3fx, %.3fx a page paint at 2,000 and 8,000 objects (at most %gx), its time growing "
                    "%.2fx%s: %s\n",
                    t.step, mid, big, t.most, growth, t.growth ? " (at most 5x)" : "", met ? "met" : "NOT met");
    }
    return all;
}

// Every size in a process of its own, at 1200 x 900 and then maximised, with the targets of each.
int RunAllSizes(int turns)
{
    for (const bool maximised : {false, true}) {
        std::printf("\n=== the window %s ===\n", maximised ? "maximised, as it opens by default" : "at 1200 x 900");
        std::map<int, benchutil::TScaleSummary> summaries;
        for (int objects : benchutil::kScaleSizes) {
            summaries[objects] = benchutil::RunScaleChild(objects, turns, maximised ? "--maximised" : "");
            if (!summaries[objects].Ok) {
                std::fprintf(stderr, "the run of %d objects failed\n", objects);
                return 1;
            }
        }
        benchutil::PrintScaleTargets(summaries);
        PrintWaitTargets(summaries);
    }
    return 0;
}

// On the offscreen platform, a screen of 1920 x 1080 for the maximised window (the platform's
// own is 800 x 600), described in a file of the folder given.
void GiveOffscreenScreen(const QString& folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString file = QDir(folder).filePath("screen.json");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    out.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    // --maximised: the window as it opens (the harness's children only).
    std::vector<char*> args(argv, argv + argc);
    const auto flag = std::find_if(args.begin(), args.end(), [](char* a) { return std::string(a) == "--maximised"; });
    const bool maximised = flag != args.end();
    if (maximised)
        args.erase(flag);
    // --preview: the designer's Preview at 20,000 objects (--size=N for another size).
    const auto previewFlag =
        std::find_if(args.begin(), args.end(), [](char* a) { return std::string(a) == "--preview"; });
    const bool preview = previewFlag != args.end();
    if (preview)
        args.erase(previewFlag);
    const benchutil::TScaleArgs scale(int(args.size()), args.data(), 5);
    if (scale.Size == 0 && !preview)
        return RunAllSizes(scale.Turns);
    QTemporaryDir screen;
    GiveOffscreenScreen(screen.path());
    int qtArgc = int(args.size());
    QApplication app(qtArgc, args.data());
    report::frxStartUpDesigner();
    if (preview)
        return RunPreview(scale.Size > 0 ? scale.Size : 20000, scale.Turns);
    return RunSize(scale.Size, scale.Turns, scale.Profiled, maximised);
}
