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

} // namespace report
