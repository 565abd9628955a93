#include "report/core/util/numbers.h"

#include <algorithm>
#include <cmath>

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
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    if (s.empty())
        return;
    if (s.back() == '-')
        s += std::to_string(lastPage);
    s += ',';
    bool range = false;
    int first = 0;
    size_t segment = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '-' && s[i] != ',')
            continue;
        const int number = plat::StrToInt(std::string_view(s).substr(segment, i - segment));
        segment = i + 1;
        if (s[i] == '-') {
            first = number;
            range = true;
        } else if (range) {
            for (int page = first; page <= std::min(number, lastPage); ++page)
                list.Add(std::to_string(page));
            range = false;
        } else {
            list.Add(std::to_string(number));
        }
    }
}

} // namespace report
