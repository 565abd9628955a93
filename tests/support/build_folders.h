#pragma once
// The folders of this build, found when a program of it runs (the build folder is the one above
// it that holds CMake's cache). No compiled file or compile line holds them, so that a second
// checkout of the project (another folder) finds every object in the compiler cache.
#include <string>

namespace testsupport {

// The source folder the build was configured from.
const char* SourceFolderOfTheBuild();
// The build folder (templates made once per build: the PostgreSQL cluster, the office profile).
const char* BuildFolder();
// The project's source folder for fixtures: VUSKAN_SOURCE_DIR (the test main sets it), else
// the folder of the build.
std::string SourceFolder();

} // namespace testsupport
