#include "support/hostile_scripts.h"

#include <algorithm>

namespace testsupport {

std::string ScriptLineIn(const std::string& language, const std::string& line)
{
    if (language == "BasicScript")
        return line;
    if (language != "PascalScript")
        return line + ";";
    std::string pascal = line;
    if (const size_t at = pascal.find(" = "); at != std::string::npos)
        pascal.replace(at, 3, " := ");
    std::replace(pascal.begin(), pascal.end(), '"', '\'');
    return pascal + ";";
}

std::string Memo1EventIn(const std::string& language, const std::vector<std::string>& lines)
{
    // Three lines before the statements in every language.
    std::string text = language == "PascalScript" ? "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
                                                    "var M, L, D, I: Variant;\nbegin\n"
                       : language == "C++Script"  ? "void Memo1OnBeforePrint(TfrxComponent Sender)\n{\n"
                                                    "  Variant M, L, D, I;\n"
                       : language == "BasicScript" ? "sub Memo1OnBeforePrint(Sender)\n  Dim M, L, D, I\n"
                                                     "  ' the statements\n"
                                                   : "function Memo1OnBeforePrint(Sender)\n{\n  var M, L, D, I;\n";
    for (const std::string& line : lines)
        text += "  " + ScriptLineIn(language, line) + "\n";
    return text + (language == "PascalScript" ? "end;\n\nbegin\nend."
                   : language == "C++Script"  ? "}\n\n{\n}"
                   : language == "BasicScript" ? "end sub\n"
                                               : "}\n");
}

const std::vector<TScriptHandleCase>& ScriptHandleCases()
{
    const auto underAMemo = [](const char* object) {
        return TScriptHandleCase{object, {"M = TfrxMemoView.Create(nil)", std::string(object) + ".Parent = M", "M.Free()"},
                                 2,
                                 "Cannot make TfrxMemoView the parent of " + std::string(object) + ": " + object +
                                     " would leave its report"};
    };
    static const std::vector<TScriptHandleCase> cases = {
        underAMemo("Memo1"),
        underAMemo("Memo2"),
        underAMemo("MasterData1"),
        underAMemo("Page1"),
        {"a band under a report the script made",
         {"M = TfrxReport.Create(nil)", "MasterData1.Parent = M", "M.Free()"},
         2,
         "Cannot make TfrxReport the parent of MasterData1: MasterData1 would leave its report"},
        {"a memo under one the script made in the band",
         {"M = TfrxMemoView.Create(MasterData1)", "Memo2.Parent = M", "M.Free()"},
         3,
         "Script may not free TfrxMemoView: it holds Memo2, which the script did not create"},
        {"a memo taken out of every tree", {"Memo1.Parent = nil"}, 1, "Cannot take Memo1 out of its report"},
        {"the lines of a freed memo",
         {"M = TfrxMemoView.Create(nil)", "L = M.Lines", "M.Free()", "L.Add(\"" + std::string(64, 'x') + "\")"},
         4,
         "Invalid object reference"},
        {"an XML item its parent cleared",
         {"D = TfsXMLDocument.Create()", "I = D.Root.Add()", "D.Root.Clear()", "I.Add()"},
         4,
         "Invalid object reference"},
        {"an XML item of a freed document",
         {"D = TfsXMLDocument.Create()", "I = D.Root.Add()", "D.Free()", "I.Add()"},
         4,
         "Invalid object reference"},
    };
    return cases;
}

} // namespace testsupport
