#pragma once
// The names of the colour constants ("clRed", "clBtnFace", ...) and their values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/colors.h"

namespace plat {

// The colour of a name, compared without regard to letter case; nothing for an unknown name.
std::optional<TColor> IdentToColor(std::string_view ident);
// The name of a colour constant; empty for other values.
std::string ColorToIdent(TColor color);
// Every colour name, in table order.
std::vector<std::string> GetColorIdents();

} // namespace plat
