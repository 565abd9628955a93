#include "engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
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

// --- a prepared-pages store for the tests ---------------------------------------------------------------
// Keeps copies of the placed bands on plain pages, with the operations the engine calls.

namespace {

class TTestPreviewPages : public TfrxCustomPreviewPages {
public:
    explicit TTestPreviewPages(TfrxReport* report) : TfrxCustomPreviewPages(report) {}

    int GetCount() override { return static_cast<int>(pages_.size()); }
    TfrxComponent* GetPage(int index) override
    {
        return index >= 0 && index < GetCount() ? pages_[static_cast<size_t>(index)].page.get() : nullptr;
    }
    void GetPageSize(int index, int& width, int& height) override
    {
        width = height = 0;
        if (auto* page = qobject_cast<TfrxReportPage*>(GetPage(index))) {
            width = static_cast<int>(page->PaperWidth() * kFrxMMToPixels);
            height = static_cast<int>(page->PaperHeight() * kFrxMMToPixels);
        }
    }
    void Clear() override
    {
        pages_.clear();
        SetCurPage(-1);
        held_.clear();
    }
    void Initialize() override { Report()->BeginProgress(0); }
    void Finish() override { Report()->EndProgress(0); }

    void AddObject(TfrxComponent* object) override
    {
        Page& page = Current();
        plat::TComponent* made = plat::FindClass(frxClassName(object))(nullptr);
        auto* copy = qobject_cast<TfrxComponent*>(made);
        copy->AssignWithChildren(object);
        copy->SetName(object->Name());
        copy->SetParent(page.page.get());
        page.sources.push_back(object);
    }
    void AddPage(TfrxReportPage* page) override
    {
        if (AddPageAction() == 0 && CurPage() + 1 < GetCount()) {
            SetCurPage(CurPage() + 1);
            return;
        }
        Page added;
        added.page = std::make_unique<TfrxReportPage>(nullptr);
        added.page->SetPaperWidth(page->PaperWidth());
        added.page->SetPaperHeight(page->PaperHeight());
        added.logical = GetCount() == 0 ? 1 : pages_.back().logical + 1;
        pages_.push_back(std::move(added));
        SetCurPage(GetCount() - 1);
        SetAddPageAction(0);
        Report()->StepProgress(0, GetCount());
    }
    void AddSourcePage(TfrxReportPage*) override {}
    void AddToSourcePage(TfrxComponent*) override {}
    void MarkPassStart() override
    {
        markPage_ = GetCount() - 1;
        markObjects_ = markPage_ >= 0 ? static_cast<int>(pages_.back().page->Objects().size()) : 0;
    }
    void DiscardFirstPass() override
    {
        while (GetCount() > markPage_ + 1)
            pages_.pop_back();
        if (markPage_ >= 0) {
            Page& page = pages_.back();
            while (static_cast<int>(page.page->Objects().size()) > markObjects_) {
                delete page.page->Objects().back();
                page.sources.pop_back();
            }
        }
        SetCurPage(markPage_);
    }
    void CutObjects(int index) override
    {
        Page& page = Current();
        while (static_cast<int>(page.page->Objects().size()) > index) {
            TfrxComponent* object = page.page->Objects()[static_cast<size_t>(index)];
            object->SetParent(nullptr);
            held_.emplace_back(object, page.sources[static_cast<size_t>(index)]);
            page.sources.erase(page.sources.begin() + index);
        }
    }
    void PasteObjects(double x, double y) override
    {
        if (held_.empty())
            return;
        const double dx = x - held_.front().first->Left(), dy = y - held_.front().first->Top();
        Page& page = Current();
        for (auto& [object, source] : held_) {
            object->SetLeft(object->Left() + dx);
            object->SetTop(object->Top() + dy);
            object->SetParent(page.page.get());
            page.sources.push_back(source);
        }
        held_.clear();
    }
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override
    {
        if (!Report()->Engine()->FinalPass() || !Report()->Engine()->DoublePass())
            Current().logical = 1;
    }
    void ShiftAnchors(int, int) override {}
    void AddPicture(TfrxPictureView*) override {}
    bool BandExists(TfrxBand* band) override
    {
        const bool anyOfKind = qobject_cast<TfrxPageFooter*>(band) || qobject_cast<TfrxColumnFooter*>(band);
        const Page& page = Current();
        for (size_t i = 0; i < page.sources.size(); ++i) {
            if (page.sources[i] == band)
                return true;
            if (anyOfKind && frxClassName(page.page->Objects()[i]) == frxClassName(band))
                return true;
        }
        return false;
    }
    int GetPageObjectCount() override { return CurPage() < 0 ? 0 : static_cast<int>(Current().page->Objects().size()); }
    int GetAnchorCurPosition() override { return -1; }
    double GetLastY(double x) override
    {
        double y = 0;
        if (CurPage() < 0)
            return 0;
        for (TfrxComponent* object : Current().page->Objects()) {
            if (qobject_cast<TfrxPageFooter*>(object) || qobject_cast<TfrxOverlay*>(object))
                continue;
            const bool always = qobject_cast<TfrxPageHeader*>(object) || qobject_cast<TfrxReportTitle*>(object);
            if (x == 0 || always || std::fabs(object->Left() - x) < 0.001)
                y = std::max(y, object->Top() + object->Height());
        }
        return y;
    }
    int GetLogicalPageNo() override { return CurPage() < 0 ? 0 : Current().logical; }
    int GetLogicalTotalPages() override
    {
        int total = 0;
        for (size_t i = static_cast<size_t>(std::max(CurPage(), 0)); i < pages_.size(); ++i)
            total = std::max(total, pages_[i].logical);
        return total;
    }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int index, TfrxReportPage* source) override
    {
        if (auto* page = qobject_cast<TfrxReportPage*>(GetPage(index))) {
            page->SetPaperWidth(source->PaperWidth());
            page->SetPaperHeight(source->PaperHeight());
        }
    }
    void DrawPage(int, plat::TCanvas&, double, double, double, double) override {}
    void HandleObjectAtPoint(int, int, int, Qt::MouseButton, Qt::KeyboardModifiers, double, double, double, bool,
                             TfrxHitResult&, bool) override
    {
    }
    void AddFrom(TfrxReport*) override {}
    void LoadFromStream(plat::TStream&, bool) override {}
    void SaveToStream(plat::TStream&) override {}
    bool LoadFromFile(const std::string&, bool) override { return false; }
    void SaveToFile(const std::string&) override {}
    bool Print() override { return false; }
    bool Export(TfrxCustomExportFilter&) override { return false; }
    void AddAnchor(const std::string& text) override { anchors_[plat::AnsiUpperCase(text)] = CurPage() + 1; }
    int GetAnchorPage(const std::string& text) override
    {
        auto it = anchors_.find(plat::AnsiUpperCase(text));
        return it == anchors_.end() ? 1 : it->second;
    }

private:
    struct Page {
        std::unique_ptr<TfrxReportPage> page;
        std::vector<TfrxComponent*> sources;
        int logical = 1;
    };
    Page& Current() { return pages_[static_cast<size_t>(CurPage())]; }

    std::vector<Page> pages_;
    std::vector<std::pair<TfrxComponent*, TfrxComponent*>> held_;
    std::map<std::string, int> anchors_;
    int markPage_ = -1, markObjects_ = 0;
};

} // namespace

TEngineReport::TEngineReport()
{
    frxStartUp();
    if (!frxPreviewPagesClass())
        frxPreviewPagesClass() = [](TfrxReport* r) { return std::make_unique<TTestPreviewPages>(r); };
    report = std::make_unique<TfrxReport>();
    report->SetName("Report");
    report->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    report->EngineOptions()->SetDestroyForms(false);
    report->SetShowProgress(false);
}

TEngineReport::~TEngineReport() = default;

// --- reading prepared pages ------------------------------------------------------------------------------

std::vector<TPlaced> PageObjects(TfrxCustomPreviewPages& pages, int index)
{
    std::vector<TPlaced> placed;
    TfrxComponent* page = pages.GetPage(index);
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
    if (TfrxComponent* page = pages.GetPage(index))
        for (TfrxComponent* band : page->Objects())
            names.push_back(band->Name());
    return names;
}

} // namespace enginetest
