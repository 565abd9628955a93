#pragma once
// Temporary files and the program's folders. Folders are returned with their trailing "/".
#include <string>

namespace report {

// The system's temporary folder.
std::string frxGetTempPath();
// A new, empty, uniquely named file "fr....tmp" in the system's temporary folder; its full name.
std::string frxCreateTempFile();
// The same in the folder ("/" appended when missing), named with the prefix; an empty folder
// means the system's temporary folder. Raises EFCreateError when the file cannot be made.
std::string frxCreateTempFileIn(const std::string& folder, const std::string& prefix = "fr");
// The program file and its folder.
std::string frxGetModuleFileName();
std::string frxGetModuleFolder();
bool frxDirectoryExists(const std::string& path);

} // namespace report
