// TfrxEngine: the band tree of a page, the data-band loop with master/detail nesting, groups,
// the header list, keeping blocks together and multi-column data bands.
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/engine/engine.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// The position of a band as the band tree orders them: "%9.2f" of its top (or left), as text.
std::string PositionKey(const TfrxBand* band, bool vertical)
{
    return plat::DotFixed(vertical ? band->Left() : band->Top(), 2, 9);
}

bool InTree(const TfrxBand* band)
{
    return qobject_cast<const TfrxHeader*>(band) || qobject_cast<const TfrxFooter*>(band) ||
           qobject_cast<const TfrxDataBand*>(band) || qobject_cast<const TfrxGroupHeader*>(band) ||
           qobject_cast<const TfrxGroupFooter*>(band);
}

// Master data 6, detail data 7 ... data band 6 is 11.
int Level(const TfrxBand* band)
{
    return frxBandKindIndex(band);
}

bool SameValue(const plat::Variant& a, const plat::Variant& b)
{
    if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty())
        return (a.IsNull() || a.IsEmpty()) == (b.IsNull() || b.IsEmpty());
    // A group keeps its value for many rows: the same text is the same value without comparing
    // by collation.
    if (a.VarType() == plat::varString && b.VarType() == plat::varString && a.TextView() == b.TextView())
        return true;
    try {
        return plat::VarCompare(a, b) == 0;
    } catch (const plat::Exception&) {
        return plat::VarToStr(a) == plat::VarToStr(b);
    }
}

void AddError(TfrxReport* report, const char* key, const TfrxBand* band)
{
    report->Errors().Add(frxGetResources().Get(key) + " " + band->Name());
}

} // namespace

// --- the band tree --------------------------------------------------------------------------------

void TfrxEngine::MoveObjectsToVerticalBands(TfrxReportPage* page, TfrxBand* band)
{
    for (TfrxComponent* child : TfrxObjectList(page->Objects())) {
        auto* vertical = qobject_cast<TfrxBand*>(child);
        if (!vertical || !vertical->Vertical())
            continue;
        for (TfrxComponent* object : TfrxObjectList(band->Objects())) {
            const double right = object->Left() + object->Width();
            if (object->Left() >= vertical->Left() - 0.0001 &&
                vertical->Left() + vertical->Width() + 0.0001 >= right) {
                tree_.Of(band).HasVBands = true;
                object->SetParent(vertical);
                tree_.SetSourceBand(object, band);
                object->SetLeft(object->Left() - vertical->Left());
            }
        }
    }
}

void TfrxEngine::PrepareBandTree(TfrxReportPage* page, bool vertical)
{
    TfrxReport* report = Report();
    page->ApplyChildAlignment();
    TfrxBandList& masters = tree_.Masters(page, vertical);
    masters.clear();

    TfrxBandList list;
    for (TfrxComponent* child : TfrxObjectList(page->Objects())) {
        auto* band = qobject_cast<TfrxBand*>(child);
        if (!band || band->Vertical() != vertical)
            continue;
        band->ShiftChildren().clear();
        PrepareShiftTree(band);
        TfrxBandRun& run = tree_.Of(band);
        run = TfrxBandRun();
        if (auto* data = qobject_cast<TfrxDataBand*>(band)) {
            run.DataSet = data->DataSet();
            if (!run.DataSet && data->RowCount() > 0) {
                run.DataSet = data->VirtualDataSet();
                run.DataSet->BeginReportRun();
            }
        }
        if (!vertical && !qobject_cast<TfrxOverlay*>(band))
            MoveObjectsToVerticalBands(page, band);
        if (InTree(band))
            list.push_back(band);
    }
    std::stable_sort(list.begin(), list.end(), [vertical](const TfrxBand* a, const TfrxBand* b) {
        return PositionKey(a, vertical) < PositionKey(b, vertical);
    });
    auto remove = [&list](TfrxBand* band) { list.erase(std::find(list.begin(), list.end(), band)); };

    // Groups: a run of group headers belongs to the next data band.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!qobject_cast<TfrxGroupHeader*>(list[i]) || (i > 0 && qobject_cast<TfrxGroupHeader*>(list[i - 1])))
            continue;
        size_t end = i;
        while (end < list.size() && qobject_cast<TfrxGroupHeader*>(list[end]))
            ++end;
        tree_.Of(list[i]).SubBands.assign(list.begin() + static_cast<std::ptrdiff_t>(i),
                                          list.begin() + static_cast<std::ptrdiff_t>(end));
        auto data = std::find_if(list.begin() + static_cast<std::ptrdiff_t>(end), list.end(),
                                 [](TfrxBand* b) { return qobject_cast<TfrxDataBand*>(b) != nullptr; });
        if (data != list.end())
            tree_.Of(*data).GroupBand = list[i];
        else
            AddError(report, "enUnconnGroup", list[i]);
    }
    for (size_t i = 0; i < list.size();) {
        if (!qobject_cast<TfrxGroupFooter*>(list[i])) {
            ++i;
            continue;
        }
        TfrxBand* footer = list[i];
        TfrxBand* header = nullptr;
        for (size_t j = i; j-- > 0;)
            if (qobject_cast<TfrxGroupHeader*>(list[j])) {
                header = list[j];
                break;
            }
        if (header) {
            tree_.Of(header).FooterBand = footer;
            remove(header);
            --i;
        } else {
            AddError(report, "enUnconnGFooter", footer);
        }
        remove(footer);
    }
    std::erase_if(list, [](TfrxBand* b) { return qobject_cast<TfrxGroupHeader*>(b) != nullptr; });

    // Headers and footers of data bands.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!qobject_cast<TfrxDataBand*>(list[i]))
            continue;
        TfrxBand* data = list[i];
        if (i > 0 && qobject_cast<TfrxHeader*>(list[i - 1])) {
            tree_.Of(data).HeaderBand = list[i - 1];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
            --i;
        }
        if (i + 1 < list.size() && qobject_cast<TfrxFooter*>(list[i + 1])) {
            tree_.Of(data).FooterBand = list[i + 1];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
    }
    for (TfrxBand* band : TfrxBandList(list))
        if (qobject_cast<TfrxHeader*>(band) || qobject_cast<TfrxFooter*>(band)) {
            AddError(report, "enUnconnHeader", band);
            remove(band);
        }

    // Masters and their details, six levels deep.
    std::function<void(TfrxBand*, size_t&)> collect = [&](TfrxBand* parent, size_t& i) {
        const int level = Level(parent);
        while (i < list.size()) {
            TfrxBand* band = list[i];
            const int bandLevel = Level(band);
            if (bandLevel <= level)
                return;
            if (bandLevel > level + 1) {
                ++i;
                continue;
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (tree_.Of(band).DataSet && tree_.Of(parent).DataSet)
                tree_.Of(parent).SubBands.push_back(band);
            if (!qobject_cast<TfrxDataBand6*>(band))
                collect(band, i);
        }
    };
    for (size_t i = 0; i < list.size();) {
        TfrxBand* band = list[i];
        if (!qobject_cast<TfrxMasterData*>(band)) {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (tree_.Of(band).DataSet)
            masters.push_back(band);
        collect(band, i);
    }
    for (TfrxBand* band : list)
        AddError(report, "enBandPos", band);
}

// --- data bands ------------------------------------------------------------------------------------

void TfrxEngine::RunDataBands(TfrxComponent* owner)
{
    if (!Report()->PreparationGoesOn())
        return;
    double rowStartY = CurY();
    int footerKeepPosition = 0, columnKeepPosition = 0;
    auto* page = bandKinds_.Of(owner).Band ? nullptr : qobject_cast<TfrxReportPage*>(owner);
    const TfrxBandList bands =
        page ? tree_.Masters(page, false) : tree_.Of(static_cast<TfrxBand*>(owner)).SubBands;
    for (TfrxBand* band : bands) {
        if (!tree_.Of(band).DataSet)
            continue;
        RunDataBand(static_cast<TfrxDataBand*>(band), rowStartY, footerKeepPosition, columnKeepPosition);
        if (Terminated())
            break;
        isFirstBand_ = false;
    }
}

void TfrxEngine::RunDataBand(TfrxDataBand* band, double& rowStartY, int& footerKeepPosition,
                             int& columnKeepPosition)
{
    TfrxBandRun& run = tree_.Of(band);
    TfrxDataSet* dataSet = run.DataSet;
    TfrxBand* header = run.HeaderBand;
    TfrxBand* footer = run.FooterBand;
    TfrxBand* group = run.GroupBand;
    const bool multiColumn = band->Columns() >= 2;

    dataSet->First();
    run.RowNo = 1;
    run.RowNoThrough = 1;
    if (multiColumn)
        band->SetCurColumn(1);
    ResetSuppressed(band);
    bool firstRow = true;
    bool printed = false;
    while (!dataSet->Eof()) {
        if (HasDetailData(band, band->PrintIfDetailEmpty())) {
            printed = true;
            if (firstRow) {
                if (band->KeepHeader() && header) {
                    if (isFirstBand_)
                        isFirstBand_ = !titleShownFirst_;
                    keepHeader_ = !isFirstBand_;
                    StartKeep(band);
                }
                AddToHeaderList(header);
                PlaceBand(header);
                if (band->KeepTogether())
                    StartKeep(band);
            } else if (!group && band->KeepTogether()) {
                StartKeep(band);
            }
            if (group) {
                if (firstRow)
                    InitGroups(band, group, 0, true);
                else
                    CheckGroups(band, group, rowStartY, columnKeepPosition);
            }
            if (band->KeepFooter())
                footerKeepPosition = PreviewPages()->GetPageObjectCount();
            if (multiColumn && band->CurColumn() == 1)
                columnKeepPosition = PreviewPages()->GetPageObjectCount();
            rowStartY = CurY();

            SetRowCounters(band);
            PlaceBand(band);
            keepHeader_ = false;
            NotifyObjects(band);
            if (firstRow && band->KeepHeader() && header)
                EndKeep(band);
            firstRow = false;
            bandNames_.emplace_back(band, run.RowNoThrough);
            ++run.RowNo;
            ++run.RowNoThrough;

            CheckBandColumns(band, columnKeepPosition, rowStartY);
            AddBandOutline(band);
            RunDataBands(band);
            bandNames_.pop_back();
            OutlineUp(band);
            isFirstBand_ = false;
            if (band->FooterAfterEach())
                PlaceBand(footer);
        }
        if (!group && band->KeepTogether())
            EndKeep(band);
        dataSet->Next();
        if ((band->RowCount() > 0 && band->RowCount() < run.RowNo) || Terminated())
            break;
    }

    if (multiColumn) {
        band->SetCurColumn(band->Columns());
        CheckBandColumns(band, columnKeepPosition, rowStartY);
    }
    if (!printed)
        return;
    if (group)
        ShowGroupFooters(group, 0, band);
    if (keeping_)
        RemoveFromHeaderList(header);
    if (!band->FooterAfterEach()) {
        if (band->KeepFooter())
            StartKeep(band, footerKeepPosition);
        keepFooter_ = true;
        const auto off = qScopeGuard([this] { keepFooter_ = false; });
        PlaceBand(footer);
        if (band->KeepFooter())
            EndKeep(band);
    }
    RemoveFromHeaderList(header);
    if (group && band->KeepTogether())
        EndKeep(band);
}

bool TfrxEngine::HasDetailData(TfrxComponent* owner, bool printIfEmpty)
{
    if (printIfEmpty)
        return true;
    TfrxBandList bands;
    if (auto* page = bandKinds_.Of(owner).Band ? nullptr : qobject_cast<TfrxReportPage*>(owner)) {
        bands = tree_.Masters(page, false);
        if (bands.empty())
            return false;
    } else {
        bands = tree_.Of(static_cast<TfrxBand*>(owner)).SubBands;
        if (bands.empty())
            return true;
    }
    for (TfrxBand* band : bands) {
        TfrxDataSet* dataSet = tree_.Of(band).DataSet;
        if (!dataSet)
            continue;
        auto* data = static_cast<TfrxDataBand*>(band);
        Report()->CallScriptEvent(data, data->OnMasterDetail());
        dataSet->First();
        while (!dataSet->Eof() && Report()->PreparationGoesOn()) {
            if (HasDetailData(data, data->PrintIfDetailEmpty()))
                return true;
            dataSet->Next();
        }
    }
    return false;
}

void TfrxEngine::SetRowCounters(TfrxBand* band)
{
    const TfrxBandRun& run = tree_.Of(band);
    SetCurRowNo(run.RowNo);
    SetCurRowNoThrough(run.RowNoThrough);
}

// --- groups ----------------------------------------------------------------------------------------

void TfrxEngine::InitGroups(TfrxDataBand* band, TfrxBand* group, int fromLevel, bool firstTime)
{
    const TfrxBandList levels = tree_.Of(group).SubBands;
    const int count = static_cast<int>(levels.size());
    for (int i = fromLevel; i < count; ++i) {
        TfrxBandRun& run = tree_.Of(levels[static_cast<size_t>(i)]);
        if (firstTime) {
            run.RowNo = 1;
            run.RowNoThrough = 1;
            ResetSuppressed(levels[static_cast<size_t>(i)]);
        } else {
            ++run.RowNo;
            if (i + 1 < count)
                tree_.Of(levels[static_cast<size_t>(i + 1)]).RowNo = 0;
            ++run.RowNoThrough;
        }
    }
    ApplyDrillDown(band, group);
    for (int i = fromLevel; i < count; ++i) {
        auto* header = static_cast<TfrxGroupHeader*>(levels[static_cast<size_t>(i)]);
        TfrxBandRun& run = tree_.Of(header);
        SetRowCounters(header);
        Report()->SetCurObject(header);
        run.LastConditionValue =
            header->Condition().empty() ? plat::Null() : Report()->Calc(header->Condition(), run.ConditionSlot);
        if (header->KeepTogether())
            StartKeep(header);
        PlaceBand(header);
        AddBandOutline(header);
        if (header->Vertical())
            AddToVHeaderList(header);
        else
            AddToHeaderList(header);
    }
}

bool TfrxEngine::CheckGroups(TfrxDataBand* band, TfrxBand* group, double rowStartY, int columnKeepPosition)
{
    ApplyDrillDown(band, group);
    // Read only up to the first level whose value changed (then the function returns).
    const TfrxBandList& levels = tree_.Of(group).SubBands;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        auto* header = static_cast<TfrxGroupHeader*>(levels[static_cast<size_t>(i)]);
        TfrxBandRun& run = tree_.Of(header);
        plat::Variant value;
        if (header->Condition().empty()) {
            value = plat::Null();
        } else if (!Report()->CalcField(header->Condition(), run.ConditionSlot, value)) {
            Report()->SetCurObject(header);
            value = Report()->Calc(header->Condition(), run.ConditionSlot);
        }
        if (SameValue(value, run.LastConditionValue))
            continue;
        if (band->Columns() >= 2) {
            band->SetCurColumn(band->Columns());
            CheckBandColumns(band, columnKeepPosition, rowStartY);
        }
        TfrxDataSet* dataSet = tree_.Of(band).DataSet;
        bool steppedBack = true;
        try {
            dataSet->Prior();
        } catch (const plat::Exception&) {
            steppedBack = false;
        }
        ShowGroupFooters(group, i, band);
        if (steppedBack)
            dataSet->Next();
        InitGroups(band, group, i, false);
        tree_.Of(band).RowNo = 1;
        ResetSuppressed(band);
        return true;
    }
    return false;
}

void TfrxEngine::ShowGroupFooters(TfrxBand* group, int fromLevel, TfrxDataBand* band)
{
    const TfrxBandList levels = tree_.Of(group).SubBands;
    for (int i = static_cast<int>(levels.size()) - 1; i >= fromLevel; --i) {
        auto* header = static_cast<TfrxGroupHeader*>(levels[static_cast<size_t>(i)]);
        if (auto* footer = tree_.Of(header).FooterBand) {
            auto* groupFooter = qobject_cast<TfrxGroupFooter*>(footer);
            if (groupFooter && groupFooter->HideIfSingleDataRecord() && tree_.Of(band).RowNo <= 2)
                aggregates_.Reset(footer);
            else
                PlaceBand(footer);
        }
        OutlineUp(header);
        if (header->Vertical())
            RemoveFromVHeaderList(header);
        else
            RemoveFromHeaderList(header);
        if (header->KeepTogether())
            EndKeep(header);
    }
}

void TfrxEngine::ApplyDrillDown(TfrxDataBand* band, TfrxBand* group)
{
    const TfrxBandList& levels = tree_.Of(group).SubBands;
    if (levels.empty())
        return;
    auto* outermost = static_cast<TfrxGroupHeader*>(levels.front());
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* header = static_cast<TfrxGroupHeader*>(levels[i]);
        if (!header->DrillDown())
            continue;
        std::string name;
        for (const auto& [dataBand, row] : bandNames_)
            name += dataBand->Name() + "." + std::to_string(row) + ".";
        name += header->Name() + "." + std::to_string(tree_.Of(header).RowNoThrough);
        header->SetDrillName(name);
        bool expanded = Report()->DrillState().IndexOf(name) >= 0;
        if (header->ExpandDrillDown())
            expanded = !expanded;
        if (!outermost->ShowChildIfDrillDown() && header->Child())
            header->Child()->SetVisible(expanded);
        for (size_t j = i + 1; j < levels.size(); ++j) {
            levels[j]->SetVisible(expanded);
            if (TfrxBand* footer = tree_.Of(levels[j]).FooterBand)
                footer->SetVisible(expanded);
        }
        band->SetVisible(expanded);
        if (TfrxBand* footer = tree_.Of(header).FooterBand; footer && !header->ShowFooterIfDrillDown())
            footer->SetVisible(expanded);
        if (!expanded)
            break;
    }
}

// --- columns of a data band ------------------------------------------------------------------------

void TfrxEngine::CheckBandColumns(TfrxDataBand* band, int columnKeepPosition, double rowStartY)
{
    if (band->Columns() < 2)
        return;
    if (CurY() > band->ColumnValue)
        band->ColumnValue = CurY();
    const double maxColumnY = band->ColumnValue;
    if (band->CurColumn() < band->Columns()) {
        SetCurY(rowStartY);
    } else if (GetPageHeight() - GetFooterHeight() - maxColumnY > 0.0001 || page_->EndlessHeight()) {
        SetCurY(maxColumnY);
    } else if (keeping_) {
        NewColumn();
    } else {
        PreviewPages()->CutObjects(columnKeepPosition);
        NewColumn();
        footerlessPage_ = -1;
        PreviewPages()->PasteObjects(CurX(), CurY());
        SetCurY(CurY() + maxColumnY - rowStartY);
    }
    if (band->Visible())
        band->SetCurColumn(band->CurColumn() + 1);
}

// --- keeping together ------------------------------------------------------------------------------

void TfrxEngine::StartKeep(TfrxBand* band, int position)
{
    if (keeping_ || isFirstBand_)
        return;
    keepCurY_ = CurY();
    keeping_ = true;
    keepBand_ = band;
    keepPosition_ = position == 0 ? PreviewPages()->GetPageObjectCount() : position;
    TfrxCustomOutline* outline = PreviewPages()->Outline();
    keepOutline_ = outline ? outline->GetLastItem() : nullptr;
    keepAnchor_ = PreviewPages()->GetAnchorCurPosition();
    aggregates_.StartKeep();
}

void TfrxEngine::EndKeep(TfrxBand* band)
{
    if (band != keepBand_)
        return;
    keepCurY_ = 0;
    keeping_ = false;
    keepBand_ = nullptr;
    aggregates_.EndKeep();
    keepHeader_ = false;
}

void TfrxEngine::ResetKeeping()
{
    keeping_ = false;
    keepBand_ = nullptr;
    keepCurY_ = 0;
    aggregates_.EndKeep();
    keepHeader_ = false;
}

// --- the header list and the outline ---------------------------------------------------------------

void TfrxEngine::AddToHeaderList(TfrxBand* band)
{
    const bool header = qobject_cast<TfrxHeader*>(band) != nullptr;
    const bool reprint = header ? static_cast<TfrxHeader*>(band)->ReprintOnNewPage()
                                : qobject_cast<TfrxGroupHeader*>(band) &&
                                      static_cast<TfrxGroupHeader*>(band)->ReprintOnNewPage();
    if (band && reprint)
        headerList_.AddItem(band, pageCurX_, keeping_ && !header);
}

void TfrxEngine::RemoveFromHeaderList(TfrxBand* band)
{
    headerList_.RemoveItem(band);
}

void TfrxEngine::AddToVHeaderList(TfrxBand* band)
{
    const bool reprint = (qobject_cast<TfrxHeader*>(band) && static_cast<TfrxHeader*>(band)->ReprintOnNewPage()) ||
                         (qobject_cast<TfrxGroupHeader*>(band) &&
                          static_cast<TfrxGroupHeader*>(band)->ReprintOnNewPage());
    if (band && reprint)
        vHeaderList_.push_back(band);
}

void TfrxEngine::RemoveFromVHeaderList(TfrxBand* band)
{
    if (auto it = std::find(vHeaderList_.begin(), vHeaderList_.end(), band); band && it != vHeaderList_.end())
        vHeaderList_.erase(it);
}

void TfrxEngine::AddBandOutline(TfrxBand* band)
{
    if (band->OutlineText().empty() || !band->Visible())
        return;
    TfrxCustomOutline* outline = PreviewPages()->Outline();
    if (!outline)
        return;
    Report()->SetCurObject(band);
    const plat::Variant text = Report()->Calc(band->OutlineText());
    const double height = band->Stretched() ? tree_.Of(band).PrintedHeight : band->Height();
    outline->AddItem(plat::VarToStr(text), static_cast<int>(std::nearbyint(CurY() - height)));
}

void TfrxEngine::OutlineUp(TfrxBand* band)
{
    if (!band->OutlineText().empty())
        if (TfrxCustomOutline* outline = PreviewPages()->Outline())
            outline->LevelUp();
}

void TfrxEngine::ResetSuppressed(TfrxBand* band)
{
    for (TfrxComponent* object : band->Objects())
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
            memo->LastPrintedText = plat::Null();
}

void TfrxEngine::NotifyObjects(TfrxBand* band)
{
    auto* data = bandKinds_.Of(band).DataBand ? static_cast<TfrxDataBand*>(band) : nullptr;
    for (TfrxComponent* object : TfrxObjectList(NotifyList()))
        object->EngineNotify(data);
}

} // namespace report
