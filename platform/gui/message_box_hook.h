#pragma once
// One hook that answers the message boxes of every library in place of the user (tests, batch
// runs). It is given the box's text, caption and flags (buttons and icon, numbered as the
// platform's message box numbers them) and returns the code of the button it "pressed".
#include <functional>
#include <string>

namespace plat {

using TMessageBoxHook = std::function<int(const std::string& text, const std::string& caption, int flags)>;
// Replaces the boxes by the hook (an empty hook brings the boxes back).
void SetMessageBoxHook(TMessageBoxHook hook);
// The hook in force (empty: the boxes are shown).
const TMessageBoxHook& MessageBoxHook();

} // namespace plat
