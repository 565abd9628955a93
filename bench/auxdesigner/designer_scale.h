#pragma once
// The auxiliary generator's designer window at scale: one size in a process of its own.
#include <string>

namespace auxbench {

// The window maximised, as a stored maximised state opens it; else its size "WxH".
inline const std::string kMaximised = "maximised";

// The template of that many memos on one A4 page opened in the designer window of that size and
// worked there; prints its table and one line "SUMMARY size select arrow drag arrowSeconds
// dragSeconds memory" with the steps' tokens. A step named by profiled runs through ProfiledStep
// (for callgrind's toggle).
int RunDesignerScale(int objects, int turns, const std::string& profiled, const std::string& windowSize);

} // namespace auxbench
