#pragma once
// Prepared text reports for the text preview tests, made without generation: lines of OEM
// bytes with frames of pseudo-graphic characters and Polish text, pages ended by the form-feed
// escape, and a region with preview user data.
#include <QApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "auxreport/text/tx_report.h"

#include "support/modal_answer.h"

namespace testsupport {

// The text reports' start-up, their windows and the shipped options file (once).
void InitTextUiTests();

// Windows text (UTF-8) as the report's OEM bytes.
std::string OemText(const auxreport::TprTxReport& report, const std::string& utf8);

// Replaces the prepared lines (OEM bytes as they are) and tells the previews.
void SetPreparedLines(auxreport::TprTxReport& report, const std::vector<std::string>& lines);

// Three pages of a framed Polish stock list; the second page starts at line kPageLines.
inline constexpr int kPageLines = 8;
void FillPolishReport(auxreport::TprTxReport& report);

} // namespace testsupport
