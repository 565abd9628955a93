// The stock list of 20,000 cards (about 500 A4 pages) prepared, then written as a PDF through
// the virtual printer (the path of printing to "Vuskan PDF"), then drawn page by page as preview
// images (each page painted as the preview window paints it, at 100 % on a 96 dpi screen, into
// one reused image). Every run does the three phases in that order; the medians of the runs
// are printed as pages per second of each phase, with the time of the PDF and of the images
// as multiples of the preparation's.
//
// Left out: filling the data set; showing the images on a screen; the PDF's time counts
// writing its file (to a temporary folder), not reading it back. Times are the thread's
// processor time (the machine's other load left out).
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/bandreport/bench_bandreport
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "platform/bandreport/band_report.h"
#include "platform/data/client_dataset.h"
#include "platform/printing/printers.h"
#include "stock_cards.h"

using namespace plat;

namespace {

std::unique_ptr<TClientDataSet> StockData()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName("qZest");
    ds->AddField("Grupa", TFieldType::ftString, 10);
    ds->AddField("NazwaG", TFieldType::ftString, 60);
    ds->AddField("Symbol", TFieldType::ftString, 20);
    ds->AddField("Opis", TFieldType::ftString, 80);
    ds->AddField("Jm", TFieldType::ftString, 5);
    ds->AddField("Ilosc", TFieldType::ftFloat);
    ds->AddField("Cena", TFieldType::ftFloat);
    ds->AddField("Kwota", TFieldType::ftFloat);
    ds->CreateDataSet();
    for (int i = 0; i < benchutil::kStockCards; ++i) {
        const benchutil::StockCard c = benchutil::StockCardAt(i);
        ds->AppendRecord({Variant(c.group), Variant(c.groupName), Variant(c.symbol), Variant(c.description),
                          Variant(c.unit), Variant(c.quantity), Variant(c.price), Variant(c.Amount())});
    }
    return ds;
}

template <class T> T* Put(TReportBand* band, double left, double width, TReportAlignment a = TReportAlignment::taLeftJustify)
{
    auto* c = new T(band);
    c->SetBounds(left, 0.5, width, 4);
    c->SetAlignment(a);
    return c;
}

TReportLabel* Caption(TReportBand* band, const char* text, double left, double width)
{
    auto* l = Put<TReportLabel>(band, left, width);
    l->SetCaption(text);
    return l;
}

void Line(TReportBand* band, double top)
{
    auto* s = new TReportShape(band);
    s->SetBounds(0, top, 190, 0.2);
}

// A list like the stock list by groups: head, column captions, one row per card, group
// headers and subtotals, page footer with date, time and page of pages, report totals.
std::unique_ptr<TBandReport> StockList(TDataSet* data)
{
    auto report = std::make_unique<TBandReport>();
    report->SetDataSet(data);
    report->Font().Size = 8;
    auto* header = new TReportBand(report.get(), TReportBandType::rbPageHeader);
    header->SetHeight(22);
    Caption(header, "Nazwa firmy", 0, 100);
    Caption(header, "Nazwa jednostki", 0, 100)->SetBounds(0, 5, 100, 5);
    auto* title = Caption(header, "Stan wyposażenia grupami na dzień 31-12-2024", 0, 190);
    title->SetBounds(0, 11, 190, 6);
    title->SetAlignment(TReportAlignment::taCenter);
    title->Font().Bold = true;
    title->Font().Size = 12;
    Caption(header, "grupa: 001", 0, 190)->SetBounds(0, 17, 190, 4);
    auto* columns = new TReportBand(report.get(), TReportBandType::rbColumnHeader);
    columns->SetHeight(7);
    Line(columns, 0.5);
    const char* names[] = {"Grupa", "Symbol", "Nazwa", "Jm", "Ilość", "Cena", "Wartość"};
    const double lefts[] = {0, 12, 35, 115, 125, 145, 167};
    const double widths[] = {12, 23, 80, 10, 18, 20, 23};
    for (int i = 0; i < 7; ++i)
        Caption(columns, names[i], lefts[i], widths[i]);
    Line(columns, 6);

    auto* group = new TReportGroup(report.get());
    group->SetExpression("qZest.Grupa");
    group->SetHeight(5);
    auto* gh = Put<TReportExpr>(group, 0, 120);
    gh->SetExpression("qZest.Grupa+' - '+qZest.NazwaG");
    gh->Font().Bold = true;
    auto* detail = new TReportBand(report.get(), TReportBandType::rbDetail);
    detail->SetHeight(5.5);
    const char* fields[] = {"Grupa", "Symbol", "Opis", "Jm", "Ilosc", "Cena", "Kwota"};
    for (int i = 0; i < 7; ++i) {
        auto* t = Put<TReportDBText>(detail, lefts[i], widths[i], i >= 4 ? TReportAlignment::taRightJustify
                                                                        : TReportAlignment::taLeftJustify);
        t->SetDataField(fields[i]);
        if (i >= 5)
            t->SetMask("### ### ### ##0.00");
    }
    auto* footer = new TReportBand(report.get(), TReportBandType::rbGroupFooter);
    footer->SetHeight(6);
    group->SetFooterBand(footer);
    auto* fl = Put<TReportExpr>(footer, 35, 80);
    fl->SetExpression("'Razem grupa ' + Grupa");
    const char* sums[] = {"SUM(Ilosc)", "SUM(Kwota)"};
    const double sumLefts[] = {125, 167};
    for (int i = 0; i < 2; ++i) {
        auto* s = Put<TReportExpr>(footer, sumLefts[i], i ? 23 : 18, TReportAlignment::taRightJustify);
        s->SetExpression(sums[i]);
        s->SetMask("### ### ### ##0.00");
        s->SetResetAfterPrint(true);
    }
    auto* pageFooter = new TReportBand(report.get(), TReportBandType::rbPageFooter);
    pageFooter->SetHeight(6);
    Line(pageFooter, 0.5);
    auto* date = Put<TReportSysData>(pageFooter, 0, 50);
    date->SetText("drukowano dn: ");
    auto* time = Put<TReportSysData>(pageFooter, 50, 40);
    time->SetData(TReportSysDataKind::sdTime);
    time->SetText("o godz. ");
    Caption(pageFooter, "Vuskan 1.0", 100, 30);
    auto* page = Put<TReportSysData>(pageFooter, 150, 40, TReportAlignment::taRightJustify);
    page->SetData(TReportSysDataKind::sdPageOfPages);
    page->SetText("str. ");
    auto* summary = new TReportBand(report.get(), TReportBandType::rbSummary);
    summary->SetHeight(8);
    Line(summary, 0.5);
    Caption(summary, "Razem", 35, 40);
    for (int i = 0; i < 2; ++i) {
        auto* s = Put<TReportExpr>(summary, sumLefts[i], i ? 23 : 18, TReportAlignment::taRightJustify);
        s->SetExpression(sums[i]);
        s->SetMask("### ### ### ##0.00");
    }
    return report;
}

struct Phases {
    std::vector<double> prepare, pdf, images;
};
Phases runs;
int pageCount = 0;

// Writes the pages as a PDF on the virtual printer; false when no file was written.
bool PrintPdf(TBandReport& report)
{
    const std::string file = report.Printer().Print();
    const bool written = QFileInfo(QString::fromStdString(file)).size() > 0;
    QFile::remove(QString::fromStdString(file));
    return written;
}

// Paints every page as the preview window does at 100 % on a 96 dpi screen.
void DrawPreviewImages(TBandReport& report)
{
    const TPreparedPages& pages = report.Printer().Pages();
    const double dotsPerMM = 96 / 25.4;
    QImage image;
    for (int i = 0; i < pages.Count(); ++i) {
        const QSizeF size = pages.Page(i).SizeMM() * dotsPerMM;
        if (image.width() != qRound(size.width()) || image.height() != qRound(size.height()))
            image = QImage(qRound(size.width()), qRound(size.height()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pages.Render(i, painter, dotsPerMM);
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_StockListPrepareAndOutput(benchmark::State& state)
{
    QTemporaryDir folder;
    SetVirtualPrinterDir(folder.path().toStdString());
    auto data = StockData();
    auto report = StockList(data.get());
    for (auto _ : state) {
        runs.prepare.push_back(benchutil::CpuSeconds([&] { report->Prepare(); }));
        pageCount = report->Printer().PageCount();
        bool written = false;
        runs.pdf.push_back(benchutil::CpuSeconds([&] { written = PrintPdf(*report); }));
        runs.images.push_back(benchutil::CpuSeconds([&] { DrawPreviewImages(*report); }));
        if (!written)
            state.SkipWithError("no PDF written");
        state.SetIterationTime(runs.prepare.back() + runs.pdf.back() + runs.images.back());
    }
    SetVirtualPrinterDir({});
    state.counters["pages"] = pageCount;
    state.counters["prepare_pages_per_s"] = pageCount / benchutil::Median(runs.prepare);
    state.counters["pdf_pages_per_s"] = pageCount / benchutil::Median(runs.pdf);
    state.counters["image_pages_per_s"] = pageCount / benchutil::Median(runs.images);
}
BENCHMARK(BM_StockListPrepareAndOutput)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double prepare = benchutil::Median(runs.prepare), pdf = benchutil::Median(runs.pdf),
                 images = benchutil::Median(runs.images);
    if (prepare > 0 && pdf > 0 && images > 0)
        std::printf("stock list of %d cards, %d pages, medians of %zu runs: prepare %.0f pages/s, PDF %.0f pages/s, "
                    "preview images %.0f pages/s; PDF / prepare %.1fx, images / prepare %.1fx\n",
                    benchutil::kStockCards, pageCount, runs.prepare.size(), pageCount / prepare, pageCount / pdf,
                    pageCount / images, pdf / prepare, images / prepare);
    return 0;
}
