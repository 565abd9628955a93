// TfrxEngine: placing one band on the prepared pages: preparing its objects (data, script
// events, stretching and shifting), fitting it or starting a new page or column, splitting a
// band that cannot fit part by part, subreports inside bands, and vertical bands.
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/component/classes.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/engine/band_split.h"
#include "report/core/engine/engine.h"
#include "report/core/engine/shift_tree.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/util/numbers.h"
#include "report/core/model/views/view.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

namespace {

constexpr int kAddPageWriteOver = 0;
constexpr int kAddPageAdd = 1;

double Bottom(const TfrxComponent* c) { return c->Top() + c->Height(); }

constexpr double kCharRowHeight = 17;

// The print events of a band and its objects are passed on only when the object has a handler
// or the host listens: most objects of a list have neither, and there are several in every row.
void NotifyObjectBeforePrint(TfrxReport* report, TfrxReportComponent* object)
{
    if (report->OnBeforePrint || !object->OnBeforePrint().empty())
        report->NotifyBeforePrint(object);
}

void NotifyObjectAfterPrint(TfrxReport* report, TfrxReportComponent* object)
{
    if (report->OnAfterPrint || !object->OnAfterPrint().empty())
        report->NotifyAfterPrint(object);
}

} // namespace

// --- ShowBand and DoShow ----------------------------------------------------------------------------

void TfrxEngine::ShowBandByClass(const std::string& bandClass)
{
    PlaceBand(PageBand(bandClass.c_str()));
}

void TfrxEngine::ShowBand(TfrxComponent* component)
{
    CheckPlacing("Engine.ShowBand");
    if (!component || !bandKinds_.Of(component).Band)
        return;
    auto* band = static_cast<TfrxBand*>(component);
    std::string refusal;
    if (std::find(showing_.begin(), showing_.end(), band) != showing_.end())
        refusal = frxShownName(band) + " is already being shown";
    else if (outsideShows_ >= kMaxOutsideShows)
        refusal = "bands may be shown within each other at most " + std::to_string(kMaxOutsideShows) + " deep";
    if (!refusal.empty()) {
        // The script's own exception handling must not take the error and go on: each of its
        // events would try again, row after row.
        Report()->SetTerminated(true);
        throw plat::Exception("Engine.ShowBand: " + refusal);
    }
    const QScopedValueRollback outside(outsideShows_, outsideShows_ + 1);
    PlaceBand(band);
}

void TfrxEngine::PlaceBand(TfrxBand* band)
{
    if (!band)
        return;
    const TfrxShowing showing(*this, band);
    if (band->KeepChild())
        StartKeep(band);
    DoShow(band);
    auto* data = bandKinds_.Of(band).DataBand ? static_cast<TfrxDataBand*>(band) : nullptr;
    const bool laterColumn = data && data->Columns() >= 2 && data->CurColumn() > 1;
    if (band->Child() && (band->Visible() || band->PrintChildIfInvisible()) && !laterColumn)
        PlaceBand(band->Child());
    if (band->KeepChild())
        EndKeep(band);
    if (data)
        aggregates_.AddValues(band, 0);
}

void TfrxEngine::DoShow(TfrxBand* band)
{
    TfrxReport* report = Report();
    TfrxBandRun& run = tree_.Of(band);
    const TfrxObjectKind kind = bandKinds_.Of(band);
    const bool isNull = kind.NullBand;
    double savedX = CurX();
    std::vector<int> savedVPageList;
    TfrxBand* savedVMaster = nullptr;
    const bool withVBands = run.HasVBands && !kind.PageHeader;
    if (withVBands) {
        report->SetCurObject(band);
        band->PrepareForPrint();
        report->NotifyBeforePrint(band);
        ShowVerticalBands(band);
        SetCurX(0);
        SetRowCounters(band);
        PreviewPages()->SetAddPageAction(kAddPageAdd);
        savedVPageList = vPageList_;
        savedVMaster = vMasterBand_;
    }
    if (band->Vertical()) {
        ShowVerticalBand(band);
        return;
    }
    auto* data = kind.DataBand ? static_cast<TfrxDataBand*>(band) : nullptr;
    const bool multiColumn = data && data->Columns() >= 2;
    const bool firstInstance = (data || kind.GroupHeader) && run.RowNo == 1;
    if (!callFromAddPage_ && band->Visible() && band->StartNewPage() && !outputTo_ && !firstInstance) {
        startNewPageBand_ = band;
        if (auto* header = qobject_cast<TfrxGroupHeader*>(band); header && header->ResetPageNumbers())
            PreviewPages()->ResetLogicalPageNumber();
        NewPage();
        startNewPageBand_ = nullptr;
    }

    WithUnprepare(band, &TfrxEngine::UnprepareBand, [&] {
        PrepareBand(band);
        run.PrintedHeight = band->Height();
        if (!band->Visible() || Terminated())
            return;
        if (!multiColumn && !kind.Overlay && !isNull && FreeSpace() < band->Height() &&
            !outputTo_) {
            const bool tallerThanPage = band->Height() > GetPageHeight() - GetFooterHeight();
            if ((band->AllowSplit() && !keeping_) || (tallerThanPage && !run.HasVBands)) {
                if (!band->AllowSplit() && run.RowNoThrough > 1 && !band->StartNewPage()) {
                    curBand_ = band;
                    NewColumn();
                }
                if (keeping_ && keepBand_ == band)
                    EndKeep(band);
                DrawSplit(band);
                return;
            }
            if (!keeping_)
                CheckSuppress(band);
            if (!(qobject_cast<TfrxChild*>(band) && callFromPHeader_))
                NewColumn();
        }
        if (!isNull) {
            band->SetLeft(multiColumn ? band->Left() + CurX() : CurX());
            band->SetTop(CurY());
        }
        if (outputTo_) {
            auto* copy = new TfrxBand(nullptr);
            copy->SetParent(outputTo_.get());
            copy->AssignWithChildren(band);
        } else if (withVBands) {
            vPageList_ = savedVPageList;
            vMasterBand_ = savedVMaster;
            band->SetLeft(0);
            OutputVerticalPages(band);
            SetCurX(savedX);
        } else if (!(callFromAddPage_ && PreviewPages()->BandExists(band))) {
            AddToPage(band);
        }
        SetCurY(CurY() + band->Height());
    });
    aggregates_.Reset(band);
    if (band->Visible())
        RunSubreports(band);
}

// --- preparing a band ------------------------------------------------------------------------------

namespace {

TfrxObjectList& NextCopy(std::vector<std::unique_ptr<TfrxObjectList>>& copies, size_t& inUse)
{
    if (inUse == copies.size())
        copies.push_back(std::make_unique<TfrxObjectList>());
    return *copies[inUse++];
}

} // namespace

TfrxEngine::TfrxObjectsCopy::TfrxObjectsCopy(TfrxEngine& engine, const TfrxObjectList& objects)
    : engine_(engine), list_(NextCopy(engine.objectCopies_, engine.objectCopiesInUse_))
{
    list_.assign(objects.begin(), objects.end());
}

void TfrxEngine::PrepareBand(TfrxBand* band)
{
    TfrxReport* report = Report();
    curBand_ = band;
    PrepareShiftTree(band);
    const bool vMaster = band == vMasterBand_;
    if (!vMaster) {
        report->SetCurObject(band);
        band->PrepareForPrint();
        NotifyObjectBeforePrint(report, band);
    }
    TfrxObjectsCopy copy(*this, band->Objects());
    TfrxObjectList& objects = copy.List();
    if (vMaster && tree_.Of(band).OwnObjectCount >= 0)
        objects.resize(std::min(objects.size(), static_cast<size_t>(tree_.Of(band).OwnObjectCount)));

    bool grew = false;
    bool onParent = false;
    for (TfrxComponent* component : objects) {
        if (component->Parent() != band)
            continue; // moved or freed by an event meanwhile
        const TfrxObjectKind kind = kinds_.Of(component);
        if (!kind.ReportComponent)
            continue;
        auto* object = static_cast<TfrxReportComponent*>(component);
        report->SetCurObject(object);
        object->PrepareForPrint();
        if (!report->PreparationGoesOn())
            continue; // a stopped run only keeps what the object's restore needs
        if (band->Visible()) {
            NotifyObjectBeforePrint(report, object);
            if (object->Visible()) {
                object->FetchData();
                if (!object->OnAfterData().empty())
                    report->CallScriptEvent(object, object->OnAfterData());
            }
        }
        if (kind.Subreport && static_cast<TfrxSubreport*>(object)->PrintOnParent())
            onParent = true;
        auto* stretch = kind.Stretcheable ? static_cast<TfrxStretcheable*>(object) : nullptr;
        if (stretch && stretch->Visible() && band->Visible() && stretch->StretchMode() != TfrxStretcheable::smDontStretch) {
            const double height = stretch->CalcHeight();
            if (height > stretch->Height()) {
                stretchDelta_[stretch] = height - stretch->Height();
                stretch->SetHeight(height);
                grew = true;
            } else {
                stretchDelta_[stretch] = 0;
            }
        }
    }
    if (!band->Visible() || Terminated())
        return;
    if (grew)
        ShiftObjects(band);
    if (onParent)
        RunSubreportsOnParent(band);

    double bottom = 0;
    const TfrxComponent* lowest = nullptr;
    for (TfrxComponent* object : band->Objects())
        if (Bottom(object) > bottom) {
            bottom = Bottom(object);
            lowest = object;
        }
    if (kinds_.IsDotMatrixMemoWithBottomLine(lowest))
        bottom += kCharRowHeight;
    if (band->Stretched())
        band->SetHeight(bottom);
    report->SetCurObject(band);
    if (!band->OnAfterCalcHeight().empty())
        report->CallScriptEvent(band, band->OnAfterCalcHeight());
    for (TfrxComponent* object : band->Objects()) {
        TfrxStretcheable* stretch = kinds_.AsStretcheable(object);
        if (stretch && stretch->StretchMode() == TfrxStretcheable::smMaxHeight)
            stretch->SetHeight(bottom - stretch->Top() - (kinds_.IsDotMatrixMemoWithBottomLine(stretch) ? kCharRowHeight : 0));
    }
}

void TfrxEngine::UnprepareBand(TfrxBand* band)
{
    TfrxReport* report = Report();
    TfrxBandRun& run = tree_.Of(band);
    TfrxObjectsCopy copy(*this, band->Objects());
    TfrxObjectList& objects = copy.List();
    if (band == vMasterBand_ && run.OwnObjectCount >= 0)
        objects.resize(std::min(objects.size(), static_cast<size_t>(run.OwnObjectCount)));
    // Only report objects are prepared: the others are taken out of the list first.
    std::erase_if(objects, [this](TfrxComponent* component) { return !kinds_.Of(component).ReportComponent; });
    if (band->Visible())
        for (TfrxComponent* object : objects)
            if (object->Parent() == band) // not moved or freed by an event meanwhile
                NotifyObjectAfterPrint(report, static_cast<TfrxReportComponent*>(object));
    for (TfrxComponent* object : objects)
        if (object->Parent() == band)
            static_cast<TfrxReportComponent*>(object)->RestoreAfterPrint();
    NotifyObjectAfterPrint(report, band);
    band->RestoreAfterPrint();
    if (run.OwnObjectCount != -1) {
        while (static_cast<int>(band->Objects().size()) > run.OwnObjectCount)
            delete band->Objects().back();
        run.OwnObjectCount = -1;
    }
}

void TfrxEngine::PrepareShiftTree(TfrxBand* band)
{
    if (!band->ShiftChildren().empty())
        return;
    std::vector<std::pair<std::string, TfrxReportComponent*>> sorted;
    for (TfrxComponent* component : band->Objects())
        if (auto* object = qobject_cast<TfrxReportComponent*>(component)) {
            object->ShiftChildren().clear();
            sorted.emplace_back(plat::DotFixed(object->Top(), 2, 9), object);
        }
    if (sorted.empty())
        return;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first area stands for the band: a line just above it, as wide as the band, whose
    // children are its topmost objects.
    const double bandTop = band->AbsTop();
    std::vector<TfrxShiftArea> areas{{0, bandTop - 2, band->Width(), bandTop - 1}};
    for (const auto& entry : sorted) {
        const TfrxReportComponent* object = entry.second;
        const double left = object->AbsLeft(), top = object->AbsTop();
        areas.push_back({left, top, left + object->Width(), top + object->Height()});
    }
    // A band of many objects takes a while: the window system is let in meanwhile, so that Cancel
    // and Escape reach the run.
    TfrxReport* report = Report();
    const std::vector<std::vector<size_t>> children =
        frxShiftTree(areas, [report] { return report->PreparationGoesOn(); });
    const auto objectOf = [&sorted](size_t area) { return sorted[area - 1].second; };
    for (size_t b : children[0])
        band->ShiftChildren().push_back(objectOf(b));
    for (size_t a = 1; a < children.size(); ++a)
        for (size_t b : children[a])
            objectOf(a)->ShiftChildren().push_back(objectOf(b));
}

namespace {

// The objects reached from the band through shift children, parents before children, each with
// its parents. An object's shift children come after it in the band's order, so there is no
// cycle; the walk keeps its own stack, as a column of objects may be as deep as the band is long.
struct TfrxShiftOrder {
    std::vector<TfrxReportComponent*> Objects;
    std::unordered_map<const TfrxComponent*, std::vector<TfrxReportComponent*>> Parents;
};

TfrxShiftOrder ShiftOrder(TfrxBand* band)
{
    TfrxShiftOrder order;
    std::unordered_set<const TfrxComponent*> seen{band};
    std::vector<std::pair<TfrxReportComponent*, size_t>> stack{{band, 0}};
    while (!stack.empty()) {
        auto& [object, next] = stack.back();
        if (next == object->ShiftChildren().size()) {
            order.Objects.push_back(object);
            stack.pop_back();
            continue;
        }
        auto* child = qobject_cast<TfrxReportComponent*>(object->ShiftChildren()[next++]);
        if (!child)
            continue;
        order.Parents[child].push_back(object);
        if (seen.insert(child).second)
            stack.push_back({child, 0});
    }
    std::reverse(order.Objects.begin(), order.Objects.end());
    return order;
}

} // namespace

void TfrxEngine::ShiftObjects(TfrxBand* band)
{
    // What each object passes on to the objects below it: how far it moved, plus what it grew.
    // An object below several moves once, as far as the one that asks most (each asked alone
    // gives what a single parent gives).
    const TfrxShiftOrder order = ShiftOrder(band);
    std::unordered_map<const TfrxComponent*, double> passed{{band, 0}};
    for (TfrxReportComponent* object : order.Objects) {
        if (object == band)
            continue;
        const std::vector<TfrxReportComponent*>& parents = order.Parents.at(object);
        const double delta = stretchDelta_.count(object) ? stretchDelta_[object] : 0;
        double offset = 0;
        for (TfrxReportComponent* parent : parents)
            offset = std::max(offset, passed[parent]);
        auto* view = qobject_cast<TfrxView*>(object);
        const TfrxShiftMode mode = view ? view->ShiftMode() : TfrxView::smAlways;
        if (mode == TfrxView::smAlways) {
            object->SetTop(object->Top() + offset);
            passed[object] = offset + delta;
        } else if (mode == TfrxView::smWhenOverlapped) {
            // It moves below every object above it that now reaches over it (never for the band).
            const double top = object->Top();
            double below = top;
            for (TfrxReportComponent* parent : parents)
                if (parent != band && top < Bottom(parent))
                    below = std::max(below, Bottom(parent));
            object->SetTop(below);
            passed[object] = below - top + delta;
        } else {
            passed[object] = offset + delta;
        }
        stretchDelta_[object] = 0;
    }
}

void TfrxEngine::CheckSuppress(TfrxBand* band)
{
    bool any = false;
    for (TfrxComponent* object : band->Objects())
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object); memo && memo->SuppressRepeated) {
            memo->ClearValue();
            any = true;
        }
    if (!any || tree_.Of(band).HasVBands)
        return;
    UnprepareBand(band);
    SetRowCounters(band);
    SetSecondScriptCall(true);
    const auto off = qScopeGuard([this] { SetSecondScriptCall(false); });
    PrepareBand(band);
}

// --- splitting ---------------------------------------------------------------------------------------

namespace {

// The first wrapped line of a text object's remaining text is printed even when it does not fit
// on an empty page (cut by the page); the rest stays for the next part. False when the object
// has nothing left.
bool ForceFirstLine(TfrxCustomMemoView* memo)
{
    memo->SetText(memo->PartText);
    const std::u16string wrapped = memo->GetWrappedText(true);
    const size_t lineEnd = wrapped.find(u"\r\n");
    if (lineEnd == std::u16string::npos) {
        memo->SetText(wrapped);
        memo->PartText.clear();
        return false;
    }
    memo->SetText(wrapped.substr(0, lineEnd));
    memo->PartText = wrapped.substr(lineEnd + 2);
    return !memo->PartText.empty();
}

// A band's object as the split sees it.
class SplitComponent final : public TfrxSplitObject {
public:
    explicit SplitComponent(TfrxComponent* component)
        : component_(component), stretch_(qobject_cast<TfrxStretcheable*>(component))
    {
    }
    TfrxComponent* Component() const { return component_; }

    double Left() const override { return component_->Left(); }
    double Width() const override { return component_->Width(); }
    double Top() const override { return component_->Top(); }
    void SetTop(double top) override { component_->SetTop(top); }
    double Height() const override { return component_->Height(); }
    void SetHeight(double height) override { component_->SetHeight(height); }
    bool Stretches() const override { return stretch_ != nullptr; }
    void BeginParts() override { stretch_->BeginParts(); }
    double FitPart() override { return stretch_->FitPart(); }
    bool HasMoreParts() override { return stretch_->HasMoreParts(); }
    bool ForceFirstLine() override
    {
        auto* memo = qobject_cast<TfrxCustomMemoView*>(component_);
        return memo && report::ForceFirstLine(memo);
    }

private:
    TfrxComponent* component_;
    TfrxStretcheable* stretch_;
};

} // namespace

void TfrxEngine::DrawSplit(TfrxBand* band)
{
    const TfrxObjectList all = band->Objects();
    std::vector<SplitComponent> objects;
    objects.reserve(all.size());
    for (TfrxComponent* object : all)
        if (!qobject_cast<TfrxSubreport*>(object))
            objects.emplace_back(object);
    std::vector<TfrxSplitObject*> pointers;
    for (SplitComponent& object : objects)
        pointers.push_back(&object);
    TfrxBandSplit split(std::move(pointers));
    band->Objects().clear();
    const auto restore = qScopeGuard([band, &all] { RestoreObjects(band, all); });

    double space = FreeSpace();
    while (!split.Done() && Report()->PreparationGoesOn()) {
        TfrxObjectList part;
        for (TfrxSplitObject* object : split.NextPart(space, GetPageHeight() - GetFooterHeight()))
            part.push_back(static_cast<SplitComponent*>(object)->Component());

        double height = 0;
        for (TfrxComponent* object : part)
            height = std::max(height, Bottom(object));
        band->SetHeight(height);
        if (split.Done())
            for (TfrxComponent* object : part) {
                if (auto* view = qobject_cast<TfrxView*>(object); view && view->Align() == TfrxView::baBottom)
                    view->SetTop(height - view->Height());
                auto* stretch = qobject_cast<TfrxStretcheable*>(object);
                if (stretch && stretch->StretchMode() == TfrxStretcheable::smMaxHeight)
                    stretch->SetHeight(height - stretch->Top());
            }
        band->Objects() = part;
        band->SetLeft(CurX());
        band->SetTop(CurY());
        AddToPage(band);
        SetCurY(CurY() + band->Height());
        curBand_ = band;
        band->Objects().clear();
        if (!split.Done())
            NewColumn();
        split.MoveRestUp(space);
        space = FreeSpace();
    }
}

// --- subreports ---------------------------------------------------------------------------------------

void TfrxEngine::RunSubreportsOnParent(TfrxBand* band)
{
    const bool first = !outputTo_;
    if (first) {
        tree_.Of(band).OwnObjectCount = static_cast<int>(band->Objects().size());
        outputTo_ = std::make_unique<TfrxNullBand>(nullptr);
    }
    const double savedX = CurX(), savedY = CurY(), savedPageCurX = pageCurX_;
    if (!first)
        return;
    const auto restore = qScopeGuard([&] {
        SetCurX(savedX);
        SetCurY(savedY);
        pageCurX_ = savedPageCurX;
    });
    const QScopedValueRollback fromAddPage(callFromAddPage_, false);
    const QScopedValueRollback fromPageHeader(callFromPHeader_, false);
    std::unique_ptr<TfrxBand> output;
    try {
        for (TfrxComponent* object : TfrxObjectList(band->Objects())) {
            auto* sub = qobject_cast<TfrxSubreport*>(object);
            if (!sub || sub->Parent() != band || !sub->Visible() || !sub->PrintOnParent() || !sub->Page())
                continue;
            pageCurX_ = savedPageCurX + sub->Left();
            SetCurX(sub->Left());
            SetCurY(sub->Top());
            RunPage(sub->Page());
        }
    } catch (...) {
        outputTo_.reset();
        throw;
    }
    output = std::move(outputTo_);
    TfrxObjectList views;
    for (TfrxComponent* object : TfrxObjectList(output->GetAllObjects()))
        if (qobject_cast<TfrxView*>(object) && !qobject_cast<TfrxSubreport*>(object))
            views.push_back(object);
    for (TfrxComponent* object : views) {
        const double left = object->AbsLeft(), top = object->AbsTop();
        object->SetParent(band);
        object->SetLeft(left);
        object->SetTop(top);
        object->SetParentFont(false);
        if (auto* stretch = qobject_cast<TfrxStretcheable*>(object))
            stretch->SetStretchMode(TfrxStretcheable::smDontStretch);
    }
}

void TfrxEngine::RunSubreports(TfrxBand* band)
{
    if (TfrxSubreport::Count() == 0)
        return;
    std::vector<TfrxSubreport*> subs;
    for (TfrxComponent* object : band->Objects())
        if (TfrxSubreport* sub = kinds_.AsSubreport(object); sub && sub->Visible() && !sub->PrintOnParent() && sub->Page())
            subs.push_back(sub);
    if (subs.empty())
        return;
    const int savedPage = PreviewPages()->CurPage();
    const int savedColumn = CurColumn();
    const double savedX = CurX(), savedY = CurY(), savedPageCurX = pageCurX_;
    const double printedHeight = tree_.Of(band).PrintedHeight;
    // A band printed from the header list (a title) runs its subreports as ordinary bands.
    const QScopedValueRollback fromAddPage(callFromAddPage_, false);
    const QScopedValueRollback fromPageHeader(callFromPHeader_, false);
    int bestPage = -1, bestColumn = 0;
    double bestY = 0;
    for (TfrxSubreport* sub : subs) {
        // A script in an earlier subreport's run may have freed this one or moved it away (it is
        // kept until the run's end, out of the band).
        if (sub->Parent() != band || !sub->Page())
            continue;
        PreviewPages()->SetCurPage(savedPage);
        SetCurColumn(savedColumn);
        pageCurX_ = savedPageCurX + sub->Left();
        SetCurX(savedX + sub->Left());
        SetCurY(savedY - printedHeight + sub->Top());
        RunPage(sub->Page());
        const int page = PreviewPages()->CurPage();
        if (page > bestPage || (page == bestPage && CurColumn() > bestColumn) ||
            (page == bestPage && CurColumn() == bestColumn && CurY() > bestY)) {
            bestPage = page;
            bestColumn = CurColumn();
            bestY = CurY();
        }
    }
    if (bestPage < 0) { // none was still there
        PreviewPages()->SetCurPage(savedPage);
        SetCurColumn(savedColumn);
        SetCurX(savedX);
        SetCurY(savedY);
        pageCurX_ = savedPageCurX;
        return;
    }
    PreviewPages()->SetCurPage(bestPage);
    SetCurColumn(bestColumn);
    double x = savedX;
    if (bestColumn > 1 && page_->ColumnPositions() && bestColumn - 1 < page_->ColumnPositions()->Lines().Count())
        x += frxParseFloat(page_->ColumnPositions()->Lines()[bestColumn - 1]) * kFrxMMToPixels;
    SetCurX(x);
    SetCurY(bestY);
    pageCurX_ = savedPageCurX;
}

// --- vertical bands ----------------------------------------------------------------------------------

void TfrxEngine::ShowVerticalBands(TfrxBand* band)
{
    vMasterBand_ = band;
    tree_.Of(band).OwnObjectCount = static_cast<int>(band->Objects().size());
    band->SetAllowSplit(false);
    const int savedPage = PreviewPages()->CurPage();
    vHeaderList_.clear();
    vPageList_ = {0};
    SetCurVColumn(0);
    RunVerticalDataBands(tree_.Masters(page_, true));
    vPageList_.push_back(static_cast<int>(band->Objects().size()));
    PreviewPages()->SetCurPage(savedPage);
}

void TfrxEngine::RunVerticalDataBands(const TfrxBandList& bands)
{
    for (TfrxBand* b : TfrxBandList(bands)) {
        TfrxBandRun& run = tree_.Of(b);
        if (!run.DataSet)
            continue;
        auto* band = static_cast<TfrxDataBand*>(b);
        TfrxDataSet* dataSet = run.DataSet;
        dataSet->First();
        run.RowNo = 1;
        run.RowNoThrough = 1;
        if (band->Columns() >= 2)
            band->SetCurColumn(1);
        ResetSuppressed(band);
        bool printed = false;
        while (!dataSet->Eof()) {
            if (!printed) {
                PlaceBand(run.HeaderBand);
                AddToVHeaderList(run.HeaderBand);
            }
            if (run.GroupBand) {
                if (!printed)
                    InitGroups(band, run.GroupBand, 0, true);
                else
                    CheckGroups(band, run.GroupBand, 0, 0);
            }
            printed = true;
            SetRowCounters(band);
            PlaceBand(band);
            NotifyObjects(band);
            ++run.RowNo;
            ++run.RowNoThrough;
            RunVerticalDataBands(run.SubBands);
            if (band->FooterAfterEach())
                PlaceBand(run.FooterBand);
            dataSet->Next();
            if ((band->RowCount() > 0 && band->RowCount() < run.RowNo) || Terminated())
                break;
        }
        if (run.GroupBand && printed)
            ShowGroupFooters(run.GroupBand, 0, band);
        if (printed) {
            RemoveFromVHeaderList(run.HeaderBand);
            if (!band->FooterAfterEach())
                PlaceBand(run.FooterBand);
        }
    }
}

void TfrxEngine::ShowVerticalBand(TfrxBand* band)
{
    const TfrxShowing showing(*this, band);
    TfrxReport* report = Report();
    const bool data = qobject_cast<TfrxDataBand*>(band) != nullptr;
    const bool footer = qobject_cast<TfrxFooter*>(band) || qobject_cast<TfrxGroupFooter*>(band);
    if (data)
        SetCurVColumn(CurVColumn() + 1);
    curBand_ = footer ? band : vMasterBand_;
    if (!vMasterBand_)
        return;
    report->SetCurObject(band);
    band->PrepareForPrint();
    report->NotifyBeforePrint(band);
    WithUnprepare(band, &TfrxEngine::UnprepareVerticalBand, [&] {
        if (!band->Visible())
            return;
        if (CurX() + band->Width() > PageWidth()) {
            if (page_->EndlessWidth()) {
                SetPageWidth(PageWidth() + band->Width());
            } else {
                TfrxCustomPreviewPages* pages = PreviewPages();
                if (pages->CurPage() + 1 < pages->GetCount())
                    pages->SetCurPage(pages->CurPage() + 1);
                else
                    pages->AddPage(page_);
                SetCurX(0);
                vPageList_.push_back(static_cast<int>(vMasterBand_->Objects().size()));
                for (TfrxBand* header : std::vector<TfrxBand*>(vHeaderList_))
                    if (header != band)
                        ShowVerticalBand(header);
            }
        }
        for (TfrxComponent* component : TfrxObjectList(band->Objects())) {
            auto* object = qobject_cast<TfrxReportComponent*>(component);
            if (!object || object->Parent() != band || tree_.SourceBand(object) != vMasterBand_)
                continue;
            if (!report->PreparationGoesOn())
                break;
            report->SetCurObject(object);
            object->PrepareForPrint();
            report->NotifyBeforePrint(object);
            object->FetchData();
            report->CallScriptEvent(object, object->OnAfterData());
            if (const plat::TComponentFactory factory = plat::FindClass(frxClassName(object))) {
                plat::TComponent* made = factory(nullptr);
                if (auto* copy = qobject_cast<TfrxComponent*>(made)) {
                    copy->Assign(object);
                    copy->SetDictName(object->DictName());
                    copy->SetSourceLink(object->SourceLink());
                    copy->SetParent(vMasterBand_);
                    copy->SetLeft(copy->Left() + CurX());
                } else {
                    delete made;
                }
            }
            report->NotifyAfterPrint(object);
            object->RestoreAfterPrint();
        }
        SetCurX(CurX() + band->Width());
    });
    if (data)
        aggregates_.AddValues(band, CurVColumn());
    else if (footer)
        aggregates_.Reset(band);
}

void TfrxEngine::UnprepareVerticalBand(TfrxBand* band)
{
    Report()->NotifyAfterPrint(band);
    band->RestoreAfterPrint();
}

void TfrxEngine::OutputVerticalPages(TfrxBand* band)
{
    TfrxCustomPreviewPages* pages = PreviewPages();
    const TfrxObjectList all = band->Objects();
    const auto restore = qScopeGuard([&] {
        RestoreObjects(band, all);
        pages->SetAddPageAction(kAddPageAdd);
    });
    pages->SetAddPageAction(kAddPageWriteOver);
    const int savedPage = pages->CurPage();
    const double savedY = CurY();
    const size_t segments = vPageList_.size() > 1 ? vPageList_.size() - 1 : 1;
    for (size_t k = 0; k < segments; ++k) {
        const size_t from = vPageList_.empty() ? 0 : std::min(static_cast<size_t>(vPageList_[k]), all.size());
        const size_t to = k + 1 < vPageList_.size() ? std::min(static_cast<size_t>(vPageList_[k + 1]), all.size())
                                                    : all.size();
        band->Objects().assign(all.begin() + static_cast<std::ptrdiff_t>(from),
                               all.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)));
        band->SetTop(savedY);
        AddToPage(band);
        if (k + 1 < segments) {
            dontShowHeaders_ = true;
            const auto show = qScopeGuard([this] { dontShowHeaders_ = false; });
            AddPage();
        }
    }
    // Several horizontal pages: each gets its page end; one page ends as usual later.
    if (segments > 1)
        EndPage();
    pages->SetCurPage(savedPage);
    SetCurY(savedY);
}

} // namespace report
