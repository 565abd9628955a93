#pragma once
// Opening a file with the program the desktop has for its kind (the "open" of the system's
// shell), with a replaceable opener: tests record the names instead of starting programs.
// Without a desktop to ask (no xdg-open, no session) nothing opens and no error is raised.
#include <functional>
#include <string>

namespace plat {

using TOpenFileHook = std::function<void(const std::string& fileName)>;

// Replaces the desktop; an empty hook brings it back.
void SetOpenFileHook(TOpenFileHook hook);
void OpenFileWithDesktop(const std::string& fileName);

} // namespace plat
