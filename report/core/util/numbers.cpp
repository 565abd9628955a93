#include "report/core/util/numbers.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/rtl/float_decimal.h"
#include "platform/rtl/page_list.h"
#include "platform/rtl/sysutils.h"

namespace report {

double frxParseFloat(std::string_view text)
{
    const char separator = plat::FormatSettings().DecimalSeparator;
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            continue;
        s += c == ',' || c == '.' ? separator : c;
    }
    return plat::StrToFloat(s);
}

std::string frxFloatToText(double value)
{
    if (std::trunc(value) != value)
        return plat::Format("%2.2f", {value});
    return plat::FloatToStr(value);
}

namespace {

// The generic path: the platform's Format, its separator turned into a '.'.
std::string FormattedDotStr(double value, int decimals)
{
    std::string s;
    if (std::trunc(value) != value)
        s = plat::Format("%." + std::to_string(decimals) + "f", {value});
    else
        s = plat::Format("%.0f", {value});
    const char separator = plat::FormatSettings().DecimalSeparator;
    if (separator != '.') {
        const size_t at = s.find(separator);
        if (at != std::string::npos)
            s[at] = '.';
    }
    return s;
}

// Below this magnitude a number has fewer significant digits than Format's precision, so the
// fixed writer below rounds where Format rounds.
constexpr double kFixedLimit = 1e15;

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

constexpr unsigned long long kWholePowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Writes the digits of n in front of end; returns where they start.
char* NumbersPutDigits(char* end, unsigned long long n)
{
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

// Writes the digits of n (below 1e19) at `at`; returns their end.
char* NumbersPutDigitsAt(char* at, unsigned long long n)
{
    int count = 1;
    for (unsigned long long power = 10; count < 19 && n >= power; power *= 10)
        ++count;
    NumbersPutDigits(at + count, n);
    return at + count;
}

// The value's digits at that many decimals (1 to 6) when the value lies clearly away from a
// rounding tie, so that rounding its shortest digits and rounding the value itself agree; nullptr
// (nothing written) near a tie or for values too large for the margin to hold.
char* PutWellRounded(char* at, double value, int decimals)
{
    const double magnitude = std::fabs(value);
    if (decimals < 1 || !(magnitude < 1e9))
        return nullptr;
    // Below 1e15 the product converts exactly to its whole part, which is its floor.
    const double scaled = magnitude * kPowersOfTen[decimals];
    const auto whole = static_cast<unsigned long long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    // The shortest digits and the product each lie within a few units of the last place of the
    // value; the margin is far wider.
    if (std::fabs(fraction - 0.5) < 1e-9 + scaled * 1e-12)
        return nullptr;
    const unsigned long long rounded = whole + (fraction > 0.5 ? 1 : 0);
    if (value < 0 && rounded != 0)
        *at++ = '-';
    at = NumbersPutDigitsAt(at, rounded / kWholePowersOfTen[decimals]);
    *at++ = '.';
    unsigned long long units = rounded % kWholePowersOfTen[decimals];
    for (int i = decimals; i > 0; --i, units /= 10)
        at[i - 1] = static_cast<char>('0' + units % 10);
    return at + decimals;
}

// The shortest digits that read back as the value (as Format takes them), rounded half away
// from zero at the last decimal (0 to 6); the value lies below kFixedLimit.
char* PutRoundedShortest(char* p, double value, int decimals)
{
    char digits[plat::detail::kShortestDigitsSize];
    int exponent = 0; // digits before the point
    int count = plat::detail::ShortestDigits(value, digits, exponent);
    plat::detail::RoundShortestDigits(digits, count, exponent, decimals);
    const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
    const auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[i] : '0'; };
    if (value < 0 && !zero)
        *p++ = '-';
    if (zero || exponent <= 0)
        *p++ = '0';
    for (int i = 0; !zero && i < exponent; ++i)
        *p++ = digitAt(i);
    if (decimals > 0) {
        *p++ = '.';
        for (int i = 0; i < decimals; ++i)
            *p++ = zero ? '0' : digitAt(exponent + i);
    }
    return p;
}

} // namespace

char* frxPutFloatDot(char* at, double value, int decimals)
{
    if (value == 0) {
        *at = '0';
        return at + 1;
    }
    if (!(std::fabs(value) < kFixedLimit) || decimals < 0 || decimals > 6) {
        const std::string s = FormattedDotStr(value, decimals);
        assert(s.size() <= kFrxFloatDotRoom);
        const size_t size = std::min(s.size(), kFrxFloatDotRoom);
        std::memcpy(at, s.data(), size);
        return at + size;
    }
    // Below kFixedLimit a whole number converts exactly (no call to the maths library).
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) {
        if (whole < 0)
            *at++ = '-';
        return NumbersPutDigitsAt(at, static_cast<unsigned long long>(whole < 0 ? -whole : whole));
    }
    if (char* end = PutWellRounded(at, value, decimals))
        return end;
    return PutRoundedShortest(at, value, decimals);
}

void frxAppendFloatDot(std::string& out, double value, int decimals)
{
    char text[kFrxFloatDotRoom];
    out.append(text, frxPutFloatDot(text, value, decimals));
}

std::string frxFloatToDotStr(double value, int decimals)
{
    std::string s;
    frxAppendFloatDot(s, value, decimals);
    return s;
}

void frxParsePageNumbers(std::string_view text, plat::TStrings& list, int lastPage)
{
    list.Clear();
    plat::TPageList pages;
    plat::ParsePageRanges(text, pages, lastPage);
    pages.ForEachPage([&list](int page) {
        list.Add(std::to_string(page));
        return true;
    });
}

} // namespace report
