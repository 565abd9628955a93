#include "auxreport/core/expr/function_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "auxreport/core/expr/date_routines.h"
#include "auxreport/core/expr/number_routines.h"
#include "auxreport/core/expr/numbers_in_words.h"
#include "auxreport/core/expr/parser.h"
#include "auxreport/core/util/datasets.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/core/util/fast_cast.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

using plat::TDateTime;

// Argument conversions.
TDateTime Date(const TprVarValue* a, int i) { return prVarValueToDateTime(a[i]); }
int32_t Int(const TprVarValue* a, int i) { return prVarValueToInteger(a[i]); }
double Num(const TprVarValue* a, int i) { return prVarValueToDouble(a[i]); }
std::string Text(const TprVarValue* a, int i) { return prVarValueToString(a[i]); }

void SetIntegerOrDouble(TprVarValue& r, double v)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        prVarValueSetInteger(r, static_cast<int32_t>(v));
    else
        prVarValueSetDouble(r, v);
}

// The characters (code points) of a text.
std::u32string Chars(const std::string& s)
{
    std::u32string out;
    size_t pos = 0;
    char32_t ch;
    while (pos < s.size()) {
        plat::Utf8Next(s, pos, ch);
        out.push_back(ch);
    }
    return out;
}

std::string FromChars(const std::u32string& chars)
{
    std::string out;
    for (char32_t c : chars)
        plat::Utf8Append(out, c);
    return out;
}

// n copies of a character; a text longer than a template may build is refused before it is
// built (EOutOfMemory).
std::string Repeat(char32_t ch, int n)
{
    std::string one, out;
    plat::Utf8Append(one, ch);
    const int64_t count = std::max(n, 0);
    plat::CheckPieceSize(count * static_cast<int64_t>(one.size()), plat::kScriptPieceLimit);
    out.reserve(static_cast<size_t>(count) * one.size());
    for (int64_t i = 0; i < count; ++i)
        out += one;
    return out;
}

// The first character of a text, or a blank for an empty text.
char32_t FillChar(const std::string& s)
{
    const std::u32string c = Chars(s);
    return c.empty() ? U' ' : c[0];
}

void YearMonthOf(const TprVarValue* a, int count, int& year, int& month)
{
    if (count == 2) {
        month = Int(a, 0);
        year = Int(a, 1);
    } else if (a[0].vType == prvvtInteger) {
        year = a[0].vInteger / 100;
        month = a[0].vInteger % 100;
    } else {
        int day;
        plat::DecodeDate(Date(a, 0), year, month, day);
    }
}

void FnDateTime(TprParser&, const TprVarValue*, int, TprVarValue& r) { prVarValueSetDateTime(r, plat::Now()); }
void FnTime(TprParser&, const TprVarValue*, int, TprVarValue& r) { prVarValueSetDateTime(r, plat::Time()); }

void FnGetFirstDayMonth(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    int year, month;
    YearMonthOf(a, n, year, month);
    prVarValueSetDateTime(r, prFirstDayOfMonth(month, year));
}

void FnGetLastDayMonth(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    int year, month;
    YearMonthOf(a, n, year, month);
    prVarValueSetDateTime(r, prLastDayOfMonth(month, year));
}

void FnGetYear(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    int year, month;
    YearMonthOf(a, 1, year, month);
    prVarValueSetInteger(r, year);
}

void FnGetMonth(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    int year, month;
    YearMonthOf(a, 1, year, month);
    prVarValueSetInteger(r, month);
}

void FnHourBetween(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    auto moment = [&](int dateArg, int timeArg) {
        const std::string time = n > timeArg ? Text(a, timeArg) : std::string("00:00");
        return plat::StrToDateTime(plat::DateToStr(std::trunc(Date(a, dateArg))) + " " + time + ":00");
    };
    const double hours = (moment(1, 3) - moment(0, 2)) * 24;
    prVarValueSetInteger(r, prFloatToIntRound(hours));
}

void FnMonthsBetween(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetInteger(r, static_cast<int32_t>(std::trunc(prMonthsBetween(Date(a, 0), Date(a, 1)))));
}

void FnDaysBetween(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetInteger(r, prDaysBetweenInclusive(Date(a, 1), Date(a, 0)));
}

void FnIncMonth(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetDateTime(r, plat::IncMonth(Date(a, 0), Int(a, 1)));
}

void FnIncDay(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetDateTime(r, prIncDay(Date(a, 0), Int(a, 1)));
}

void FnGetYM(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    int year, month, day;
    if (n == 2) {
        month = Int(a, 0);
        year = Int(a, 1);
    } else {
        plat::DecodeDate(Date(a, 0), year, month, day);
    }
    prVarValueSetInteger(r, year * 100 + month);
}

void FnIncYM(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetInteger(r, prIncYM(Int(a, 0), Int(a, 1)));
}

void FnGetMonthName(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetString(r, prGetMonthName(Int(a, 0)));
}

void FnGetDateFromYM(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    const int32_t ym = Int(a, 0);
    prVarValueSetDateTime(r, plat::EncodeDate(ym / 100, ym % 100, Int(a, 1)));
}

void FnRound(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    const int decimals = n > 1 && a[1].vType != prvvtNull ? Int(a, 1) : 2;
    prVarValueSetDouble(r, vgrRoundTo(Num(a, 0), decimals));
}

void FnTrunc(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    SetIntegerOrDouble(r, std::trunc(Num(a, 0)));
}

void FnMin(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (prVarValueLess(a[i], a[best]))
            best = i;
    r = a[best];
}

void FnMax(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (prVarValueGreater(a[i], a[best]))
            best = i;
    r = a[best];
}

void FnCopy(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    const std::u32string s = Chars(Text(a, 0));
    const int64_t start = std::max<int64_t>(1, Int(a, 1));
    const int64_t len = static_cast<int64_t>(s.size());
    int64_t count = n > 2 ? Int(a, 2) : len;
    if (start > len || count <= 0) {
        prVarValueSetString(r, std::string());
        return;
    }
    count = std::min(count, len - start + 1);
    prVarValueSetString(r, FromChars(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count))));
}

void FnMakeStr(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    const char32_t c = n > 1 ? FillChar(Text(a, 1)) : U' ';
    prVarValueSetString(r, Repeat(c, Int(a, 0)));
}

void FnGSN(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    TprNumberWordsOptions o;
    auto given = [&](int i) { return i < n && a[i].vType != prvvtNull; };
    auto text = [&](int i, std::string& target) {
        if (given(i))
            target = Text(a, i);
    };
    if (given(1)) o.mode = Int(a, 1);
    if (given(2)) o.kopeckMode = Int(a, 2);
    text(3, o.kopeckShort);
    if (given(4)) o.gender = Int(a, 4);
    text(5, o.unitOne);
    text(6, o.unitFew);
    text(7, o.unitMany);
    text(8, o.roubleOne);
    text(9, o.roubleFew);
    text(10, o.roubleMany);
    text(11, o.kopeckOne);
    text(12, o.kopeckFew);
    text(13, o.kopeckMany);
    prVarValueSetString(r, prNumberInWords(Num(a, 0), o));
}

void FnIsZero(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetBoolean(r, a[0].vType == prvvtNull || prVarValueToInteger(a[0]) == 0);
}

void FnIsNotZero(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetBoolean(r, a[0].vType != prvvtNull && prVarValueToInteger(a[0]) != 0);
}

void FnIIF(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    r = prVarValueToBoolean(a[0]) ? a[1] : a[2];
}

void FnUpper(TprParser&, const TprVarValue* a, int, TprVarValue& r) { prVarValueSetString(r, plat::AnsiUpperCase(Text(a, 0))); }
void FnLower(TprParser&, const TprVarValue* a, int, TprVarValue& r) { prVarValueSetString(r, plat::AnsiLowerCase(Text(a, 0))); }
void FnTrim(TprParser&, const TprVarValue* a, int, TprVarValue& r) { prVarValueSetString(r, plat::Trim(Text(a, 0))); }

void FnUID(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += '\x01';
        out += Text(a, i);
    }
    prVarValueSetString(r, out);
}

bool SameInKindOf(const TprVarValue& x, const TprVarValue& c)
{
    switch (x.vType) {
    case prvvtBoolean: return prVarValueToBoolean(c) == x.vBoolean;
    case prvvtInteger: return prVarValueToInteger(c) == x.vInteger;
    case prvvtDateTime: return prVarValueToDateTime(c) == x.vDouble;
    case prvvtString: return prVarValueToString(c) == x.vString;
    case prvvtDouble: return std::fabs(prVarValueToDouble(c) - x.vDouble) < 0.0001;
    case prvvtObject: return prVarValueToObject(c) == x.vObject;
    default: return true; // Null or not calculated: any candidate matches
    }
}

void FnIn(TprParser&, const TprVarValue* a, int n, TprVarValue& r)
{
    bool found = false;
    for (int i = 1; i < n && !found; ++i)
        found = SameInKindOf(a[0], a[i]);
    prVarValueSetBoolean(r, found);
}

void AddFill(const TprVarValue* a, bool left, TprVarValue& r)
{
    const std::string s = Text(a, 0);
    const int len = static_cast<int>(plat::Utf8Length(s));
    const int width = Int(a, 2);
    if (len >= width) {
        prVarValueSetString(r, s);
        return;
    }
    const std::string fill = Repeat(FillChar(Text(a, 1)), width - len);
    prVarValueSetString(r, left ? fill + s : s + fill);
}

void FnAddLeft(TprParser&, const TprVarValue* a, int, TprVarValue& r) { AddFill(a, true, r); }
void FnAddRight(TprParser&, const TprVarValue* a, int, TprVarValue& r) { AddFill(a, false, r); }

void FnLength(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetInteger(r, static_cast<int32_t>(plat::Utf8Length(Text(a, 0))));
}

void FnNull(TprParser&, const TprVarValue*, int, TprVarValue& r) { prVarValueSetNull(r); }

void FnAbs(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    if (a[0].vType == prvvtInteger)
        SetIntegerOrDouble(r, std::fabs(static_cast<double>(a[0].vInteger)));
    else
        prVarValueSetDouble(r, std::fabs(Num(a, 0)));
}

void FnGetDay(TprParser&, const TprVarValue* a, int, TprVarValue& r)
{
    int year, month, day;
    plat::DecodeDate(Date(a, 0), year, month, day);
    prVarValueSetInteger(r, day);
}

const std::vector<TprFuncInfo> kFunctions = {
    {"DateTime", FnDateTime, 0, 0},
    {"Time", FnTime, 0, 0},
    {"GetFirstDayMonth", FnGetFirstDayMonth, 1, 2},
    {"GetLastDayMonth", FnGetLastDayMonth, 1, 2},
    {"GetYear", FnGetYear, 1, 1},
    {"GetMonth", FnGetMonth, 1, 1},
    {"HourBetween", FnHourBetween, 2, 4},
    {"MonthsBetween", FnMonthsBetween, 2, 2},
    {"DaysBetween", FnDaysBetween, 2, 2},
    {"IncMonth", FnIncMonth, 2, 2},
    {"IncDay", FnIncDay, 2, 2},
    {"GetYM", FnGetYM, 1, 2},
    {"IncYM", FnIncYM, 2, 2},
    {"GetMonthName", FnGetMonthName, 1, 1},
    {"GetDateFromYM", FnGetDateFromYM, 2, 2},
    {"Round", FnRound, 1, 2},
    {"Trunc", FnTrunc, 1, 1},
    {"Min", FnMin, 1, -1},
    {"Max", FnMax, 1, -1},
    {"Copy", FnCopy, 2, 3},
    {"MakeStr", FnMakeStr, 1, 2},
    {"GSN", FnGSN, 1, 14},
    {"IsZero", FnIsZero, 1, 1},
    {"IIF", FnIIF, 3, 3},
    {"IsNotZero", FnIsNotZero, 1, 1},
    {"AnsiUpperCase", FnUpper, 1, 1},
    {"AnsiLowerCase", FnLower, 1, 1},
    {"Trim", FnTrim, 1, 1},
    {"UID", FnUID, 1, -1},
    {"In", FnIn, 2, -1},
    {"AddLeft", FnAddLeft, 3, 3},
    {"AddRight", FnAddRight, 3, 3},
    {"Length", FnLength, 1, 1},
    {"Null", FnNull, 0, 0},
    {"Abs", FnAbs, 1, 1},
    {"GetDay", FnGetDay, 1, 1},
};

// Object functions and properties.

plat::TDataSet* AsDataSet(plat::TComponent* o) { return prQObjectCast<plat::TDataSet>(o); }
TprDataset* AsPrDataset(plat::TComponent* o) { return qobject_cast<TprDataset*>(o); }
IprExprGroup* AsGroup(plat::TComponent* o) { return dynamic_cast<IprExprGroup*>(o); }

bool IsDataSet(const plat::TComponent* o) { return qobject_cast<const plat::TDataSet*>(o) != nullptr; }
bool IsPrDataset(const plat::TComponent* o) { return qobject_cast<const TprDataset*>(o) != nullptr; }
bool IsGroup(const plat::TComponent* o) { return dynamic_cast<const IprExprGroup*>(o) != nullptr; }
bool IsReport(const plat::TComponent* o) { return dynamic_cast<const IprParserHost*>(o) != nullptr; }

[[noreturn]] void UnknownProperty(const std::string& name, const plat::TComponent* o)
{
    throw plat::Exception(prLoadStrFmt(-165, {name, prClassNameOf(o)}));
}

void OfIsNullField(TprParser&, plat::TComponent* o, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetBoolean(r, AsDataSet(o)->FieldByName(Text(a, 0))->IsNull());
}

void OfLocate(TprParser&, plat::TComponent* o, const TprVarValue* a, int n, TprVarValue& r)
{
    if (n % 2 != 0)
        throw plat::Exception(prLoadStr(-150));
    std::string fields;
    std::vector<plat::Variant> values;
    for (int i = 0; i < n; i += 2) {
        if (i > 0)
            fields += ';';
        fields += Text(a, i);
        values.push_back(prVarValueToVariant(a[i + 1]));
    }
    const plat::Variant keys = n == 2 ? values[0] : plat::VarArrayOf(values);
    prVarValueSetBoolean(r, AsDataSet(o)->Locate(fields, keys));
}

void OfEof(TprParser&, plat::TComponent* o, const TprVarValue*, int, TprVarValue& r)
{
    prVarValueSetBoolean(r, AsDataSet(o)->Eof());
}

void OfIsZeroField(TprParser&, plat::TComponent* o, const TprVarValue* a, int, TprVarValue& r)
{
    const plat::TField* f = AsDataSet(o)->FieldByName(Text(a, 0));
    using plat::TFieldType;
    if (f->IsNull())
        prVarValueSetBoolean(r, true);
    else if (f->DataType() == TFieldType::ftFloat || f->DataType() == TFieldType::ftCurrency ||
             f->DataType() == TFieldType::ftBCD)
        prVarValueSetBoolean(r, std::fabs(f->AsFloat()) < 0.0001);
    else
        prVarValueSetBoolean(r, f->Value() == plat::Variant(0));
}

void OfLineNo(TprParser& p, plat::TComponent* o, const TprVarValue*, int, TprVarValue& r)
{
    prVarValueSetInteger(r, p.Host() ? p.Host()->DatasetLineNo(o) : -1);
}

void OfGroupLineNo(TprParser&, plat::TComponent* o, const TprVarValue*, int, TprVarValue& r)
{
    prVarValueSetInteger(r, AsGroup(o)->GroupLineNo());
}

void OfGetFieldValue(TprParser&, plat::TComponent* o, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueFromField(*AsDataSet(o)->FieldByName(Text(a, 0)), r);
}

void PrDatasetField(plat::TComponent* o, const std::string& name, TprVarValue& r)
{
    plat::Variant v;
    if (!prDatasetFieldValue(*AsPrDataset(o), name, v))
        UnknownProperty(name, o);
    prVarValueFromVariant(v, r);
}

void OfPrGetFieldValue(TprParser&, plat::TComponent* o, const TprVarValue* a, int, TprVarValue& r)
{
    PrDatasetField(o, Text(a, 0), r);
}

void OfFieldDisplayText(TprParser&, plat::TComponent* o, const TprVarValue* a, int, TprVarValue& r)
{
    prVarValueSetString(r, AsDataSet(o)->FieldByName(Text(a, 0))->DisplayText());
}

void OfGroupValue(TprParser&, plat::TComponent* o, const TprVarValue*, int, TprVarValue& r)
{
    prVarValueFromVariant(AsGroup(o)->GetGroupValue(), r);
}

const std::vector<TprObjFuncInfo> kObjFunctions = {
    {IsDataSet, "IsNullField", OfIsNullField, 1, 1},
    {IsDataSet, "Locate", OfLocate, 2, -1},
    {IsDataSet, "Eof", OfEof, 0, 0},
    {IsDataSet, "IsZeroField", OfIsZeroField, 1, 1},
    {IsDataSet, "LineNo", OfLineNo, 0, 0},
    {IsGroup, "LineNo", OfGroupLineNo, 0, 0},
    {IsPrDataset, "LineNo", OfLineNo, 0, 0},
    {IsDataSet, "GetFieldValue", OfGetFieldValue, 1, 1},
    {IsPrDataset, "GetFieldValue", OfPrGetFieldValue, 1, 1},
    {IsDataSet, "FieldDisplayText", OfFieldDisplayText, 1, 1},
    {IsGroup, "GroupValue", OfGroupValue, 0, 0},
};

void DataSetProperty(TprParser&, plat::TComponent* o, const std::string& name, TprVarValue& r)
{
    plat::TDataSet* ds = AsDataSet(o);
    if (plat::SameText(name, "RecordCount"))
        prVarValueSetInteger(r, ds->RecordCount());
    else if (plat::SameText(name, "RecNo"))
        prVarValueSetInteger(r, ds->RecNo());
    else if (const plat::TField* f = ds->FindField(name))
        prVarValueFromField(*f, r);
    else
        UnknownProperty(name, o);
}

void ReportProperty(TprParser&, plat::TComponent* o, const std::string& name, TprVarValue& r)
{
    if (!plat::SameText(name, "StartDateTime"))
        UnknownProperty(name, o);
    dynamic_cast<IprParserHost*>(o)->GetPropertyValue("StartDateTime", r);
}

void PrDatasetProperty(TprParser&, plat::TComponent* o, const std::string& name, TprVarValue& r)
{
    if (plat::SameText(name, "RecordCount"))
        prVarValueSetInteger(r, AsPrDataset(o)->GetRecordCount());
    else
        PrDatasetField(o, name, r);
}

constexpr int kDataSetRow = 0;

const TprPropClassInfo kPropClasses[] = {
    {IsDataSet, DataSetProperty, [] { return std::vector<std::string>{"RecordCount", "RecNo"}; }},
    {IsReport, ReportProperty, [] { return std::vector<std::string>{"StartDateTime"}; }},
    {IsPrDataset, PrDatasetProperty, [] { return std::vector<std::string>{"RecordCount"}; }},
};

} // namespace

const TprFuncInfo* prFindFunction(const std::string& name)
{
    for (const TprFuncInfo& f : kFunctions)
        if (plat::SameText(f.name, name))
            return &f;
    return nullptr;
}

const std::vector<TprFuncInfo>& prFunctions()
{
    return kFunctions;
}

const TprObjFuncInfo* prFindObjFunction(const plat::TComponent* object, const std::string& name)
{
    for (const TprObjFuncInfo& f : kObjFunctions)
        if (f.belongs(object) && plat::SameText(f.name, name))
            return &f;
    return nullptr;
}

const std::vector<TprObjFuncInfo>& prObjFunctions()
{
    return kObjFunctions;
}

int prFindPropClass(const plat::TComponent* object)
{
    for (size_t i = 0; i < std::size(kPropClasses); ++i)
        if (kPropClasses[i].belongs(object))
            return static_cast<int>(i);
    return -1;
}

const TprPropClassInfo& prPropClass(int row)
{
    return kPropClasses[row];
}

namespace {

void BindProperty(int row, plat::TComponent* object, const std::string& member, TprPropertyHandle& handle)
{
    using TMember = TprPropertyHandle::TMember;
    handle.object = object;
    handle.row = row;
    handle.fieldIndex = -1;
    handle.dataSet = row == kDataSetRow ? AsDataSet(object) : nullptr;
    if (!handle.dataSet)
        handle.member = TMember::Other;
    else if (plat::SameText(member, "RecordCount"))
        handle.member = TMember::RecordCount;
    else if (plat::SameText(member, "RecNo"))
        handle.member = TMember::RecNo;
    else
        handle.member = TMember::Field;
}

// The field the handle names, at its kept place when the data set still has a field of exactly
// that name there (names are unique within a data set), else found again by name.
const plat::TField* HandleField(TprPropertyHandle& handle, const std::string& name)
{
    const plat::TDataSet& ds = *handle.dataSet;
    if (handle.fieldIndex >= 0 && handle.fieldIndex < ds.FieldCount())
        if (const plat::TField* f = ds.Fields(handle.fieldIndex); f->FieldName() == name)
            return f;
    handle.fieldIndex = -1;
    const plat::TField* found = ds.FindField(name);
    if (found && found->FieldName() == name)
        for (int i = 0, count = ds.FieldCount(); i < count; ++i)
            if (ds.Fields(i) == found) {
                handle.fieldIndex = i;
                break;
            }
    return found;
}

} // namespace

void prReadProperty(TprParser& parser, int row, plat::TComponent* object, const std::string& member,
                    TprPropertyHandle& handle, TprVarValue& result)
{
    using TMember = TprPropertyHandle::TMember;
    if (handle.object != object || handle.row != row)
        BindProperty(row, object, member, handle);
    switch (handle.member) {
    case TMember::Field:
        if (const plat::TField* f = HandleField(handle, member)) {
            f->ReadValue(handle.fieldValue);
            prVarValueFromFieldValue(*f, handle.fieldValue, result);
            return;
        }
        UnknownProperty(member, object);
    case TMember::RecordCount:
        prVarValueSetInteger(result, handle.dataSet->RecordCount());
        return;
    case TMember::RecNo:
        prVarValueSetInteger(result, handle.dataSet->RecNo());
        return;
    default:
        kPropClasses[row].getValue(parser, object, member, result);
        return;
    }
}

bool prAppendFieldText(int row, plat::TComponent* object, const std::string& member, TprPropertyHandle& handle,
                       std::string& out)
{
    if (handle.object != object || handle.row != row)
        BindProperty(row, object, member, handle);
    if (handle.member != TprPropertyHandle::TMember::Field)
        return false;
    const plat::TField* f = HandleField(handle, member);
    if (!f || !prFieldIsText(*f))
        return false;
    f->ReadValue(handle.fieldValue);
    if (!plat::VarIsStr(handle.fieldValue))
        return false;
    out += handle.fieldValue.TextView();
    return true;
}

std::string prClassNameOf(const plat::TComponent* object)
{
    if (!object)
        return std::string();
    const std::string name = object->metaObject()->className();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace auxreport
