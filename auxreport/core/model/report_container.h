#pragma once
// The container through which a record placed on a prepared page expands the bracketed
// templates of its texts in the third pass: the report itself, or the data of a subreport
// with the parser it was generated with.
#include <string>

namespace plat {
class TStrings;
}

namespace auxreport {

class TprParser;

class IprReportContainer {
public:
    virtual ~IprReportContainer() = default;
    // Expands every line of source into dest; true when every line was fully calculated.
    virtual bool FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                               bool deleteEmptyLinesAtEnd) = 0;
    // Expands one text; true when it was fully calculated.
    virtual bool FormatTemplate(const std::string& text, std::string& result) = 0;
    // The parser holding the deferred expressions of the records (for their versions'
    // formulas); nullptr for the report's own.
    virtual TprParser* ContainerParser() { return nullptr; }
};

} // namespace auxreport
