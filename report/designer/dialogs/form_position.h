#pragma once
// A dialog's place on the screen kept in the report's settings store, section "Form4." followed
// by the dialog's class name: "Left", "Top" (of the frame), "Width", "Height" (of the client area)
// and "Maximized"; restoring also writes "Visible" = true.
#include <string>

namespace plat {
class TForm;
}

namespace report {

class TfrxReport;

// Nothing happens without a report; a section without a size keeps the form where it is.
void frxRestoreFormPosition(plat::TForm& form, TfrxReport* report, const std::string& section);
void frxSaveFormPosition(const plat::TForm& form, TfrxReport* report, const std::string& section);

} // namespace report
