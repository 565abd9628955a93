#pragma once
// The auxiliary generator's string table: every user-visible text (messages, captions, hints,
// band and month names, predefined display formats) under its number n, stored as table entry
// n + 40000. Texts are English and quoted as they stand; "#13" marks a line break.
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"

namespace auxreport {

// Entry n + 40000 with every "#13" turned into CR LF; the empty text for an unknown number.
std::string prLoadStr(int n);
// Entry n + 40000 exactly as stored ("#13" kept); the empty text for an unknown number.
std::string prLoadStrRaw(int n);
// prLoadStr(n) filled with the platform's Format.
std::string prLoadStrFmt(int n, const std::vector<plat::TVarRec>& args);

} // namespace auxreport
