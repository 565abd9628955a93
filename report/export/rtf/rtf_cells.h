#pragma once
// Helpers of the RTF export's cell contents.
#include <string>
#include <vector>

#include "platform/graphics/colors.h"

namespace report {

class TfrxIEMObject;

// RTF held in wide text: each character as one byte (characters past 255 become "?").
std::string frxRTFBytes(const std::u16string& text);
std::u16string frxRTFWide(const std::string& bytes);
// Every colour the tags of an object's text select.
std::vector<plat::TColor> frxRTFTagColors(const TfrxIEMObject& object);

} // namespace report
