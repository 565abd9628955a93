// Loading and saving a template of 2,000 objects through the report model, side by side with
// QXmlStreamReader merely reading and QXmlStreamWriter merely writing the same document (every
// element and attribute visited, no objects built). Reported as the ratio of the medians.
//
// The objects are text-object stand-ins with the property set of a text object (geometry, font,
// frame-like enums and sets, texts, a multi-line UTF-8 text); the real view classes are measured
// the same way once they are registered. Left out: disk (both sides work on memory), the error
// box and the password window (none is shown).
// Run: QT_QPA_PLATFORM=offscreen bench_report_model --benchmark_repetitions=7
#include <QApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include "report/core/model/classes.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"

namespace bench {

using namespace report;

class TfrxBenchMemo : public TfrxReportComponent {
    Q_OBJECT

public:
    enum THAlign { haLeft, haRight, haCenter, haBlock };
    Q_ENUM(THAlign)
    enum TSide { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };
    Q_DECLARE_FLAGS(TSides, TSide)
    Q_FLAG(TSides)

private:
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString DataField READ QDataField WRITE SetQDataField)
    Q_PROPERTY(QString DisplayFormat READ QDisplayFormat WRITE SetQDisplayFormat)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bench::TfrxBenchMemo::TSides Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(bench::TfrxBenchMemo::THAlign HAlign READ HAlign WRITE SetHAlign)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(QString OnBeforePrint READ QOnBeforePrint WRITE SetQOnBeforePrint)
    Q_CLASSINFO("Default.Frame", "[]")
    Q_CLASSINFO("Default.HAlign", "haLeft")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.WordWrap", "True")

public:
    using TfrxReportComponent::TfrxReportComponent;
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& v) { dataField_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DataField)
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const std::string& v) { displayFormat_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DisplayFormat)
    TSides Frame() const { return frame_; }
    void SetFrame(TSides v) { frame_ = v; }
    THAlign HAlign() const { return hAlign_; }
    void SetHAlign(THAlign v) { hAlign_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }
    bool HasStoredText() const override { return true; }
    std::string StoredText() const override { return text_; }
    void SetStoredText(const std::string& v) override { text_ = v; }

private:
    std::string dataField_, displayFormat_, text_;
    TSides frame_;
    THAlign hAlign_ = haLeft;
    bool wordWrap_ = true;
};

std::string MakeTemplate()
{
    TfrxReport report;
    TfrxPage* page = nullptr;
    for (int i = 0; i < 2000; ++i) {
        if (i % 200 == 0) {
            page = new TfrxPage(&report);
            page->SetName("Page" + std::to_string(i / 200 + 1));
        }
        auto* m = new TfrxBenchMemo(page);
        m->SetName("Memo" + std::to_string(i + 1));
        m->SetBounds(3.77953 * (i % 10), 18.89765 * (i / 10 % 20), 71.81107, 18.89765);
        m->SetDataField("Opis");
        m->SetDisplayFormat("%2.2n");
        m->SetFrame(TfrxBenchMemo::TSides(TfrxBenchMemo::ftLeft) | TfrxBenchMemo::ftBottom);
        m->SetHAlign(i % 2 ? TfrxBenchMemo::haRight : TfrxBenchMemo::haLeft);
        m->SetQOnBeforePrint("MemoOnBeforePrint");
        m->SetStoredText("[qDokument.\"Nazwa\"] – pozycja " + std::to_string(i + 1) + "\r\nZażółć gęślą jaźń");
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
    report::frxRegisterClass<bench::TfrxBenchMemo>();
    report::frxRegisterClass<report::TfrxPage>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_report_model.moc"
