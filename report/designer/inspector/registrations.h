#pragma once
// The designer's start-up entries of the report objects: the object tool bar's buttons and
// categories, and the properties the inspector never shows.
namespace report {

void frxRegisterDesignerObjects();
void frxRegisterHiddenProperties();

} // namespace report
