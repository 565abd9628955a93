// The object inspector following the selection: a report page of 200 text objects (each with its
// own position, name and height), the Left row chosen first, each object selected in turn with
// the inspector's lists made for it (the lists of the last object of its class pointed at it) and
// the window repainted as the event loop repaints it after a selection change: every control the
// change marked (the rows on screen whose look changed, the edit box, the object box) painted
// into the window's back buffer. Beside it, reading the same objects' published properties as
// text through the component adapter (GetPropText of every published property, the sub-objects'
// included). Processor time of this thread, both sides in turns, medians of the turns; the figure
// is the inspector's time as a ratio to the adapter's reading. The rows must have been painted
// once per selection and the screen must then show exactly what the inspector draws afresh, else
// the run fails.
//
// Left out: building the report, handing the back buffer to a screen (there is none offscreen),
// what a selection change leaves as it was (rows whose name, value and state are unchanged, the
// tabs, the panels).
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer_inspector/bench_report_designer_inspector [turns]
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/component/properties.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"

namespace {

constexpr int kMemos = 200;

class BenchDesigner : public report::TfrxCustomDesigner {
public:
    explicit BenchDesigner(report::TfrxReport* report) : TfrxCustomDesigner(nullptr, report) {}
    plat::TStrings& GetScriptLines() override { return lines; }
    std::string InsertExpression(const std::string& e) override { return e; }
    void ResetSelection() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void RepaintPage() override {}
    plat::TStringList lines;
};

// Counts the paint events of the watched widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// Every published property of the object and of the objects it holds, as text.
size_t ReadAsText(const QObject* object, int depth = 0)
{
    size_t length = 0;
    for (const plat::TPropInfo& prop : plat::PublishedProps(object->metaObject())) {
        if (prop.Kind == plat::TPropKind::Object) {
            const auto* held = qvariant_cast<QObject*>(prop.Meta.read(object));
            if (held && depth == 0 && !qobject_cast<const plat::TComponent*>(held))
                length += ReadAsText(held, depth + 1);
            continue;
        }
        length += plat::GetPropText(object, prop.Name).size();
    }
    return length;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    report::TfrxReport report(nullptr);
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    auto* band = new report::TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 0, 718, 2000);
    std::vector<report::TfrxComponent*> memos;
    for (int i = 0; i < kMemos; ++i) {
        auto* memo = new report::TfrxMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % 10) * 70, (i / 10) * 20, 68, 18 + i % 2);
        memo->SetText(u"Poz. " + QString::number(i).toStdU16String());
        memos.push_back(memo);
    }
    BenchDesigner designer(&report);
    auto* inspector = new report::TfrxObjectInspector(&designer);
    report::TfrxObjectList all(memos.begin(), memos.end());
    inspector->SetObjects(all);
    inspector->show();
    QApplication::processEvents();
    // The user's place: the Left row, whose value differs from object to object (as do the
    // Height row's and, further down, the Name and Top rows').
    designer.SelectedObjects() = {memos.front()};
    inspector->SetSelectedObjects(&designer.SelectedObjects());
    inspector->SetItemIndex(inspector->RowIndexOf("Left"));
    QApplication::processEvents();

    PaintCounter rowPaints;
    QWidget* rows = inspector->findChild<QWidget*>("PB");
    rows->installEventFilter(&rowPaints);
    size_t sink = 0;
    const auto inspect = [&] {
        for (report::TfrxComponent* memo : memos) {
            designer.SelectedObjects() = {memo};
            inspector->SetSelectedObjects(&designer.SelectedObjects());
            QCoreApplication::sendPostedEvents();
        }
    };
    const auto read = [&] {
        for (report::TfrxComponent* memo : memos)
            sink += ReadAsText(memo);
    };
    std::vector<double> inspected, readTimes, ratios;
    for (int turn = 0; turn < turns + 1; ++turn) {
        const double a = benchutil::CpuSeconds(inspect);
        const double b = benchutil::CpuSeconds(read);
        if (turn == 0)
            continue; // warming up: fonts, caches
        inspected.push_back(a);
        readTimes.push_back(b);
        ratios.push_back(a / b);
    }
    // Rows repainted for every selection, and the screen showing what the inspector draws
    // afresh: no row was left out of a repaint it needed.
    const int selections = kMemos * (turns + 1);
    const QImage onScreen = inspector->screen()->grabWindow(inspector->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawnAgain = inspector->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (inspector->RowCount() < 40 || sink == 0 || rowPaints.count < selections || inspector->RowName(inspector->ItemIndex()) != "Left" ||
        onScreen != drawnAgain) {
        std::fprintf(stderr, "the inspector showed %d rows, painted %d times for %d selections, the screen %s\n",
                     inspector->RowCount(), rowPaints.count, selections,
                     onScreen == drawnAgain ? "as drawn afresh" : "NOT as drawn afresh");
        return 1;
    }
    const double ratio = benchutil::Median(ratios);
    std::printf("%d text objects selected in turn, %d turns (processor time)\n", kMemos, turns);
    std::printf("inspector rebuilt and repainted %8.3f ms per object\n", benchutil::Median(inspected) * 1e3 / kMemos);
    std::printf("properties read as text         %8.3f ms per object\n", benchutil::Median(readTimes) * 1e3 / kMemos);
    std::printf("ratio %.2fx; target: at most 3x: %s\n", ratio, ratio <= 3 ? "met" : "NOT met");
    return 0;
}
