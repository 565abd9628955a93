#pragma once
// Shared by the Format family: a decimal number laid out in one of the float formats.
#include <string>
#include <string_view>

#include "platform/rtl/float_decimal.h"
#include "platform/rtl/sysutils.h"

namespace plat::detail {

std::string FormatDecimal(Decimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);

// FormatFloat without its fast path for plain pictures; both give the same text.
std::string FormatFloatGeneral(std::string_view picture, double value, const TFormatSettings& fs);

} // namespace plat::detail
