// Generating a list of 20,000 equipment cards read from PostgreSQL (about 440 pages), grouped
// by group number with group subtotals, page numbers of pages and a report total: pages per
// second of the auxiliary generator (TprReport) and, in the same run and on the same open
// query, of the platform's banded report (plat::TBandReport). The ratio printed at the end is
// TprReport time / TBandReport time per page (target: at most 2).
//
// Each side prepares its report from the open query, whole (all passes, every page made), and
// frees the previous result first. Each side's time is the processor time of this thread (all
// of its work is in the process), so that other programs on the machine do not count. The two
// sides run in turns, repeatedly; the medians are compared. Freed memory stays in the heap
// (as in the other benchmarks), so neither side pays for the system mapping in again what the
// other just freed.
//
// Left out on both sides: starting the throwaway cluster, filling the table and the query's
// fetch (the query is opened once, before timing; both reports walk the same rows), building
// the report templates, and drawing or printing the pages.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "band_stock_list.h"
#include "bench_util.h"
#include "platform/bandreport/band_report.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

using namespace auxreport;

namespace {

constexpr int kCards = 20000;

struct Data {
    testsupport::PgCluster cluster;
    plat::TADOConnection conn;
    plat::TADOQuery query;

    Data()
    {
        cluster.psql("CREATE DATABASE ewid");
        cluster.psql("CREATE TABLE karty AS SELECT i AS nr, lpad(((i - 1) / 40 + 1)::text, 3, '0') AS \"Grupa\", "
                     "'S' || lpad(i::text, 6, '0') AS \"Symbol\", 'Krzesło biurowe obrotowe nr ' || i AS \"Opis\", "
                     "(1 + i % 7)::float8 AS \"Ilosc\", (10.5 + i % 100)::float8 AS \"Cena\", "
                     "((1 + i % 7) * (10.5 + i % 100))::float8 AS \"Kwota\" FROM generate_series(1, " +
                         std::to_string(kCards) + ") AS i",
                     "ewid");
        conn.SetConnectionString(cluster.adoConnectionString("ewid"));
        conn.Open();
        query.SetName("qZest");
        query.SetConnection(&conn);
        query.SetSQLText("SELECT * FROM karty ORDER BY nr");
        query.Open();
    }
};

Data& SharedData()
{
    static Data data;
    return data;
}

TprMemoObj* Memo(TprReport& r, TprBand* band, const std::string& text, int left, int width, bool right = false)
{
    auto* m = new TprMemoObj(&r);
    m->SetBand(band);
    m->DRec()->SetRect(left, 1, left + width, 19);
    TprMemoObjRecVersion* v = m->DefaultMemoVersion();
    for (TprFrameLineData* l : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        l->Show = false;
    v->Font().SetSize(8);
    v->Memo.SetText(text);
    if (right)
        v->hAlign = TprMemoObjRecVersion::prhRight;
    return m;
}

template <class Band>
Band* AddBand(TprReport& r, TprPage* page, int height)
{
    auto* b = new Band(&r);
    b->SetPage(page);
    b->Height = height;
    return b;
}

std::unique_ptr<TprReport> AuxList(plat::TDataSet* data)
{
    prInitReportCore();
    auto r = std::make_unique<TprReport>();
    r->OnGetAvailableComponents = [data](TprCustomReport*, TprCustomReport::TprComponentList& list) {
        list.emplace_back("qZest", data);
    };
    auto* page = static_cast<TprPage*>(r->InsertPage(0));
    auto* header = AddBand<TprHPageHeaderBand>(*r, page, 60);
    header->PrintOnFirstPage = true;
    Memo(*r, header, "Nazwa firmy", 0, 300);
    Memo(*r, header, "Stan wyposażenia grupami na dzień 31-12-2024", 0, 700)->DRec()->OffsetRect(0, 20);
    const char* names[] = {"Grupa", "Symbol", "Nazwa", "Ilość", "Cena", "Wartość"};
    const int lefts[] = {0, 45, 130, 430, 500, 580};
    const int widths[] = {45, 85, 300, 70, 80, 90};
    for (int i = 0; i < 6; ++i)
        Memo(*r, header, names[i], lefts[i], widths[i])->DRec()->OffsetRect(0, 40);
    auto* detail = AddBand<TprHDetailBand>(*r, page, 20);
    detail->SetName("Detail");
    detail->DataSetName = "qZest";
    const char* fields[] = {"[qZest.Grupa]", "[qZest.Symbol]", "[qZest.Opis]", "[qZest.Ilosc]",
                            "[:<### ### ##0.00>qZest.Cena]", "[:<### ### ##0.00>qZest.Kwota]"};
    for (int i = 0; i < 6; ++i)
        Memo(*r, detail, fields[i], lefts[i], widths[i], i >= 3);
    auto* group = new TprGroup(r.get());
    group->SetName("Grupa");
    group->Valid = "qZest.Grupa";
    group->SetDetailBand(detail);
    auto* gh = AddBand<TprHGroupHeaderBand>(*r, page, 20);
    gh->SetGroup(group);
    Memo(*r, gh, "[qZest.Grupa] - Grupa [qZest.Grupa]", 0, 450);
    auto* gf = AddBand<TprHGroupFooterBand>(*r, page, 22);
    gf->SetGroup(group);
    Memo(*r, gf, "Razem grupa [qZest.Grupa]", 130, 300);
    Memo(*r, gf, "[GIlosc]", 430, 70, true);
    Memo(*r, gf, "[:<### ### ##0.00>GKwota]", 580, 90, true);
    auto* pf = AddBand<TprHPageFooterBand>(*r, page, 22);
    pf->PrintOnFirstPage = true;
    Memo(*r, pf, "drukowano dn: [StartDateTime]", 0, 300);
    Memo(*r, pf, "str. [Page] z [PagesCount]", 500, 170, true);
    auto* summary = AddBand<TprHSummaryBand>(*r, page, 30);
    Memo(*r, summary, "Razem", 130, 150);
    Memo(*r, summary, "[TIlosc]", 430, 70, true);
    Memo(*r, summary, "[:<### ### ##0.00>TKwota]", 580, 90, true);
    const struct {
        const char* name;
        const char* formula;
        TprValue::TprResetValueType reset;
    } values[] = {{"GIlosc", "qZest.Ilosc", TprValue::rvtGroup},
                  {"GKwota", "qZest.Kwota", TprValue::rvtGroup},
                  {"TIlosc", "qZest.Ilosc", TprValue::rvtReport},
                  {"TKwota", "qZest.Kwota", TprValue::rvtReport}};
    for (const auto& v : values) {
        TprValue* value = r->Values()->Add();
        value->SetName(v.name);
        value->SetFormula(v.formula);
        value->DataSetName = "qZest";
        value->ResetOn = v.reset;
        if (v.reset == TprValue::rvtGroup)
            value->SetGroup(group);
    }
    return r;
}

} // namespace

// Usage: bench_generate [turns]  (default 7)
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchutil::KeepFreedMemory();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Data& data = SharedData();
    auto aux = AuxList(&data.query);
    auto band = benchutil::BandStockList(&data.query);
    std::vector<double> auxTimes, bandTimes;
    int auxPages = 0, bandPages = 0;
    for (int i = 0; i < turns; ++i) {
        auxTimes.push_back(benchutil::CpuSeconds([&] {
            if (!aux->PrepareReport())
                std::abort();
        }));
        auxPages = aux->GetEndPagesCount();
        bandTimes.push_back(benchutil::CpuSeconds([&] { band->Prepare(); }));
        bandPages = band->Printer().PageCount();
        std::printf("turn %d: TprReport %.1f ms, TBandReport %.1f ms\n", i + 1, auxTimes.back() * 1000,
                    bandTimes.back() * 1000);
    }
    const double auxRate = auxPages / benchutil::Median(auxTimes), bandRate = bandPages / benchutil::Median(bandTimes);
    std::printf("TprReport: %d pages, %.1f pages/s; TBandReport: %d pages, %.1f pages/s (medians of %d turns); "
                "time per page ratio TprReport/TBandReport = %.2f (target <= 2)\n",
                auxPages, auxRate, bandPages, bandRate, turns, bandRate / auxRate);
    return 0;
}
