#pragma once
// A text report template built in code: one page in character cells, bands, memos (with
// borders and fonts), commands and lines, over in-memory or server data sets.
#include <string>
#include <vector>

#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_report.h"
#include "platform/data/client_dataset.h"

namespace testsupport {

// The single and the double border of the shipped Polish table (CP852 bytes).
inline constexpr std::array<unsigned char, 8> kSingleBorder = {179, 218, 196, 191, 179, 217, 196, 192};
inline constexpr std::array<unsigned char, 8> kDoubleBorder = {186, 201, 205, 187, 186, 188, 205, 200};

// The text reports' start-up over the shipped options file (classes registered once).
void InitTextReportsForTests();

struct TxReportBuilder {
    explicit TxReportBuilder(int cols = 40, int lines = 12);

    template <class Band>
    Band* AddBand(const std::string& name, int height)
    {
        auto* band = new Band(&Report);
        band->SetName(name);
        band->SetPage(Page);
        band->Height = height;
        return band;
    }
    auxreport::TprTxMemoObj* AddMemo(auxreport::TprBand* band, const std::string& name, const std::string& text,
                                     int left, int top, int right, int bottom);
    auxreport::TprTxCommandObj* AddCommand(auxreport::TprBand* band, const std::string& name,
                                           const std::vector<std::string>& commands, int left, int top);
    auxreport::TprTxHLineObj* AddHLine(auxreport::TprBand* band, const std::string& name, int left, int top,
                                       int width);
    auxreport::TprTxVLineObj* AddVLine(auxreport::TprBand* band, const std::string& name, int left, int top,
                                       int height);
    // An in-memory data set of the report with text fields and rows.
    plat::TClientDataSet* AddDataSet(const std::string& name, const std::vector<std::string>& fields,
                                     const std::vector<std::vector<std::string>>& rows);

    // The prepared text without escapes and raw segments.
    std::vector<std::string> VisibleLines() const;

    auxreport::TprTxReport Report;
    auxreport::TprTxPage* Page = nullptr;
};

// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// The design version of a memo.
inline auxreport::TprTxMemoObjRecVersion& MemoOf(auxreport::TprTxMemoObj* memo)
{
    return *memo->DefaultMemoVersion();
}

} // namespace testsupport
