// Loading and saving a template of 2,000 objects through the report model, side by side with
// QXmlStreamReader merely reading and QXmlStreamWriter merely writing the same document (every
// element and attribute visited, no objects built). Reported as the ratio of the medians.
//
// The objects are the report's own text objects on master-data bands of report pages, each bound to
// a field of a user data set on the data page (as the register's templates bind theirs), with a
// display format, a frame, an alignment, an event and a multi-line UTF-8 text. The model's side is
// the whole path of a template file: the report is made, loaded, saved and freed in each turn.
// Left out: disk (both sides work on memory), the error box and the password window (none is
// shown).
// Run: QT_QPA_PLATFORM=offscreen bench_report_model --benchmark_repetitions=9
//      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <QApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/core/widestrings/wide_conversions.h"

namespace bench {

using namespace report;

std::string MakeTemplate()
{
    TfrxReport report;
    report.EnsureDataPage();
    auto* dataSet = new TfrxUserDataSet(report.FindObject("Data"));
    dataSet->SetName("qDokument");
    dataSet->SetUserName("qDokument");
    report.DataSets().AddDataSet(dataSet);
    TfrxMasterData* band = nullptr;
    for (int i = 0; i < 2000; ++i) {
        if (i % 200 == 0) {
            auto* page = new TfrxReportPage(&report);
            page->SetName("Page" + std::to_string(i / 200 + 1));
            band = new TfrxMasterData(page);
            band->SetName("MasterData" + std::to_string(i / 200 + 1));
            band->SetBounds(0, 0, 718, 400);
            band->SetDataSet(dataSet);
        }
        auto* m = new TfrxMemoView(band);
        m->SetName("Memo" + std::to_string(i + 1));
        m->SetBounds(3.77953 * (i % 10), 18.89765 * (i / 10 % 20), 71.81107, 18.89765);
        m->SetDataSet(dataSet);
        m->SetDataField("Opis");
        m->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
        m->DisplayFormat()->FormatStr = "%2.2n";
        m->Frame()->SetTyp(TfrxFrameStyles::TfrxFrameTypes(TfrxFrameStyles::ftLeft) | TfrxFrameStyles::ftBottom);
        m->SetHAlign(i % 2 ? TfrxCustomMemoView::haRight : TfrxCustomMemoView::haLeft);
        m->SetOnBeforePrint("MemoOnBeforePrint");
        m->SetText(frxUTF8ToWide("[qDokument.\"Nazwa\"] – pozycja " + std::to_string(i + 1) +
                                 "\r\nZażółć gęślą jaźń"));
        if (i % 3 == 0)
            m->Font()->SetSize(9);
    }
    plat::TStringStream s;
    report.SaveToStream(s);
    return s.DataString();
}

const std::string& Template()
{
    static const std::string xml = MakeTemplate();
    return xml;
}

// The document must load without errors and save identical, or the figures would time an error path.
bool RoundTripIsWhole()
{
    TfrxReport report;
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    plat::TStringStream in(Template());
    report.LoadFromStream(in);
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    plat::TStringStream out;
    report.SaveToStream(out);
    return out.DataString() == Template() && Template().find("DataSet=\"qDokument\"") != std::string::npos;
}

void BM_ModelLoadSave(benchmark::State& state)
{
    const std::string& xml = Template();
    for (auto _ : state) {
        TfrxReport report;
        plat::TStringStream in(xml);
        report.LoadFromStream(in);
        plat::TStringStream out;
        report.SaveToStream(out);
        benchmark::DoNotOptimize(out.DataString().size());
    }
}

void BM_QtStreamReadWrite(benchmark::State& state)
{
    const QByteArray xml = QByteArray::fromStdString(Template());
    for (auto _ : state) {
        QByteArray out;
        QXmlStreamReader reader(xml);
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                writer.writeStartElement(reader.name().toString());
                for (const QXmlStreamAttribute& a : reader.attributes())
                    writer.writeAttribute(a.name().toString(), a.value().toString());
                break;
            case QXmlStreamReader::EndElement:
                writer.writeEndElement();
                break;
            default:
                break;
            }
        }
        writer.writeEndDocument();
        benchmark::DoNotOptimize(out.size());
    }
}

BENCHMARK(BM_ModelLoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtStreamReadWrite)->Unit(benchmark::kMillisecond);

} // namespace bench

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUp();
    if (!bench::RoundTripIsWhole()) {
        std::fprintf(stderr, "bench_report_model: the template does not load and save back whole\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

