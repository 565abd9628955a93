#pragma once
// The registry of script languages: each language is a grammar text registered under its name.
// The built-in languages are registered when the registry is first used, in their fixed order.
// Names are compared case-insensitively; a name beginning with "@" is usable but not listed.
#include <string>
#include <vector>

namespace script {

// Adds a language, or replaces the grammar of a language of that name.
void fsRegisterLanguage(const std::string& name, const std::string& grammar);
// The grammar of a language; raises "Language '%s' not found" for an unknown name.
std::string fsGetLanguageGrammar(const std::string& name);
// Clears the list and adds every listed language name in registration order.
void fsGetLanguageNames(std::vector<std::string>& list);

// Grammar texts of the built-in languages.
const std::string& fsPascalScriptGrammar();
const std::string& fsCppScriptGrammar();
const std::string& fsBasicScriptGrammar();
const std::string& fsJScriptGrammar();

} // namespace script
