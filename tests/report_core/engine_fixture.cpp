#include "engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/startup.h"
#include "report/core/widestrings/wide_conversions.h"

namespace enginetest {

using namespace report;

// --- data -------------------------------------------------------------------------------------------

TTableDataSet::TTableDataSet(TfrxReport& report, const std::string& name, const std::vector<std::string>& fields,
                             std::vector<std::vector<plat::Variant>> rows)
    : TfrxUserDataSet(&report), fields_(fields), rows_(std::move(rows))
{
    SetName(name);
    SetUserName(name);
    plat::TStringList list;
    for (const std::string& f : fields)
        list.Add(f);
    SetFields(list);
    OnNewGetValue = [this](TfrxDataSet& ds, const std::string& field, plat::Variant& value) {
        const auto it = std::find_if(fields_.begin(), fields_.end(),
                                     [&](const std::string& f) { return plat::SameText(f, field); });
        const int row = ds.RecNo();
        if (it == fields_.end() || row < 0 || row >= static_cast<int>(rows_.size()))
            return;
        value = rows_[static_cast<size_t>(row)][static_cast<size_t>(it - fields_.begin())];
    };
    report.DataSets().AddDataSet(this);
}

void TTableDataSet::First()
{
    ++FirstCalls;
    recNo_ = -1;
    reachedEnd_ = false;
    Next();
}

// Past the last row the data set stays on it, as a database cursor does, with Eof set.
void TTableDataSet::Next()
{
    const int count = static_cast<int>(rows_.size());
    int at = recNo_;
    do
        ++at;
    while (at < count && Filter && !Filter(rows_[static_cast<size_t>(at)]));
    if (at >= count)
        reachedEnd_ = true;
    else
        recNo_ = at;
    if (recNo_ < 0)
        reachedEnd_ = true;
}

void TTableDataSet::Prior()
{
    reachedEnd_ = false;
    do
        --recNo_;
    while (recNo_ >= 0 && Filter && !Filter(rows_[static_cast<size_t>(recNo_)]));
}

bool TTableDataSet::Eof() { return reachedEnd_; }

TfrxFieldType TTableDataSet::GetFieldType(const std::string& field)
{
    for (const auto& row : rows_)
        for (size_t i = 0; i < fields_.size() && i < row.size(); ++i)
            if (plat::SameText(fields_[i], field) && !row[i].IsNull())
                return row[i].VarType() == plat::varString ? fftString
                       : row[i].VarType() == plat::varBoolean ? fftBoolean
                                                              : fftNumeric;
    return fftString;
}

// --- templates ---------------------------------------------------------------------------------------

TfrxReportPage* AddPage(TfrxReport& report, const std::string& name)
{
    auto* page = new TfrxReportPage(&report);
    page->SetParent(&report);
    page->SetName(name);
    page->SetPaperWidth(210);
    page->SetPaperHeight(297);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    return page;
}

TfrxMemoView* AddMemo(TfrxComponent* band, const std::string& name, double left, double top, double width,
                      double height, const std::string& text)
{
    auto* memo = new TfrxMemoView(band->GetReport());
    memo->SetParent(band);
    memo->SetName(name);
    memo->SetBounds(left, top, width, height);
    memo->SetText(plat::Utf8ToUtf16(text));
    return memo;
}

TEngineReport::TEngineReport()
{
    frxStartUp();
    report = std::make_unique<TfrxReport>();
    report->SetName("Report");
    report->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    report->EngineOptions()->SetDestroyForms(false);
    report->SetShowProgress(false);
}

TEngineReport::~TEngineReport() = default;

TOneMemoList::TOneMemoList(const std::vector<std::string>& fields, std::vector<std::vector<plat::Variant>> rows,
                           const std::string& text)
{
    ds = new TTableDataSet(*r, "DS", fields, std::move(rows));
    page = AddPage(*r);
    data = AddBand<report::TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    memo = AddMemo(data, "Memo1", 0, 0, 300, 18, text);
}

void TOneMemoList::SetScript(const std::string& language, const std::string& text)
{
    r->SetScriptLanguage(language);
    r->ScriptText()->Lines().SetText(text);
}

std::string TOneMemoList::Errors() { return plat::Trim(r->Errors().Text()); }

// --- reading prepared pages ------------------------------------------------------------------------------

std::vector<TPlaced> PageObjects(TfrxCustomPreviewPages& pages, int index)
{
    std::vector<TPlaced> placed;
    const std::shared_ptr<TfrxReportPage> page = pages.GetPage(index);
    if (!page)
        return placed;
    for (TfrxComponent* band : page->Objects())
        for (TfrxComponent* object : band->Objects()) {
            if (!object->Visible())
                continue;
            TPlaced p;
            p.band = band->Name();
            p.name = object->Name();
            if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object)) {
                // As drawing does: the page count goes into the text.
                memo->TotalPagesValue = pages.GetCount();
                memo->ExpandPageMacros();
                p.text = frxWideToUTF8(memo->Text());
                while (!p.text.empty() && (p.text.back() == '\n' || p.text.back() == '\r'))
                    p.text.pop_back();
            }
            p.left = band->Left() + object->Left();
            p.top = band->Top() + object->Top();
            p.width = object->Width();
            p.height = object->Height();
            placed.push_back(p);
        }
    return placed;
}

std::vector<std::string> PageTexts(TfrxCustomPreviewPages& pages, int index)
{
    std::vector<std::string> texts;
    for (const TPlaced& p : PageObjects(pages, index))
        texts.push_back(p.text);
    return texts;
}

std::string AllTexts(TfrxCustomPreviewPages& pages)
{
    std::string all;
    for (int i = 0; i < pages.GetCount(); ++i) {
        if (i)
            all += "|";
        bool first = true;
        for (const std::string& t : PageTexts(pages, i)) {
            all += (first ? "" : ",") + t;
            first = false;
        }
    }
    return all;
}

std::vector<std::string> PageBands(TfrxCustomPreviewPages& pages, int index)
{
    std::vector<std::string> names;
    if (const std::shared_ptr<TfrxReportPage> page = pages.GetPage(index))
        for (TfrxComponent* band : page->Objects())
            names.push_back(band->Name());
    return names;
}

} // namespace enginetest
