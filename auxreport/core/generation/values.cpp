#include "auxreport/core/generation/values.h"

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/core/util/fast_cast.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace auxreport {

namespace {

std::string Trim(const std::string& s)
{
    return QString::fromStdString(s).trimmed().toStdString();
}

bool IsNumeric(const plat::Variant& v)
{
    const plat::TVarType t = v.VarType();
    return t == plat::varSmallint || t == plat::varInteger || t == plat::varSingle || t == plat::varDouble ||
           t == plat::varCurrency || t == plat::varShortInt || t == plat::varByte || t == plat::varWord ||
           t == plat::varLongWord || t == plat::varInt64;
}

bool IsComparable(const plat::Variant& v)
{
    const plat::TVarType t = v.VarType();
    return IsNumeric(v) || t == plat::varDate || t == plat::varString || t == plat::varOleStr;
}

} // namespace

// TprValue.

TprValue::TprValue(plat::TCollection* collection) : plat::TCollectionItem(collection)
{
    auto* values = dynamic_cast<TprValues*>(collection);
    if (values && values->Report()) {
        for (int n = 1;; ++n) {
            const std::string candidate = "prValue" + std::to_string(n);
            if (values->IndexByName(candidate) < 0) {
                name_ = candidate;
                break;
            }
        }
    }
}

TprValue::~TprValue()
{
    Clear();
}

void TprValue::SetName(const std::string& name)
{
    if (plat::AnsiSameText(name, name_))
        return;
    auto* values = prFastCast<TprValues>(Collection());
    if (values && values->IndexByName(name) >= 0) {
        const std::string reportName = values->Report() ? values->Report()->Name() : std::string();
        throw plat::Exception(prLoadStrFmt(-45, {name, reportName}));
    }
    name_ = name;
}

void TprValue::SetFormula(const std::string& text)
{
    const std::string trimmed = Trim(text);
    static const struct {
        const char* prefix;
        TprAggFunction function;
    } prefixes[] = {{"AggSum", prafSum}, {"AggCount", prafCount}, {"AggAvg", prafAvg}, {"AggMin", prafMin},
                    {"AggMax", prafMax}};
    for (const auto& p : prefixes) {
        const size_t n = std::strlen(p.prefix);
        if (trimmed.size() >= n && plat::AnsiSameText(trimmed.substr(0, n), p.prefix)) {
            AggFunction = p.function;
            const std::string rest = Trim(trimmed.substr(n));
            formula_ = rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : std::string();
            return;
        }
    }
    formula_ = trimmed;
}

TprGroup* TprValue::Group() const
{
    return group_;
}

void TprValue::SetGroup(TprGroup* group)
{
    group_ = group;
}

TprCustomReport* TprValue::GetReport() const
{
    auto* values = prFastCast<TprValues>(Collection());
    return values ? values->Report() : nullptr;
}

plat::Variant TprValue::Value() const
{
    return Versions.empty() ? plat::Null() : Versions.back()->Result;
}

void TprValue::Assign(const TprValue& source)
{
    group_ = source.group_;
    SetName(source.name_);
    AggFunction = source.AggFunction;
    formula_ = source.formula_;
    ResetOn = source.ResetOn;
    CalcOn = source.CalcOn;
    DataSetName = source.DataSetName;
    ResetDataSetName = source.ResetDataSetName;
    CrossTabHorzDataSetName = source.CrossTabHorzDataSetName;
    Accumulate = source.Accumulate;
    Versions.clear();
    for (const auto& v : source.Versions) {
        auto copy = std::make_unique<TprValueVersion>(*v);
        copy->Owner = this;
        Versions.push_back(std::move(copy));
    }
    SavedValues.clear();
    for (const TprSavedValue& s : source.SavedValues)
        SavedValues.push_back({s.Value, nullptr});
    pageTotals_ = TPageTotals();
}

void TprValue::Clear()
{
    pageTotals_ = TPageTotals();
    savedValuesRead_ = 0;
    VersionOpen = false;
    CrossTabBase = 0;
    CrossTabCount = 0;
    Versions.clear();
    SavedValues.clear();
}

void TprValue::ResolveDataSets()
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    auto resolve = [report](TprDatasetLink& link, const std::string& name) {
        plat::TComponent* ds = report->GetDataSetByName(name);
        if (!ds)
            throw plat::Exception(prLoadStrFmt(-34, {name}));
        link.SetDataset(ds);
    };
    if (CalcOn == cvtDataSetNext || CalcOn == cvtCrossTab)
        resolve(DataSetLink, DataSetName);
    if (ResetOn == rvtDataSetEof)
        resolve(ResetDataSetLink, ResetDataSetName);
    if (CalcOn == cvtCrossTab)
        resolve(CrossTabHorzLink, CrossTabHorzDataSetName);
}

void TprValue::AccumulateInto(TprValueVersion& version, const plat::Variant& value) const
{
    switch (AggFunction) {
    case prafSum:
        if (!IsNumeric(value))
            break;
        version.Result = version.Result.IsEmpty() ? value : version.Result + value;
        break;
    case prafCount:
        version.Result = version.Result.IsEmpty() ? plat::Variant(1) : version.Result + plat::Variant(1);
        break;
    case prafAvg:
        if (!IsNumeric(value))
            break;
        if (version.Result.IsEmpty()) {
            version.Sum = value;
            version.Count = 1;
            version.Result = value;
        } else {
            version.Sum = version.Sum + value;
            ++version.Count;
            version.Result = plat::Variant(version.Sum.AsDouble() / version.Count);
        }
        break;
    case prafMin:
    case prafMax:
        if (!IsComparable(value))
            break;
        if (version.Result.IsEmpty() || (AggFunction == prafMin ? value < version.Result : value > version.Result))
            version.Result = value;
        break;
    }
}

int TprValue::CrossTabIndex() const
{
    TprCustomReport* report = GetReport();
    const int recNo = report ? report->GetRecNoOfDataset(CrossTabHorzLink.Dataset()) : 1;
    return recNo + CrossTabBase - 1;
}

TprValueVersion* TprValue::CurrentVersion(bool& created)
{
    created = false;
    auto append = [this]() {
        auto v = std::make_unique<TprValueVersion>();
        v->Owner = this;
        v->Index = static_cast<int>(Versions.size());
        Versions.push_back(std::move(v));
        return Versions.back().get();
    };
    if (CalcOn == cvtCrossTab) {
        const int index = CrossTabIndex();
        if (index >= 0 && index < static_cast<int>(Versions.size()))
            return Versions[static_cast<size_t>(index)].get();
        const int from = static_cast<int>(Versions.size()) - CrossTabCount;
        TprValueVersion* v = append();
        created = true;
        if (Accumulate && CrossTabCount > 0 && from >= 0) {
            const TprValueVersion& prev = *Versions[static_cast<size_t>(from)];
            v->Sum = prev.Sum;
            v->Count = prev.Count;
            v->Result = prev.Result;
        }
        return v;
    }
    if (VersionOpen)
        return Versions.back().get();
    const TprValueVersion* prev = Versions.empty() ? nullptr : Versions.back().get();
    TprValueVersion* v = append();
    created = true;
    VersionOpen = true;
    if (Accumulate && prev && !prev->Closed) {
        v->Sum = prev->Sum;
        v->Count = prev->Count;
        v->Result = prev->Result;
    }
    return v;
}

void TprValue::CalcForCell(const void* cell)
{
    TprVarValue value;
    if (!formula_.empty()) {
        TprCustomReport* report = GetReport();
        std::string key;
        if (!report || !report->Parser().CalcExpression(formula_, formulaHandle_, value, key))
            throw plat::Exception(prLoadStr(-142));
    }
    if (ResetOn == rvtPage) {
        SavedValues.push_back({value, cell});
        if (TprCustomReport* report = GetReport())
            report->WatchCellPage(cell);
        return;
    }
    bool created = false;
    TprValueVersion& version = *CurrentVersion(created);
    if (!AddToFloatingSum(version, value))
        AccumulateInto(version, prVarValueToVariant(value));
}

bool TprValue::AddToFloatingSum(TprValueVersion& version, const TprVarValue& value) const
{
    if (AggFunction != prafSum || value.vType != prvvtDouble || version.Result.VarType() != plat::varDouble)
        return false;
    const double sum = std::bit_cast<double>(version.Result.ScalarBits()) + value.vDouble;
    if (!std::isfinite(sum))
        return false;
    version.Result = plat::Variant(sum);
    return true;
}

void TprValue::Reset()
{
    bool created = false;
    TprValueVersion* v = CurrentVersion(created);
    if (created) {
        v->Result = plat::Variant();
        v->Sum = plat::Variant();
    }
    switch (CalcOn) {
    case cvtEventOnReset:
        if (!OnCalcAtReset)
            throw plat::Exception(prLoadStrFmt(-47, {name_}));
        OnCalcAtReset(this);
        break;
    case cvtCrossTab:
        CrossTabBase = static_cast<int>(Versions.size());
        if (CrossTabCount == 0)
            CrossTabCount = CrossTabBase;
        break;
    case cvtDataSetNext:
        VersionOpen = false;
        break;
    }
}

void TprValue::SetCurrentValue(const plat::Variant& value)
{
    if (CalcOn == cvtCrossTab) {
        const int index = CrossTabIndex();
        if (index >= 0 && index < static_cast<int>(Versions.size())) {
            Versions[static_cast<size_t>(index)]->Result = value;
            return;
        }
    } else if (VersionOpen) {
        Versions.back()->Result = value;
        return;
    }
    auto v = std::make_unique<TprValueVersion>();
    v->Owner = this;
    v->Index = static_cast<int>(Versions.size());
    v->Result = value;
    Versions.push_back(std::move(v));
    if (CalcOn != cvtCrossTab)
        VersionOpen = true;
}

TprValueVersion* TprValue::GetVersion(int index)
{
    if (index < 0 || index >= static_cast<int>(Versions.size()))
        throw plat::Exception(prLoadStrFmt(-59, {name_, index}));
    TprValueVersion* v = Versions[static_cast<size_t>(index)].get();
    if (ResetOn == rvtPage) {
        const TprCustomReport* report = GetReport();
        const TprValueVersion& total = PageTotal(report, report ? report->CurrentEndPageIndex() : -1);
        v->Result = total.Result;
        v->Sum = total.Sum;
        v->Count = total.Count;
    }
    if (OnGetVersion)
        OnGetVersion(v);
    return v;
}

void TprValue::AddSaved(TprValueVersion& version, const TprSavedValue& saved)
{
    if (!AddToFloatingSum(version, saved.Value))
        AccumulateInto(version, prVarValueToVariant(saved.Value));
}

const TprValueVersion& TprValue::PageTotal(const TprCustomReport* report, int page)
{
    if (!report || page < 0)
        return pageTotals_.None;
    if (!pageTotals_.Made || pageTotals_.Stamp != report->CellPagesStamp() || pageTotals_.Saved != SavedValues.size())
        WorkOutPageTotals(report);
    const std::vector<TprValueVersion>& byPage = pageTotals_.ByPage;
    if (page < static_cast<int>(byPage.size()))
        return byPage[static_cast<size_t>(page)];
    // Past the last page with a value: an accumulated total has them all.
    return Accumulate && !byPage.empty() ? byPage.back() : pageTotals_.None;
}

void TprValue::WorkOutPageTotals(const TprCustomReport* report)
{
    // A page's total takes the values of its cells (with Accumulate, of its cells and of those on
    // pages before it) in the order they were saved: worked out for every page in one sweep.
    const size_t count = SavedValues.size();
    std::vector<int> pages(count);
    int last = -1;
    bool inOrder = true; // the cells' pages never go back
    savedValuesRead_ += count;
    for (size_t i = 0; i < count; ++i) {
        pages[i] = report->CellPageIndex(SavedValues[i].Cell);
        if (pages[i] < 0)
            continue;
        inOrder = inOrder && pages[i] >= last;
        last = std::max(last, pages[i]);
    }
    std::vector<TprValueVersion>& byPage = pageTotals_.ByPage;
    byPage.assign(static_cast<size_t>(last + 1), TprValueVersion());
    if (!Accumulate) {
        for (size_t i = 0; i < count; ++i)
            if (pages[i] >= 0)
                AddSaved(byPage[static_cast<size_t>(pages[i])], SavedValues[i]);
    } else if (inOrder) {
        TprValueVersion running;
        size_t i = 0;
        for (int page = 0; page <= last; ++page) {
            for (; i < count && pages[i] <= page; ++i)
                if (pages[i] >= 0)
                    AddSaved(running, SavedValues[i]);
            byPage[static_cast<size_t>(page)] = running;
        }
    } else {
        // Pages laid out across (columns of a wide list side by side): each page sums anew.
        for (int page = 0; page <= last; ++page) {
            savedValuesRead_ += count;
            for (size_t i = 0; i < count; ++i)
                if (pages[i] >= 0 && pages[i] <= page)
                    AddSaved(byPage[static_cast<size_t>(page)], SavedValues[i]);
        }
    }
    pageTotals_.Made = true;
    pageTotals_.Stamp = report->CellPagesStamp();
    pageTotals_.Saved = count;
}

std::string TprValue::GetVersionRefName() const
{
    int index = 0;
    if (CalcOn == cvtCrossTab)
        index = CrossTabIndex();
    else
        index = static_cast<int>(Versions.size()) - (VersionOpen ? 1 : 0);
    return plat::Format("%s_%d", {name_, index});
}

// TprValues.

TprValues::TprValues(TprCustomReport* report)
    : plat::TCollection([](plat::TCollection* c) { return new TprValue(c); }), report_(report)
{
}

int TprValues::IndexByName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (plat::AnsiSameText(GetItem(i)->Name(), name))
            return i;
    return -1;
}

TprValue* TprValues::FindByName(const std::string& name) const
{
    const int i = IndexByName(name);
    if (i < 0)
        throw plat::Exception(prLoadStrFmt(-48, {name}));
    return GetItem(i);
}

TprValueVersion* TprValues::FindVersionByRef(const std::string& text) const
{
    const size_t underscore = text.rfind('_');
    if (underscore == std::string::npos)
        return nullptr;
    const std::string digits = text.substr(underscore + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return nullptr;
    const int number = std::stoi(digits);
    const std::string name = text.substr(0, underscore);
    const int i = IndexByName(name);
    if (i < 0)
        throw plat::Exception(prLoadStrFmt(-59, {name, number}));
    return GetItem(i)->GetVersion(number);
}

// Variables.

TprVariable::TprVariable(plat::TCollection* collection) : plat::TCollectionItem(collection) {}

void TprVariable::SetAsString(const std::string& v)
{
    IsFormula = false;
    prVarValueSetString(Value, v);
}

void TprVariable::SetAsInteger(int v)
{
    IsFormula = false;
    prVarValueSetInteger(Value, v);
}

void TprVariable::SetAsDouble(double v)
{
    IsFormula = false;
    prVarValueSetDouble(Value, v);
}

void TprVariable::SetAsDateTime(double v)
{
    IsFormula = false;
    prVarValueSetDateTime(Value, v);
}

void TprVariable::SetIsNull(bool flag)
{
    IsFormula = false;
    if (flag)
        prVarValueSetNull(Value);
    else
        prVarValueSetString(Value, "");
}

void TprVariable::SetFormula(const std::string& text)
{
    IsFormula = true;
    prVarValueSetString(Value, text);
}

std::string TprVariable::GetFormula() const
{
    return IsFormula ? Value.vString : std::string();
}

void TprVariable::Assign(const TprVariable& source)
{
    IsFormula = source.IsFormula;
    Value = source.Value;
}

void TprVariable::DefineProperties(TprPropertyDefiner& definer)
{
    static const struct {
        TprVarValueType type;
        const char* name;
    } kinds[] = {{prvvtInteger, "prvvtInteger"}, {prvvtDateTime, "prvvtDateTime"}, {prvvtString, "prvvtString"},
                 {prvvtDouble, "prvvtDouble"},   {prvvtNull, "prvvtNull"},         {prvvtBoolean, "prvvtBoolean"}};
    const bool hasData = !IsNull();
    definer.DefineProperty(
        "ValueType",
        [this](TprComponentReader& r) {
            const std::string type = r.ReadString();
            IsFormula = type == "formula";
            if (IsFormula) {
                prVarValueSetString(Value, "");
                return;
            }
            for (const auto& k : kinds)
                if (type == k.name) {
                    Value = TprVarValue();
                    Value.vType = k.type;
                    return;
                }
            prVarValueSetNull(Value);
        },
        [this](TprComponentWriter& w) {
            std::string name = "prvvtNull";
            for (const auto& k : kinds)
                if (k.type == Value.vType)
                    name = k.name;
            w.WriteString(IsFormula ? "formula" : name);
        },
        hasData);
    definer.DefineProperty(
        "Value",
        [this](TprComponentReader& r) {
            if (IsFormula) {
                prVarValueSetString(Value, r.ReadString());
                return;
            }
            switch (Value.vType) {
            case prvvtInteger:
                prVarValueSetInteger(Value, static_cast<int32_t>(r.ReadInteger()));
                break;
            case prvvtDateTime:
                prVarValueSetDateTime(Value, r.ReadFloat());
                break;
            case prvvtDouble:
                prVarValueSetDouble(Value, r.ReadFloat());
                break;
            case prvvtString:
                prVarValueSetString(Value, r.ReadString());
                break;
            case prvvtBoolean:
                prVarValueSetBoolean(Value, r.ReadBoolean());
                break;
            default:
                r.ReadString();
                break;
            }
        },
        [this](TprComponentWriter& w) {
            if (IsFormula) {
                w.WriteString(Value.vString);
                return;
            }
            switch (Value.vType) {
            case prvvtInteger:
                w.WriteInteger(Value.vInteger);
                break;
            case prvvtDateTime:
                w.WriteDate(Value.vDouble);
                break;
            case prvvtDouble:
                w.WriteFloat(Value.vDouble);
                break;
            case prvvtBoolean:
                w.WriteBoolean(Value.vBoolean);
                break;
            default:
                w.WriteString(Value.vString);
                break;
            }
        },
        hasData);
}

int TprVariables::IndexByName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (plat::AnsiSameText(Items(i)->Name, name))
            return i;
    return -1;
}

} // namespace auxreport
