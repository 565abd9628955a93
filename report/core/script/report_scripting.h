#pragma once
// The report library's part in scripting, set up at the library's start-up: the binding module
// of the report classes in every new script, and the evaluator through which report objects
// evaluate their expressions with their report.
namespace report {

void frxStartReportScripting();
void frxStopReportScripting();

} // namespace report
