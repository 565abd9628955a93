// Templates of many objects opened in the three designers: a report template (text objects on
// one master-data band), an auxiliary template (memos on one detail band) and a text template
// (text memos on one detail band), each of N objects, read from its stream and designed (the
// report's design call, shown modeless) until the window is painted (grabbed whole). Printed per
// designer: the wall-clock and processor time, and the two auxiliary designers' times as ratios
// to the report designer's. Target: 100,000 objects open in each auxiliary designer within 5x
// the report designer's time.
//
// Left out: building the template text, closing the windows and freeing the reports.
//
// Run (objects per template, 20000 and 100000 by default):
//   QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/template_loading/bench_template_loading [objects ...]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/startup.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_preview_form.h"
#include "bench_util.h"
#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/designer/startup.h"

namespace {

constexpr int kColumns = 20;

std::string ReportTemplate(int objects)
{
    report::TfrxReport report;
    auto* page = new report::TfrxReportPage(&report);
    page->SetName("Page1");
    auto* band = new report::TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 20, 718, (objects / kColumns + 1) * 10.0);
    for (int i = 0; i < objects; ++i) {
        auto* memo = new report::TfrxMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % kColumns) * 35.9, (i / kColumns) * 10.0, 34, 10);
        const std::string text = "Poz. " + std::to_string(i);
        memo->SetText(std::u16string(text.begin(), text.end()));
    }
    plat::TStringStream stream;
    report.SaveToStream(stream);
    return stream.DataString();
}

std::string AuxTemplate(int objects)
{
    using namespace auxreport;
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("prPage1");
    auto* band = qobject_cast<TprCustomHBand*>(prCreateObjectByClassName(TprReport::GetBandClass(bthDetail), &report));
    band->SetName("prDetail1");
    band->Height = 40;
    band->SetPage(page);
    for (int i = 0; i < objects; ++i) {
        auto* memo = new TprMemoObj(&report);
        memo->SetName("prMemo" + std::to_string(i + 1));
        memo->SetBand(band);
        memo->DRec()->SetRect((i % kColumns) * 14, 2, (i % kColumns) * 14 + 13, 38);
        memo->DefaultMemoVersion()->Memo.Lines = {std::to_string(i)};
    }
    plat::TMemoryStream stream;
    report.SaveTemplateToStream(stream, true);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

std::string TextTemplate(int objects)
{
    using namespace auxreport;
    TprTxReport report;
    auto* page = static_cast<TprTxPage*>(report.InsertPage(0));
    page->SetName("Page1");
    page->SetDsgnLineNum(60);
    page->SetDsgnColNum(100);
    auto* band = new TprTxHDetailBand(&report);
    band->SetName("Detail1");
    band->SetPage(page);
    band->Height = 10;
    for (int i = 0; i < objects; ++i) {
        auto* memo = new TprTxMemoObj(&report);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBand(band);
        memo->DRec()->SetRect((i % 10) * 9, (i / 10) % 10, (i % 10) * 9 + 8, (i / 10) % 10 + 1);
        memo->DefaultMemoVersion()->Memo.SetText("Łódź " + std::to_string(i));
    }
    plat::TStringStream stream;
    report.SaveTemplateToStream(stream, false);
    return stream.DataString();
}

struct TTimes {
    double Wall = 0, Cpu = 0;
};

// Times opening: read the template into a fresh report and show its designer, painted.
TTimes Time(const std::function<void()>& open)
{
    TTimes t;
    t.Wall = benchutil::Seconds([&] { t.Cpu = benchutil::CpuSeconds(open); });
    return t;
}

TTimes OpenReportDesigner(const std::string& text, const std::string& ini)
{
    auto report = std::make_unique<report::TfrxReport>();
    report->SetIniFile(ini);
    const TTimes t = Time([&] {
        plat::TStringStream stream(text);
        report->LoadFromStream(stream);
        report->DesignReport(false, false);
        QApplication::processEvents();
        (void)report->Designer()->grab();
    });
    delete report->Designer();
    QApplication::processEvents();
    return t;
}

// The auxiliary and the text designer: the report's design call on the template read.
template <class TReport> TTimes OpenAuxiliaryDesigner(const std::string& bytes, bool binary)
{
    auto report = std::make_unique<TReport>();
    const TTimes t = Time([&] {
        plat::TStringStream stream(bytes);
        report->LoadTemplateFromStream(stream, binary);
        report->DesignReport(false);
        QApplication::processEvents();
        (void)report->DesignerForm()->grab();
    });
    delete report->DesignerForm();
    QApplication::processEvents();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    auxreport::prInitDesigner();
    auxreport::prInitTextReportWindows();
    QTemporaryDir settings;
    const std::string ini = QDir(settings.path()).filePath("designer.ini").toStdString();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {20000, 100000};
    OpenReportDesigner(ReportTemplate(100), ini); // warming up: fonts, caches
    for (int objects : sizes) {
        const TTimes r = OpenReportDesigner(ReportTemplate(objects), ini);
        const TTimes a = OpenAuxiliaryDesigner<auxreport::TprReport>(AuxTemplate(objects), true);
        const TTimes x = OpenAuxiliaryDesigner<auxreport::TprTxReport>(TextTemplate(objects), false);
        std::printf("%d objects: report designer %.2f s (processor %.2f s), auxiliary designer %.2f s (%.2f s) = %.2fx, "
                    "text designer %.2f s (%.2f s) = %.2fx; target at most 5x: %s\n",
                    objects, r.Wall, r.Cpu, a.Wall, a.Cpu, a.Cpu / r.Cpu, x.Wall, x.Cpu, x.Cpu / r.Cpu,
                    a.Cpu <= 5 * r.Cpu && x.Cpu <= 5 * r.Cpu ? "met" : "NOT met");
        std::fflush(stdout);
    }
    return 0;
}
