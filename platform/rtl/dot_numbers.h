#pragma once
// Numbers in texts that other programs read: SQL parameters, PDF operators, the text form of
// templates, export files. They always have "." as the decimal point and no grouping, whatever
// the process's C locale (a Polish desktop gives ",") or the format settings hold. Numbers shown
// to people go through the format settings instead (FloatToStr, Format, FormatFloat).
#include <string>
#include <string_view>

namespace plat {

// The shortest text that reads back as the same double: "99.5", "0.1", "1e+20", "inf", "nan".
std::string DotNumber(double value);
// `decimals` digits after the point, as "%*.*f" lays it out: DotFixed(841.754, 2) is "841.75",
// DotFixed(5, 2, 9) is "     5.00" (blanks in front up to `width` characters).
std::string DotFixed(double value, int decimals, int width = 0);
// At most `precision` significant digits, as "%.*g" lays it out: DotGeneral(12.5, 15) is "12.5".
std::string DotGeneral(double value, int precision);

// The whole text as a number with "." as the decimal point: blanks around it, a sign and an
// exponent are allowed; false for any other text, which leaves `value` alone. An underflow
// reads as zero, an overflow is no number.
bool TryDotTextToFloat(std::string_view text, double& value);

} // namespace plat
