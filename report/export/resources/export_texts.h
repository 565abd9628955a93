#pragma once
// The built-in English texts of the export filters and their dialogs (241 entries), as the XML
// of a language file; they join the report core's texts in the process-wide table.

namespace report {

extern const char* const kExportEnglish;

// Adds the export texts to frxGetResources(), once per process; every export filter calls it
// before it looks a text up, and the library's start-up calls it too.
void frxAddExportTexts();

} // namespace report
