#pragma once
// The designer library's start-up: starts the report library, adds the designer's texts and
// button pictures to its tables and registers the designer's classes. Runs once however often
// it is called.
namespace report {

void frxStartUpDesigner();

} // namespace report
