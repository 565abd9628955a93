#pragma once
// The options file compiled into the program (the catalogue without a default recode table).

namespace auxreport::text {

extern const char* const kBuiltinTxReportOptions;

} // namespace auxreport::text
