#pragma once
// The grouped list of equipment cards on the auxiliary generator, as the benchmarks that compare
// the generator print it: page header with column captions, a group per group number with its
// sums in the group footer, detail rows with money masks, a page footer with the date and page
// of pages, and the report's sums. The data set is named "qZest".
#include <memory>
#include <string>

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "platform/data/dataset.h"

namespace benchutil {

using namespace auxreport;

inline TprMemoObj* Memo(TprReport& r, TprBand* band, const std::string& text, int left, int width, bool right = false)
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
inline Band* AddBand(TprReport& r, TprPage* page, int height)
{
    auto* b = new Band(&r);
    b->SetPage(page);
    b->Height = height;
    return b;
}

inline std::unique_ptr<TprReport> AuxList(plat::TDataSet* data)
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

} // namespace benchutil
