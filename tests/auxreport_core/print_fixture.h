#pragma once
// Helpers of the banded report's printing tests: the program's PDF printer in a temporary
// folder (with a private CUPS scheduler, when the machine has one, so no printer of the machine
// takes part), prepared pages built by hand, and the tools a PDF is checked with.
#include <QImage>
#include <QSizeF>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"

namespace printtest {

// A command-line tool's exit code (-1 when it could not run or was stopped) and output.
struct ToolResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args);

// The texts of a PDF's pages (pdftotext -layout), one entry per page.
std::vector<std::string> PdfPageTexts(const std::string& file);
// Page sizes in points (pdfinfo).
std::vector<QSizeF> PdfPageSizes(const std::string& file);
// A page drawn at a resolution (pdftoppm); a null image when that fails.
QImage PdfPageImage(const std::string& file, int page, int dpi);

// The process's private scheduler, started before anything asks CUPS for printers.
testsupport::CupsServer& Cups();

// The program's PDF printer on in a temporary folder for the life of the object.
class PdfPrinterFolder {
public:
    PdfPrinterFolder();
    ~PdfPrinterFolder();
    std::string Path() const { return dir_.path(); }
    // The PDF files written so far, oldest first.
    std::vector<std::string> Files() const;

private:
    testsupport::TempDir dir_;
};

// A prepared page of the size (tenths of a millimetre) appended to the report.
auxreport::TprEndPage& AddEndPage(auxreport::TprReport& report, int width, int height);
// A memo without borders placed on the page (screen pixels).
auxreport::TprMemoObjRecVersion& AddText(auxreport::TprEndPage& page, const plat::TRect& rect,
                                         const std::string& text);

} // namespace printtest
