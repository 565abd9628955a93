#pragma once
// The character set a font file declares, for the exports that name it (RTF, spreadsheets).
#include <string>

namespace report {

inline constexpr int SYMBOL_CHARSET = 2;
inline constexpr int EASTEUROPE_CHARSET = 238;

// Reads the file fontconfig picks for the family: SYMBOL_CHARSET when the face maps its
// glyphs through a symbol encoding, EASTEUROPE_CHARSET for a text face; 0 when no file can be
// found or read.
int frxFontFileCharset(const std::string& family, bool bold, bool italic);

} // namespace report
