#include "report/core/model/published_strings.h"

namespace report {

std::string TfrxPublishedStrings::StoredText() const
{
    std::string text;
    for (int i = 0; i < lines_.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines_.Strings(i);
    }
    return text;
}

void TfrxPublishedStrings::SetStoredText(const std::string& text)
{
    // The stored text lost the lines' final CR LF. Where it still ends with a line break, the
    // last line was empty: the break is given back so that the empty line is kept.
    lines_.SetText(text.ends_with("\r\n") ? text + "\r\n" : text);
}

} // namespace report
