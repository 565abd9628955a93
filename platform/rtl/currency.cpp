// Currency arithmetic: exact fixed point with four decimals, halves to even.
#include "platform/rtl/currency.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/float_decimal.h"

namespace plat {

namespace {

using int128 = __int128;

// num / den rounded to the nearest integer, halves to the even neighbour.
int128 DivideHalfEven(int128 num, int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int128 q = num / den;
    int128 r = num % den; // same sign as num
    int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

Currency Checked(int128 raw)
{
    if (raw > INT64_MAX || raw < INT64_MIN)
        throw EOverflow("Floating point overflow");
    return Currency::FromRaw(static_cast<int64_t>(raw));
}

} // namespace

Currency Currency::FromDouble(double v)
{
    int64_t raw;
    if (!detail::DecimalToCurrencyRaw(detail::DecimalFromDouble(v), raw))
        throw EInvalidOp("Invalid floating point operation");
    return FromRaw(raw);
}

Currency operator*(Currency a, Currency b)
{
    return Checked(DivideHalfEven(static_cast<int128>(a.raw) * b.raw, 10000));
}

Currency operator/(Currency a, Currency b)
{
    if (b.raw == 0)
        throw EZeroDivide("Floating point division by zero");
    return Checked(DivideHalfEven(static_cast<int128>(a.raw) * 10000, b.raw));
}

Currency RoundCurrency(Currency value, int decimals)
{
    static constexpr int64_t kUnits[] = {10000, 1000, 100, 10, 1};
    int64_t unit = kUnits[decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals)];
    return Checked(DivideHalfEven(value.raw, unit) * unit);
}

} // namespace plat
