#pragma once
// The designer's text table: the English texts of every key the designer asks the report
// library's text table for, added to it at the designer's start-up beside the core's own.

namespace report {

extern const char* const kDesignerTextTable;

} // namespace report
