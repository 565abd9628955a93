// The designer's undo and redo on a template of 2,000 text objects: 100 moves are made, each
// recorded as the designer records a change (an undo snapshot), then undone one by one and
// redone one by one. Each undo step (a redo snapshot, then the previous snapshot loaded into the
// report with its pictures restored) and each redo step (the redo snapshot loaded, then an undo
// snapshot) is set against loading the same template into the report once (LoadFromStream).
// Both sides run in turns in one run; processor time of the thread; the medians of the turns'
// ratios are printed at the end.
// Left out: making the moves and their snapshots before the undo steps (the designer takes those
// as the user works), drawing the page again after a step.
// Run: QT_QPA_PLATFORM=offscreen bench_report_designer_undo [turns]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/prepared/picture_cache.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/designer/startup.h"
#include "report/designer/undo/undo_buffer.h"

namespace {

using namespace report;

constexpr int kMemos = 2000;
constexpr int kSteps = 100;

// One report page of 2,000 text objects on 20 master-data bands.
std::string MakeTemplate()
{
    TfrxReport report;
    report.EnsureDataPage();
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    TfrxMasterData* band = nullptr;
    for (int i = 0; i < kMemos; ++i) {
        if (i % 100 == 0) {
            band = new TfrxMasterData(page);
            band->SetName("MasterData" + std::to_string(i / 100 + 1));
            band->SetBounds(0, 20 + (i / 100) * 210, 718, 200);
        }
        auto* m = new TfrxMemoView(band);
        m->SetName("Memo" + std::to_string(i + 1));
        m->SetBounds(71.81107 * (i % 10), 18.89765 * (i / 10 % 10), 71.81107, 18.89765);
        m->SetHAlign(i % 2 ? TfrxCustomMemoView::haRight : TfrxCustomMemoView::haLeft);
        m->SetText(frxUTF8ToWide("Pozycja " + std::to_string(i + 1) + "\r\nZażółć gęślą jaźń"));
    }
    plat::TStringStream s;
    report.SaveToStream(s);
    return s.DataString();
}

void Load(TfrxReport& report, const std::string& xml)
{
    plat::TStringStream in(xml);
    report.LoadFromStream(in);
}

struct Turn {
    double load = 0;
    double undoStep = 0;
    double redoStep = 0;
};

Turn RunTurn(const std::string& xml)
{
    TfrxReport report;
    TfrxPictureCache cache;
    TfrxUndoBuffer buffer;
    buffer.SetPictureCache(&cache);
    Load(report, xml);
    Turn turn;
    std::vector<double> loads;
    for (int i = 0; i < 5; ++i)
        loads.push_back(benchutil::CpuSeconds([&] { Load(report, xml); }));
    turn.load = benchutil::Median(loads);

    buffer.AddUndo(&report);
    for (int i = 0; i < kSteps; ++i) {
        TfrxComponent* memo = report.FindObject("Memo" + std::to_string(i * 17 % kMemos + 1));
        memo->SetLeft(memo->Left() + 4);
        buffer.AddUndo(&report);
        buffer.ClearRedo();
    }
    const double undo = benchutil::CpuSeconds([&] {
        for (int i = 0; i < kSteps; ++i) {
            buffer.AddRedo(&report);
            buffer.UndoLast(&report);
        }
    });
    const double redo = benchutil::CpuSeconds([&] {
        for (int i = 0; i < kSteps; ++i) {
            buffer.RedoLast(&report);
            buffer.AddUndo(&report);
        }
    });
    turn.undoStep = undo / kSteps;
    turn.redoStep = redo / kSteps;
    return turn;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    frxStartUpDesigner();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string xml = MakeTemplate();
    std::vector<double> loads, undoRatios, redoRatios;
    for (int t = 0; t < turns; ++t) {
        const Turn turn = RunTurn(xml);
        loads.push_back(turn.load);
        undoRatios.push_back(turn.undoStep / turn.load);
        redoRatios.push_back(turn.redoStep / turn.load);
        std::printf("turn %d: load %.1f ms, undo step %.1f ms (%.2fx), redo step %.1f ms (%.2fx)\n", t + 1,
                    turn.load * 1e3, turn.undoStep * 1e3, turn.undoStep / turn.load, turn.redoStep * 1e3,
                    turn.redoStep / turn.load);
    }
    std::printf("template of %d text objects, %zu bytes; %d undo and %d redo steps per turn, %d turns\n", kMemos,
                xml.size(), kSteps, kSteps, turns);
    std::printf("median LoadFromStream: %.1f ms\n", benchutil::Median(loads) * 1e3);
    std::printf("median undo step / load: %.2fx (target at most 1.5x)\n", benchutil::Median(undoRatios));
    std::printf("median redo step / load: %.2fx (target at most 1.5x)\n", benchutil::Median(redoRatios));
    return 0;
}
