// std::to_chars writes as printf does in the C locale, whatever locale the process is in.
#include "platform/rtl/dot_numbers.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <charconv>

#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

// Room for the digits of any double before the point, a sign, the point and the exponent.
constexpr int kWholeDigitsRoom = DBL_MAX_10_EXP + 8;
// More digits than these add nothing a double holds.
constexpr int kMostDigits = 1100;

template <typename... Format>
std::string ToChars(double value, int room, Format... format)
{
    std::string text(static_cast<size_t>(room), '\0');
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, format...);
    assert(error == std::errc());
    text.resize(error == std::errc() ? static_cast<size_t>(end - text.data()) : 0);
    return text;
}

const TFormatSettings& DotSettings()
{
    static const TFormatSettings settings = [] {
        TFormatSettings fs;
        fs.DecimalSeparator = '.';
        return fs;
    }();
    return settings;
}

} // namespace

std::string DotNumber(double value)
{
    return ToChars(value, kWholeDigitsRoom);
}

std::string DotFixed(double value, int decimals, int width)
{
    assert(decimals >= 0);
    decimals = std::clamp(decimals, 0, kMostDigits);
    std::string text = ToChars(value, kWholeDigitsRoom + decimals, std::chars_format::fixed, decimals);
    if (text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string DotGeneral(double value, int precision)
{
    assert(precision >= 0);
    precision = std::clamp(precision, 0, kMostDigits);
    return ToChars(value, kWholeDigitsRoom + precision, std::chars_format::general, precision);
}

bool TryDotTextToFloat(std::string_view text, double& value)
{
    return TryStrToFloat(text, value, DotSettings());
}

} // namespace plat
