#pragma once
// The lines of a text.
#include <string_view>
#include <vector>

namespace plat {

// The lines of a text ended by CR LF, CR or LF; a line break at the end adds no empty line.
// Bytes stay bytes; the views point into the text.
inline std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace plat
