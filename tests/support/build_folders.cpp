#include "support/build_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {

struct Folders {
    std::string source;
    std::string build;
};

// The build folder is the nearest folder above this program that holds CMake's cache, which
// names the source folder. Read at run time, so that no compiled file holds a clone's folders.
const Folders& FoldersOfThisBuild()
{
    static const Folders folders = [] {
        Folders found;
        std::error_code error;
        std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        for (; !folder.empty(); folder = folder.parent_path()) {
            std::ifstream cache(folder / "CMakeCache.txt");
            if (cache) {
                found.build = folder.string();
                for (std::string line; std::getline(cache, line);) {
                    if (line.rfind(key, 0) == 0)
                        found.source = line.substr(key.size());
                }
                break;
            }
            if (folder == folder.root_path())
                break;
        }
        return found;
    }();
    return folders;
}

} // namespace

const char* SourceFolderOfTheBuild() { return FoldersOfThisBuild().source.c_str(); }

const char* BuildFolder() { return FoldersOfThisBuild().build.c_str(); }

std::string SourceFolder()
{
    if (const char* folder = std::getenv("VUSKAN_SOURCE_DIR"); folder && *folder)
        return folder;
    return SourceFolderOfTheBuild();
}

} // namespace testsupport
