// TfrxEngine: the run with its passes, the loop over report pages, and the page and column
// machinery (headers, footers, overlays, title and summary, endless pages, moving a kept block).
#include "report/core/engine/engine.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

// Runs a script handler of the report's objects; nothing for an empty name.
void RunHandler(TfrxReport* report, QObject* sender, const std::string& procName)
{
    report->CallScriptEvent(sender, procName);
}

std::vector<TfrxReportPage*> ReportPages(TfrxReport* report)
{
    std::vector<TfrxReportPage*> pages;
    for (TfrxComponent* child : report->Objects())
        if (auto* page = qobject_cast<TfrxReportPage*>(child))
            pages.push_back(page);
    return pages;
}

void ForEachDataSet(TfrxReport* report, const std::function<void(TfrxDataSet&)>& action)
{
    TfrxReportDataSets& list = report->DataSets();
    for (int i = 0; i < list.Count(); ++i)
        if (auto* dataSet = qobject_cast<TfrxDataSet*>(list[i]->DataSet()))
            action(*dataSet);
}

} // namespace

void TfrxHeaderList::RemoveItem(TfrxBand* band)
{
    if (!band)
        return;
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->Band == band) {
            items_.erase(it);
            return;
        }
}

TfrxEngine::TfrxEngine(TfrxReport* report) : TfrxCustomEngine(report), aggregates_(report, tree_)
{
    // Outside a run the prepared pages are final: pages a caller adds or edits itself keep every
    // attribute, as they do after a run (only a first pass of two stores differences alone).
    SetFinalPass(true);
}

TfrxEngine::~TfrxEngine() = default;

bool TfrxEngine::Overflow(const TfrxBand* band) const
{
    const TfrxBandRun* run = tree_.Find(band);
    return run && run->Overflow;
}

bool TfrxEngine::Terminated() const { return Report()->Terminated(); }

// --- the run -------------------------------------------------------------------------------------

bool TfrxEngine::Run()
{
    TfrxReport* report = Report();
    if (!PrepareRun()) {
        FinishRun();
        return false;
    }
    bool result = false;
    auto finish = [this, report] {
        try {
            RunHandler(report, report, report->OnStozOvadad());
        } catch (...) {
            FinishRun();
            throw;
        }
        FinishRun();
    };
    try {
        ForEachDataSet(report, [report](TfrxDataSet& ds) {
            ds.SetReportRef(report);
            ds.BeginReportRun();
        });
        RunHandler(report, report, report->OnStartReport());
        if (RunDialogs()) {
            for (TfrxReportPage* page : ReportPages(report)) {
                PreviewPages()->AddSourcePage(page);
                aggregates_.AddAggregatesOfPage(page);
            }
            SetFinalPass(!DoublePass());
            SetTotalPages(0);
            PreviewPages()->MarkPassStart();
            RunReportPages();
            if (DoublePass()) {
                SetTotalPages(PreviewPages()->GetCount());
                PreviewPages()->SetCurPage(PreviewPages()->GetCount() - 1);
                PreviewPages()->DiscardFirstPass();
                footerlessPage_ = -1;
                aggregates_.ClearValues();
                SetFinalPass(true);
                RunReportPages();
            }
            result = true;
        }
    } catch (...) {
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
    return result;
}

bool TfrxEngine::PrepareRun()
{
    TfrxReport* report = Report();
    prevFooterHeight_ = 0;
    footerlessPage_ = -1;
    PreviewPages()->Initialize();
    PreviewPages()->SetAddPageAction(0);
    SetStartDate(plat::Date());
    SetStartTime(plat::Time());
    SetRunning(true);
    SetPage(nullptr); // a page of an earlier run is gone with the template it was reloaded from
    keeping_ = false;
    keepBand_ = nullptr;
    keptHeader_ = nullptr;
    SetCurVColumn(0);
    outputTo_.reset();
    aggregates_.Clear();
    tree_.Clear();
    headerList_.Clear();
    vHeaderList_.clear();
    bandNames_.clear();

    const std::vector<TfrxReportPage*> pages = ReportPages(report);
    for (TfrxReportPage* page : pages) {
        PrepareBandTree(page, false);
        PrepareBandTree(page, true);
    }
    for (TfrxReportPage* page : pages) {
        if (report->DataSet() && report->DataSet() == page->DataSet()) {
            report->Errors().Add("Cannot use the same dataset for Report.DataSet and Page.DataSet");
            break;
        }
        for (TfrxBand* band : tree_.Masters(page, false)) {
            auto* data = static_cast<TfrxDataBand*>(band);
            if (report->DataSet() && data->DataSet() == report->DataSet()) {
                report->Errors().Add("Cannot use the same dataset for Report.DataSet and Band.DataSet");
                break;
            }
            if (page->DataSet() && data->DataSet() == page->DataSet()) {
                report->Errors().Add("Cannot use the same dataset for Page.DataSet and Band.DataSet");
                break;
            }
        }
    }
    return report->Errors().Count() == 0;
}

void TfrxEngine::FinishRun()
{
    // The pages are finished before the progress ends (Finish ends it): the preview, told so,
    // draws them at once.
    auto end = qScopeGuard([this] {
        SetRunning(false);
        if (PreviewPages())
            PreviewPages()->Finish();
    });
    ForEachDataSet(Report(), [](TfrxDataSet& ds) { ds.EndReportRun(); });
}

bool TfrxEngine::RunDialogs()
{
    TfrxReport* report = Report();
    if (!plat::Trim(report->OnRunDialogs()).empty()) {
        plat::Variant params = plat::VarArrayOf({plat::Variant(true)});
        report->CallScriptEventWithParams(report->OnRunDialogs(), params);
        return params.GetElement({0}).AsBoolean();
    }
    for (TfrxComponent* child : TfrxObjectList(report->Objects())) {
        auto* dialog = qobject_cast<TfrxDialogPage*>(child);
        if (!dialog || !dialog->Visible())
            continue;
        const TfrxObjectList& all = dialog->GetAllObjects();
        if (std::none_of(all.begin(), all.end(),
                         [](TfrxComponent* c) { return qobject_cast<TfrxDialogControl*>(c) != nullptr; }))
            continue;
        if (OnRunDialog) {
            OnRunDialog(dialog);
            continue;
        }
        if (dialog->ShowModal() == plat::mrCancel)
            return false;
    }
    return true;
}

void TfrxEngine::RunReportPages()
{
    TfrxReport* report = Report();
    auto runAll = [this, report] {
        for (TfrxReportPage* page : ReportPages(report)) {
            if (!page->IsSubreportPage() && page->Visible())
                RunPage(page);
            firstReportPage_ = false;
            if (Terminated())
                break;
        }
    };
    firstReportPage_ = true;
    auto* dataSet = qobject_cast<TfrxDataSet*>(report->DataSet());
    if (!dataSet) {
        runAll();
        return;
    }
    dataSet->First();
    while (!dataSet->Eof() && !Terminated()) {
        runAll();
        dataSet->Next();
    }
}

void TfrxEngine::RunPage(TfrxReportPage* page)
{
    TfrxReport* report = Report();
    if (page->IsSubreportPage()) {
        RunDataBands(page);
        return;
    }
    SetPage(page);
    isFirstBand_ = true;
    RunHandler(report, page, page->OnBeforePrint());
    if (auto* dataSet = page->DataSet()) {
        dataSet->First();
        while (!dataSet->Eof() && !Terminated()) {
            RunPageOnce();
            dataSet->Next();
        }
    } else {
        for (int i = 0; i < page->PageCount() && !Terminated(); ++i)
            RunPageOnce();
    }
    RunHandler(report, page, page->OnAfterPrint());
}

void TfrxEngine::RunPageOnce()
{
    TfrxReport* report = Report();
    if (!report->EngineOptions()->PrintIfEmpty() && !HasDetailData(page_, false))
        return;
    StartPage();
    ShowPageObjects();
    if (report->OnManualBuild)
        report->OnManualBuild(page_);
    else if (!plat::Trim(page_->OnManualBuild()).empty())
        report->CallScriptEvent(page_, page_->OnManualBuild());
    else
        RunDataBands(page_);
    isLastPage_ = true;
    if (page_->EndlessHeight() || page_->EndlessWidth())
        FixEndlessPageSize(false);
    EndPage();
    isLastPage_ = false;
}

// The page size of an endless page: as much as the printed bands need.
void TfrxEngine::FixEndlessPageSize(bool afterSummary)
{
    auto* pages = dynamic_cast<TfrxCustomPreviewPages*>(PreviewPages());
    const double width = page_->EndlessWidth() && !afterSummary
                             ? page_->LeftMargin() * kFrxMMToPixels + PageWidth() + page_->RightMargin() * kFrxMMToPixels
                             : page_->PaperWidth() * kFrxMMToPixels;
    const double height = page_->EndlessHeight()
                              ? GetFooterHeight() + CurY() + (page_->TopMargin() + page_->BottomMargin()) * kFrxMMToPixels
                              : page_->PaperHeight() * kFrxMMToPixels;
    TfrxReportPage sized(nullptr);
    sized.Assign(page_);
    sized.SetPaperSizeWidthHeight(256, width / kFrxMMToPixels, height / kFrxMMToPixels);
    pages->ModifyPage(pages->CurPage(), &sized);
}

namespace {

// The class names of the page bands, in the order of TPageBandKind.
constexpr const char* kPageBandClasses[] = {"TfrxReportTitle",  "TfrxReportSummary", "TfrxPageHeader", "TfrxPageFooter",
                                            "TfrxColumnHeader", "TfrxColumnFooter",  "TfrxOverlay"};

} // namespace

TfrxBand* TfrxEngine::PageBand(const char* className) const
{
    for (int kind = 0; kind < pbCount; ++kind)
        if (std::strcmp(kPageBandClasses[kind], className) == 0)
            return pageBands_[kind];
    return page_ ? qobject_cast<TfrxBand*>(page_->FindChildOfClass(className)) : nullptr;
}

void TfrxEngine::SetPage(TfrxReportPage* page)
{
    static_assert(std::size(kPageBandClasses) == pbCount);
    page_ = page;
    for (int kind = 0; kind < pbCount; ++kind)
        pageBands_[kind] = page ? qobject_cast<TfrxBand*>(page->FindChildOfClass(kPageBandClasses[kind])) : nullptr;
}

void TfrxEngine::CheckPlacing(const char* call) const
{
    if (!Running() || !page_)
        throw plat::Exception(std::string(call) + ": allowed only while the report's pages are built");
}

// --- pages ------------------------------------------------------------------------------------------

void TfrxEngine::StartPage()
{
    headerList_.Clear();
    TfrxBand* title = PageBand(pbReportTitle);
    TfrxBand* header = PageBand(pbPageHeader);
    auto add = [this](TfrxBand* band) {
        if (band)
            headerList_.AddItem(band, 0, false);
    };
    if (page_->TitleBeforeHeader()) {
        add(title);
        add(header);
    } else {
        add(header);
        add(title);
    }
    SetPageHeight((page_->PaperHeight() - page_->TopMargin() - page_->BottomMargin()) * kFrxMMToPixels);
    SetPageWidth((page_->PaperWidth() - page_->LeftMargin() - page_->RightMargin()) * kFrxMMToPixels);
    SetCurX(0);
    SetCurY(0);
    SetCurColumn(1);
    pageCurX_ = 0;
    vMasterBand_ = nullptr;
    isFirstPage_ = true;
    isLastPage_ = false;
    if (TfrxCustomOutline* outline = PreviewPages()->Outline())
        outline->LevelRoot();
    if (page_->ResetPageNumbers())
        PreviewPages()->ResetLogicalPageNumber();

    if (PreviewPages()->GetCount() > 0 && page_->PrintOnPreviousPage()) {
        PreviewPages()->SetCurPage(PreviewPages()->GetCount() - 1);
        SetCurY(PreviewPages()->GetLastY(0));
        headerList_.RemoveItem(title);
        ShowBandByClass("TfrxReportTitle");
    } else {
        AddPage();
    }
    if (firstReportPage_)
        PreviewPages()->SetFirstPage(PreviewPages()->CurPage());
    firstColumnY_ = CurY();
    TfrxBand* columnHeader = PageBand(pbColumnHeader);
    ShowBandByClass("TfrxColumnHeader");
    if (columnHeader)
        headerList_.AddItem(columnHeader, 0, false);
    headerList_.RemoveItem(title);
    AddPageOutline();
}

void TfrxEngine::PrintHeaderBand(TfrxBand* band, bool fromPageHeader)
{
    TfrxBandRun& run = tree_.Of(band);
    const int savedRow = CurRowNo(), savedRowThrough = CurRowNoThrough();
    SetCurRowNo(run.RowNo);
    SetCurRowNoThrough(run.RowNoThrough);
    run.Overflow = true;
    callFromAddPage_ = true;
    callFromPHeader_ = fromPageHeader;
    const auto restore = qScopeGuard([&] {
        run.Overflow = false;
        callFromAddPage_ = false;
        callFromPHeader_ = false;
        SetCurRowNo(savedRow);
        SetCurRowNoThrough(savedRowThrough);
    });
    PlaceBand(band);
}

void TfrxEngine::AddPage()
{
    prevFooterHeight_ = 0;
    const int pagesBefore = PreviewPages()->GetCount();
    PreviewPages()->AddPage(page_);
    footerlessPage_ = PreviewPages()->GetCount() > pagesBefore ? PreviewPages()->CurPage() : -1;
    SetCurY(0);
    if (TfrxBand* overlay = PageBand(pbOverlay); overlay && !static_cast<TfrxOverlay*>(overlay)->PrintOnTop())
        PlaceBand(overlay);
    SetCurY(0);
    firstColumnY_ = 0;

    const double savedX = CurX();
    for (int i = 0; i < headerList_.Count(); ++i) {
        TfrxHeaderListItem& item = headerList_.Item(i);
        SetCurX(item.Left);
        TfrxBand* band = item.Band;
        if (!band || band == startNewPageBand_)
            continue;
        if (auto* pageHeader = qobject_cast<TfrxPageHeader*>(band); pageHeader && isFirstPage_ &&
                                                                      !pageHeader->PrintOnFirstPage()) {
            band = pageHeader->PrintChildIfInvisible() ? pageHeader->Child() : nullptr;
            if (!band)
                continue;
        }
        const bool isHeader = qobject_cast<TfrxHeader*>(band) != nullptr;
        if ((isHeader && keepHeader_) || (item.AddedWhileKeeping && !keepFooter_)) {
            if (!keepFooter_)
                continue;
        }
        if ((isHeader || qobject_cast<TfrxGroupHeader*>(band)) && dontShowHeaders_)
            continue;
        if (isHeader && band == lastBandOnPage_)
            continue;
        const bool pageHeader = qobject_cast<TfrxPageHeader*>(item.Band) != nullptr;
        if (qobject_cast<TfrxReportTitle*>(band))
            item.Band = nullptr; // printed once
        if (isFirstBand_ && qobject_cast<TfrxReportTitle*>(band))
            titleShownFirst_ = true;
        PrintHeaderBand(band, pageHeader);
        if (pageHeader)
            firstColumnY_ = tree_.Of(band).PrintedHeight;
    }
    SetCurX(savedX);
}

void TfrxEngine::EndPage()
{
    if (!callFromEndPage_)
        EndColumn();
    if (!isLastPage_) {
        SetCurX(pageCurX_);
        SetCurColumn(1);
    }
    if (isLastPage_ && !callFromEndPage_) {
        callFromEndPage_ = true;
        const auto restore = qScopeGuard([this] { callFromEndPage_ = false; });
        TfrxBand* summary = PageBand(pbReportSummary);
        PlaceBand(summary);
        if (page_->EndlessHeight() && summary)
            FixEndlessPageSize(true);
    }
    if (auto* footer = qobject_cast<TfrxPageFooter*>(PageBand(pbPageFooter))) {
        SetCurY(GetPageHeight() - footer->Height());
        prevFooterHeight_ = isLastPage_ && footer->PrintOnLastPage() && !callFromEndPage_ ? footer->Height() : 0;
        ShowPageFooter(footer);
    }
    if (auto* overlay = qobject_cast<TfrxOverlay*>(PageBand(pbOverlay)); overlay && overlay->PrintOnTop()) {
        SetCurY(0);
        ShowPageFooter(overlay);
    }
    isFirstPage_ = false;
}

void TfrxEngine::ShowPageFooter(TfrxBand* band)
{
    if (!band)
        return;
    const TfrxShowing showing(*this, band);
    bool hidden = false;
    WithUnprepare(band, &TfrxEngine::UnprepareBand, [&] {
        PrepareBand(band);
        if (!band->Visible())
            return;
        band->SetLeft(0);
        band->SetTop(CurY());
        if (auto* footer = qobject_cast<TfrxPageFooter*>(band)) {
            hidden = (isFirstPage_ && !footer->PrintOnFirstPage()) ||
                     (isLastPage_ && !footer->PrintOnLastPage() && !callFromEndPage_);
            if (hidden)
                return;
        }
        if (PreviewPages()->CurPage() == footerlessPage_ || !PreviewPages()->BandExists(band))
            AddToPage(band);
        SetCurY(CurY() + band->Height());
    });
    if (!hidden)
        aggregates_.Reset(band);
}

// Takes the block printed since the keep started off the page (with its outline entries and
// anchors), to be put back at the top of the next page or column.
void TfrxEngine::MoveKeptBlock(double x, bool column)
{
    aggregates_.EndKeep();
    footerlessPage_ = -1;
    PreviewPages()->PasteObjects(x, CurY());
    const int top = static_cast<int>(std::nearbyint(CurY()));
    if (TfrxCustomOutline* outline = PreviewPages()->Outline())
        outline->ShiftFollowingTops(keepOutline_, top);
    PreviewPages()->ShiftAnchors(keepAnchor_, top);
    SetCurY(PreviewPages()->GetLastY(column ? CurX() : 0));
    if (keepFooter_ && keepBand_)
        aggregates_.AddValues(keepBand_, 0);
}

void TfrxEngine::NewPage()
{
    CheckPlacing("Engine.NewPage");
    if (keepBand_ && CurY() - keepCurY_ + keepBand_->Height() > GetPageHeight() - GetFooterHeight()) {
        keeping_ = false;
        aggregates_.EndKeep();
    }
    if (keeping_) {
        if (keepFooter_ && keepBand_)
            aggregates_.Rollback(keepBand_);
        PreviewPages()->CutObjects(keepPosition_);
        if (auto* data = qobject_cast<TfrxDataBand*>(curBand_);
            data && std::fabs(PreviewPages()->GetLastY(0) - CurY()) >= 0.0001) {
            keptHeader_ = tree_.Of(data).HeaderBand;
            headerList_.RemoveItem(keptHeader_);
        }
    }
    lastBandOnPage_ = curBand_;
    EndPage();
    if (page_->EndlessHeight()) {
        const double savedY = CurY();
        FixEndlessPageSize(false);
        SetCurY(savedY);
    }
    AddPage();
    lastBandOnPage_ = nullptr;
    if (keeping_) {
        MoveKeptBlock(0, false);
        if (keptHeader_)
            AddToHeaderList(keptHeader_);
    }
    keptHeader_ = nullptr;
    keeping_ = false;
    keepHeader_ = false;
    keepCurY_ = 0;
    AddPageOutline();
}

void TfrxEngine::NewColumn()
{
    CheckPlacing("Engine.NewColumn");
    if (CurColumn() >= page_->Columns()) {
        NewPage();
        return;
    }
    if (keeping_) {
        if (keepFooter_ && keepBand_)
            aggregates_.Rollback(keepBand_);
        PreviewPages()->CutObjects(keepPosition_);
        SetCurY(PreviewPages()->GetLastY(0));
    }
    lastBandOnPage_ = curBand_;
    EndColumn();
    StartColumn();
    lastBandOnPage_ = nullptr;
    if (keeping_)
        MoveKeptBlock(CurX(), true);
    keeping_ = false;
    keepHeader_ = false;
}

void TfrxEngine::StartColumn()
{
    SetCurColumn(CurColumn() + 1);
    const TfrxPublishedStrings* positions = page_->ColumnPositions();
    const int index = CurColumn() - 1;
    double x = 0;
    if (positions && index < positions->Lines().Count())
        x = frxParseFloat(positions->Lines()[index]) * kFrxMMToPixels;
    SetCurY(firstColumnY_);
    for (int i = 0; i < headerList_.Count(); ++i) {
        TfrxHeaderListItem& item = headerList_.Item(i);
        SetCurX(item.Left + x);
        TfrxBand* band = item.Band;
        if (!band || qobject_cast<TfrxPageHeader*>(band) || band == lastBandOnPage_ || item.AddedWhileKeeping ||
            keepHeader_)
            continue;
        while (band) {
            const bool goOn = ShowDirect(band);
            band = goOn ? band->Child() : nullptr;
        }
    }
    SetCurX(pageCurX_ + x);
}

bool TfrxEngine::ShowDirect(TfrxBand* band)
{
    const TfrxShowing showing(*this, band);
    TfrxBandRun& run = tree_.Of(band);
    run.Overflow = true;
    const auto off = qScopeGuard([&run] { run.Overflow = false; });
    bool goOn = false;
    WithUnprepare(band, &TfrxEngine::UnprepareBand, [&] {
        PrepareBand(band);
        band->SetLeft(CurX());
        band->SetTop(CurY());
        AddToPage(band);
        SetCurY(CurY() + band->Height());
        goOn = band->Visible() || band->PrintChildIfInvisible();
    });
    return goOn;
}

void TfrxEngine::AddToPage(TfrxBand* band)
{
    if (Terminated())
        return; // a stopped run writes nothing more
    if (bandKinds_.Of(band).PageFooterOrOverlay)
        footerlessPage_ = -1;
    PreviewPages()->AddObject(band);
}

void TfrxEngine::EndColumn()
{
    TfrxBand* footer = PageBand(pbColumnFooter);
    if (!footer)
        return;
    const TfrxShowing showing(*this, footer);
    WithUnprepare(footer, &TfrxEngine::UnprepareBand, [&] {
        PrepareBand(footer);
        if (footer->Visible()) {
            footer->SetLeft(CurX() - pageCurX_);
            footer->SetTop(CurY());
            AddToPage(footer);
            SetCurY(CurY() + footer->Height());
        }
    });
    aggregates_.Reset(footer);
}

void TfrxEngine::ShowPageObjects()
{
    TfrxObjectList objects;
    for (TfrxComponent* child : page_->Objects())
        if (!qobject_cast<TfrxBand*>(child))
            objects.push_back(child);
    if (objects.empty())
        return;
    // The band hangs under the page while it is shown, so that its objects stay in the report's
    // tree: they evaluate with the report, inherit the page's font and keep their names.
    const TfrxObjectList order = page_->Objects();
    TfrxNullBand band(nullptr);
    band.SetParent(page_);
    band.SetWidth(PageWidth());
    band.SetHeight(PageHeight());
    const auto restore = qScopeGuard([&] {
        for (TfrxComponent* object : TfrxObjectList(band.Objects()))
            object->SetParent(page_);
        band.SetParent(nullptr);
        RestoreObjects(page_, order);
    });
    for (TfrxComponent* object : objects)
        object->SetParent(&band);
    band.ApplyChildAlignment();
    const double savedY = CurY();
    PlaceBand(&band);
    SetCurY(savedY);
}

void TfrxEngine::RestoreObjects(TfrxComponent* parent, const TfrxObjectList& saved)
{
    TfrxObjectList& list = parent->Objects();
    const std::unordered_set<const TfrxComponent*> wasThere(saved.begin(), saved.end());
    TfrxObjectList restored;
    restored.reserve(saved.size() + list.size());
    for (TfrxComponent* object : saved)
        if (object->Parent() == parent)
            restored.push_back(object);
    for (TfrxComponent* object : list)
        if (object->Parent() == parent && !wasThere.count(object))
            restored.push_back(object);
    list = std::move(restored);
}

void TfrxEngine::AddPageOutline()
{
    if (page_->OutlineText().empty())
        return;
    TfrxCustomOutline* outline = PreviewPages()->Outline();
    if (!outline)
        return;
    outline->LevelRoot();
    outline->AddItem(plat::VarToStr(Report()->Calc(page_->OutlineText())), 0);
}

// --- sizes -------------------------------------------------------------------------------------------

double TfrxEngine::GetPageHeight()
{
    if (page_ && page_->EndlessHeight())
        return GetFooterHeight() + CurY();
    return PageHeight();
}

double TfrxEngine::GetHeaderHeight()
{
    double height = 0;
    for (TPageBandKind kind : {pbColumnHeader, pbPageHeader})
        for (TfrxBand* band = PageBand(kind); band; band = band->Child())
            height += band->Height();
    return height;
}

double TfrxEngine::GetFooterHeight()
{
    double height = 0;
    for (TPageBandKind kind : {pbColumnFooter, pbPageFooter})
        if (TfrxBand* band = PageBand(kind))
            height += band->Height();
    return height;
}

double TfrxEngine::FreeSpace()
{
    if (page_ && page_->EndlessHeight())
        return 1000000;
    return GetPageHeight() - (prevFooterHeight_ != 0 ? prevFooterHeight_ : GetFooterHeight()) - CurY();
}

plat::Variant TfrxEngine::GetAggregateValue(const std::string& name, const std::string& expression,
                                            TfrxComponent* band, int flags)
{
    return aggregates_.GetValue(curBand_, CurVColumn(), flags, qobject_cast<TfrxBand*>(band), expression, name);
}

} // namespace report
