#include "platform/rtl/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace plat::detail {

namespace {

void Normalize(Decimal& d)
{
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        d.negative = false;
        return;
    }
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

} // namespace

Decimal DecimalFromDouble(double value)
{
    Decimal d;
    if (std::isnan(value)) {
        d.special = Decimal::NaN;
        return d;
    }
    if (std::isinf(value)) {
        d.special = value < 0 ? Decimal::NegInf : Decimal::PosInf;
        return d;
    }
    if (value == 0)
        return d;
    d.negative = value < 0;
    char digits[kShortestDigitsSize];
    d.digits.assign(digits, ShortestDigits(value, digits, d.exponent));
    return d;
}

int ShortestDigits(double value, char* digits, int& exponent)
{
    // Shortest round-trip digits as "d.ddde-XX": the first digit is never zero and the
    // mantissa has no trailing zeros, so the digits need no normalising.
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
    char* e = std::find(buf, end, 'e');
    int count = 0;
    for (const char* p = buf; p != e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exp10 = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exp10);
    exponent = exp10 + 1;
    return count;
}

void RoundShortestDigits(char* digits, int& count, int& exponent, int decimals)
{
    const int keep = exponent + decimals;
    if (keep >= count)
        return;
    const bool up = keep >= 0 && digits[keep] >= '5';
    count = std::max(keep, 0);
    if (!up)
        return;
    int i = count - 1;
    while (i >= 0 && digits[i] == '9')
        --i;
    if (i < 0) {
        digits[0] = '1';
        count = 1;
        exponent++;
    } else {
        digits[i]++;
        count = i + 1;
    }
}

Decimal DecimalFromCurrency(Currency value)
{
    uint64_t magnitude = value.raw < 0 ? 0 - static_cast<uint64_t>(value.raw) : static_cast<uint64_t>(value.raw);
    Decimal d;
    d.maxPrecision = 19;
    d.negative = value.raw < 0;
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    Normalize(d);
    return d;
}

Decimal DecimalFromDigits(bool negative, std::string digits, int exponent)
{
    Decimal d;
    d.negative = negative;
    d.digits = std::move(digits);
    d.exponent = exponent;
    Normalize(d);
    return d;
}

void RoundDecimal(Decimal& d, int precision, int decimals)
{
    if (d.special != Decimal::Finite || d.digits.empty())
        return;
    long long keep = std::min<long long>(precision, static_cast<long long>(d.exponent) + decimals);
    if (keep >= static_cast<long long>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        Normalize(d);
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        long long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent++;
        } else {
            d.digits[i]++;
        }
    }
    Normalize(d);
}

bool DecimalToCurrencyRaw(const Decimal& d, int64_t& raw)
{
    if (d.special != Decimal::Finite)
        return false;
    if (d.digits.empty()) {
        raw = 0;
        return true;
    }
    long long intCount = static_cast<long long>(d.exponent) + 4; // digits before the point of value*10^4
    if (intCount > 19)
        return false;
    unsigned __int128 whole = 0;
    for (long long i = 0; i < intCount; ++i)
        whole = whole * 10 + (i < static_cast<long long>(d.digits.size()) ? d.digits[i] - '0' : 0);
    // The rest decides the rounding: above, below or exactly a half.
    std::string rest = intCount >= 0 ? (intCount < static_cast<long long>(d.digits.size()) ? d.digits.substr(intCount) : "")
                                     : std::string(static_cast<size_t>(-intCount), '0') + d.digits;
    if (!rest.empty()) {
        bool up = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        if (rest[0] == '5' && !up)
            up = (whole % 2) == 1;
        if (up)
            whole++;
    }
    unsigned __int128 limit = d.negative ? (static_cast<unsigned __int128>(1) << 63)
                                         : (static_cast<unsigned __int128>(1) << 63) - 1;
    if (whole > limit)
        return false;
    raw = d.negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(whole)) : static_cast<int64_t>(whole);
    return true;
}

std::string IntegerDigits(const Decimal& d)
{
    if (d.exponent <= 0)
        return "0";
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.exponent));
    s.append(static_cast<size_t>(d.exponent) - s.size(), '0');
    return s;
}

std::string FractionDigits(const Decimal& d)
{
    if (d.exponent >= static_cast<int>(d.digits.size()))
        return {};
    if (d.exponent >= 0)
        return d.digits.substr(d.exponent);
    return std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
}

size_t CodePointCount(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace plat::detail
