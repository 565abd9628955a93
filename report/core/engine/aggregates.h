#pragma once
// Aggregates of report texts: every SUM, AVG, MIN, MAX and COUNT call written in a text object
// becomes one TfrxAggregateItem, which accumulates the records of a data band and is read by
// the band that holds the text object.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"
#include "report/core/model/views/view.h"

namespace report {

class TfrxReport;
class TfrxReportPage;
class TfrxBand;
class TfrxComponent;
class TfrxCustomMemoView;
class TfrxBandTree;

class TfrxAggregateItem {
public:
    enum Kind : int { akSum, akAvg, akMin, akMax, akCount };

    // Kind from a function name: "SUM" 0 ... anything else COUNT.
    static Kind KindOf(const std::string& functionName);

    Kind ItemKind = akCount;
    TfrxBand* DataBand = nullptr;   // band whose records are accumulated
    TfrxBand* HoldingBand = nullptr; // band that holds the text object
    bool CountInvisibleBands = false; // flags bit 1
    bool RunningTotal = false;        // flags bit 2
    bool PageFooterItem = false;
    std::string Expression;
    std::string MemoName;
    std::string CallText;
    TfrxExpressionSlot Slot; // the expression as the report keeps it
    // For an expression "<DataSet."Field">": the name inside and its own slot, through which
    // the field is read straight from its data set once Calc has found it there.
    std::string FieldName;
    TfrxExpressionSlot FieldSlot;
    // An earlier item of the same data band and expression (-1: none): the first of them keeps
    // the value read for the record and the others take it from there.
    int SharedRead = -1;

    void Reset();
    void ClearValue();
    // Accumulates a new value (column 0: the single accumulator).
    void Add(const plat::Variant& value, int column);
    void Rollback();
    void StartKeep();
    void EndKeep();
    plat::Variant Value(int column) const;

private:
    void Combine(plat::Variant& total, const plat::Variant& value) const;
    // Adds a Double value to column 0's sum kept as a number; false when the value or the sum
    // so far needs the general arithmetic.
    bool AddToSum(const plat::Variant& value);
    // Puts the sum kept as a number back into value_.
    void Materialize();
    bool Counts(const plat::Variant& value) const { return ItemKind != akAvg || !value.IsNull(); }

    int count_ = 0;
    plat::Variant value_ = plat::Null();
    // While column 0 sums Double values its running value is sum_ (value_ is out of date): a
    // Variant costs more to update than a number.
    double sum_ = 0;
    bool summing_ = false;
    // The state before the last Add (Rollback), in the same two forms.
    int savedCount_ = 0;
    plat::Variant savedValue_ = plat::Null();
    double savedSum_ = 0;
    bool savedSumming_ = false;
    bool keeping_ = false;
    int keepCount_ = 0;
    plat::Variant keepValue_ = plat::Null();
    // Per-column accumulators (index 1 and up), grown as needed.
    std::vector<plat::Variant> values_;
    std::vector<int> counts_;
    int column_ = 0;

    friend class TfrxAggregateList;
    // The value read for the record numbered readRecord_ of the list (items sharing this one's read).
    plat::Variant readValue_;
    uint64_t readRecord_ = 0;
};

class TfrxAggregateList {
public:
    // tree: the engine's band links, read while pages are scanned.
    TfrxAggregateList(TfrxReport* report, TfrxBandTree& tree);
    ~TfrxAggregateList();

    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TfrxAggregateItem& Item(int index) { return *items_[static_cast<size_t>(index)]; }
    // Collects the calls of a page's footers and summaries (the band tree must be built).
    void AddAggregatesOfPage(TfrxReportPage* page);
    // Resets every item, running totals included.
    void ClearValues();
    // Every item of the data band accumulates its current value.
    void AddValues(TfrxBand* dataBand, int column);
    // Every item of the data band returns to its state before the last AddValues.
    void Rollback(TfrxBand* dataBand);
    // Every item held by the band is reset (running totals that hold values stay).
    void Reset(TfrxBand* band);
    void StartKeep();
    void EndKeep();
    // The value of the first matching item (Null when none; 0 for a Null result).
    plat::Variant GetValue(TfrxBand* band, int column, int flags, TfrxBand* dataBand,
                           const std::string& expression, const std::string& functionName) const;
    // Parses one call ("SUM(<x>, MasterData1, 1)") into a new item.
    void ParseAggregateCall(const std::string& callText, TfrxCustomMemoView* memo, TfrxBand* defaultDataBand);

private:
    void ScanBand(TfrxBand* band, TfrxBand* defaultDataBand);
    void ScanDataBand(TfrxBand* dataBand);
    void ScanMemo(TfrxCustomMemoView* memo, TfrxBand* defaultDataBand);
    void ScanExpression(const std::string& text, TfrxCustomMemoView* memo, TfrxBand* defaultDataBand, int depth);
    bool ScanName(const std::string& word, TfrxCustomMemoView* memo, TfrxBand* defaultDataBand, int depth);

    // The value of an item's expression for the record (the field read directly when it can be).
    // fromField: it came from a data field alone (nothing else ran to give it).
    plat::Variant ReadValue(TfrxAggregateItem& item, bool& fromField);

    TfrxReport* report_;
    TfrxBandTree& tree_;
    std::vector<std::unique_ptr<TfrxAggregateItem>> items_;
    // Counts AddValues calls and whatever else ran in them that may change a field's value: a
    // value read under an older number is out of date.
    uint64_t record_ = 0;
    bool addingValues_ = false;
};

} // namespace report
