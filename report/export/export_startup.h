#pragma once
// Start-up of the export library: its texts join the report library's table and the export
// filter classes register under their plain names, so forms and templates that name them can
// make them. Runs once however often it is called.
namespace report {

void frxExportStartUp();

} // namespace report
