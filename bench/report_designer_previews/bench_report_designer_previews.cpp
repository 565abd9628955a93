// Twenty Previews of one template from the designer, as an author presses Ctrl+P again and again:
// a list of 20 rows whose script leaves objects without an owner at every run (its main block a
// string list of about 50 MB, Memo1's OnBeforePrint 200 text objects a row, none freed). Each
// Preview is timed from the command to its return: the script compiled, the report run, the modal
// preview shown with its pages and closed as soon as they are made, the designer back. The
// resident memory of the process (VmRSS) is read after each Preview; the figure is the memory after
// the twentieth against the memory after the first, whose target is at most 1.2x. The program's
// defaults throughout (the script's memory ceiling, the heap's settings, the preview's options).
//
// Left out: building the template and opening the designer (once, before the first Preview), and
// the time a clerk would spend reading the preview (it is closed the moment its pages are made).
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf
//        build/bench/report_designer_previews/bench_report_designer_previews [previews]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/startup.h"
#include "report/designer/window/designer_form.h"

namespace {

constexpr int kRows = 20;

// The main block: a string list of 50,000 lines of 1,024 characters and more, never freed; the
// event: 200 text objects a row, never freed.
const char* const kScript = "var L: TStringList;\n"
                            "  S: String;\n"
                            "  K: Integer;\n"
                            "\n"
                            "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
                            "var M: TfrxMemoView;\n"
                            "  I: Integer;\n"
                            "begin\n"
                            "  for I := 1 to 200 do\n"
                            "    M := TfrxMemoView.Create(nil);\n"
                            "end;\n"
                            "\n"
                            "begin\n"
                            "  L := TStringList.Create;\n"
                            "  S := 'x';\n"
                            "  for K := 1 to 10 do S := S + S;\n"
                            "  for K := 1 to 50000 do L.Add(S + IntToStr(K));\n"
                            "end.\n";

void BuildTemplate(report::TfrxReport& report)
{
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    auto* band = new report::TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 40, 700, 20);
    band->SetRowCount(kRows);
    auto* memo = new report::TfrxMemoView(band);
    memo->SetName("Memo1");
    memo->SetBounds(0, 0, 400, 18);
    memo->SetText(u"Wiersz [Line]");
    memo->SetOnBeforePrint("Memo1OnBeforePrint");
    report.ScriptText()->Lines().SetText(kScript);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    report::frxRegisterPreviewForm();
    const int previews = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    QTemporaryDir settings;

    report::TfrxReport report;
    report.SetIniFile(QDir(settings.path()).filePath("designer.ini").toStdString());
    BuildTemplate(report);
    report.DesignReport(false, false);
    QApplication::processEvents();
    auto* window = qobject_cast<report::TfrxDesignerForm*>(report.Designer());
    QAction* preview = window ? window->Action("PreviewCmd") : nullptr;
    if (!preview) {
        std::fprintf(stderr, "the designer did not open\n");
        return 1;
    }
    // The preview closes as soon as its pages are made.
    int shown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* form = report.PreviewForm();
        if (form && form->isVisible() && !report.Preparing() && !report.PreparationTimer().isActive()) {
            ++shown;
            form->close();
        }
    });
    closer.start(5);

    std::vector<double> seconds;
    std::vector<long> resident;
    for (int i = 0; i < previews; ++i) {
        const int before = shown;
        seconds.push_back(benchutil::Seconds([&] { preview->trigger(); }));
        resident.push_back(benchutil::ResidentKiB());
        if (shown != before + 1 || !report.Errors().Text().empty()) {
            std::fprintf(stderr, "Preview %d did not show its pages: %s\n", i + 1, report.Errors().Text().c_str());
            return 1;
        }
    }
    delete window;
    QApplication::processEvents();

    std::printf("%d designer Previews of a list of %d rows whose script leaves ~50 MB and %d text objects a run\n",
                previews, kRows, 200 * kRows);
    std::printf("Preview    wall ms    VmRSS MB\n");
    for (int i = 0; i < previews; ++i)
        std::printf("%7d %10.1f %11.1f\n", i + 1, seconds[static_cast<size_t>(i)] * 1e3,
                    static_cast<double>(resident[static_cast<size_t>(i)]) / 1024);
    const double ratio = static_cast<double>(resident.back()) / static_cast<double>(resident.front());
    std::printf("median Preview %.1f ms (first %.1f ms, last %.1f ms)\n", benchutil::Median(seconds) * 1e3,
                seconds.front() * 1e3, seconds.back() * 1e3);
    std::printf("memory after the last Preview: %.2fx the first's; target at most 1.2x: %s\n", ratio,
                ratio <= 1.2 ? "met" : "NOT met");
    return 0;
}
