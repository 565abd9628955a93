// The designer window opening a template: a report page of 2,000 text objects on 20 master-data
// bands, designed (DesignReport, shown modeless) until the page, the report tree and the object
// inspector are painted (the window grabbed whole). Beside it, the report core loading the same
// template and drawing that page once (DrawOnCanvas of every object into an image of the page).
// Processor time of this thread, both sides in turns, medians of the turns; the figure is the
// designer's time as a ratio to the core's.
//
// Left out: building the template text, showing anything on a screen, closing the window.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer_window/bench_report_designer_window [turns]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/startup.h"
#include "report/designer/window/designer_form.h"

namespace {

constexpr int kBands = 20;
constexpr int kPerBand = 100;

std::string MakeTemplate()
{
    report::TfrxReport report;
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    int n = 0;
    for (int b = 0; b < kBands; ++b) {
        auto* band = new report::TfrxMasterData(page);
        band->SetName("MasterData" + std::to_string(b + 1));
        band->SetBounds(0, 20 + b * 52, 718, 50);
        for (int i = 0; i < kPerBand; ++i, ++n) {
            auto* memo = new report::TfrxMemoView(band);
            memo->SetName("Memo" + std::to_string(n + 1));
            memo->SetBounds((i % 20) * 35.9, (i / 20) * 10, 34, 10);
            const std::string text = "Poz. " + std::to_string(n);
            memo->SetText(std::u16string(text.begin(), text.end()));
            memo->Font()->SetHeight(-8);
        }
    }
    plat::TStringStream stream;
    report.SaveToStream(stream);
    return stream.DataString();
}

void Load(report::TfrxReport& report, const std::string& text)
{
    plat::TStringStream stream(text);
    report.LoadFromStream(stream);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string text = MakeTemplate();
    QTemporaryDir settings;

    std::vector<double> core, designer;
    for (int turn = 0; turn < turns + 1; ++turn) {
        const double coreTime = benchutil::CpuSeconds([&] {
            report::TfrxReport report;
            Load(report, text);
            auto* page = qobject_cast<report::TfrxReportPage*>(report.GetPage(1));
            QImage image(qRound(page->PaperWidth() * 96 / 25.4), qRound(page->PaperHeight() * 96 / 25.4),
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            plat::TCanvas canvas(&image);
            for (report::TfrxComponent* c : page->GetAllObjects())
                if (auto* view = qobject_cast<report::TfrxReportComponent*>(c))
                    view->DrawOnCanvas(canvas, 1, 1, 0, 0);
        });
        report::TfrxReport report;
        report.SetIniFile(QDir(settings.path()).filePath("designer.ini").toStdString());
        int painted = 0;
        const double designTime = benchutil::CpuSeconds([&] {
            Load(report, text);
            report.DesignReport(false, false);
            QApplication::processEvents();
            const QImage shown = report.Designer()->grab().toImage();
            painted = shown.isNull() ? 0 : 1;
        });
        auto* window = qobject_cast<report::TfrxDesignerForm*>(report.Designer());
        if (!painted || !window || window->Objects().size() < static_cast<size_t>(kBands * (kPerBand + 1))) {
            std::fprintf(stderr, "the designer did not show the page\n");
            return 1;
        }
        delete window;
        QApplication::processEvents();
        if (turn == 0)
            continue; // warming up: fonts, caches
        core.push_back(coreTime);
        designer.push_back(designTime);
    }
    const double coreMedian = benchutil::Median(core), designMedian = benchutil::Median(designer);
    std::printf("template of %d text objects on %d bands, %d turns (processor time)\n", kBands * kPerBand, kBands, turns);
    std::printf("core: load + draw the page      %8.3f ms\n", coreMedian * 1e3);
    std::printf("designer shown and painted      %8.3f ms  = %.3fx\n", designMedian * 1e3, designMedian / coreMedian);
    std::printf("target: at most 2x: %s\n", designMedian / coreMedian <= 2 ? "met" : "NOT met");
    return 0;
}
