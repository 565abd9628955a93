// FloatToStrF and its family: general, exponent, fixed, number and currency layouts.
#include "platform/rtl/float_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace detail {

namespace {

std::string ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    std::string sign = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    return "E" + sign + digits;
}

// "d.ddd" from the significant digits, padded with zeros to `width` digits when width > 0.
std::string Mantissa(std::string digits, int width, char decimalSeparator)
{
    if (digits.empty())
        digits = "0";
    if (static_cast<int>(digits.size()) < width)
        digits.append(width - digits.size(), '0');
    std::string out(1, digits[0]);
    if (digits.size() > 1)
        out += decimalSeparator + digits.substr(1);
    return out;
}

// Integer digits (grouped when `thousands` is set), then exactly `decimals` fraction digits,
// written straight into one string.
std::string FixedText(const Decimal& d, int decimals, char thousands, char decimalSeparator)
{
    const long long size = static_cast<long long>(d.digits.size());
    auto digitAt = [&](long long index) { return index >= 0 && index < size ? d.digits[index] : '0'; };
    std::string out;
    out.reserve(static_cast<size_t>(std::max(d.exponent, 1)) * 4 / 3 + static_cast<size_t>(decimals) + 2);
    if (d.exponent <= 0)
        out += '0';
    for (int i = 0; i < d.exponent; ++i) {
        out += digitAt(i);
        int remaining = d.exponent - 1 - i;
        if (thousands != 0 && remaining > 0 && remaining % 3 == 0)
            out += thousands;
    }
    if (decimals > 0) {
        out += decimalSeparator;
        for (int i = 0; i < decimals; ++i)
            out += digitAt(static_cast<long long>(d.exponent) + i);
    }
    return out;
}

std::string GeneralText(const Decimal& d, int precision, int expDigits, char decimalSeparator)
{
    if (d.IsZero())
        return "0";
    if (d.exponent > precision || d.exponent < -3)
        return Mantissa(d.digits, 0, decimalSeparator) + ExponentText(d.exponent - 1, false, expDigits);
    std::string out = IntegerDigits(d);
    std::string frac = FractionDigits(d);
    if (!frac.empty())
        out += decimalSeparator + frac;
    return out;
}

std::string CurrencyText(const std::string& number, bool negative, const TFormatSettings& fs)
{
    const std::string& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 0: return c + number;
        case 1: return number + c;
        case 2: return c + " " + number;
        default: return number + " " + c;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0: return "(" + c + number + ")";
    case 1: return "-" + c + number;
    case 2: return c + "-" + number;
    case 3: return c + number + "-";
    case 4: return "(" + number + c + ")";
    case 5: return "-" + number + c;
    case 6: return number + "-" + c;
    case 7: return number + c + "-";
    case 9: return "-" + c + " " + number;
    case 10: return number + " " + c + "-";
    case 11: return c + " " + number + "-";
    case 12: return c + " -" + number;
    case 13: return number + "- " + c;
    case 14: return "(" + c + " " + number + ")";
    case 15: return "(" + number + " " + c + ")";
    default: return "-" + number + " " + c;
    }
}

} // namespace

std::string FormatDecimal(Decimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    switch (d.special) {
    case Decimal::NaN: return "NAN";
    case Decimal::PosInf: return "INF";
    case Decimal::NegInf: return "-INF";
    default: break;
    }
    precision = std::clamp(precision, 1, d.maxPrecision);
    const char sep = fs.DecimalSeparator;
    std::string body;
    switch (format) {
    case TFloatFormat::ffGeneral:
        RoundDecimal(d, precision, 9999);
        body = GeneralText(d, precision, std::clamp(digits, 0, 4), sep);
        break;
    case TFloatFormat::ffExponent:
        RoundDecimal(d, precision, 9999);
        body = Mantissa(d.digits, precision, sep) +
               ExponentText(d.IsZero() ? 0 : d.exponent - 1, true, std::clamp(digits, 0, 4));
        break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        digits = std::clamp(digits, 0, 18);
        RoundDecimal(d, precision, digits);
        if (format != TFloatFormat::ffCurrency && d.exponent > precision) {
            body = GeneralText(d, precision, 0, sep);
            break;
        }
        char thousands = format == TFloatFormat::ffFixed ? 0 : fs.ThousandSeparator;
        body = FixedText(d, digits, thousands, sep);
        if (format == TFloatFormat::ffCurrency)
            return CurrencyText(body, d.negative, fs);
        break;
    }
    }
    return d.negative ? "-" + body : body;
}

} // namespace detail

using detail::DecimalFromCurrency;
using detail::DecimalFromDouble;
using detail::FormatDecimal;

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    return FormatDecimal(DecimalFromDouble(value), format, precision, digits, fs);
}

char* FloatToFixedChars(char* to, double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs)
{
    // The value is `units` of 10^-digits when that number converts back to it exactly; below 2^52
    // units no other number of so many decimals lies as near, so its shortest round-trip digits,
    // rounded to the decimals, are the units' digits. Infinities and NaN fail the first test.
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if ((format != TFloatFormat::ffFixed && format != TFloatFormat::ffNumber) || digits < 0 || digits > 6)
        return nullptr;
    const double scale = kScales[digits];
    const double units = value * scale;
    if (!(std::fabs(units) < 4503599627370496.0))
        return nullptr;
    const long long scaled = static_cast<long long>(units); // exact below 2^52 when units is whole
    if (static_cast<double>(scaled) != units || units / scale != value)
        return nullptr;
    const unsigned long long magnitude = scaled < 0 ? 0 - static_cast<unsigned long long>(scaled) : scaled;
    // More digits than the precision are rounded first, which the general path does (below 2^52
    // a number has at most 16 digits).
    if (const int most = std::clamp(precision, 1, 18); most < 16) {
        int count = 1;
        for (unsigned long long rest = magnitude / 10; rest != 0; rest /= 10)
            ++count;
        if (count > most)
            return nullptr;
    }

    // Written backwards from the last decimal, then copied in one piece.
    char text[kFixedCharsRoom];
    char* const end = text + sizeof text;
    char* p = end;
    unsigned long long rest = magnitude;
    for (int i = 0; i < digits; ++i, rest /= 10)
        *--p = static_cast<char>('0' + rest % 10);
    if (digits > 0)
        *--p = fs.DecimalSeparator;
    const char thousands = format == TFloatFormat::ffNumber ? fs.ThousandSeparator : 0;
    int group = 0;
    do {
        if (group == 3) {
            if (thousands != 0)
                *--p = thousands;
            group = 0;
        }
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
        ++group;
    } while (rest != 0);
    if (scaled < 0)
        *--p = '-';
    const size_t length = static_cast<size_t>(end - p);
    std::memcpy(to, p, length);
    return to + length;
}

std::string FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

std::string FloatToStr(double value, const TFormatSettings& fs)
{
    // A whole number of up to 15 digits is its integer digits in the general layout (zero of
    // either sign is "0"): written without working out its decimal digits.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<long long>(value));
    return FormatDecimal(DecimalFromDouble(value), TFloatFormat::ffGeneral, 15, 0, fs);
}

std::string CurrToStr(Currency value)
{
    return FormatDecimal(DecimalFromCurrency(value), TFloatFormat::ffGeneral, 19, 0, FormatSettings());
}

std::string CurrToStrF(Currency value, TFloatFormat format, int digits)
{
    return FormatDecimal(DecimalFromCurrency(value), format, 19, digits, FormatSettings());
}

} // namespace plat
