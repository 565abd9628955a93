#include "auxreport/core/expr/number_routines.h"

#include <cmath>
#include <limits>

#include "platform/rtl/hex_digits.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

std::function<int64_t(double)> prRoundHook;

namespace {

constexpr int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000};

double PowerOfTen(int n)
{
    return n <= 5 ? static_cast<double>(kPowers[n]) : std::pow(10.0, n);
}

double HalfAwayFromZero(double x)
{
    return prTruncFloat(x < 0 ? x - 0.5 : x + 0.5);
}

} // namespace

int32_t prFloatToIntRound(double x)
{
    const int64_t r = prRoundHook ? prRoundHook(x) : plat::Round(x);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw plat::EConvertError(plat::FloatToStr(x) + " is out of the integer range");
    return static_cast<int32_t>(r);
}

double prTruncFloat(double x)
{
    return std::trunc(x);
}

double vgrRoundTo(double x, int n)
{
    if (n == 0)
        return std::nearbyint(x); // the default rounding mode: halves to even
    if (n > 0) {
        const double p = PowerOfTen(n);
        return HalfAwayFromZero(x * p) / p;
    }
    const double p = PowerOfTen(-n);
    return HalfAwayFromZero(x / p) * p;
}

double prRoundDecimals(int n, double x)
{
    const double p = PowerOfTen(n < 0 ? 0 : n);
    return std::nearbyint(x * p) / p;
}

bool vgrIsZero(double x, double tolerance)
{
    return std::fabs(x) <= (tolerance == 0 ? 1e-12 : tolerance);
}

bool vgrIsZeroExt(long double x, long double tolerance)
{
    return std::fabs(x) <= (tolerance == 0 ? 1e-16L : tolerance);
}

bool vgrTryHexToInt(const std::string& text, int32_t& value)
{
    if (text.size() > 8)
        return false;
    uint32_t v = 0;
    for (char c : text) {
        const int d = plat::HexDigitValue(c);
        if (d < 0)
            return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    value = static_cast<int32_t>(v);
    return true;
}

int32_t vgrHexToIntDef(const std::string& text, int32_t def)
{
    int32_t v;
    return vgrTryHexToInt(text, v) ? v : def;
}

} // namespace auxreport
