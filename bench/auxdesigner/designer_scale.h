#pragma once
// The auxiliary generator's designer window at scale: one size in a process of its own.
#include <string>

namespace auxbench {

// The template of that many memos on one A4 page opened in the designer window and worked there;
// prints its table and one line "SUMMARY size select arrow drag arrowSeconds dragSeconds memory".
// A step named by profiled runs through ProfiledStep (for callgrind's toggle).
int RunDesignerScale(int objects, int turns, const std::string& profiled);

} // namespace auxbench
