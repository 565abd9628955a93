#include "auxreport/core/expr/var_value.h"

#include <bit>
#include <cmath>
#include <limits>

#include "auxreport/core/expr/number_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/data/field.h"
#include "platform/rtl/edit_mask.h"
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

[[noreturn]] void InvalidValueType()
{
    throw plat::Exception(prLoadStr(-146));
}

// Runs a conversion; a failure inside it is raised again as "Error while calculate
// expression:" with the cause.
template <typename F>
auto Wrapped(F f) -> decltype(f())
{
    try {
        return f();
    } catch (const std::exception& e) {
        throw plat::Exception(prLoadStrFmt(-147, {std::string(e.what())}));
    }
}

constexpr double kCompareTolerance = 0.0001;

bool FitsInt32(int64_t v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// An integer result, or a Double when it leaves the 32-bit range.
void SetIntegerOrDouble(TprVarValue& r, int64_t v)
{
    if (FitsInt32(v))
        prVarValueSetInteger(r, static_cast<int32_t>(v));
    else
        prVarValueSetDouble(r, static_cast<double>(v));
}

size_t CharCount(const std::string& s)
{
    return plat::Utf8Length(s);
}

// The byte offset of character index i (clipped to the end).
size_t ByteOffset(const std::string& s, size_t chars)
{
    size_t pos = 0;
    char32_t ch;
    while (chars > 0 && pos < s.size()) {
        plat::Utf8Next(s, pos, ch);
        --chars;
    }
    return pos;
}

} // namespace

void prVarValueSetNull(TprVarValue& v) { v.vType = prvvtNull; }
void prVarValueSetBoolean(TprVarValue& v, bool value) { v.vType = prvvtBoolean; v.vDouble = 0; v.vBoolean = value; }
void prVarValueSetInteger(TprVarValue& v, int32_t value) { v.vType = prvvtInteger; v.vDouble = 0; v.vInteger = value; }
void prVarValueSetDateTime(TprVarValue& v, plat::TDateTime value) { v.vType = prvvtDateTime; v.vDouble = value; }
void prVarValueSetDouble(TprVarValue& v, double value) { v.vType = prvvtDouble; v.vDouble = value; }
void prVarValueSetString(TprVarValue& v, std::string value) { v.vType = prvvtString; v.vString = std::move(value); }
void prVarValueSetObject(TprVarValue& v, plat::TComponent* value) { v.vType = prvvtObject; v.vDouble = 0; v.vObject = value; }

TprVarValue prVarOfInteger(int32_t value) { TprVarValue v; prVarValueSetInteger(v, value); return v; }
TprVarValue prVarOfDouble(double value) { TprVarValue v; prVarValueSetDouble(v, value); return v; }
TprVarValue prVarOfString(std::string value) { TprVarValue v; prVarValueSetString(v, std::move(value)); return v; }
TprVarValue prVarOfBoolean(bool value) { TprVarValue v; prVarValueSetBoolean(v, value); return v; }
TprVarValue prVarOfDateTime(plat::TDateTime value) { TprVarValue v; prVarValueSetDateTime(v, value); return v; }
TprVarValue prVarOfNull() { return TprVarValue(); }

std::string prVarValueToString(const TprVarValue& v)
{
    return Wrapped([&]() -> std::string {
        switch (v.vType) {
        case prvvtBoolean: return prBoolToStr(v.vBoolean);
        case prvvtInteger: return plat::IntToStr(v.vInteger);
        case prvvtDateTime: return plat::DateTimeToStr(v.vDouble);
        case prvvtString: return v.vString;
        case prvvtDouble: return plat::FloatToStr(v.vDouble);
        case prvvtNull: return std::string();
        default: InvalidValueType();
        }
    });
}

bool prVarValueToBoolean(const TprVarValue& v)
{
    return Wrapped([&]() -> bool {
        switch (v.vType) {
        case prvvtBoolean: return v.vBoolean;
        case prvvtInteger: return v.vInteger != 0;
        case prvvtString: return prStrToBool(v.vString);
        case prvvtDouble: return std::fabs(v.vDouble) > 1e-12;
        case prvvtNull: return false;
        default: InvalidValueType();
        }
    });
}

int32_t prVarValueToInteger(const TprVarValue& v)
{
    return Wrapped([&]() -> int32_t {
        switch (v.vType) {
        case prvvtBoolean: return v.vBoolean ? 1 : 0;
        case prvvtInteger: return v.vInteger;
        case prvvtString: return plat::StrToInt(v.vString);
        case prvvtDouble: return prFloatToIntRound(v.vDouble);
        case prvvtNull: return 0;
        default: InvalidValueType();
        }
    });
}

double prVarValueToDouble(const TprVarValue& v)
{
    switch (v.vType) { // the two frequent kinds first, without the wrapper
    case prvvtDouble: return v.vDouble;
    case prvvtInteger: return v.vInteger;
    default: break;
    }
    return Wrapped([&]() -> double {
        switch (v.vType) {
        case prvvtString: return plat::StrToFloat(v.vString);
        case prvvtNull: return 0;
        default: InvalidValueType();
        }
    });
}

plat::TDateTime prVarValueToDateTime(const TprVarValue& v)
{
    return Wrapped([&]() -> plat::TDateTime {
        switch (v.vType) {
        case prvvtDateTime: return v.vDouble;
        case prvvtString: return plat::StrToDateTime(v.vString);
        case prvvtNull: return 0;
        default: InvalidValueType();
        }
    });
}

plat::TComponent* prVarValueToObject(const TprVarValue& v)
{
    return Wrapped([&]() -> plat::TComponent* {
        switch (v.vType) {
        case prvvtObject: return v.vObject;
        case prvvtNull: return nullptr;
        default: InvalidValueType();
        }
    });
}

plat::Variant prVarValueToVariant(const TprVarValue& v)
{
    return Wrapped([&]() -> plat::Variant {
        switch (v.vType) {
        case prvvtBoolean: return plat::Variant(v.vBoolean);
        case prvvtInteger: return plat::Variant(v.vInteger);
        case prvvtDateTime: return plat::VarFromDateTime(v.vDouble);
        case prvvtString: return plat::Variant(v.vString);
        case prvvtDouble: return plat::Variant(v.vDouble);
        case prvvtNull: return plat::Null();
        default: InvalidValueType();
        }
    });
}

void prVarValueFromVariant(const plat::Variant& variant, TprVarValue& v)
{
    switch (variant.VarType() & plat::varTypeMask) {
    case plat::varEmpty:
    case plat::varNull: prVarValueSetNull(v); break;
    case plat::varSmallint:
    case plat::varInteger:
    case plat::varByte:
    case plat::varShortInt:
    case plat::varWord: prVarValueSetInteger(v, variant.AsInteger()); break;
    case plat::varLongWord:
    case plat::varInt64: SetIntegerOrDouble(v, variant.AsInt64()); break;
    case plat::varSingle:
    case plat::varDouble:
    case plat::varCurrency: prVarValueSetDouble(v, variant.AsDouble()); break;
    case plat::varDate: prVarValueSetDateTime(v, variant.AsDate()); break;
    case plat::varOleStr:
    case plat::varString: prVarValueSetString(v, variant.AsString()); break;
    case plat::varBoolean: prVarValueSetBoolean(v, variant.AsBoolean()); break;
    default: InvalidValueType();
    }
}

bool prFieldIsText(const plat::TField& field)
{
    using plat::TFieldType;
    switch (field.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
        return true;
    default:
        return false;
    }
}

void prVarValueFromField(const plat::TField& field, TprVarValue& v)
{
    prVarValueFromFieldValue(field, field.Value(), v);
}

void prVarValueFromFieldValue(const plat::TField& field, const plat::Variant& value, TprVarValue& v)
{
    using plat::TFieldType;
    // The value is read once; texts and numbers are taken from it as the field's own
    // conversions would take them, the other kinds through those conversions.
    if (value.IsNull()) {
        prVarValueSetNull(v);
        return;
    }
    if (prFieldIsText(field)) {
        // A text value is copied into the value's own storage, kept from its last text.
        v.vType = prvvtString;
        if (plat::VarIsStr(value))
            v.vString.assign(value.TextView());
        else
            v.vString = value.IsEmpty() ? std::string() : value.AsString();
        return;
    }
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc: prVarValueSetInteger(v, field.AsInteger()); break;
    case TFieldType::ftLargeint: SetIntegerOrDouble(v, field.AsLargeInt()); break;
    case TFieldType::ftBoolean: prVarValueSetBoolean(v, field.AsBoolean()); break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        if (value.VarType() == plat::varDouble) // as stored: read in place
            prVarValueSetDouble(v, std::bit_cast<double>(value.ScalarBits()));
        else
            prVarValueSetDouble(v, plat::VarIsStr(value) ? field.AsFloat() : value.AsDouble());
        break;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: prVarValueSetDateTime(v, field.AsDateTime()); break;
    default: throw plat::Exception(prLoadStr(-145));
    }
}

bool prStrToBool(const std::string& s)
{
    if (plat::SameText(s, "true"))
        return true;
    if (plat::SameText(s, "false"))
        return false;
    throw plat::EConvertError("StrToBool: invalid string [" + s + "]");
}

std::string prBoolToStr(bool value)
{
    return value ? "true" : "false";
}

bool prStrToFloatAnySep(const std::string& s, double& value)
{
    const char sep = plat::FormatSettings().DecimalSeparator;
    std::string t = s;
    for (char& c : t)
        if (c == '.' || c == ',')
            c = sep;
    return plat::TryStrToFloat(t, value);
}

std::string prAlignLeft(const std::string& s, int width)
{
    const int len = static_cast<int>(CharCount(s));
    if (width < 0)
        width = 0;
    if (len > width)
        return s.substr(0, ByteOffset(s, static_cast<size_t>(width)));
    return s + std::string(static_cast<size_t>(width - len), ' ');
}

std::string prAlignRight(const std::string& s, int width)
{
    const int len = static_cast<int>(CharCount(s));
    if (width < 0)
        width = 0;
    if (len > width)
        return s.substr(ByteOffset(s, static_cast<size_t>(len - width)));
    return std::string(static_cast<size_t>(width - len), ' ') + s;
}

std::string prAlignCenter(const std::string& s, int width)
{
    const int len = static_cast<int>(CharCount(s));
    if (width < 0)
        width = 0;
    if (len > width)
        return s.substr(0, ByteOffset(s, static_cast<size_t>(width)));
    const int before = std::max(0, width / 2 - len / 2);
    const int after = std::max(0, width - len - before);
    return std::string(static_cast<size_t>(before), ' ') + s + std::string(static_cast<size_t>(after), ' ');
}

namespace {

// Takes the first "code" followed by one more character out of format; true when found.
bool TakeSeparatorCode(std::string& format, const char* code, char& separator)
{
    const size_t p = format.find(code);
    if (p == std::string::npos || p + 3 >= format.size())
        return false;
    separator = format[p + 3];
    format.erase(p, 4);
    return true;
}

// The number of characters after the first "." in the part before the first ";".
int CurrencyDecimals(const std::string& format)
{
    const std::string first = format.substr(0, format.find(';'));
    const size_t dot = first.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(CharCount(first.substr(dot + 1)));
}

} // namespace

namespace {

std::string FormatVarValueWith(const std::string& format, const TprVarValue& value, const plat::TFormatSettings& fs)
{
    switch (value.vType) {
    case prvvtBoolean:
        return prBoolToStr(value.vBoolean);
    case prvvtDateTime:
        return plat::FormatDateTime(format.empty() ? fs.ShortDateFormat : format, value.vDouble, fs);
    case prvvtString:
        return format.empty() ? value.vString : plat::FormatMaskText(format, value.vString, fs);
    case prvvtInteger:
    case prvvtDouble: {
        const double d = value.vType == prvvtInteger ? value.vInteger : value.vDouble;
        if (format.find('$') != std::string::npos)
            return plat::FloatToStrF(d, plat::TFloatFormat::ffCurrency, 15, CurrencyDecimals(format), fs);
        if (!format.empty())
            return plat::FormatFloat(format, d, fs);
        return plat::FloatToStrF(d, plat::TFloatFormat::ffGeneral, 15, 0, fs);
    }
    default:
        return std::string();
    }
}

} // namespace

std::string prFormatVarValue(const std::string& formatText, const TprVarValue& value)
{
    // Without a display code (a backslash) the settings are used as they are; the codes change
    // a copy of them, so that the process-wide ones stay as they are whatever happens here.
    if (formatText.find('\\') == std::string::npos)
        return FormatVarValueWith(formatText, value, plat::FormatSettings());
    plat::TFormatSettings changed = plat::FormatSettings();
    std::string format = formatText;
    TakeSeparatorCode(format, "\\ds", changed.DecimalSeparator);
    TakeSeparatorCode(format, "\\ts", changed.ThousandSeparator);
    if (const size_t p = format.find("\\lmn"); p != std::string::npos) {
        format.erase(p, 4);
        for (int i = 0; i < 12; ++i)
            changed.LongMonthNames[static_cast<size_t>(i)] = prLoadStr(-272 - i);
    }
    return FormatVarValueWith(format, value, changed);
}

// Operators.

namespace {

enum KindBit : unsigned {
    kBool = 1u << prvvtBoolean,
    kInt = 1u << prvvtInteger,
    kDate = 1u << prvvtDateTime,
    kStr = 1u << prvvtString,
    kDbl = 1u << prvvtDouble,
    kObj = 1u << prvvtObject,
    kNull = 1u << prvvtNull,
};

unsigned Bit(const TprVarValue& v) { return 1u << v.vType; }

[[noreturn]] void InvalidOperands() { throw plat::Exception(prLoadStr(-164)); }
[[noreturn]] void IncompatibleOperands() { throw plat::Exception(prLoadStr(-163)); }

void Admit(const TprVarValue& a, const TprVarValue& b, unsigned admitted)
{
    if (!(Bit(a) & admitted) || !(Bit(b) & admitted))
        InvalidOperands();
}

int64_t AsInt64(const TprVarValue& v) { return prVarValueToInteger(v); }

size_t TextSize(const TprVarValue& v) { return v.vType == prvvtString ? v.vString.size() : 0; }

int CompareStrings(const std::string& a, const std::string& b)
{
    return a.compare(b); // by character codes; a prefix is smaller
}

// Comparison: -1, 0 or 1 by the rules of the kinds (doubles with the tolerance).
int Compare(const TprVarValue& a, const TprVarValue& b, bool& bothNull)
{
    bothNull = false;
    const unsigned both = Bit(a) | Bit(b);
    if (both & kStr)
        return CompareStrings(prVarValueToString(a), prVarValueToString(b));
    if (both & kDbl) {
        const double d = prVarValueToDouble(a) - prVarValueToDouble(b);
        return std::fabs(d) < kCompareTolerance ? 0 : (d < 0 ? -1 : 1);
    }
    if (both & kInt) {
        const int64_t x = AsInt64(a), y = AsInt64(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (both & kDate) {
        const double x = prVarValueToDateTime(a), y = prVarValueToDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    bothNull = true;
    return 0;
}

bool CompareResult(TprOperation op, int c, bool bothNull)
{
    if (bothNull)
        return op == TprOperation::Eq || op == TprOperation::Le || op == TprOperation::Ge;
    switch (op) {
    case TprOperation::Eq: return c == 0;
    case TprOperation::Ne: return c != 0;
    case TprOperation::Lt: return c < 0;
    case TprOperation::Gt: return c > 0;
    case TprOperation::Le: return c <= 0;
    case TprOperation::Ge: return c >= 0;
    default: return false;
    }
}

void Add(const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kInt | kDate | kStr | kDbl | kNull);
    const unsigned both = Bit(a) | Bit(b);
    if (both & kStr) {
        // A text longer than a template may build is refused before it is built (the text of a
        // number or a date is short enough not to count).
        plat::CheckPieceSize(static_cast<int64_t>(TextSize(a) + TextSize(b)), plat::kScriptPieceLimit);
        prVarValueSetString(r, prVarValueToString(a) + prVarValueToString(b));
    } else if (both & kDbl)
        prVarValueSetDouble(r, prVarValueToDouble(a) + prVarValueToDouble(b));
    else if (both == (kDate | kInt))
        prVarValueSetDateTime(r, a.vType == prvvtDateTime ? a.vDouble + b.vInteger : b.vDouble + a.vInteger);
    else if (both & kInt)
        SetIntegerOrDouble(r, AsInt64(a) + AsInt64(b));
    else if (both == kNull)
        prVarValueSetNull(r);
    else
        IncompatibleOperands();
}

void Sub(const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kInt | kDate | kDbl | kNull);
    const unsigned both = Bit(a) | Bit(b);
    if (a.vType == prvvtDateTime && b.vType == prvvtInteger)
        prVarValueSetDateTime(r, a.vDouble - b.vInteger);
    else if (both == kDate) {
        const double days = std::trunc(a.vDouble) - std::trunc(b.vDouble) + 1;
        SetIntegerOrDouble(r, days < 0 ? 0 : static_cast<int64_t>(days));
    } else if (both & kDbl)
        prVarValueSetDouble(r, prVarValueToDouble(a) - prVarValueToDouble(b));
    else if (both & kInt)
        SetIntegerOrDouble(r, AsInt64(a) - AsInt64(b));
    else if (both == kNull)
        prVarValueSetNull(r);
    else
        IncompatibleOperands();
}

void Mul(const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kInt | kDbl | kNull);
    const unsigned both = Bit(a) | Bit(b);
    if (both & kDbl)
        prVarValueSetDouble(r, prVarValueToDouble(a) * prVarValueToDouble(b));
    else if (both & kInt)
        SetIntegerOrDouble(r, AsInt64(a) * AsInt64(b));
    else
        prVarValueSetNull(r);
}

void Div(const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kInt | kDbl | kNull);
    const unsigned both = Bit(a) | Bit(b);
    if (b.vType == prvvtNull || !(both & (kDbl | kInt))) {
        prVarValueSetNull(r);
        return;
    }
    const double divisor = prVarValueToDouble(b);
    if (divisor == 0)
        prVarValueSetNull(r);
    else
        prVarValueSetDouble(r, prVarValueToDouble(a) / divisor);
}

void Pow(const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kInt | kDbl | kNull);
    const unsigned both = Bit(a) | Bit(b);
    if (!(both & (kDbl | kInt))) {
        prVarValueSetNull(r);
        return;
    }
    const double p = std::pow(prVarValueToDouble(a), prVarValueToDouble(b));
    if (both & kDbl)
        prVarValueSetDouble(r, p);
    else if (std::isfinite(p) && std::fabs(p) <= std::numeric_limits<int32_t>::max())
        prVarValueSetInteger(r, prFloatToIntRound(p));
    else
        prVarValueSetDouble(r, p); // beyond 32 bits: a Double, never a wrapped number
}

void Logic(TprOperation op, const TprVarValue& a, const TprVarValue& b, TprVarValue& r)
{
    Admit(a, b, kBool | kInt);
    if (a.vType != b.vType)
        IncompatibleOperands();
    const bool isAnd = op == TprOperation::And;
    if (a.vType == prvvtBoolean)
        prVarValueSetBoolean(r, isAnd ? (a.vBoolean && b.vBoolean) : (a.vBoolean || b.vBoolean));
    else
        prVarValueSetInteger(r, isAnd ? (a.vInteger & b.vInteger) : (a.vInteger | b.vInteger));
}

} // namespace

void prBinaryOperation(TprOperation op, const TprVarValue& left, const TprVarValue& right, TprVarValue& result)
{
    switch (op) {
    case TprOperation::Add: Add(left, right, result); return;
    case TprOperation::Sub: Sub(left, right, result); return;
    case TprOperation::Mul: Mul(left, right, result); return;
    case TprOperation::Div: Div(left, right, result); return;
    case TprOperation::Pow: Pow(left, right, result); return;
    case TprOperation::And:
    case TprOperation::Or: Logic(op, left, right, result); return;
    case TprOperation::Eq:
    case TprOperation::Ne:
    case TprOperation::Lt:
    case TprOperation::Gt:
    case TprOperation::Le:
    case TprOperation::Ge: {
        Admit(left, right, kInt | kDate | kStr | kDbl | kNull);
        bool bothNull;
        const int c = Compare(left, right, bothNull);
        prVarValueSetBoolean(result, CompareResult(op, c, bothNull));
        return;
    }
    default: InvalidOperands();
    }
}

void prUnaryOperation(TprOperation op, const TprVarValue& operand, TprVarValue& result)
{
    switch (op) {
    case TprOperation::Plus:
        result = operand;
        return;
    case TprOperation::Not:
        if (operand.vType == prvvtBoolean)
            prVarValueSetBoolean(result, !operand.vBoolean);
        else if (operand.vType == prvvtInteger)
            prVarValueSetInteger(result, ~operand.vInteger);
        else if (operand.vType == prvvtNull)
            prVarValueSetNull(result);
        else
            InvalidOperands();
        return;
    case TprOperation::Neg:
        if (operand.vType == prvvtInteger)
            prVarValueSetDouble(result, -static_cast<double>(operand.vInteger));
        else if (operand.vType == prvvtDouble)
            prVarValueSetDouble(result, -operand.vDouble);
        else if (operand.vType == prvvtNull)
            prVarValueSetNull(result);
        else
            InvalidOperands();
        return;
    default: InvalidOperands();
    }
}

bool prVarValueLess(const TprVarValue& left, const TprVarValue& right)
{
    TprVarValue r;
    prBinaryOperation(TprOperation::Lt, left, right, r);
    return r.vBoolean;
}

bool prVarValueGreater(const TprVarValue& left, const TprVarValue& right)
{
    TprVarValue r;
    prBinaryOperation(TprOperation::Gt, left, right, r);
    return r.vBoolean;
}

} // namespace auxreport
