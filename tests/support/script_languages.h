#pragma once
// The four languages of report scripts, by the names a report gives them.

namespace testsupport {

inline constexpr const char* kScriptLanguages[] = {"PascalScript", "C++Script", "BasicScript", "JScript"};

} // namespace testsupport
