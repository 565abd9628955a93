#pragma once
// The script engine's error texts. A host may replace any of them (the report core sets them
// from its own text table under the same keys).
#include <string>
#include <vector>

namespace script {

extern std::string SLangNotFound;
extern std::string SInvalidLanguage;
extern std::string SIdRedeclared;
extern std::string SUnknownType;
extern std::string SIncompatibleTypes;
extern std::string SIdUndeclared;
extern std::string SClassRequired;
extern std::string SIndexRequired;
extern std::string SStringError;
extern std::string SClassError;
extern std::string SArrayRequired;
extern std::string SVarRequired;
extern std::string SNotEnoughParams;
extern std::string STooManyParams;
extern std::string SLeftCantAssigned;
extern std::string SForError;
extern std::string SEventError;

struct TfsMessageEntry {
    const char* key;
    std::string* text;
};
// The messages with their keys (the variable names), in the order above.
const std::vector<TfsMessageEntry>& fsMessages();
// Replaces the message of a key; false when no message has that key.
bool fsSetMessage(const std::string& key, const std::string& text);

} // namespace script
