#pragma once
// 8-bit text of the text exports: the ANSI code page (CP1250), or the OEM one (CP852) for
// printers and consoles; a character the code page lacks becomes its closest look-alike there
// ("-" for a dash, '"' for a typographic quote), else '?'.
#include <string>
#include <string_view>

namespace report {

std::string frxTextToCodePage(std::u16string_view text, bool oem);

} // namespace report
