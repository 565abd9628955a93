#pragma once
// The folders of this build, known when it was configured. They live in one generated file,
// never on the compile lines of the others, so that a second checkout of the project (another
// folder) finds the rest of its objects in the compiler cache.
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
