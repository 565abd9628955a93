// Code 93 and its full-ASCII form. The four shift characters of the full-ASCII set (values
// 43 to 46) are written "[", "]", "{" and "}" in the text.
#include <cstring>

#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

constexpr const char kCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";

// Element widths per value (bar, space, bar, space, bar, space).
constexpr const char* kCode93Widths[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211",
    "141111", "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212",
    "112311", "122112", "132111", "111123", "111222", "111321", "121122", "131121", "212112",
    "212211", "211122", "211221", "221121", "222111", "112122", "112221", "122121", "123111",
    "121131", "311112", "311211", "321111", "112131", "113121", "211131", "121221", "312111",
    "311121", "122211"};

constexpr const char* kStart93 = "111141";
constexpr const char* kStop93 = "1111411";

int Code93Value(char c)
{
    if (c == '\0') return -1;
    const char* p = std::strchr(kCode93Chars, c);
    return p ? int(p - kCode93Chars) : -1;
}

std::string EncodeCode93Text(const TvgrEncodeInput& in, std::string_view text)
{
    std::vector<int> values;
    for (char c : text) {
        const int v = Code93Value(c);
        if (v < 0) BadData(in);
        values.push_back(v);
    }
    std::string modules = WidthModules(kStart93, true);
    for (int v : values) modules += WidthModules(kCode93Widths[v], true);
    const int c = Code93CheckC(values);
    const int k = Code93CheckK(values, c);
    modules += WidthModules(kCode93Widths[c], true);
    modules += WidthModules(kCode93Widths[k], true);
    return modules + WidthModules(kStop93, true);
}

// Code 39's shift characters become Code 93's.
char Code93Shift(char shift)
{
    switch (shift) {
    case '$': return '[';
    case '%': return ']';
    case '/': return '{';
    default: return '}'; // '+'
    }
}

} // namespace

std::string EncodeCode93(TvgrEncodeInput& in)
{
    return EncodeCode93Text(in, in.Text);
}

std::string EncodeCode93Extended(TvgrEncodeInput& in)
{
    std::string sequence;
    for (char c : in.Text) {
        if (static_cast<unsigned char>(c) > 127) BadData(in);
        std::string s = FullAsciiSequence(static_cast<unsigned char>(c));
        if (s.size() == 2) s[0] = Code93Shift(s[0]);
        sequence += s;
    }
    return EncodeCode93Text(in, sequence);
}

} // namespace auxreport::barcode
