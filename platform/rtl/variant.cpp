// Variant: construction, conversions, type names and diagnostics output.
#include "platform/rtl/variant.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <ostream>

#include "platform/rtl/strings.h"

namespace plat {

namespace {

// A date-time value as text: the time alone when its date part is 0, the date alone when its time
// part is 0, otherwise both (a time of day never shows the base date 30-12-1899).
std::string DateValueToStr(TDateTime d)
{
    const double day = std::trunc(d);
    if (day == 0)
        return TimeToStr(d);
    if (d == day)
        return DateToStr(d);
    return DateTimeToStr(d);
}

[[noreturn]] void CastError(TVarType from, TVarType to)
{
    throw EVariantError("Could not convert variant of type (" + VarTypeName(from) + ") into type (" +
                        VarTypeName(to) + ")");
}

[[noreturn]] void OverflowError(TVarType from, TVarType to)
{
    throw EVariantError("Overflow while converting variant of type (" + VarTypeName(from) +
                        ") into type (" + VarTypeName(to) + ")");
}

bool IsFloatType(TVarType vt) { return vt == varSingle || vt == varDouble || vt == varDate; }
bool IsTextType(TVarType vt) { return vt == varString || vt == varOleStr; }

// Rounds half to even; false when the value lies outside the 64-bit range (or is not a number).
bool RoundToInt64(double d, int64_t& out)
{
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    out = static_cast<int64_t>(std::nearbyint(d));
    return true;
}

// Currency's value rounded to an integer, halves to even.
int64_t RoundCurrencyToInt(Currency c)
{
    int64_t q = c.raw / 10000;
    int64_t r = c.raw % 10000;
    int64_t absR = r < 0 ? -r : r;
    if (absR > 5000 || (absR == 5000 && (q % 2) != 0))
        q += r < 0 ? -1 : 1;
    return q;
}

// Text as a number: a decimal or hexadecimal integer, else a floating number written with the
// format settings' decimal separator.
bool TextToDouble(std::string_view s, double& out)
{
    const std::string t = Trim(s);
    int64_t i = 0;
    if (TryStrToInt64(t, i)) {
        out = static_cast<double>(i);
        return true;
    }
    return TryStrToFloat(t, out);
}

bool TextToInt64(std::string_view s, int64_t& out)
{
    const std::string t = Trim(s);
    if (TryStrToInt64(t, out))
        return true;
    double d = 0;
    return TryStrToFloat(t, d) && RoundToInt64(d, out);
}

constexpr double kCurrencyLimit = 922337203685477.5807;

} // namespace

// --- construction -----------------------------------------------------------------------------

Variant::Variant(bool v) : vt_(varBoolean) { i_ = v ? 1 : 0; }
Variant::Variant(signed char v) : vt_(varShortInt) { i_ = v; }
Variant::Variant(unsigned char v) : vt_(varByte) { i_ = v; }
Variant::Variant(short v) : vt_(varSmallint) { i_ = v; }
Variant::Variant(unsigned short v) : vt_(varWord) { i_ = v; }
Variant::Variant(int v) : vt_(varInteger) { i_ = v; }
Variant::Variant(unsigned v) : vt_(varLongWord) { i_ = v; }
Variant::Variant(long v) : vt_(varInt64) { i_ = v; }
Variant::Variant(long long v) : vt_(varInt64) { i_ = v; }
Variant::Variant(unsigned long v) : Variant(static_cast<unsigned long long>(v)) {}
Variant::Variant(unsigned long long v)
{
    if (v <= static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())) {
        vt_ = varInt64;
        i_ = static_cast<int64_t>(v);
    } else {
        vt_ = varDouble;
        d_ = static_cast<double>(v);
    }
}
Variant::Variant(float v) : vt_(varSingle) { d_ = v; }
Variant::Variant(double v) : vt_(varDouble) { d_ = v; }
Variant::Variant(Currency v) : vt_(varCurrency) { i_ = v.raw; }
Variant::Variant(char v) : vt_(varString), s_(1, v) {}
Variant::Variant(const char* v) : vt_(varString), s_(v ? v : "") {}
Variant::Variant(std::string v) : vt_(varString), s_(std::move(v)) {}
Variant::Variant(std::string_view v) : vt_(varString), s_(v) {}
Variant::Variant(std::shared_ptr<IDispatchLike> v) : vt_(varDispatch), ref_(std::move(v)) {}

Variant Null() { return Variant::OfType(varNull); }

Variant VarFromDateTime(TDateTime value)
{
    Variant v = Variant::OfType(varDate);
    v.d_ = value;
    return v;
}

// --- conversions ------------------------------------------------------------------------------

int64_t Variant::ToInteger(TVarType target, int64_t lo, int64_t hi) const
{
    int64_t r = 0;
    if (vt_ == varEmpty)
        return 0;
    if (vt_ == varBoolean)
        r = i_ ? -1 : 0; // True is -1 as a number
    else if (VarTypeIsInteger(vt_))
        r = i_;
    else if (vt_ == varCurrency)
        r = RoundCurrencyToInt(Currency::FromRaw(i_));
    else if (IsFloatType(vt_)) {
        if (!RoundToInt64(d_, r))
            OverflowError(vt_, target);
    } else if (IsTextType(vt_)) {
        if (!TextToInt64(s_, r))
            CastError(vt_, target);
    } else
        CastError(vt_, target);
    if (r < lo || r > hi)
        OverflowError(vt_, target);
    return r;
}

double Variant::ToFloat(TVarType target) const
{
    if (vt_ == varEmpty)
        return 0;
    if (vt_ == varBoolean)
        return i_ ? -1 : 0;
    if (VarTypeIsInteger(vt_))
        return static_cast<double>(i_);
    if (vt_ == varCurrency)
        return Currency::FromRaw(i_).ToDouble();
    if (IsFloatType(vt_))
        return d_;
    double d = 0;
    if (IsTextType(vt_) && TextToDouble(s_, d))
        return d;
    CastError(vt_, target);
}

int32_t Variant::AsInteger() const
{
    return static_cast<int32_t>(ToInteger(varInteger, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
}

int64_t Variant::AsInt64() const
{
    return ToInteger(varInt64, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

double Variant::AsDouble() const { return ToFloat(varDouble); }

TDateTime Variant::AsDate() const
{
    TDateTime d = 0;
    if (IsTextType(vt_) && TryStrToDateTime(Trim(s_), d))
        return d;
    return ToFloat(varDate);
}

Currency Variant::AsCurrency() const
{
    if (vt_ == varCurrency)
        return Currency::FromRaw(i_);
    if (VarTypeIsInteger(vt_) || vt_ == varBoolean)
        return Currency::FromInt(ToInteger(varCurrency, -922337203685477, 922337203685477));
    if (IsTextType(vt_)) {
        Currency c;
        if (TryStrToCurr(Trim(s_), c))
            return c;
    }
    const double d = ToFloat(varCurrency);
    if (!(std::fabs(d) < kCurrencyLimit))
        OverflowError(vt_, varCurrency);
    return Currency::FromDouble(d);
}

bool Variant::AsBoolean() const
{
    if (vt_ == varBoolean || VarTypeIsInteger(vt_) || vt_ == varCurrency)
        return i_ != 0;
    if (IsTextType(vt_)) {
        const std::string t = Trim(s_);
        if (SameText(t, "True"))
            return true;
        if (SameText(t, "False"))
            return false;
    }
    return ToFloat(varBoolean) != 0;
}

std::string Variant::AsString() const
{
    switch (vt_) {
    case varEmpty:
        return {};
    case varBoolean:
        return i_ ? "True" : "False";
    case varSingle:
        return FloatToStrF(d_, TFloatFormat::ffGeneral, 7, 0);
    case varDouble:
        return FloatToStr(d_);
    case varDate:
        return DateValueToStr(d_);
    case varCurrency:
        return CurrToStr(Currency::FromRaw(i_));
    case varString:
    case varOleStr:
        return s_;
    default:
        if (VarTypeIsInteger(vt_))
            return std::to_string(i_);
        CastError(vt_, varString);
    }
}

std::shared_ptr<IDispatchLike> Variant::AsDispatch() const
{
    if (vt_ != varDispatch)
        CastError(vt_, varDispatch);
    return std::static_pointer_cast<IDispatchLike>(ref_);
}

Variant VarAsType(const Variant& value, TVarType type)
{
    if (type == value.vt_ || type == varVariant)
        return value;
    auto integer = [&](int64_t lo, int64_t hi) { return value.ToInteger(type, lo, hi); };
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Null();
    case varShortInt:
        return Variant(static_cast<signed char>(integer(-128, 127)));
    case varByte:
        return Variant(static_cast<unsigned char>(integer(0, 255)));
    case varSmallint:
        return Variant(static_cast<short>(integer(-32768, 32767)));
    case varWord:
        return Variant(static_cast<unsigned short>(integer(0, 65535)));
    case varInteger:
        return Variant(value.AsInteger());
    case varLongWord:
        return Variant(static_cast<unsigned>(integer(0, 4294967295LL)));
    case varInt64:
        return Variant(static_cast<long long>(value.AsInt64()));
    case varSingle: {
        const double d = value.ToFloat(varSingle);
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            OverflowError(value.vt_, varSingle);
        return Variant(static_cast<float>(d));
    }
    case varDouble:
        return Variant(value.AsDouble());
    case varCurrency:
        return Variant(value.AsCurrency());
    case varDate:
        return VarFromDateTime(value.AsDate());
    case varBoolean:
        return Variant(value.AsBoolean());
    case varString:
    case varOleStr: {
        Variant r(value.AsString());
        r.vt_ = type;
        return r;
    }
    case varDispatch:
        return Variant(value.AsDispatch());
    default:
        throw EVariantError("Invalid variant type conversion");
    }
}

// --- helpers ----------------------------------------------------------------------------------

bool VarIsStr(const Variant& v) { return IsTextType(v.VarType()); }

bool VarIsNumeric(const Variant& v)
{
    const TVarType vt = v.VarType();
    return VarTypeIsInteger(vt) || vt == varSingle || vt == varDouble || vt == varCurrency;
}

std::string VarToStr(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

std::string VarTypeName(TVarType type)
{
    if (type & varArray)
        return "Array " + VarTypeName(type & ~varArray);
    if (type & varByRef)
        return "Ref " + VarTypeName(type & ~varByRef);
    switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varDispatch: return "Dispatch";
    case varError: return "Error";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varUnknown: return "Unknown";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varString: return "String";
    default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "$%04X", static_cast<unsigned>(type));
        return buf;
    }
    }
}

std::ostream& operator<<(std::ostream& os, const Variant& v)
{
    const TVarType vt = v.VarType();
    if (vt == varEmpty || vt == varNull || vt == varDispatch)
        return os << VarTypeName(vt);
    if (v.IsArray()) {
        os << VarTypeName(vt);
        for (int d = 1; d <= v.DimCount(); ++d)
            os << '[' << v.LowBound(d) << ".." << v.HighBound(d) << ']';
        if (v.DimCount() == 1) {
            os << '{';
            for (int i = v.LowBound(1); i <= v.HighBound(1); ++i)
                os << (i > v.LowBound(1) ? ", " : "") << v.GetElement({i});
            os << '}';
        }
        return os;
    }
    os << VarTypeName(vt) << '(';
    if (IsFloatType(vt))
        os << std::setprecision(17) << v.AsDouble();
    else if (IsTextType(vt))
        os << '"' << v.AsString() << '"';
    else if (vt == varCurrency)
        os << std::setprecision(19) << v.AsCurrency().ToDouble();
    else if (vt == varBoolean || VarTypeIsInteger(vt))
        os << v.AsString();
    return os << ')';
}

} // namespace plat
