#include "generation_fixture.h"

namespace testsupport {

using namespace auxreport;

void TprMemoryDataset::GetFieldValue(const std::string& fieldName, plat::Variant& value)
{
    if (Rows.empty())
        return;
    const Row& row = Rows[static_cast<size_t>(pos_)];
    auto it = row.find(fieldName);
    if (it != row.end())
        value = it->second;
}

void TprMemoryDataset::GetFieldNames(std::vector<std::string>& names)
{
    names.clear();
    if (!Rows.empty())
        for (const auto& [name, value] : Rows.front())
            names.push_back(name);
}

ReportBuilder::ReportBuilder()
{
    prInitReportCore();
    Report.SetScreenPixelsPerInch(96, 96);
    Report.SetName("Report1");
    Page = static_cast<TprPage*>(Report.InsertPage(0));
    Page->SetName("Page1");
    // A5-sized page with 10 mm margins: a band area of about 484 x 718 pixels.
    Page->SetWidth(1480);
    Page->SetHeight(2100);
}

TprGroup* ReportBuilder::AddGroup(const std::string& name, const std::string& valid, TprHDetailBand* detail)
{
    auto* g = new TprGroup(&Report);
    g->SetName(name);
    g->Valid = valid;
    g->SetDetailBand(detail);
    return g;
}

TprMemoObj* ReportBuilder::AddMemo(TprBand* band, const std::string& name, const std::string& text, int left,
                                   int top, int right, int bottom)
{
    auto* memo = new TprMemoObj(&Report);
    memo->SetName(name);
    memo->SetBand(band);
    memo->DRec()->SetRect(left, top, right, bottom);
    TprMemoObjRecVersion* v = memo->DefaultMemoVersion();
    for (TprFrameLine* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = false;
    v->Memo.SetText(text);
    return memo;
}

TprValue* ReportBuilder::AddSum(const std::string& name, const std::string& formula, const std::string& dataset,
                                TprValue::TprResetValueType reset, TprGroup* group)
{
    TprValue* v = Report.Values()->Add();
    v->SetName(name);
    v->SetFormula(formula);
    v->DataSetName = dataset;
    v->ResetOn = reset;
    v->SetGroup(group);
    return v;
}

std::vector<std::string> ReportBuilder::Texts(const TprEndPage& page)
{
    std::vector<std::string> texts;
    for (const auto& obj : page.Objects)
        if (auto* memo = dynamic_cast<TprMemoObjRecVersion*>(obj.get()))
            texts.push_back(memo->Memo.Text());
    return texts;
}

std::vector<int> ReportBuilder::Tops(const TprEndPage& page)
{
    std::vector<int> tops;
    for (const auto& obj : page.Objects)
        tops.push_back(obj->DrawRect.Top);
    return tops;
}

} // namespace testsupport
