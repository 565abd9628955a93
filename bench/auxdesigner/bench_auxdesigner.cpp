// The auxiliary generator's designer panel on a template of 2,000 memos on one A4 page (40
// detail bands of 50 memos), offscreen, both sides in one run, medians of turns:
// (a) the template loaded while a designer panel shows the report (the panel takes page 0 and
//     paints its visible view, the whole page, into its backing image), as a ratio to loading
//     the same stream into a report without a designer (LoadTemplateFromStream);
// (b) 200 of those memos selected and dragged with the mouse in 50 steps, the view grabbed after
//     each step (the release, which moves and repaints them, counted as a step), time per step
//     as a ratio to the core drawing every memo's DrawDesign once into an image of the page;
// (c) the template opened from its text file in the designer window (its Open command, the
//     file dialog answered at once) until the window is painted, as a ratio to loading the same
//     file into a report without a designer.
// (d) the same 200 memos in the objects-properties window, the font colour and the left border
//     (shown, width) changed and applied by the hosted editor, as a ratio to setting the same
//     three values on the memos' versions through the core's property routines
//     (prSetObjectsPropValue); the Apply button, which also repaints the designer, is printed
//     beside it.
// Processor time of the thread.
//
// Left out: building the template, showing anything on a screen.
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QDir>
#include <QTemporaryDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/startup.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/gui/file_dialog.h"
#include "bench_util.h"
#include "platform/rtl/streams.h"

using namespace auxreport;

namespace {

constexpr int kBands = 40, kPerBand = 50, kSelected = 200, kSteps = 50;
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

void Mouse(QWidget* surface, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, surface->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prInitReportCore();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string bytes = MakeTemplate();

    TprReport shown;
    shown.SetScreenPixelsPerInch(96, 96);
    TprDesignerPanel panel;
    panel.resize(860, 1200);
    panel.show();
    panel.SetReport(&shown);
    TprReport bare;
    bare.SetScreenPixelsPerInch(96, 96);

    std::vector<double> opened, loaded, stepped, drawn, applied, clicked, routines;
    for (int t = 0; t < turns; ++t) {
        opened.push_back(benchutil::CpuSeconds([&] { Load(shown, bytes); }));
        loaded.push_back(benchutil::CpuSeconds([&] { Load(bare, bytes); }));

        // (b): the first memos of the first four bands, dragged by the first one.
        TprCustomPage* page = panel.GetActivePage();
        panel.ClearSelectionList();
        for (int i = 0; i < kSelected; ++i)
            panel.SelectionAdd(page->Bands().GetItem(i / kPerBand)->Objects().GetItem(i % kPerBand));
        panel.SelectionChanged();
        QWidget* surface = panel.DesignerBox()->viewport();
        const QPoint from = plat::ToQRect(panel.GetComponentRect(panel.GetSelectedObject(0))).center();
        stepped.push_back(benchutil::CpuSeconds([&] {
                              Mouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
                              for (int s = 1; s < kSteps; ++s) {
                                  Mouse(surface, QEvent::MouseMove, from + QPoint(s, s / 2), Qt::LeftButton);
                                  (void)surface->grab();
                              }
                              Mouse(surface, QEvent::MouseButtonRelease, from + QPoint(kSteps, kSteps / 2),
                                    Qt::NoButton);
                              (void)surface->grab();
                          }) /
                          kSteps);

        QImage image(panel.DesignerBox()->BackingImage().size(), QImage::Format_RGB32);
        drawn.push_back(benchutil::CpuSeconds([&] {
            QPainter painter(&image);
            for (TprBand* band : bare.GetPage(0)->Bands())
                for (TprObj* obj : band->Objects()) {
                    const TprObjRec* r = obj->DRec();
                    obj->DrawDesign(&painter, 0,
                                    QRect(band->Left + r->Left, band->Top + r->Top, r->Width(), r->Height()));
                }
        }));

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
    plat::SetFileDialogHook([&file](const QFileDialog&) { return plat::TFileChoice{true, QString::fromStdString(file), {}}; });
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
    std::printf("%d memos on one page, view %d x %d, %d turns\n", kBands * kPerBand, view.width(), view.height(), turns);
    const double o = benchutil::Median(opened), l = benchutil::Median(loaded);
    std::printf("(a) load with the panel painting %8.2f ms  load alone %8.2f ms  ratio %.2fx (target at most 1.5x)\n",
                o * 1e3, l * 1e3, o / l);
    const double s = benchutil::Median(stepped), d = benchutil::Median(drawn);
    std::printf("(b) drag of %d memos %8.3f ms per step  every memo drawn once %8.3f ms  ratio %.3fx "
                "(target at most 0.25x)\n",
                kSelected, s * 1e3, d * 1e3, s / d);
    const double w = benchutil::Median(windowOpened), f = benchutil::Median(fileLoaded);
    std::printf("(c) opened in the window until painted %8.2f ms  file loaded alone %8.2f ms  ratio %.2fx "
                "(target at most 2x)\n",
                w * 1e3, f * 1e3, w / f);
    const double a = benchutil::Median(applied), r = benchutil::Median(routines);
    std::printf("(d) Apply of %d memos %8.3f ms  property routines %8.3f ms  ratio %.2fx (target at most 2x); "
                "the Apply button with the designer's repaint %8.3f ms\n",
                kSelected, a * 1e3, r * 1e3, a / r, benchutil::Median(clicked) * 1e3);
    return 0;
}
