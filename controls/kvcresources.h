#pragma once
// Item-stream resources: a container's items kept in a file of the program, in the form
//   the list's signature as a short string (for example "KvcSLL30"), then the container stream
//   (not indexed) of its items.
// The build makes these files from text sources with the tool kvc_mkresource and puts them in
// the "resources" folder beside the program.
//
// Text source of a string list (UTF-8):
//   lines starting with "#" before the first item are comments;
//   "@item <ident> <description>" starts an item; the lines that follow, up to the next "@item",
//   are its text (blank lines at the end of an item are dropped).
#include "controls/kvccontainers.h"

#include <string>
#include <string_view>

namespace kvc {

// Replaces the list's items with those of a text source. A malformed "@item" line or text
// before the first item raises plat::EConvertError naming the line.
void StringListFromSource(std::string_view Source, TKvcStringList& List);

void SaveItemStreamResource(TKvcCustomContainer& List, plat::TStream& Stream);
// Replaces the list's items. A stream of another list kind raises plat::EReadError
// "Invalid item stream resource"; a truncated one the stream's read error.
void LoadItemStreamResource(TKvcCustomContainer& List, plat::TStream& Stream);

// The file of a named resource: "<program folder>/resources/<Name>.kvc".
std::string ItemStreamResourceFile(const std::string& Name);
// Loads the named resource of the program into the list; raises plat::EFOpenError when the file
// is missing and the errors above when it is damaged.
void LoadProgramResource(TKvcCustomContainer& List, const std::string& Name);

} // namespace kvc
