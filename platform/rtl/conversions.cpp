// Text <-> number conversions that follow the format settings, never the C locale.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/rtl/float_decimal.h"
#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

// Integer text: leading blanks, optional sign, decimal digits or "$"/"x"/"0x" hexadecimal.
// Decimal values must lie in [min, max]; hexadecimal ones may use the whole unsigned range
// (of `bits` bits) and wrap, as a bit pattern would.
bool ParseInteger(std::string_view s, int bits, int64_t& value)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    uint64_t magnitude = 0;
    auto res = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    const uint64_t signedMax = (uint64_t(1) << (bits - 1)) - 1;
    if (base == 16) {
        if (bits < 64 && magnitude > (uint64_t(1) << bits) - 1)
            return false;
        int64_t v = bits == 32 ? static_cast<int32_t>(static_cast<uint32_t>(magnitude)) : static_cast<int64_t>(magnitude);
        value = negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v;
        if (bits == 32)
            value = static_cast<int32_t>(value);
        return true;
    }
    if (magnitude > signedMax + (negative ? 1 : 0))
        return false;
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// Float text: blanks, optional sign, digits with the settings' decimal separator, optional
// exponent, blanks. Gives the digits and the power of ten they are scaled by.
bool ScanFloat(std::string_view s, char decimalSeparator, bool& negative, std::string& digits, int& exponent)
{
    size_t i = 0, n = s.size();
    auto blanks = [&] { while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i; };
    blanks();
    negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    digits.clear();
    int pointShift = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits += s[i];
            if (point)
                --pointShift;
        } else if (s[i] == decimalSeparator && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return false;
    long long exp10 = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            expNegative = s[i++] == '-';
        size_t start = i;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
            exp10 = std::min(exp10 * 10 + (s[i] - '0'), 100000LL);
        if (i == start)
            return false;
        if (expNegative)
            exp10 = -exp10;
    }
    blanks();
    if (i != n)
        return false;
    exponent = static_cast<int>(exp10) + pointShift;
    return true;
}

[[noreturn]] void InvalidInteger(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

[[noreturn]] void InvalidFloat(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
}

std::string HexDigits(uint64_t v, int digits)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", std::clamp(digits, 0, 16), static_cast<unsigned long long>(v));
    return buf;
}

} // namespace

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

std::string IntToHex(int64_t value, int digits) { return HexDigits(static_cast<uint64_t>(value), digits); }
std::string IntToHex(int value, int digits) { return HexDigits(static_cast<uint32_t>(value), digits); }
std::string IntToHex(uint32_t value, int digits) { return HexDigits(value, digits); }
std::string IntToHex(uint64_t value, int digits) { return HexDigits(value, digits); }

bool TryStrToInt(std::string_view s, int& value)
{
    int64_t v;
    if (!ParseInteger(s, 32, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value)
{
    return ParseInteger(s, 64, value);
}

int StrToInt(std::string_view s)
{
    int v;
    if (!TryStrToInt(s, v))
        InvalidInteger(s);
    return v;
}

int64_t StrToInt64(std::string_view s)
{
    int64_t v;
    if (!TryStrToInt64(s, v))
        InvalidInteger(s);
    return v;
}

int StrToIntDef(std::string_view s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& value)
{
    return TryStrToFloat(s, value, FormatSettings());
}

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs)
{
    bool negative;
    std::string digits;
    int exponent;
    if (!ScanFloat(s, fs.DecimalSeparator, negative, digits, exponent))
        return false;
    std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    double v;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow is zero; overflow is no valid value.
        detail::Decimal d = detail::DecimalFromDigits(negative, digits, static_cast<int>(digits.size()) + exponent);
        if (!d.IsZero() && d.exponent > 0)
            return false;
        v = 0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = v;
    return true;
}

double StrToFloat(std::string_view s)
{
    return StrToFloat(s, FormatSettings());
}

double StrToFloat(std::string_view s, const TFormatSettings& fs)
{
    double v;
    if (!TryStrToFloat(s, v, fs))
        InvalidFloat(s);
    return v;
}

bool TryStrToCurr(std::string_view s, Currency& value)
{
    bool negative;
    std::string digits;
    int exponent;
    if (!ScanFloat(s, FormatSettings().DecimalSeparator, negative, digits, exponent))
        return false;
    int64_t raw;
    detail::Decimal d = detail::DecimalFromDigits(negative, digits, static_cast<int>(digits.size()) + exponent);
    if (!detail::DecimalToCurrencyRaw(d, raw))
        return false;
    value = Currency::FromRaw(raw);
    return true;
}

Currency StrToCurr(std::string_view s)
{
    Currency c;
    if (!TryStrToCurr(s, c))
        InvalidFloat(s);
    return c;
}

} // namespace plat
