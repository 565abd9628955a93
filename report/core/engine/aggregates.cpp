#include "report/core/engine/aggregates.h"

#include <QScopeGuard>
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/engine/band_tree.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/script/expression_cache.h"
#include "report/core/util/text_utils.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

namespace {

using plat::Variant;

// A variable whose value names itself again must not send the scan round for ever.
constexpr int kMaxScanDepth = 32;

bool IsSkipped(unsigned char c)
{
    return (c >= 1 && c <= 32) || (c >= '0' && c <= '9') || std::string_view("!#$%&*+,-./=[]^|").find(c) != std::string_view::npos;
}

bool EndsWord(unsigned char c)
{
    return (c >= 1 && c <= 32) || std::string_view("!#$%&(*+,-./=[]^|").find(c) != std::string_view::npos;
}

// The position of the character that closes the one at `open` (counting nesting), or the end.
size_t MatchingClose(const std::string& text, size_t open, char opening, char closing)
{
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening)
            ++depth;
        else if (text[i] == closing && --depth == 0)
            return i;
    }
    return text.size();
}

// The arguments of a call whose "(" stands at `open` (at most the first three), and the
// position just after the list's closing ")" (or the end of the text).
std::vector<std::string> ReadArguments(const std::string& text, size_t open, size_t& after)
{
    std::vector<std::string> args;
    int depth = 1;
    char quote = 0;
    size_t argStart = open + 1;
    size_t i = open + 1;
    auto take = [&](size_t end) {
        if (args.size() < 3)
            args.push_back(text.substr(argStart, end - argStart));
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                break;
        } else if (c == ',' && depth == 1) {
            take(i);
            argStart = i + 1;
        }
    }
    take(std::min(i, text.size()));
    after = std::min(i + 1, text.size());
    return args;
}

int FlagsOf(const std::string& text)
{
    const std::string trimmed = plat::Trim(text);
    return trimmed.empty() ? 0 : plat::StrToInt(trimmed);
}

} // namespace

// --- one item ---------------------------------------------------------------------------------------

TfrxAggregateItem::Kind TfrxAggregateItem::KindOf(const std::string& functionName)
{
    if (functionName == "SUM")
        return akSum;
    if (functionName == "AVG")
        return akAvg;
    if (functionName == "MIN")
        return akMin;
    if (functionName == "MAX")
        return akMax;
    return akCount;
}

namespace {

// A sum of two Double or two Integer values without the general arithmetic's type rules (the
// usual case: a sum over a numeric field); false when the general rules must decide (other
// types, an Integer sum leaving the Integer range, a floating overflow).
bool AddPlainNumbers(Variant& total, const Variant& value)
{
    const plat::TVarType type = total.VarType();
    if (type != value.VarType())
        return false;
    if (type == plat::varDouble) {
        const double sum = std::bit_cast<double>(total.ScalarBits()) + std::bit_cast<double>(value.ScalarBits());
        if (!std::isfinite(sum))
            return false;
        total = Variant::FromScalarBits(plat::varDouble, std::bit_cast<uint64_t>(sum));
        return true;
    }
    if (type == plat::varInteger) {
        int32_t sum;
        if (__builtin_add_overflow(total.RawInteger(), value.RawInteger(), &sum))
            return false;
        total.SetInteger(sum);
        return true;
    }
    return false;
}

} // namespace

void TfrxAggregateItem::Combine(Variant& total, const Variant& value) const
{
    if (total.IsNull()) {
        total = value;
        return;
    }
    if (value.IsNull())
        return;
    switch (ItemKind) {
    case akSum:
    case akAvg:
        if (!AddPlainNumbers(total, value))
            total = total + value;
        break;
    case akMin:
        if (value < total)
            total = value;
        break;
    case akMax:
        if (value > total)
            total = value;
        break;
    case akCount: break;
    }
}

void TfrxAggregateItem::Add(const Variant& value, int column)
{
    column_ = column;
    if (column >= 1) {
        const size_t at = static_cast<size_t>(column);
        if (values_.size() <= at) {
            values_.resize(at + 1, plat::Null());
            counts_.resize(at + 1, 0);
        }
        if (Counts(value))
            ++counts_[at];
        Combine(values_[at], value);
        return;
    }
    if (keeping_) {
        if (Counts(value))
            ++keepCount_;
        Combine(keepValue_, value);
        return;
    }
    savedCount_ = count_;
    if (Counts(value))
        ++count_;
    if (AddToSum(value))
        return;
    Materialize();
    savedSumming_ = false;
    savedValue_ = value_;
    Combine(value_, value);
}

bool TfrxAggregateItem::AddToSum(const Variant& value)
{
    if ((ItemKind != akSum && ItemKind != akAvg) || value.VarType() != plat::varDouble)
        return false;
    const double added = std::bit_cast<double>(value.ScalarBits());
    double sum;
    if (summing_)
        sum = sum_ + added;
    else if (value_.IsNull())
        sum = added;
    else if (value_.VarType() == plat::varDouble)
        sum = std::bit_cast<double>(value_.ScalarBits()) + added;
    else
        return false;
    if (!std::isfinite(sum))
        return false;
    savedSumming_ = summing_;
    if (summing_)
        savedSum_ = sum_;
    else
        savedValue_ = value_;
    sum_ = sum;
    summing_ = true;
    return true;
}

void TfrxAggregateItem::Materialize()
{
    if (!summing_)
        return;
    value_ = Variant(sum_);
    summing_ = false;
}

void TfrxAggregateItem::ClearValue()
{
    count_ = 0;
    summing_ = false;
    value_ = plat::Null();
    values_.clear();
    counts_.clear();
}

void TfrxAggregateItem::Reset()
{
    if (RunningTotal && count_ != 0)
        return;
    ClearValue();
}

void TfrxAggregateItem::Rollback()
{
    count_ = savedCount_;
    summing_ = savedSumming_;
    if (summing_)
        sum_ = savedSum_;
    else
        value_ = savedValue_;
}

void TfrxAggregateItem::StartKeep()
{
    if (!PageFooterItem || keeping_)
        return;
    keeping_ = true;
    keepCount_ = 0;
    keepValue_ = plat::Null();
}

void TfrxAggregateItem::EndKeep()
{
    if (!PageFooterItem || !keeping_)
        return;
    keeping_ = false;
    count_ += keepCount_;
    Materialize();
    if (value_.IsNull()) {
        value_ = keepValue_;
    } else if (!keepValue_.IsNull()) {
        if (ItemKind == akMin || ItemKind == akMax)
            Combine(value_, keepValue_);
        else
            value_ = value_ + keepValue_;
    }
}

Variant TfrxAggregateItem::Value(int column) const
{
    column = column < 0 ? 0 : column;
    Variant value;
    int count;
    if (!values_.empty()) {
        const size_t at = static_cast<size_t>(column);
        value = at < values_.size() ? values_[at] : plat::Null();
        count = at < counts_.size() ? counts_[at] : 0;
    } else {
        value = summing_ ? Variant(sum_) : value_;
        count = count_;
    }
    Variant result;
    switch (ItemKind) {
    case akCount: result = Variant(count); break;
    case akAvg:
        result = value.IsNull() || count == 0 ? plat::Null() : Variant(value.AsDouble() / count);
        break;
    default: result = value; break;
    }
    return result.IsNull() ? Variant(0) : result;
}

// --- the list ----------------------------------------------------------------------------------------

TfrxAggregateList::TfrxAggregateList(TfrxReport* report, TfrxBandTree& tree) : report_(report), tree_(tree) {}

TfrxAggregateList::~TfrxAggregateList() = default;

void TfrxAggregateList::Clear() { items_.clear(); }

void TfrxAggregateList::AddAggregatesOfPage(TfrxReportPage* page)
{
    for (bool vertical : {false, true})
        for (TfrxBand* band : TfrxBandList(tree_.Masters(page, vertical)))
            ScanDataBand(band);
    const TfrxBandList& masters = tree_.Masters(page, false);
    if (masters.empty())
        return;
    for (const char* kind : {"TfrxPageFooter", "TfrxColumnFooter", "TfrxReportSummary"})
        ScanBand(qobject_cast<TfrxBand*>(page->FindChildOfClass(kind)), masters.front());
}

void TfrxAggregateList::ScanDataBand(TfrxBand* dataBand)
{
    const TfrxBandRun& run = tree_.Of(dataBand);
    ScanBand(run.FooterBand, dataBand);
    if (run.GroupBand)
        for (TfrxBand* group : TfrxBandList(tree_.Of(run.GroupBand).SubBands))
            ScanBand(tree_.Of(group).FooterBand, dataBand);
    for (TfrxBand* detail : TfrxBandList(run.SubBands))
        ScanDataBand(detail);
    if (dataBand->Vertical())
        ScanBand(dataBand, dataBand);
}

void TfrxAggregateList::ScanBand(TfrxBand* band, TfrxBand* defaultDataBand)
{
    for (int depth = 0; band && depth < kMaxScanDepth; ++depth) {
        for (TfrxComponent* object : TfrxObjectList(band->Objects()))
            if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
                ScanMemo(memo, defaultDataBand);
        band = band->Child();
    }
}

void TfrxAggregateList::ScanMemo(TfrxCustomMemoView* memo, TfrxBand* defaultDataBand)
{
    if (!memo->AllowExpressions)
        return;
    const std::string text = frxWideToUTF8(memo->Memo().GetText());
    const std::string& delimiters = memo->ExpressionDelimiters;
    const size_t comma = delimiters.find(',');
    const std::string open = delimiters.substr(0, comma);
    const std::string close = comma == std::string::npos ? std::string() : delimiters.substr(comma + 1);
    if (open.empty())
        return;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(open, from);
        if (at == std::string::npos)
            break;
        int start = static_cast<int>(at) + 1;
        int end = start;
        const std::string inner = frxExtractBracketed(text, open, close, start, end);
        if (start == end)
            break;
        ScanExpression(inner, memo, defaultDataBand, 0);
        from = static_cast<size_t>(end);
    }
}

bool TfrxAggregateList::ScanName(const std::string& word, TfrxCustomMemoView* memo, TfrxBand* defaultDataBand,
                                 int depth)
{
    TfrxVariables& variables = report_->Variables();
    if (variables.IndexOf(word) >= 0) {
        const Variant value = variables.GetVariable(word);
        ScanExpression(value.IsNull() || value.IsEmpty() ? std::string() : plat::VarToStr(value), memo,
                       defaultDataBand, depth + 1);
        return true;
    }
    plat::TComponent* dataSet = nullptr;
    std::string field;
    report_->SplitDataFieldRef(word, dataSet, field);
    return dataSet && !field.empty();
}

void TfrxAggregateList::ScanExpression(const std::string& text, TfrxCustomMemoView* memo, TfrxBand* defaultDataBand,
                                       int depth)
{
    if (depth > kMaxScanDepth || ScanName(text, memo, defaultDataBand, depth))
        return;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsSkipped(c)) {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = text.find(static_cast<char>(c), i + 1);
            i = close == std::string::npos ? text.size() : close + 1;
        } else if (c == '(' || c == '<') {
            const size_t close = MatchingClose(text, i, static_cast<char>(c), c == '(' ? ')' : '>');
            ScanExpression(text.substr(i + 1, close - i - 1), memo, defaultDataBand, depth + 1);
            i = close + 1;
        } else {
            size_t end = i;
            while (end < text.size() && !EndsWord(static_cast<unsigned char>(text[end])))
                ++end;
            const std::string word = text.substr(i, end - i);
            const std::string upper = plat::AnsiUpperCase(word);
            const bool aggregate = upper == "SUM" || upper == "MIN" || upper == "MAX" || upper == "AVG" ||
                                   upper == "COUNT";
            if (aggregate && end < text.size() && text[end] == '(') {
                size_t after = end;
                ReadArguments(text, end, after);
                ParseAggregateCall(plat::Trim(text.substr(i, after - i)), memo, defaultDataBand);
                i = after;
            } else {
                ScanName(word, memo, defaultDataBand, depth);
                i = end;
            }
        }
    }
}

void TfrxAggregateList::ParseAggregateCall(const std::string& callText, TfrxCustomMemoView* memo,
                                           TfrxBand* defaultDataBand)
{
    const size_t open = callText.find('(');
    auto item = std::make_unique<TfrxAggregateItem>();
    const std::string name = plat::AnsiUpperCase(plat::Trim(callText.substr(0, open)));
    item->ItemKind = TfrxAggregateItem::KindOf(name);
    size_t after = 0;
    std::vector<std::string> args =
        open == std::string::npos ? std::vector<std::string>() : ReadArguments(callText, open, after);
    for (std::string& arg : args)
        arg = plat::Trim(arg);
    args.resize(3);
    auto bandNamed = [this](const std::string& name) -> TfrxBand* {
        return name.empty() ? nullptr : qobject_cast<TfrxBand*>(report_->FindObject(name));
    };
    int flags;
    if (item->ItemKind == TfrxAggregateItem::akCount) {
        item->DataBand = bandNamed(args[0]);
        flags = FlagsOf(args[1]);
    } else {
        item->Expression = args[0];
        item->DataBand = bandNamed(args[1]);
        flags = FlagsOf(args[2]);
    }
    item->CountInvisibleBands = (flags & 1) != 0;
    item->RunningTotal = (flags & 2) != 0;
    if (!item->DataBand)
        item->DataBand = defaultDataBand;

    auto* holder = qobject_cast<TfrxBand*>(memo->Parent());
    if (holder && holder->Vertical())
        if (TfrxBand* source = tree_.SourceBand(memo))
            if (qobject_cast<TfrxReportSummary*>(source) || qobject_cast<TfrxPageFooter*>(source) ||
                qobject_cast<TfrxFooter*>(source) || qobject_cast<TfrxGroupFooter*>(source))
                holder = source;
    item->HoldingBand = holder;
    item->PageFooterItem = qobject_cast<TfrxPageFooter*>(holder) != nullptr;
    item->CallText = plat::Trim(callText);
    item->MemoName = memo->Name();
    item->ClearValue();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->DataBand == item->DataBand && items_[i]->ItemKind != TfrxAggregateItem::akCount &&
            items_[i]->Expression == item->Expression) {
            item->SharedRead = items_[i]->SharedRead >= 0 ? items_[i]->SharedRead : static_cast<int>(i);
            break;
        }
    items_.push_back(std::move(item));
}

void TfrxAggregateList::ClearValues()
{
    for (auto& item : items_)
        item->ClearValue();
}

Variant TfrxAggregateList::ReadValue(TfrxAggregateItem& item, bool& fromField)
{
    // A field met before in the run is read straight from its data set. "<DataSet."Field">" is
    // first asked of the report as a whole text, as Calc does; only a host answering names
    // itself could answer that, so with one the general path stays.
    Variant value;
    fromField = true;
    if (item.FieldName.empty()) {
        if (report_->CalcField(item.Expression, item.Slot, value))
            return value;
    } else if (!report_->OnGetValue && !report_->OnNewGetValue &&
               report_->CalcField(item.FieldName, item.FieldSlot, value)) {
        return value;
    }
    report_->SetCurObject(item.MemoName);
    value = report_->Calc(item.Expression, item.Slot);
    const TfrxExpressionEntry& entry = *item.Slot.Entry;
    fromField = entry.LastFromField;
    if (fromField && entry.Inner && item.FieldName.empty()) {
        item.FieldName = entry.InnerName;
        report_->ExpressionCache().Entry(item.FieldName, item.FieldSlot);
    }
    return value;
}

void TfrxAggregateList::AddValues(TfrxBand* dataBand, int column)
{
    // Several sums of one data field (a group's, a page's, the report's) read the record once:
    // a field's value cannot change while only fields are read. Anything else that runs (a
    // script function, a variable) may change it, so what was read before is out of date. A
    // script function may also show a band and so come back here: that inner call keeps nothing.
    const bool outermost = !addingValues_;
    addingValues_ = true;
    const auto done = qScopeGuard([this, outermost] {
        if (outermost)
            addingValues_ = false;
    });
    if (outermost)
        ++record_;
    const bool bandVisible = dataBand->Visible();
    for (auto& item : items_) {
        if (item->DataBand != dataBand || !(bandVisible || item->CountInvisibleBands))
            continue;
        if (item->ItemKind == TfrxAggregateItem::akCount) {
            static const Variant kNoValue = plat::Null();
            item->Add(kNoValue, column);
            continue;
        }
        TfrxAggregateItem& reader = item->SharedRead >= 0 ? *items_[static_cast<size_t>(item->SharedRead)] : *item;
        if (outermost && reader.readRecord_ == record_) {
            item->Add(reader.readValue_, column);
            continue;
        }
        bool fromField = false;
        Variant value = ReadValue(*item, fromField);
        if (value.VarType() == plat::varBoolean && value.AsBoolean())
            value = Variant(1);
        if (outermost) {
            if (fromField) {
                reader.readValue_ = value;
                reader.readRecord_ = record_;
            } else {
                ++record_;
            }
        }
        item->Add(value, column);
    }
}

void TfrxAggregateList::Rollback(TfrxBand* dataBand)
{
    for (auto& item : items_)
        if (item->DataBand == dataBand)
            item->Rollback();
}

void TfrxAggregateList::Reset(TfrxBand* band)
{
    for (auto& item : items_)
        if (item->HoldingBand == band)
            item->Reset();
}

void TfrxAggregateList::StartKeep()
{
    for (auto& item : items_)
        item->StartKeep();
}

void TfrxAggregateList::EndKeep()
{
    for (auto& item : items_)
        item->EndKeep();
}

Variant TfrxAggregateList::GetValue(TfrxBand* band, int column, int flags, TfrxBand* dataBand,
                                    const std::string& expression, const std::string& functionName) const
{
    const TfrxAggregateItem::Kind kind = TfrxAggregateItem::KindOf(functionName);
    const std::string trimmed = plat::Trim(expression);
    const bool invisible = (flags & 1) != 0, running = (flags & 2) != 0;
    for (const auto& item : items_) {
        if (item->HoldingBand != band || item->ItemKind != kind || (dataBand && item->DataBand != dataBand) ||
            item->CountInvisibleBands != invisible || item->RunningTotal != running ||
            !plat::AnsiSameText(item->Expression, trimmed))
            continue;
        return item->Value(column);
    }
    return plat::Null();
}

} // namespace report
