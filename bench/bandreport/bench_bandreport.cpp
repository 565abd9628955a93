// Preparing a stock list of 20,000 cards (about 500 A4 pages): pages per second.
// Run: QT_QPA_PLATFORM=offscreen bench_bandreport
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "platform/bandreport/band_report.h"
#include "platform/data/client_dataset.h"

using namespace plat;

namespace {

constexpr int kCards = 20000;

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
    char group[16], symbol[32];
    for (int i = 0; i < kCards; ++i) {
        std::snprintf(group, sizeof group, "%03d", i / 40 + 1);
        std::snprintf(symbol, sizeof symbol, "S%06d", i + 1);
        const double qty = 1 + i % 7, price = 10.5 + i % 100;
        ds->AppendRecord({Variant(group), Variant("Grupa " + std::string(group)), Variant(symbol),
                          Variant("Krzesło biurowe obrotowe nr " + std::to_string(i + 1)), Variant("szt."),
                          Variant(qty), Variant(price), Variant(qty * price)});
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

void BM_PrepareStockList(benchmark::State& state)
{
    auto data = StockData();
    auto report = StockList(data.get());
    int pages = 0;
    for (auto _ : state) {
        report->Prepare();
        pages = report->Printer().PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrepareStockList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
