#pragma once
// A writer of compound document files (the container format of Excel 97 workbooks): version 3,
// 512-byte sectors, a FAT with DIFAT sectors when it outgrows the header, and a directory of
// the root storage and one stream. A stream below 4096 bytes lives in the mini stream.
#include <string>
#include <string_view>

namespace vte {

// The bytes of a compound file holding one stream, named streamName (UTF-8, at most 31
// characters), under its root storage.
std::string vteBuildCompoundFile(const std::string& streamName, std::string_view stream);

// Writes that file beside fileName and renames it over the target when complete; a file that
// cannot be made or written raises EFCreateError naming the file and the system's reason.
void vteSaveCompoundFile(const std::string& fileName, const std::string& streamName, std::string_view stream);

} // namespace vte
