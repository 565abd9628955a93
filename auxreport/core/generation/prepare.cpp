// Generation of a report: the three passes, prepared pages, progress and print variables.
#include <QDateTime>

#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/generation/subreport_data.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/model/registries.h"
#include "platform/component/classes.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/heap_keeper.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// Every value, the system values first.
template <typename F>
void ForEachValue(TprCustomReport& report, F f, bool systemFirst = true)
{
    TprValues* first = systemFirst ? report.SystemValues() : report.Values();
    TprValues* second = systemFirst ? report.Values() : report.SystemValues();
    for (TprValues* values : {first, second})
        for (int i = 0; i < values->Count(); ++i)
            f(*values->GetItem(i));
}

} // namespace

// Prepared pages.

int TprCustomReport::IndexOfEndPage(const TprCustomEndPage* page) const
{
    for (size_t i = 0; i < endPages_.size(); ++i)
        if (endPages_[i].get() == page)
            return static_cast<int>(i);
    return -1;
}

void TprCustomReport::AppendEndPage(std::unique_ptr<TprCustomEndPage> page)
{
    endPages_.push_back(std::move(page));
}

void TprCustomReport::InsertEndPage(std::unique_ptr<TprCustomEndPage> page, int index)
{
    index = std::clamp(index, 0, GetEndPagesCount());
    endPages_.insert(endPages_.begin() + index, std::move(page));
}

void TprCustomReport::DeleteEndPage(int index)
{
    endPages_.erase(endPages_.begin() + index);
}

std::unique_ptr<TprCustomEndPage> TprCustomReport::CreateEndPageFromPage(TprCustomPage* page)
{
    (void)page;
    return CreateEndPage();
}

std::unique_ptr<TprCustomEndPage> TprCustomReport::CreateEndPage()
{
    throw plat::Exception("The report has no prepared pages of its own");
}

std::vector<std::unique_ptr<TprCustomEndPage>> TprCustomReport::TakeEndPages()
{
    std::vector<std::unique_ptr<TprCustomEndPage>> pages;
    pages.swap(endPages_);
    cellPages_.clear();
    ++cellPagesStamp_;
    currentEndPage_ = -1;
    return pages;
}

std::unique_ptr<TprParser> TprCustomReport::TakeParser()
{
    std::unique_ptr<TprParser> taken = std::move(parser_);
    parser_ = std::make_unique<TprParser>(static_cast<IprParserHost*>(this));
    return taken;
}

void TprCustomReport::ClearEndPages()
{
    endPages_.clear();
    cellPages_.clear();
    ++cellPagesStamp_;
    currentEndPage_ = -1;
}

void TprCustomReport::ClearPreparedReport()
{
    ReleasePreviewForm();
    ClearPreparedPages();
}

void TprCustomReport::ClearPreparedPages()
{
    ClearEndPages();
    ClearPreviewUserData();
    prepared_ = false;
}

int TprCustomReport::CellPageIndex(const void* cell) const
{
    auto it = cellPages_.find(cell);
    return it == cellPages_.end() ? -1 : it->second;
}

void TprCustomReport::WatchCellPage(const void* cell)
{
    cellPages_.emplace(cell, -1);
    ++cellPagesStamp_;
}

void TprCustomReport::SetCellPage(const void* cell, int endPageIndex)
{
    if (auto it = cellPages_.find(cell); it != cellPages_.end() && it->second != endPageIndex) {
        it->second = endPageIndex;
        ++cellPagesStamp_;
    }
}

int TprCustomReport::CurrentPageNumber() const
{
    return currentEndPage_ >= 0 && currentEndPage_ < GetEndPagesCount() ? GetEndPage(currentEndPage_)->PageNumber : 0;
}

int TprCustomReport::CurrentPagesCount() const
{
    return currentEndPage_ >= 0 && currentEndPage_ < GetEndPagesCount() ? GetEndPage(currentEndPage_)->PagesCount : 0;
}

// Preview and export.

TprPreview* TprCustomReport::PreviewForm() const
{
    return static_cast<TprPreview*>(previewForm_.data());
}

void TprCustomReport::SetPreviewForm(TprPreview* form)
{
    previewForm_ = form;
}

void TprCustomReport::ReleasePreviewForm()
{
    TprPreview* preview = PreviewForm();
    if (!preview)
        return;
    previewForm_ = nullptr;
    preview->Hide();
    preview->deleteLater();
    if (OnDestroyPreview)
        OnDestroyPreview(this);
}

TprDesigner* TprCustomReport::DesignerForm() const
{
    return static_cast<TprDesigner*>(designerForm_.data());
}

void TprCustomReport::SetDesignerForm(TprDesigner* form)
{
    designerForm_ = form;
}

void TprCustomReport::PreviewPreparedReport(bool modal)
{
    if (RequiresPagesForPreview() && GetEndPagesCount() == 0)
        throw plat::Exception(prLoadStr(-58));
    if (!previewForm_) {
        if (modal && PreviewFormMode == fmMDIChild && !HasState(plat::csDesigning))
            throw plat::Exception(prLoadStr(-93));
        const std::string name = GetPreviewFormClassName();
        if (name.empty() || !plat::IsClassRegistered(name))
            throw plat::Exception(prLoadStr(-138));
        plat::TComponent* made = nullptr;
        try {
            made = plat::CreateComponent(name, nullptr);
        } catch (const plat::EClassNotFound&) {
            throw plat::Exception(prLoadStr(-138));
        }
        auto* form = made ? qobject_cast<TprPreview*>(made->Window()) : nullptr;
        if (!form) {
            delete made;
            throw plat::Exception(prLoadStr(-138));
        }
        form->SetReport(this);
        if (OnCreatePreview)
            OnCreatePreview(this);
    }
    TprPreview* preview = PreviewForm();
    if (preview->WindowState() == plat::wsMinimized)
        preview->SetWindowState(plat::wsNormal);
    if (modal)
        preview->ShowModal();
    else
        preview->Show();
}

void TprCustomReport::DesignReport(bool modal)
{
    if (!designerForm_) {
        const std::string name = GetDesignerFormClassName();
        if (name.empty() || !plat::IsClassRegistered(name))
            throw plat::Exception("Designer form class not found [" + name + "]");
        std::unique_ptr<plat::TComponent> made(plat::CreateComponent(name, nullptr));
        auto* form = made ? qobject_cast<TprDesigner*>(made->Window()) : nullptr;
        if (!form)
            throw plat::Exception("Designer form class not found [" + name + "]");
        made.release();
        form->SetReport(this);
        if (OnCreateDesigner)
            OnCreateDesigner(this);
    }
    TprDesigner* designer = DesignerForm();
    if (designer->WindowState() == plat::wsMinimized)
        designer->SetWindowState(plat::wsNormal);
    if (modal)
        designer->ShowModal();
    else
        designer->Show();
}

void TprCustomReport::ExportPreparedReport()
{
    if ((exportOptions_ & preoShowParamsDlg) && !SetupExportParams())
        return;
    prRunExportFilter(this, ExportFilter);
}

// Services for the bands.

void TprCustomReport::NotifyDetailRecord(const TprDatasetLink* link, const TprBand* horzBand, const void* cell)
{
    const bool horzDetail = qobject_cast<const TprCustomHDetailBand*>(horzBand) != nullptr;
    for (int i = 0; i < values_->Count(); ++i) {
        TprValue* v = values_->GetItem(i);
        if ((v->CalcOn == TprValue::cvtDataSetNext && v->DataSetLink.Dataset() == link->Dataset()) ||
            (v->CalcOn == TprValue::cvtCrossTab && horzDetail && v->CrossTabHorzLink.Dataset() == link->Dataset()))
            v->CalcForCell(cell);
    }
}

void TprCustomReport::NotifyDataSetEof(const TprDatasetLink* link, bool vertical)
{
    for (int i = 0; i < values_->Count(); ++i) {
        TprValue* v = values_->GetItem(i);
        if (v->ResetOn == TprValue::rvtDataSetEof && v->ResetDataSetLink.Dataset() == link->Dataset())
            v->Reset();
        if (vertical && v->CalcOn == TprValue::cvtDataSetNext && v->DataSetLink.Dataset() == link->Dataset() &&
            !v->Versions.empty())
            v->Versions.back()->Closed = true;
    }
}

void TprCustomReport::ResetGroupValues(const TprGroup* group)
{
    ForEachValue(*this, [group](TprValue& v) {
        if (v.ResetOn == TprValue::rvtGroup && v.Group() == group)
            v.Reset();
    });
}

// Progress.

void TprCustomReport::BeginProgress(const std::string& caption, int max)
{
    progress_ = std::make_unique<TprProgressForm>();
    progress_->Start(caption, max);
}

void TprCustomReport::UpdateProgress(const std::string& text)
{
    if (progress_)
        progress_->Step(text);
}

void TprCustomReport::EndProgress()
{
    progress_.reset();
}

// Print variables.

void TprCustomReport::ReplacePrintVariables(std::string& text)
{
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find("@@", pos);
        if (open == std::string::npos)
            return;
        const size_t close = text.find("@@", open + 2);
        if (close == std::string::npos)
            return;
        const std::string name = text.substr(open + 2, close - open - 2);
        std::string value;
        if (plat::AnsiSameText(name, "COPY"))
            value = std::to_string(CurrentCopy);
        else if (plat::AnsiSameText(name, "COPIES"))
            value = std::to_string(Copies);
        else if (plat::AnsiSameText(name, "PRINTER"))
            value = GetPrinterName();
        if (OnFoundPrintVariable)
            OnFoundPrintVariable(this, name, value);
        text.replace(open, close + 2 - open, value);
        pos = open + value.size();
    }
}

// The three passes.

void TprCustomReport::LinkPageValues(TprValues& systemValues)
{
    // "PagesCount" and "Page": 0 at a reset, the current prepared page's figures when read.
    for (const char* name : {"PagesCount", "Page"}) {
        const int i = systemValues.IndexByName(name);
        if (i < 0)
            continue;
        TprValue* v = systemValues.GetItem(i);
        v->OnCalcAtReset = [](TprValue* value) { value->SetCurrentValue(plat::Variant(0)); };
        const bool isCount = std::string(name) == "PagesCount";
        v->OnGetVersion = [this, isCount](TprValueVersion* version) {
            version->Result = plat::Variant(isCount ? CurrentPagesCount() : CurrentPageNumber());
        };
    }
}

void TprCustomReport::NumberPages()
{
    // A numbering run starts on the first page and on every page that asks for a new one.
    for (size_t start = 0; start < endPages_.size();) {
        size_t end = start + 1;
        while (end < endPages_.size() && !endPages_[end]->ResetPagesCount)
            ++end;
        for (size_t i = start; i < end; ++i)
            endPages_[i]->PagesCount = static_cast<int>(end - start);
        start = end;
    }
}

void TprCustomReport::KeepBandReports(bool keep)
{
    for (TprCustomPage* page : pages_)
        for (TprBand* band : TprBands(page->Bands()))
            band->KeepReportWhileGenerating(keep);
}

void TprCustomReport::CleanUpGeneration(bool own)
{
    KeepBandReports(false);
    recNos_.clear();
    parentPage_ = nullptr;
    generating_ = false;
    if (!own)
        return;
    for (TprCustomPage* page : pages_)
        page->Grid().Clear();
    subReportData_.clear();
    // The values keep their versions until the next generation (Value shows the last one); only
    // the saved values of page totals go, as they name the cells just freed.
    ForEachValue(*this, [](TprValue& v) { v.SavedValues.clear(); });
    parser_->ClearCache();
    parser_->SetCompileCache(false);
    currentEndPage_ = -1;
    EndProgress();
}

bool TprCustomReport::Generate(TprCustomPage* target, TprCustomPage* parentPage, int startY, int startPageIndex)
{
    const bool own = parentPage == nullptr;
    LastY = 0;
    cancelled_ = false;
    prepared_ = false;
    if (own)
        ReleasePreviewForm();
    StartDateTime = plat::Now();
    currentEndPage_ = -1;
    parentPage_ = parentPage;
    generating_ = true;
    ++generationRun_;
    if (own) {
        progress_.reset();
        if (ShowProgress)
            BeginProgress(prLoadStr(-75), 0);
    }
    try {
        recNos_.clear();
        ClearEndPages();
        ClearPreviewUserData();
        ForEachValue(*this, [](TprValue& v) { v.Clear(); }, false);
        parser_->ClearCache();
        parser_->SetCompileCache(true);
        ForEachValue(*this, [](TprValue& v) {
            v.Clear();
            v.ResolveDataSets();
        });
        KeepBandReports(true);

        for (TprCustomPage* page : std::vector<TprCustomPage*>(pages_)) {
            if (OnTemplatePageGenerate)
                OnTemplatePageGenerate(this, page);
            if (page->Visible)
                page->FirstPass();
        }
        for (TprCustomPage* page : std::vector<TprCustomPage*>(pages_))
            if (page->Visible)
                page->SecondPass(own ? page : target, startY, own ? 0 : startPageIndex);
        NumberPages();
        ForEachValue(*this, [](TprValue& v) { v.Reset(); });

        if (own) {
            const int count = GetEndPagesCount();
            for (int i = 0; i < count; ++i) {
                UpdateProgress(prLoadStrFmt(-140, {i + 1, count}));
                currentEndPage_ = i;
                endPages_[static_cast<size_t>(i)]->MakeObjects();
            }
        }
        prepared_ = true;
        if (own)
            NotifyPreparedReportChanged(nullptr);
    } catch (const std::exception& e) {
        ClearEndPages();
        ClearPreviewUserData();
        for (TprCustomPage* page : pages_)
            page->Grid().Clear();
        ForEachValue(*this, [](TprValue& v) { v.Clear(); });
        CleanUpGeneration(true);
        auto* failure = dynamic_cast<const plat::Exception*>(&e);
        if (!failure || !failure->InheritsFrom("EActionCanceled"))
            throw;
        cancelled_ = true;
        return false;
    }
    CleanUpGeneration(own);
    return true;
}

bool TprCustomReport::PrepareReport()
{
    if (generating_)
        throw plat::Exception(plat::Format("The report [%s] is already being generated.", {Name()}));
    // A long report's grid and pages come and go in blocks of megabytes.
    const plat::THeapKeeper heap;
    return Generate(nullptr, nullptr, 0, 0);
}

void TprCustomReport::GenerateAsSubReport(TprCustomPage* target, TprCustomPage* parentPage, int startY,
                                          int startPageIndex)
{
    // A subreport naming, directly or not, a report that is being generated would never end.
    if (generating_)
        throw plat::Exception(
            plat::Format("The subreport [%s] includes itself through its subreports.", {Name()}));
    Generate(target, parentPage, startY, startPageIndex);
}

TprSubReportData* TprCustomReport::RunSubReport(TprCustomReport& subReport, int userData, TprCustomPage* target,
                                                TprCustomPage* parentPage, int startY, int startPageIndex)
{
    if (OnBeginSubReportGenerate)
        OnBeginSubReportGenerate(this, &subReport, userData);
    subReport.progress_.reset();
    subReport.GenerateAsSubReport(target, parentPage, startY, startPageIndex);
    subReportData_.push_back(std::make_unique<TprSubReportData>(subReport, *this));
    return subReportData_.back().get();
}

} // namespace auxreport
