#pragma once
// The PDF outline of an export: the report's outline cut to the exported pages. Entries whose
// page was not exported are left out with all their entries; each other entry points at its
// page object and its top.
#include <functional>
#include <string>
#include <vector>

namespace report {

class TfrxCustomOutline;
class TfrxPDFWriter;

struct TfrxPDFExportedPage {
    int SourceIndex = 0;  // the page's index in the prepared pages
    int Object = 0;       // its page object
    double Height = 0;    // its height in points
};

// A text string of an outline title for the object that holds it.
using TfrxPDFTextString = std::function<std::string(const std::string& utf8, int objectNumber)>;

// Writes the outline root and its entries (numbered in pre-order after the root); returns the
// root's number, or 0 when no entry is left (nothing is written then).
int frxWritePDFOutline(TfrxPDFWriter& writer, TfrxCustomOutline& outline, const std::vector<TfrxPDFExportedPage>& pages,
                       const TfrxPDFTextString& textString);

} // namespace report
