#pragma once
// Edit masks: laying a value out by a mask of the form "mask;save literals;blank", as a masked
// edit shows it. Mask characters: L l A a C c 0 9 # take the next character of the value (the
// blank character when the value has run out); ">" upper case, "<" lower case, "<>" no case
// change; "!" is ignored; "\" makes the next character a literal; ":" and "/" stand for the
// time and date separators. With literals saved (the default, or any second field but "0") a
// literal also passes over one character of the value.
#include <string>

#include "platform/rtl/sysutils.h"

namespace plat {

std::string FormatMaskText(const std::string& editMask, const std::string& value);
std::string FormatMaskText(const std::string& editMask, const std::string& value, const TFormatSettings& fs);

} // namespace plat
