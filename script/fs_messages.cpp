#include "script/fs_messages.h"

namespace script {

std::string SLangNotFound = "Language '%s' not found";
std::string SInvalidLanguage = "Invalid language definition";
std::string SIdRedeclared = "Identifier redeclared: ";
std::string SUnknownType = "Unknown type: ";
std::string SIncompatibleTypes = "Incompatible types";
std::string SIdUndeclared = "Undeclared identifier: ";
std::string SClassRequired = "Class type required";
std::string SIndexRequired = "Index required";
std::string SStringError = "Strings doesn't have properties or methods";
std::string SClassError = "Class %s does not have a default property";
std::string SArrayRequired = "Array type required";
std::string SVarRequired = "Variable required";
std::string SNotEnoughParams = "Not enough actual parameters";
std::string STooManyParams = "Too many actual parameters";
std::string SLeftCantAssigned = "Left side cannot be assigned to";
std::string SForError = "For loop variable must be numeric variable";
std::string SEventError = "Event handler must be a procedure";

const std::vector<TfsMessageEntry>& fsMessages()
{
    static const std::vector<TfsMessageEntry> messages = {
        {"SLangNotFound", &SLangNotFound},         {"SInvalidLanguage", &SInvalidLanguage},
        {"SIdRedeclared", &SIdRedeclared},         {"SUnknownType", &SUnknownType},
        {"SIncompatibleTypes", &SIncompatibleTypes}, {"SIdUndeclared", &SIdUndeclared},
        {"SClassRequired", &SClassRequired},       {"SIndexRequired", &SIndexRequired},
        {"SStringError", &SStringError},           {"SClassError", &SClassError},
        {"SArrayRequired", &SArrayRequired},       {"SVarRequired", &SVarRequired},
        {"SNotEnoughParams", &SNotEnoughParams},   {"STooManyParams", &STooManyParams},
        {"SLeftCantAssigned", &SLeftCantAssigned}, {"SForError", &SForError},
        {"SEventError", &SEventError},
    };
    return messages;
}

bool fsSetMessage(const std::string& key, const std::string& text)
{
    for (const TfsMessageEntry& entry : fsMessages())
        if (key == entry.key) {
            *entry.text = text;
            return true;
        }
    return false;
}

} // namespace script
