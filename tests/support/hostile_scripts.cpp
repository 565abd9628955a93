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

std::string GuardedLineIn(const std::string& language, const std::string& line)
{
    const std::string statement = ScriptLineIn(language, line);
    return language == "PascalScript" ? "try " + statement + " except end;"
           : language == "BasicScript" ? "try\n  " + statement + "\n  catch\n  end try"
                                       : "try { " + statement + " } except { }";
}

std::string EventIn(const std::string& language, const std::string& procedure, const std::vector<std::string>& lines,
                    bool guarded)
{
    // Three lines before the statements in every language.
    std::string text = language == "PascalScript" ? "procedure " + procedure + "(Sender: TfrxComponent);\n"
                                                    "var M, L, D, I: Variant;\nbegin\n"
                       : language == "C++Script"  ? "void " + procedure + "(TfrxComponent Sender)\n{\n"
                                                    "  Variant M, L, D, I;\n"
                       : language == "BasicScript" ? "sub " + procedure + "(Sender)\n  Dim M, L, D, I\n"
                                                     "  ' the statements\n"
                                                   : "function " + procedure + "(Sender)\n{\n  var M, L, D, I;\n";
    for (const std::string& line : lines)
        text += "  " + (guarded ? GuardedLineIn(language, line) : ScriptLineIn(language, line)) + "\n";
    return text + (language == "PascalScript" ? "end;\n\nbegin\nend."
                   : language == "C++Script"  ? "}\n\n{\n}"
                   : language == "BasicScript" ? "end sub\n"
                                               : "}\n");
}

namespace {

// LoopIn's statements start with it: ProgramIn takes them as they are.
constexpr char kWhole = '\x01';

std::string LinesIn(const std::string& language, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + (!line.empty() && line[0] == kWhole ? line.substr(1) : ScriptLineIn(language, line)) + "\n";
    return text;
}

} // namespace

std::string ProgramIn(const std::string& language, const std::string& variables, const std::vector<TScriptProc>& procs,
                      const std::vector<std::string>& main)
{
    const bool pascal = language == "PascalScript", cpp = language == "C++Script", basic = language == "BasicScript";
    std::string text = pascal ? "var " + variables + ": Variant;\n"
                       : cpp  ? "Variant " + variables + ";\n"
                       : basic ? "Dim " + variables + "\n"
                               : "var " + variables + ";\n";
    for (const TScriptProc& p : procs) {
        const std::string body = LinesIn(language, p.lines);
        text += pascal ? "\nprocedure " + p.name + "(Sender: " + p.sender + ");\nbegin\n" + body + "end;\n"
                : cpp  ? "\nvoid " + p.name + "(" + p.sender + " Sender)\n{\n" + body + "}\n"
                : basic ? "\nsub " + p.name + "(Sender)\n" + body + "end sub\n"
                        : "\nfunction " + p.name + "(Sender)\n{\n" + body + "}\n";
    }
    const std::string body = LinesIn(language, main);
    return text + (pascal ? "\nbegin\n" + body + "end.\n" : cpp ? "\n{\n" + body + "}\n" : "\n" + body);
}

std::string LoopIn(const std::string& language, int count, const std::vector<std::string>& lines, bool guarded)
{
    const std::string n = std::to_string(count);
    std::string body;
    for (const std::string& line : lines)
        body += (language == "BasicScript" ? "\n    " : " ") +
                (guarded ? GuardedLineIn(language, line) : ScriptLineIn(language, line));
    if (language == "PascalScript")
        return kWhole + ("for K := 1 to " + n + " do begin" + body + " end;");
    if (language == "BasicScript")
        return kWhole + ("for K = 1 to " + n + body + "\n  next");
    return kWhole + ("for (K = 1; K <= " + n + "; K++) {" + body + " }");
}

std::string WhileIn(const std::string& language, const std::string& condition, const std::vector<std::string>& lines)
{
    std::string test = condition;
    if (language == "PascalScript" || language == "BasicScript")
        for (size_t at = test.find("=="); at != std::string::npos; at = test.find("==", at))
            test.replace(at, 2, "=");
    if (language == "PascalScript")
        std::replace(test.begin(), test.end(), '"', '\'');
    std::string body;
    for (const std::string& line : lines)
        body += (language == "BasicScript" ? "\n    " : " ") + ScriptLineIn(language, line);
    if (language == "PascalScript")
        return kWhole + ("while " + test + " do begin" + body + " end;");
    if (language == "BasicScript")
        return kWhole + ("while " + test + body + "\n  wend");
    return kWhole + ("while (" + test + ") {" + body + " }");
}

std::string LoopText(const std::string& loop) { return !loop.empty() && loop[0] == kWhole ? loop.substr(1) : loop; }

int LineOf(const std::string& text, const std::string& part)
{
    const size_t at = text.find(part);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

const std::vector<TFormFreeingCase>& FormFreeingCases()
{
    static const std::vector<TFormFreeingCase> cases = {
        {"a button on a form used after the form was freed",
         {},
         {"F = TForm.Create(nil)", "B = TButton.Create(nil)", "B.Parent = F", "F.Free()", "B.Caption = \"x\""},
         "B.Caption"},
        {"an edit's change handler that frees its form",
         {"F.Free()"},
         {"F = TForm.Create(nil)", "E = TEdit.Create(F)", "E.Parent = F", "E.OnChange = \"Handler\"", "E.Text = \"a\"",
          "F.Caption = \"x\""},
         "F.Caption"},
        {"a form's OnShow that frees the form during ShowModal",
         {"F.Free()"},
         {"F = TForm.Create(nil)", "F.OnShow = \"Handler\"", "B = F.ShowModal()"},
         ""},
    };
    return cases;
}

std::string FormFreeingProgram(const std::string& language, const TFormFreeingCase& c)
{
    return ProgramIn(language, "F, B, E", {{"Handler", "TObject", c.handler}}, c.main);
}

std::string Memo1EventIn(const std::string& language, const std::vector<std::string>& lines)
{
    return EventIn(language, "Memo1OnBeforePrint", lines);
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
