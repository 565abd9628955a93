#pragma once
// The one start-up call of the text-mode generator: the core's start-up, the registrations of
// the text report's classes (report, page, bands, objects, export filter) and the options
// catalogue ("TxRO.ini" or the built-in copy). Calling it again does nothing.
namespace auxreport {

void prInitTextReports();

} // namespace auxreport
