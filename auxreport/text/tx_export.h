#pragma once
// Export of encoded lines to a text file: every line ends with CR LF; escapes are dropped or
// become a printer model's bytes; visible characters stay in the DOS code page or are recoded
// to the Windows one. The file is written beside its target and takes its place when complete.
#include <functional>
#include <string>
#include <vector>

#include "auxreport/text/tx_print.h"

namespace auxreport {

VK_DECLARE_EXCEPTION(EprTxExportError, Exception)

struct TprTxExportParams {
    std::string FileName;
    bool LinesRange = false;  // export FromLine..ToLine, whatever the pages mode
    bool UseESCModel = false; // escapes become the model's bytes
    std::string ESCModelName;
    TprTxPrintPagesMode PagesMode = TprTxPrintPagesMode::ppmAll;
    int FromPage = -1, ToPage = -1; // 1-based
    std::string Pages;              // page list text
    int FromLine = -1, ToLine = -1; // 1-based
    TprTxCodePage CodePage = TprTxCodePage::prtxcpDOS866;
    const TprTxRecodeTable* RecodeTable = nullptr; // for the Windows code page; none: unchanged
};

// A registered export format an export dialog offers.
struct TprTxExportFormat {
    std::string ClassName;
    std::string Extension; // without the dot
    std::string Description;
};

// What an export dialog edits: the filter's class name and the export's settings.
struct TprTxExportSettings {
    std::string ExportFilter;
    TprTxExportParams Params;
};

// The progress of an export: Begin with the caption and the number of steps, Step before a
// page or every hundredth line (either may raise EActionCanceled to end the export).
struct TprTxExportProgress {
    std::function<void(const std::string& caption, int steps)> Begin;
    std::function<void(const std::string& text)> Step;
};

// One line as the file holds it (without CR LF): escapes as the model's bytes and raw segments
// with a model, neither without one; visible characters recoded to Windows when a table is given.
std::string prTxExportLine(std::string_view line, const TprESCModel* model, const TprTxRecodeTable* winTable);

// Writes the file. Raises EprTxExportError for a range outside the text, a pages list that does
// not parse or an unknown model, and for a file that cannot be written; the old file then stays.
void prTxExportLines(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                     const TprTxExportParams& params, const TprTxExportProgress& progress = {});

} // namespace auxreport
