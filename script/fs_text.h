#pragma once
// Character helpers shared by the script engine's lexer, parser and XML document.
#include <string>

namespace script {

// The characters (code points) of UTF-8 text; a byte that is not valid UTF-8 is taken as a
// character of the ANSI code page.
std::u32string fsToChars(const std::string& text);
std::string fsFromChars(const std::u32string& chars);
void fsAppendChar(std::string& out, char32_t c);
// The code of a character in the ANSI code page; -1 when the code page has no such character.
int fsAnsiCode(char32_t c);
// Appends the character whose ANSI code is the low 8 bits of the value.
void fsAppendAnsiCode(std::string& out, long long value);
std::string fsReplaceAll(const std::string& text, const std::string& from, const std::string& to);

} // namespace script
