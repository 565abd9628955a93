#include "report/core/util/numbers.h"

#include <cmath>

#include "platform/rtl/page_list.h"
#include "platform/rtl/sysutils.h"

namespace report {

double frxParseFloat(std::string_view text)
{
    const char separator = plat::FormatSettings().DecimalSeparator;
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            continue;
        s += c == ',' || c == '.' ? separator : c;
    }
    return plat::StrToFloat(s);
}

std::string frxFloatToText(double value)
{
    if (std::trunc(value) != value)
        return plat::Format("%2.2f", {value});
    return plat::FloatToStr(value);
}

std::string frxFloatToDotStr(double value, int decimals)
{
    std::string s;
    if (value == 0)
        s = "0";
    else if (std::trunc(value) != value)
        s = plat::Format("%." + std::to_string(decimals) + "f", {value});
    else
        s = plat::Format("%.0f", {value});
    const char separator = plat::FormatSettings().DecimalSeparator;
    if (separator != '.') {
        const size_t at = s.find(separator);
        if (at != std::string::npos)
            s[at] = '.';
    }
    return s;
}

void frxParsePageNumbers(std::string_view text, plat::TStrings& list, int lastPage)
{
    list.Clear();
    plat::TPageList pages;
    plat::ParsePageRanges(text, pages, lastPage);
    pages.ForEachPage([&list](int page) {
        list.Add(std::to_string(page));
        return true;
    });
}

} // namespace report
