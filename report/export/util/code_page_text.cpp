#include "report/export/util/code_page_text.h"

#include "platform/rtl/strings.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

std::string frxTextToCodePage(std::u16string_view text, bool oem)
{
    return plat::FromUtf8(frxWideToUTF8(text), oem ? plat::CodePage::Oem : plat::CodePage::Ansi,
                          plat::Unmappable::LookAlike);
}

} // namespace report
