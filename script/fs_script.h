#pragma once
// The script program as the compiler's front end sees it: where compilation errors go, how
// used units are found and which language is used.
#include <functional>
#include <string>
#include <vector>

namespace script {

class TfsScript;

// Supplies the source text of a used unit.
using TfsGetUnitEvent =
    std::function<void(TfsScript* Sender, const std::string& UnitName, std::string& UnitText)>;

class TfsScript {
public:
    virtual ~TfsScript() = default;

    std::string SyntaxType = "PascalScript";
    std::string ErrorMessage;
    std::string ErrorPosition;   // line:column of the last compilation error
    std::string ErrorUnitName;   // the unit holding the last error; empty for the main text
    bool ExtendedIdentifiers = false; // characters 128 to 255 may occur in identifiers
    std::vector<std::string> IncludePaths{std::string()}; // folders searched for used units
    TfsGetUnitEvent OnGetUnit;
};

} // namespace script
