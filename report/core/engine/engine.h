#pragma once
// TfrxEngine: turns a report's pages of bands and its data sets into prepared pages. A run has
// one or two passes over the report pages; each page run starts a page, prints the page's own
// objects, walks the master data bands with their details and groups, and ends the page, with
// any number of page and column breaks in between. Bands are placed one at a time: prepared
// (data, script events, stretching), fitted or split across pages, then written to the
// prepared pages.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "report/core/engine/aggregates.h"
#include "report/core/engine/band_tree.h"
#include "report/core/engine/object_kinds.h"
#include "report/core/model/services.h"

namespace report {

class TfrxDataBand;
class TfrxGroupHeader;
class TfrxReportPage;
class TfrxSubreport;
class TfrxView;
class TfrxXMLItem;

// A band printed again at the top of every new page or column.
struct TfrxHeaderListItem {
    TfrxBand* Band = nullptr;
    double Left = 0;
    bool AddedWhileKeeping = false;
};

class TfrxHeaderList {
public:
    void AddItem(TfrxBand* band, double left, bool addedWhileKeeping)
    {
        items_.push_back({band, left, addedWhileKeeping});
    }
    // Removes the first item of the band (nothing for none).
    void RemoveItem(TfrxBand* band);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    TfrxHeaderListItem& Item(int index) { return items_[static_cast<size_t>(index)]; }

private:
    std::vector<TfrxHeaderListItem> items_;
};

class TfrxEngine : public TfrxCustomEngine {
    Q_OBJECT

public:
    explicit TfrxEngine(TfrxReport* report);
    ~TfrxEngine() override;

    double GetPageHeight() override;
    void EndPage() override;
    void ResetKeeping() override;
    void NewColumn() override;
    void NewPage() override;
    // A band shown from outside the engine (a script's Engine.ShowBand). A band that is being
    // shown already (its own events or its objects' call this), or one more band shown from
    // outside within kMaxOutsideShows others, would nest without end: it is refused as an error
    // that stops the run, before anything more is shown.
    void ShowBand(TfrxComponent* band) override;
    void ShowBandByClass(const std::string& bandClass) override;
    double GetHeaderHeight() override;
    double GetFooterHeight() override;
    double FreeSpace() override;
    plat::Variant GetAggregateValue(const std::string& name, const std::string& expression,
                                    TfrxComponent* band, int flags) override;
    bool Run() override;

    TfrxAggregateList& Aggregates() { return aggregates_; }
    TfrxBandTree& Tree() { return tree_; }
    TfrxHeaderList& HeaderList() { return headerList_; }
    bool Overflow(const TfrxBand* band) const override;

private:
    // --- run, pages and passes ---
    bool PrepareRun();
    void FinishRun();
    bool RunDialogs();
    void RunReportPages();
    void RunPage(TfrxReportPage* page);
    void RunPageOnce();
    void StartPage();
    void AddPage();
    void ShowPageFooter(TfrxBand* band);
    void StartColumn();
    void EndColumn();
    void ShowPageObjects();
    void AddPageOutline();
    void FixEndlessPageSize(bool afterSummary);
    // The page's bands of one kind each, looked up once per page.
    enum TPageBandKind {
        pbReportTitle,
        pbReportSummary,
        pbPageHeader,
        pbPageFooter,
        pbColumnHeader,
        pbColumnFooter,
        pbOverlay,
        pbCount
    };
    TfrxBand* PageBand(TPageBandKind kind) const { return pageBands_[kind]; }
    // The page's first band of a kind (plain class name).
    TfrxBand* PageBand(const char* className) const;
    void SetPage(TfrxReportPage* page);
    // ShowBand, NewPage and NewColumn, which a script may call at any time, place output only on a
    // page of a run; else they throw the script's error naming the call.
    void CheckPlacing(const char* call) const;
    void PrintHeaderBand(TfrxBand* band, bool fromPageHeader);

    // --- band tree, data bands, groups, keeping ---
    void PrepareBandTree(TfrxReportPage* page, bool vertical);
    void MoveObjectsToVerticalBands(TfrxReportPage* page, TfrxBand* band);
    void RunDataBands(TfrxComponent* owner);
    void RunDataBand(TfrxDataBand* band, double& rowStartY, int& footerKeepPosition, int& columnKeepPosition);
    bool HasDetailData(TfrxComponent* owner, bool printIfEmpty);
    void InitGroups(TfrxDataBand* band, TfrxBand* group, int fromLevel, bool firstTime);
    bool CheckGroups(TfrxDataBand* band, TfrxBand* group, double rowStartY, int columnKeepPosition);
    void ShowGroupFooters(TfrxBand* group, int fromLevel, TfrxDataBand* band);
    void ApplyDrillDown(TfrxDataBand* band, TfrxBand* group);
    void CheckBandColumns(TfrxDataBand* band, int columnKeepPosition, double rowStartY);
    void StartKeep(TfrxBand* band, int position = 0);
    void EndKeep(TfrxBand* band);
    void AddToHeaderList(TfrxBand* band);
    void RemoveFromHeaderList(TfrxBand* band);
    void AddToVHeaderList(TfrxBand* band);
    void RemoveFromVHeaderList(TfrxBand* band);
    void AddBandOutline(TfrxBand* band);
    void OutlineUp(TfrxBand* band);
    void ResetSuppressed(TfrxBand* band);
    void NotifyObjects(TfrxBand* band);
    void SetRowCounters(TfrxBand* band);
    void MoveKeptBlock(double x, bool column);

    // --- placing a band ---
    // Shows a band and its child chain (nothing for none): the engine's own way, which never
    // refuses a band.
    void PlaceBand(TfrxBand* band);
    void DoShow(TfrxBand* band);
    void PrepareBand(TfrxBand* band);
    void UnprepareBand(TfrxBand* band);
    void PrepareShiftTree(TfrxBand* band);
    // Moves the objects below those that grew (by the shift tree, each object once).
    void ShiftObjects(TfrxBand* band);
    void CheckSuppress(TfrxBand* band);
    void DrawSplit(TfrxBand* band);
    void RunSubreportsOnParent(TfrxBand* band);
    void RunSubreports(TfrxBand* band);
    void ShowVerticalBands(TfrxBand* band);
    void RunVerticalDataBands(const TfrxBandList& bands);
    void ShowVerticalBand(TfrxBand* band);
    void UnprepareVerticalBand(TfrxBand* band);
    // Writes the band (placed) to the current prepared page.
    void AddToPage(TfrxBand* band);
    // Prepares, places, adds and unprepares a band directly (no fit check); whether its child
    // chain goes on.
    bool ShowDirect(TfrxBand* band);
    void OutputVerticalPages(TfrxBand* band);
    // Puts back the list of a band (or page) that a part of the run replaced while scripts ran:
    // the saved objects that are still its own, in their order, then those that joined it
    // meanwhile. An object that left meanwhile (moved, or freed by a script) stays out, so that the
    // list holds what has the band as its parent and nothing else.
    static void RestoreObjects(TfrxComponent* parent, const TfrxObjectList& saved);
    bool Terminated() const;
    // Runs f, then `after` on the band, also when f raises (an error of `after` then does not
    // hide the first one).
    template <class F>
    void WithUnprepare(TfrxBand* band, void (TfrxEngine::*after)(TfrxBand*), F&& f)
    {
        try {
            f();
        } catch (...) {
            try {
                (this->*after)(band);
            } catch (...) {
            }
            throw;
        }
        (this->*after)(band);
    }

    // Marks a band as being shown for as long as it lives (bands are shown within each other:
    // a header on a new page, a child, a band a script shows from an event).
    class TfrxShowing {
    public:
        TfrxShowing(TfrxEngine& engine, const TfrxBand* band) : engine_(engine) { engine.showing_.push_back(band); }
        ~TfrxShowing() { engine_.showing_.pop_back(); }
        TfrxShowing(const TfrxShowing&) = delete;
        TfrxShowing& operator=(const TfrxShowing&) = delete;

    private:
        TfrxEngine& engine_;
    };
    static constexpr int kMaxOutsideShows = 16;
    std::vector<const TfrxBand*> showing_; // the bands being shown, outermost first
    int outsideShows_ = 0;                 // of them, those shown from outside the engine

    TfrxBandTree tree_;
    TfrxAggregateList aggregates_;
    TfrxObjectKinds kinds_;     // of the objects in bands
    TfrxObjectKinds bandKinds_; // of the bands placed (kept apart: each remembers the class asked last)

    // A band's objects copied for a walk during which the band may change, into a list the
    // engine keeps from row to row; a band placed from inside the walk (a subreport, a script
    // showing a band) takes the next list. Each list has its own place: taking one leaves the
    // others where they are.
    class TfrxObjectsCopy {
    public:
        TfrxObjectsCopy(TfrxEngine& engine, const TfrxObjectList& objects);
        ~TfrxObjectsCopy() { --engine_.objectCopiesInUse_; }
        TfrxObjectsCopy(const TfrxObjectsCopy&) = delete;
        TfrxObjectsCopy& operator=(const TfrxObjectsCopy&) = delete;
        TfrxObjectList& List() { return list_; }

    private:
        TfrxEngine& engine_;
        TfrxObjectList& list_;
    };
    std::vector<std::unique_ptr<TfrxObjectList>> objectCopies_;
    size_t objectCopiesInUse_ = 0;
    TfrxHeaderList headerList_;
    std::vector<TfrxBand*> vHeaderList_;

    bool callFromAddPage_ = false, callFromEndPage_ = false, callFromPHeader_ = false;
    TfrxBand* curBand_ = nullptr;
    TfrxBand* lastBandOnPage_ = nullptr;
    bool dontShowHeaders_ = false;
    bool firstReportPage_ = false;
    double firstColumnY_ = 0;
    bool isFirstBand_ = false, isFirstPage_ = false, isLastPage_ = false;
    bool titleShownFirst_ = false;
    std::vector<std::pair<const TfrxBand*, int>> bandNames_; // the data bands running now, with their row

    // Keep state.
    TfrxBand* keepBand_ = nullptr;
    int keepPosition_ = 0;
    double keepCurY_ = 0;
    TfrxXMLItem* keepOutline_ = nullptr; // the outline's last entry when the keep started
    int keepAnchor_ = -1;
    bool keeping_ = false, keepHeader_ = false, keepFooter_ = false;
    TfrxBand* keptHeader_ = nullptr; // header taken out of the list with a moved block

    double prevFooterHeight_ = 0;
    // The prepared page AddPage started last, while no page footer or overlay has been written
    // on it (-1: none known): its footer needs no search of what the page holds.
    int footerlessPage_ = -1;
    std::unique_ptr<TfrxBand> outputTo_;
    TfrxReportPage* page_ = nullptr;
    TfrxBand* pageBands_[pbCount] = {};
    double pageCurX_ = 0;
    TfrxBand* startNewPageBand_ = nullptr;
    TfrxBand* vMasterBand_ = nullptr;
    std::vector<int> vPageList_;
    std::unordered_map<const TfrxComponent*, double> stretchDelta_;
};

} // namespace report
