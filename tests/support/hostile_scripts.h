#pragma once
// Report scripts written as a careless or hostile author writes them, shared by the tests of the
// windows that run them (the report's preview, the designer's Preview): statements written once
// and put into Memo1's OnBeforePrint in each of the four script languages.
#include <string>
#include <vector>

#include "support/script_languages.h"

namespace testsupport {

// A line in the form C++Script and JScript share (assignments with "=", every call with "()",
// texts in double quotes) in the language named: PascalScript gets ":=", single quotes and ";",
// C++Script and JScript ";", BasicScript the line as it is.
std::string ScriptLineIn(const std::string& language, const std::string& line);

// The line inside the language's own exception handling, which takes any error and goes on (in
// BasicScript the statement is on the line after the "try").
std::string GuardedLineIn(const std::string& language, const std::string& line);

// The whole script: the handler `procedure` (of an object of the report) of the lines, whose
// variables M, L, D and I it declares, each line guarded when asked. The first of the lines is
// line kFirstEventLine of the text.
std::string EventIn(const std::string& language, const std::string& procedure, const std::vector<std::string>& lines,
                    bool guarded = false);
constexpr int kFirstEventLine = 4;
// The same for Memo1's handler "Memo1OnBeforePrint", unguarded.
std::string Memo1EventIn(const std::string& language, const std::vector<std::string>& lines);

// A procedure of a program made by ProgramIn: its one parameter Sender is of the type given
// ("TfrxComponent" for a report object's event, "TObject" for a control's or form's).
struct TScriptProc {
    std::string name;
    std::string sender;
    std::vector<std::string> lines;
};
// A whole program in the language: the variables (a list "A, B", each a Variant), the procedures,
// then the main block. Lines are in the form ScriptLineIn takes, or made by LoopIn.
std::string ProgramIn(const std::string& language, const std::string& variables, const std::vector<TScriptProc>& procs,
                      const std::vector<std::string>& main);
// The lines repeated count times (the variable K counting) as one statement of the language,
// which ProgramIn takes as it is; each line guarded when asked.
std::string LoopIn(const std::string& language, int count, const std::vector<std::string>& lines, bool guarded = false);
// The lines repeated while the condition holds, as one statement of the language (ProgramIn takes
// it as it is). The condition is written as C++Script writes it ("==" compares, texts in double
// quotes).
std::string WhileIn(const std::string& language, const std::string& condition, const std::vector<std::string>& lines);
// A statement of LoopIn as the language's text alone (without the mark ProgramIn knows it by).
std::string LoopText(const std::string& loop);
// The line (from 1) of the text that holds the part; 0 when none does.
int LineOf(const std::string& text, const std::string& part);

// A script that frees a form it made while the form's controls or events still work on it: the
// main block and the procedure Handler(Sender: TObject) it hands to an event, over the variables
// F, B and E. The statement named fails with "Invalid object reference" (none: the script runs to
// its end).
struct TFormFreeingCase {
    const char* what;
    std::vector<std::string> handler;
    std::vector<std::string> main;
    std::string failing;
};
const std::vector<TFormFreeingCase>& FormFreeingCases();
// The program of a case in the language.
std::string FormFreeingProgram(const std::string& language, const TFormFreeingCase& c);

// Statements that would free the report's objects with one the script made, or reach an object
// through a handle that outlived it. The report holds Page1 > MasterData1 > Memo1 and Memo2.
struct TScriptHandleCase {
    const char* what;
    std::vector<std::string> lines;
    int failing;          // the line (from 1) the script error names
    std::string expected; // the error's text
};
const std::vector<TScriptHandleCase>& ScriptHandleCases();

} // namespace testsupport
