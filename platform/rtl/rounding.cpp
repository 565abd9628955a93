// Rounding to integers: Round (halves to even), Trunc, Frac, Int, MulDiv.
#include <cmath>

#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;

int64_t CheckedInt64(double whole)
{
    if (!(whole >= -kTwo63 && whole < kTwo63))
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<int64_t>(whole);
}

} // namespace

int64_t Round(double value)
{
    if (std::isnan(value))
        throw EInvalidOp("Invalid floating point operation");
    double lower = std::floor(value);
    double diff = value - lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0))
        lower += 1;
    return CheckedInt64(lower);
}

int64_t Trunc(double value)
{
    return CheckedInt64(std::trunc(value));
}

double Frac(double value)
{
    return value - std::trunc(value);
}

double Int(double value)
{
    return std::trunc(value);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t q = product / c;
    int64_t r = product % c;
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<int64_t>(c) : c))
        q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q < INT32_MIN || q > INT32_MAX)
        return -1;
    return static_cast<int>(q);
}

} // namespace plat
