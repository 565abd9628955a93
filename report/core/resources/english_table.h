#pragma once
// The built-in English texts of the report core (178 entries), as the XML of a language file.

namespace report {

extern const char* const kReportCoreEnglish;

} // namespace report
