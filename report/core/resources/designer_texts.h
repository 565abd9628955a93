#pragma once
// The texts of the designer's table that the report core itself shows: the password and
// inherit-error windows, the duplicate-name and invalid-value errors and the type descriptions of
// the report, its pages, bands and subreports. The report core adds them at start-up, so these
// windows and messages read well in a program without the designer; the designer's own table,
// when added, brings the same keys.

namespace report {

extern const char* const kDesignerTextsOfTheCore;

} // namespace report
