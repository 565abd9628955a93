// Variant operators and comparison.
//
// Both operands are first brought to one common kind:
//   - Null in any operation gives Null (comparisons: see VarCompare);
//   - Empty takes the other operand's kind (it is 0, the empty string or False); two Empty
//     operands are Integer zeros;
//   - text with text stays text: "+" concatenates, the other arithmetic works on Double;
//   - text with a number is converted to that number's kind, where Integer and Int64 become
//     Double ("1" + 2 is the Double 3); text with Currency or Date is read as Currency or as a
//     date; text with Boolean is read as a Boolean in comparisons and logic, as Double in
//     arithmetic;
//   - otherwise the wider kind wins: Boolean < Integer < Int64 < Currency < Double < Date, Boolean
//     counting as -1 (True) or 0.
// Integer kinds (Smallint, ShortInt, Byte, Word, Integer) compute as Integer; LongWord and Int64
// as Int64. An Integer result that overflows becomes Int64, an Int64 one Double. Single computes
// as Double. Date + and - a number stay Date; Date - Date (text read as a date included), and any
// other operation on dates, give Double. "/" gives Double (Currency for Currency operands). div, mod, shl, shr and the
// logical operators work on Integer (Int64 when an operand is Int64), rounding floating values;
// and, or, xor and not on Booleans (or the texts "True"/"False") give Booleans.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/strings.h"
#include "platform/rtl/variant.h"

namespace plat {

namespace {

// In widening order from Boolean to Date.
enum class Kind { Empty, Null, Boolean, Int, Int64, Currency, Double, Date, String, Other };

Kind KindOf(const Variant& v)
{
    switch (v.VarType()) {
    case varEmpty: return Kind::Empty;
    case varNull: return Kind::Null;
    case varBoolean: return Kind::Boolean;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
        return Kind::Int;
    case varLongWord: case varInt64: return Kind::Int64;
    case varCurrency: return Kind::Currency;
    case varSingle: case varDouble: return Kind::Double;
    case varDate: return Kind::Date;
    case varString: case varOleStr: return Kind::String;
    default: return Kind::Other;
    }
}

[[noreturn]] void InvalidOp() { throw EVariantError("Invalid variant operation"); }

void CheckOperand(Kind k)
{
    if (k == Kind::Other)
        InvalidOp();
}

Kind CommonKind(Kind a, Kind b)
{
    if (a == b)
        return a;
    if (a == Kind::Empty)
        return b;
    if (b == Kind::Empty)
        return a;
    if (a == Kind::String || b == Kind::String) {
        const Kind other = a == Kind::String ? b : a;
        if (other == Kind::Int || other == Kind::Int64)
            return Kind::Double;
        return other;
    }
    return a > b ? a : b;
}

Kind ArithmeticKind(Kind a, Kind b)
{
    const Kind k = CommonKind(a, b);
    if (k == Kind::Empty)
        return Kind::Int;
    if (k == Kind::Boolean)
        return a == Kind::String || b == Kind::String ? Kind::Double : Kind::Int;
    return k;
}

bool FitsInt32(int64_t v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

Variant IntegerResult(int64_t v) { return FitsInt32(v) ? Variant(static_cast<int>(v)) : Variant(static_cast<long long>(v)); }

// A floating operand: text next to a date is read as a date.
double FloatOf(const Variant& v, Kind k) { return k == Kind::Date ? v.AsDate() : v.AsDouble(); }

double FloatArithmetic(double x, double y, VarOp op)
{
    const double r = op == VarOp::Add ? x + y : op == VarOp::Subtract ? x - y : x * y;
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
        throw EOverflow("Floating point overflow");
    return r;
}

Variant Int64Arithmetic(const Variant& a, const Variant& b, VarOp op)
{
    const int64_t x = a.AsInt64();
    const int64_t y = b.AsInt64();
    long long r = 0;
    const bool overflow = op == VarOp::Add        ? __builtin_add_overflow(x, y, &r)
                          : op == VarOp::Subtract ? __builtin_sub_overflow(x, y, &r)
                                                  : __builtin_mul_overflow(x, y, &r);
    if (overflow)
        return Variant(FloatArithmetic(static_cast<double>(x), static_cast<double>(y), op));
    return Variant(r);
}

Variant CurrencyArithmetic(const Variant& a, const Variant& b, VarOp op)
{
    const Currency x = a.AsCurrency();
    const Currency y = b.AsCurrency();
    if (op == VarOp::Multiply)
        return Variant(x * y);
    long long r = 0;
    if (op == VarOp::Add ? __builtin_add_overflow(x.raw, y.raw, &r) : __builtin_sub_overflow(x.raw, y.raw, &r))
        throw EOverflow("Floating point overflow");
    return Variant(Currency::FromRaw(r));
}

// +, - and *.
Variant Arithmetic(const Variant& a, const Variant& b, VarOp op, Kind ka, Kind kb)
{
    switch (ArithmeticKind(ka, kb)) {
    case Kind::String:
        if (op == VarOp::Add)
            return Variant(a.AsString() + b.AsString());
        return Variant(FloatArithmetic(a.AsDouble(), b.AsDouble(), op));
    case Kind::Int: {
        const int64_t x = a.AsInteger();
        const int64_t y = b.AsInteger();
        return IntegerResult(op == VarOp::Add ? x + y : op == VarOp::Subtract ? x - y : x * y);
    }
    case Kind::Int64:
        return Int64Arithmetic(a, b, op);
    case Kind::Currency:
        return CurrencyArithmetic(a, b, op);
    case Kind::Date: {
        const double r = FloatArithmetic(FloatOf(a, Kind::Date), FloatOf(b, Kind::Date), op);
        // The difference of two dates (text read as a date counts as one) is a number of days.
        auto dateLike = [](Kind k) { return k == Kind::Date || k == Kind::String; };
        const bool staysDate = op == VarOp::Add || (op == VarOp::Subtract && !(dateLike(ka) && dateLike(kb)));
        return staysDate ? VarFromDateTime(r) : Variant(r);
    }
    default:
        return Variant(FloatArithmetic(a.AsDouble(), b.AsDouble(), op));
    }
}

Variant Division(const Variant& a, const Variant& b, Kind ka, Kind kb)
{
    const Kind k = ArithmeticKind(ka, kb);
    if (k == Kind::Currency) {
        const Currency y = b.AsCurrency();
        const Currency x = a.AsCurrency();
        if (y.raw == 0) {
            if (x.raw == 0)
                throw EInvalidOp("Invalid floating point operation");
            throw EZeroDivide("Floating point division by zero");
        }
        return Variant(x / y);
    }
    const double x = FloatOf(a, k);
    const double y = FloatOf(b, k);
    if (y == 0) {
        if (x == 0 || std::isnan(x))
            throw EInvalidOp("Invalid floating point operation");
        throw EZeroDivide("Floating point division by zero");
    }
    const double r = x / y;
    if (std::isinf(r) && std::isfinite(x))
        throw EOverflow("Floating point overflow");
    return Variant(r);
}

// A Boolean, or text that reads as one.
bool IsBooleanLike(const Variant& v, Kind k)
{
    if (k == Kind::Boolean)
        return true;
    if (k != Kind::String)
        return false;
    const std::string t = Trim(v.AsString());
    return SameText(t, "True") || SameText(t, "False");
}

template <class T>
T IntegerOp(T x, T y, VarOp op)
{
    using U = std::make_unsigned_t<T>;
    constexpr int bitsMask = sizeof(T) * 8 - 1;
    switch (op) {
    case VarOp::ShiftLeft: return static_cast<T>(static_cast<U>(x) << (y & bitsMask));
    case VarOp::ShiftRight: return static_cast<T>(static_cast<U>(x) >> (y & bitsMask));
    case VarOp::And: return x & y;
    case VarOp::Or: return x | y;
    case VarOp::Xor: return x ^ y;
    default: break;
    }
    if (y == 0)
        throw EDivByZero("Division by zero");
    if (y == -1) // the one quotient that can overflow: the type's minimum divided by -1
        return op == VarOp::Modulus ? T(0) : static_cast<T>(-static_cast<U>(x));
    return op == VarOp::IntDivide ? x / y : x % y;
}

// div, mod, shl, shr, and, or, xor.
Variant IntegerOperation(const Variant& a, const Variant& b, VarOp op, Kind ka, Kind kb)
{
    const bool logical = op == VarOp::And || op == VarOp::Or || op == VarOp::Xor;
    const bool boolA = IsBooleanLike(a, ka);
    const bool boolB = IsBooleanLike(b, kb);
    // Boolean logic when one side is Boolean and the other Boolean too (or Empty, i.e. False).
    if (logical && (boolA || boolB) && (boolA || ka == Kind::Empty) && (boolB || kb == Kind::Empty)) {
        const bool x = a.AsBoolean();
        const bool y = b.AsBoolean();
        return Variant(op == VarOp::And ? x && y : op == VarOp::Or ? x || y : x != y);
    }
    if (ka == Kind::Int64 || kb == Kind::Int64) {
        const int64_t x = a.AsInt64();
        const int64_t y = b.AsInt64();
        if (op == VarOp::IntDivide && y == -1 && x == std::numeric_limits<int64_t>::min())
            throw EIntOverflow("Integer overflow");
        return Variant(static_cast<long long>(IntegerOp<int64_t>(x, y, op)));
    }
    const int32_t x = a.AsInteger();
    const int32_t y = b.AsInteger();
    if (op == VarOp::IntDivide && y != 0) // Integer's minimum div -1 goes to Int64
        return IntegerResult(static_cast<int64_t>(x) / y);
    return Variant(IntegerOp<int32_t>(x, y, op));
}

} // namespace

Variant VarBinaryOp(const Variant& left, const Variant& right, VarOp op)
{
    const Kind ka = KindOf(left);
    const Kind kb = KindOf(right);
    if (ka == Kind::Null || kb == Kind::Null)
        return Null();
    CheckOperand(ka);
    CheckOperand(kb);
    switch (op) {
    case VarOp::Add:
    case VarOp::Subtract:
    case VarOp::Multiply:
        return Arithmetic(left, right, op, ka, kb);
    case VarOp::Divide:
        return Division(left, right, ka, kb);
    default:
        return IntegerOperation(left, right, op, ka, kb);
    }
}

Variant VarNeg(const Variant& v)
{
    switch (KindOf(v)) {
    case Kind::Null:
        return Null();
    case Kind::Empty:
    case Kind::Boolean:
    case Kind::Int:
        return IntegerResult(-static_cast<int64_t>(v.AsInteger()));
    case Kind::Int64: {
        const int64_t x = v.AsInt64();
        if (x == std::numeric_limits<int64_t>::min())
            return Variant(-static_cast<double>(x));
        return Variant(static_cast<long long>(-x));
    }
    case Kind::Currency:
        return Variant(-v.AsCurrency());
    case Kind::Date:
        return VarFromDateTime(-v.AsDate());
    case Kind::Double:
        if (v.VarType() == varSingle)
            return Variant(-static_cast<float>(v.AsDouble()));
        return Variant(-v.AsDouble());
    case Kind::String:
        return Variant(-v.AsDouble());
    default:
        InvalidOp();
    }
}

Variant VarNot(const Variant& v)
{
    const Kind k = KindOf(v);
    if (k == Kind::Null)
        return Null();
    CheckOperand(k);
    if (IsBooleanLike(v, k))
        return Variant(!v.AsBoolean());
    if (k == Kind::Int64)
        return Variant(static_cast<long long>(~v.AsInt64()));
    return Variant(~v.AsInteger());
}

// Null equals Null and is lower than every other value (Empty included), so sorting puts Nulls
// first and "=" with one Null operand is False. Text against text compares with the locale's
// case-sensitive collation; Booleans order False before True.
int VarCompare(const Variant& left, const Variant& right)
{
    const Kind ka = KindOf(left);
    const Kind kb = KindOf(right);
    if (ka == Kind::Null || kb == Kind::Null)
        return (ka == Kind::Null ? 0 : 1) - (kb == Kind::Null ? 0 : 1);
    CheckOperand(ka);
    CheckOperand(kb);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (const Kind k = CommonKind(ka, kb)) {
    case Kind::Empty:
        return 0;
    case Kind::String:
        return sign(AnsiCompareStr(left.AsString(), right.AsString()), 0);
    case Kind::Boolean:
        return sign(left.AsBoolean(), right.AsBoolean());
    case Kind::Int:
    case Kind::Int64:
        return sign(left.AsInt64(), right.AsInt64());
    case Kind::Currency:
        return sign(left.AsCurrency().raw, right.AsCurrency().raw);
    default:
        return sign(FloatOf(left, k), FloatOf(right, k));
    }
}

} // namespace plat
