// The auxiliary generator's designer. First a template of 2,000 memos on one A4 page (40 detail
// bands of 50 memos), offscreen, both sides in one run, medians of turns:
// (a) the template loaded while a designer panel shows the report (the panel takes page 0 and
//     paints its visible view, the whole page, into its backing image), as a ratio to loading
//     the same stream into a report without a designer (LoadTemplateFromStream);
// (c) the template opened from its text file in the designer window (its Open command, the
//     file dialog answered at once) until the window is painted, as a ratio to loading the same
//     file into a report without a designer.
// (d) 200 of the memos in the objects-properties window, the font colour and the left border
//     (shown, width) changed and applied by the hosted editor, as a ratio to setting the same
//     three values on the memos' versions through the core's property routines
//     (prSetObjectsPropValue); the Apply button, which also repaints the designer, is printed
//     beside it.
// Then the designer window at scale, with its default settings, each size in a process of its
// own (designer_scale.cpp): 500, 2,000 and 8,000 memos on one page in a window of 1200 x 900, then
// 2,000 and 8,000 in the window maximised, as a stored maximised state opens it (offscreen its
// screen is 800 x 600), each opened from its file. The steps: every memo chosen by a rubber band
// (select all); the arrow step of them all: Ctrl+Right held down, its press and two repeats (a
// release and a press marked as the key's repeat) each a step, until the box has repainted, the
// release that lets the key go timed apart ("arrow let go"), then Ctrl+Left the same, then a tap
// (press and release) of each ("arrow tap"); a mouse drag of a tenth of them (each move a step,
// the release that moves them timed apart), a repaint and a save; taps of a tenth chosen by a
// rubber band (Ctrl+Right three times, Ctrl+Left three times; the first after the selection timed
// apart as "first tenth tap"), taps of everything to the left (over the bands' left edge) and back
// (the first after the selection timed apart as "first all tap"), a drag of everything (ten mouse
// moves); a paste of everything and of a tenth (Ctrl+C untimed; Ctrl+V until repainted: this
// designer places a paste at once, one unit right of and below the copied objects, with no click),
// Delete of the pasted memos timed until repainted ("delete pasted all", "delete pasted tenth");
// Delete of a tenth and of everything chosen by a rubber band, until repainted ("delete tenth",
// "delete all"), the template opened again after each (untimed). Each as a ratio to the core
// drawing every memo's DrawDesign once into an image of the box's view, and the resident memory
// after opening and after selecting every memo. Processor time of the thread; min, median and max
// of the turns (7, `bench_auxdesigner N` for N).
//
// Left out: building the template, starting the process, showing anything on a screen (the
// viewport's paint of the backing image, with the handles of the selection, is timed), opening
// the template again after the deletes. This designer has no undo, so there is no save after one.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/auxdesigner/bench_auxdesigner [turns]
// One size alone, one step under a profiler: bench_auxdesigner 1 --size=2000 [--window=maximised]
// --profile="arrow step", run by
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledStep*'.
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QDir>
#include <QTemporaryDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/gui/file_dialog.h"
#include "bench_util.h"
#include "designer_scale_util.h"
#include "auxdesigner/designer_scale.h"
#include "platform/rtl/streams.h"

using namespace auxreport;

namespace {

constexpr int kBands = 40, kPerBand = 50, kSelected = 200;
constexpr int kMemoWidth = 14, kBandHeight = 25;

std::string MakeTemplate()
{
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("prPage1");
    for (int b = 0; b < kBands; ++b) {
        auto* band = qobject_cast<TprCustomHBand*>(
            prCreateObjectByClassName(TprReport::GetBandClass(bthDetail), &report));
        band->SetName(prMakeUniqueComponentName(band));
        band->Height = kBandHeight;
        band->SetPage(page);
        for (int i = 0; i < kPerBand; ++i) {
            auto* memo = new TprMemoObj(&report);
            memo->SetName(prMakeUniqueComponentName(memo));
            memo->SetBand(band);
            memo->DRec()->SetRect(i * kMemoWidth, 2, (i + 1) * kMemoWidth - 1, kBandHeight - 2);
            memo->DefaultMemoVersion()->Memo.Lines = {std::to_string(b * kPerBand + i)};
        }
    }
    plat::TMemoryStream stream;
    report.SaveTemplateToStream(stream, true);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void Load(TprReport& report, const std::string& bytes)
{
    plat::TMemoryStream stream;
    stream.WriteBytes(bytes);
    stream.Seek(0, plat::soFromBeginning);
    report.LoadTemplateFromStream(stream, true);
}

// The window a size's process runs: --window=WxH or --window=maximised, taken out of the
// arguments; 1200 x 900 without it.
std::string TakeWindowArg(int& argc, char** argv)
{
    std::string window = "1200x900";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--window=", 0) == 0)
            window = arg.substr(9);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return window;
}

// The targets of what an author waits for at 2,000 and 8,000 objects in one window: Delete of
// everything at most 5x a page paint and its time growing at most 5x; the paste of everything at
// most 10x and growing at most 5x; select all at most 10x. False when one is not met.
bool PrintWaitTargets(const std::string& window, std::map<int, benchutil::TScaleSummary>& s)
{
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    auto& mid = s[2000].Steps;
    auto& big = s[8000].Steps;
    std::printf("targets in the window %s (medians):\n", window.c_str());
    bool all = true;
    for (const auto& [token, limit] : {std::pair<std::string, double>{"delete_all", 5}, {"paste_all", 10}}) {
        const double growth = big[token + "_seconds"] / mid[token + "_seconds"];
        const bool met = mid[token] <= limit && big[token] <= limit && growth <= 5;
        all = all && met;
        std::printf("  %s %.2fx, %.2fx a page paint at 2,000 and 8,000 objects (at most %.0fx), its time growing "
                    "%.2fx (at most 5x): %s\n",
                    token.c_str(), mid[token], big[token], limit, growth, verdict(met));
    }
    const bool select = s[2000].Select <= 10 && s[8000].Select <= 10;
    all = all && select;
    std::printf("  select all %.2fx, %.2fx a page paint at 2,000 and 8,000 objects (at most 10x): %s\n",
                s[2000].Select, s[8000].Select, verdict(select));
    for (const char* token : {"delete_tenth", "delete_pasted_all", "delete_pasted_tenth"})
        std::printf("  %s %.2fx, %.2fx a page paint at 2,000 and 8,000 objects, its time growing %.2fx (no target)\n",
                    token, mid[token], big[token], big[std::string(token) + "_seconds"] / mid[std::string(token) + "_seconds"]);
    return all;
}

// Every size in a process of its own at 1200 x 900 with the scale targets, then 2,000 and 8,000
// in the maximised window; the targets of what an author waits for in each window. 1 when a run
// failed.
int RunWindows(int turns)
{
    std::map<int, benchutil::TScaleSummary> fixed, maximised;
    for (int objects : benchutil::kScaleSizes)
        if (!(fixed[objects] = benchutil::RunScaleChild(objects, turns, "--window=1200x900")).Ok) {
            std::fprintf(stderr, "the run of %d objects failed\n", objects);
            return 1;
        }
    for (int objects : {2000, 8000})
        if (!(maximised[objects] = benchutil::RunScaleChild(objects, turns, "--window=" + auxbench::kMaximised)).Ok) {
            std::fprintf(stderr, "the run of %d objects in the maximised window failed\n", objects);
            return 1;
        }
    benchutil::PrintScaleTargets(fixed);
    PrintWaitTargets("1200x900", fixed);
    PrintWaitTargets(auxbench::kMaximised, maximised);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string windowSize = TakeWindowArg(argc, argv);
    const benchutil::TScaleArgs args(argc, argv, 7);
    QApplication app(argc, argv);
    // The windows' settings go to a file of the run's own: every window opens with the program's
    // defaults, and nothing of the run is left in the user's settings.
    QTemporaryDir settings;
    prSetIniFileName(QDir(settings.path()).filePath("pr.ini").toStdString());
    prInitReportCore();
    if (args.Size > 0) {
        prInitDesigner();
        return auxbench::RunDesignerScale(args.Size, args.Turns, args.Profiled, windowSize);
    }
    const int turns = args.Turns;
    const std::string bytes = MakeTemplate();

    TprReport shown;
    shown.SetScreenPixelsPerInch(96, 96);
    TprDesignerPanel panel;
    panel.resize(860, 1200);
    panel.show();
    panel.SetReport(&shown);
    TprReport bare;
    bare.SetScreenPixelsPerInch(96, 96);

    std::vector<double> opened, loaded, applied, clicked, routines;
    for (int t = 0; t < turns; ++t) {
        opened.push_back(benchutil::CpuSeconds([&] { Load(shown, bytes); }));
        loaded.push_back(benchutil::CpuSeconds([&] { Load(bare, bytes); }));

        // (d): 200 memos (the first of the first four bands) chosen.
        TprCustomPage* page = panel.GetActivePage();
        panel.ClearSelectionList();
        for (int i = 0; i < kSelected; ++i)
            panel.SelectionAdd(page->Bands().GetItem(i / kPerBand)->Objects().GetItem(i % kPerBand));
        panel.SelectionChanged();

        // (d): the window loaded with the selection, then the three controls changed and applied.
        TprObjectsPropsForm* props = panel.ObjectsPropsForm();
        props->UpdateInfo();
        auto* fontColor = props->findChild<TvgrColorButton*>("bFontColor");
        auto* border = props->findChild<QCheckBox*>("CBlBorder");
        auto* width = props->findChild<QSpinBox*>("UDlWidth");
        const int color = t % 2 ? 0x0000FF : 0x00FF00;
        fontColor->SetSelectedColor(static_cast<plat::TColor>(color));
        border->setCheckState(t % 2 ? Qt::Checked : Qt::Unchecked);
        width->setValue(2 + t % 2);
        applied.push_back(benchutil::CpuSeconds([&] { props->PropsForm()->Apply(); }));
        width->setValue(4 + t % 2);
        clicked.push_back(benchutil::CpuSeconds([&] { props->ApplyClick(); }));
        std::vector<TprObjRecVersion*> versions;
        prGetObjectsDefVersions(panel.SelectedObjects(), versions);
        const std::vector<QObject*> objects(versions.begin(), versions.end());
        routines.push_back(benchutil::CpuSeconds([&] {
            prSetObjectsPropValue(objects, "Font.Color", color + 1);
            prSetObjectsPropValue(objects, "lBorder.Show", t % 2 == 0);
            prSetObjectsPropValue(objects, "lBorder.Width", 3 - t % 2);
        }));
    }
    // (c) in the window, from a text template file.
    prInitDesigner();
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("memos.prt").toStdString();
    {
        TprReport source;
        source.SetScreenPixelsPerInch(96, 96);
        Load(source, bytes);
        source.SaveTemplateToFile(file, false);
    }
    plat::SetFileDialogHook([&file](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(file), {}}; });
    TprReport designed;
    designed.SetScreenPixelsPerInch(96, 96);
    designed.DesignReport(false);
    auto* window = qobject_cast<TprDesignerForm*>(designed.DesignerForm());
    window->resize(1000, 1300);
    QApplication::processEvents();
    designed.SetTemplateModified(false); // the empty page the window made asks nothing

    TprReport fromFile;
    fromFile.SetScreenPixelsPerInch(96, 96);
    std::vector<double> windowOpened, fileLoaded;
    for (int t = 0; t < turns; ++t) {
        windowOpened.push_back(benchutil::CpuSeconds([&] {
            window->OpenTemplate();
            (void)window->grab();
        }));
        fileLoaded.push_back(benchutil::CpuSeconds([&] { fromFile.LoadTemplateFromFile(file); }));
    }
    plat::SetFileDialogHook(nullptr);
    delete window;

    const QSize view = panel.DesignerBox()->viewport()->size();
    auto spread = [](const std::vector<double>& side, const std::vector<double>& base) {
        std::vector<double> ratios;
        for (size_t i = 0; i < side.size() && i < base.size(); ++i)
            ratios.push_back(side[i] / base[i]);
        char text[96];
        std::snprintf(text, sizeof text, "ratio min %.2fx median %.2fx max %.2fx", benchutil::Min(ratios),
                      benchutil::Median(ratios), benchutil::Max(ratios));
        return std::string(text);
    };
    std::printf("%d memos on one page, view %d x %d, %d turns\n", kBands * kPerBand, view.width(), view.height(), turns);
    std::printf("(a) load with the panel painting %8.2f ms  load alone %8.2f ms  %s (target at most 1.5x)\n",
                benchutil::Median(opened) * 1e3, benchutil::Median(loaded) * 1e3, spread(opened, loaded).c_str());
    std::printf("(c) opened in the window until painted %8.2f ms  file loaded alone %8.2f ms  %s (target at most 2x)\n",
                benchutil::Median(windowOpened) * 1e3, benchutil::Median(fileLoaded) * 1e3,
                spread(windowOpened, fileLoaded).c_str());
    std::printf("(d) Apply of %d memos %8.3f ms  property routines %8.3f ms  %s (target at most 2x); the Apply button "
                "with the designer's repaint %8.3f ms\n",
                kSelected, benchutil::Median(applied) * 1e3, benchutil::Median(routines) * 1e3,
                spread(applied, routines).c_str(), benchutil::Median(clicked) * 1e3);
    std::fflush(stdout);
    return RunWindows(turns);
}
