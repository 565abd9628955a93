#pragma once
// Writing the export matrix as an XML Spreadsheet 2003 workbook, one CR LF-ended line at a time.
#include <functional>
#include <string>

#include "platform/rtl/streams.h"
#include "report/export/xml/xml_export.h"

namespace report {

class TfrxIEMatrix;

struct TfrxXMLWorkbookOptions {
    bool ExportStyles = true;
    bool ExportPageBreaks = true;
    bool ShowProgress = false;
    int RowsCount = 0;
    TfrxSplitToSheet Split = TfrxXMLExport::ssNotSplit;
    std::string Creator, Title, Author, Version;
    TfrxXMLExport::TPageSetup PageSetup;
    // Asked at every page break: true stops the export (the report was cancelled).
    std::function<bool()> Cancelled;
};

// Writes the built matrix; false when the export was cancelled on the way.
bool frxWriteXMLWorkbook(TfrxIEMatrix& matrix, const TfrxXMLWorkbookOptions& options, plat::TStream& stream);

// The spreadsheet number format of a display format string ("%2.2f" gives "0.00").
std::string frxXMLNumberFormat(const std::string& formatStr);
// Text for XML content and attributes: markup characters as entities, tab and line feed as
// character references; carriage returns and every character XML 1.0 forbids are dropped.
std::string frxXMLText(const std::string& utf8);

} // namespace report
