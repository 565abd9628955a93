#pragma once
// Raw printing of encoded lines: escapes become the printer model's bytes, visible characters
// go as they are, every printed line part ends with CR LF; sheets are separated by the model's
// form feed, roll paper is one run. The whole job is sent at once.
#include <functional>
#include <string>
#include <vector>

#include "auxreport/text/tx_enums.h"
#include "auxreport/text/tx_options.h"
#include "platform/rtl/page_list.h"

namespace auxreport {

VK_DECLARE_EXCEPTION(EprTxPrintError, Exception)

enum class TprTxPrintPagesMode { ppmAll, ppmPagesRange, ppmSelection, ppmPagesList };

struct TprTxPrintParams {
    std::string PrinterName;
    std::string ESCModelName;  // empty: the model of the printer's driver
    std::string Title;
    int Copies = 1;
    int WrapAfterColumn = 0;   // columns per part; 0 or less: one part
    int LeftSpaces = 0;        // blanks before every printed line part
    TprTxPaperType PaperType = TprTxPaperType::ptPage;
    bool MakeFormFeedOnRulon = false;
    TprTxPrintRulonMode RulonMode = TprTxPrintRulonMode::prmAllLines;
    int FromLine = -1, ToLine = -1;  // 1-based
    TprTxPrintPagesMode PagesMode = TprTxPrintPagesMode::ppmAll;
    bool UseLinesOnPage = false;
    int LinesOnPage = 0;
    int FromPage = -1, ToPage = -1;  // 1-based
    std::string PageListText;
    plat::TPageList PageList;  // printed in the order written
    const TprTxRecodeTable* RecodeTable = nullptr; // recodes the visible characters
    bool StartNewLineOnWrap = false;
    bool EjectPageAfterPrint = false;
};

// The copy and page being printed (1-based).
struct TprTxPrintProgress {
    int CopyNumber = 0;
    int PageNumber = 0;
};

// Called for every line part before it is sent, with the line's index, its index in the page,
// the part and the bytes to send (which it may change); setting finish drops the part and, on
// sheets, the rest of the page, on roll paper the rest of the job.
using TprTxLineHandler = std::function<void(int line, int lineInPage, int part, std::string& text, bool& finish)>;

// The whole job. Raises EprTxPrintError when there is no printer model or a range of pages or
// lines lies outside the text.
std::string prTxBuildPrintJob(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                              const TprTxPrintParams& params, const TprTxLineHandler& handler,
                              TprTxPrintProgress& progress);
// Builds the job and sends it to the printer as one raw job.
bool prTxPrintLines(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                    const TprTxPrintParams& params, const TprTxLineHandler& handler, TprTxPrintProgress& progress);

// A value from data put into a line: bytes 26 and 27 become blanks, so it can carry no printer
// commands or raw segments.
std::string prTxBlankControlBytes(std::string value);

} // namespace auxreport
