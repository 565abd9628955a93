// Scripts that free the forms they made while the forms' controls or events still work on them,
// run by vuskan-script as a person runs a script file, in each of the four languages: a control
// whose form was freed ends with it (its next use is the script's error on its line), a change
// handler that frees its form and a form's OnShow that frees the form during ShowModal run to
// their ends; a child form's OnDestroy that frees again what is being freed (its owner, its
// owner's owner, a data module, itself) frees nothing twice, and one that frees its owner while
// the child alone is freed gives the owner up. No signal ends the program, and what ShowMessage
// printed is on its output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <fstream>
#include <string>
#include <vector>

#include "support/build_folders.h"
#include "support/hostile_scripts.h"
#include "support/script_languages.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

struct FormScript {
    const char* what;
    std::vector<std::string> handler; // the lines of procedure Handler(Sender), in the form ScriptLineIn takes
    std::vector<std::string> main;
    std::string failing;  // the statement whose line the error names (empty: the script runs to its end)
    std::string printed;  // what ShowMessage printed, a line each
};

// The program in the language: variables F, B, E and K, the procedure Handler, the main block (a
// line "try X" is X inside the language's own exception handling).
std::string Program(const std::string& language, const FormScript& s)
{
    std::vector<std::string> main;
    for (const std::string& line : s.main)
        main.push_back(line.rfind("try ", 0) == 0 ? testsupport::LoopIn(language, 1, {line.substr(4)}, true) : line);
    return testsupport::ProgramIn(language, "F, B, E, K", {{"Handler", "TObject", s.handler}}, main);
}

const FormScript kScripts[] = {
    {"a button on a form used after the form was freed",
     {},
     {"F = TForm.Create(nil)", "B = TButton.Create(nil)", "B.Parent = F", "ShowMessage(\"before\")", "F.Free()",
      "B.Caption = \"x\""},
     "B.Caption",
     "before\n"},
    {"a button owned by the form and put on a panel of it, used after the form was freed",
     {},
     {"F = TForm.Create(nil)", "E = TPanel.Create(F)", "E.Parent = F", "B = TButton.Create(nil)", "B.Parent = E",
      "F.Free()", "ShowMessage(\"freed\")", "B.Left = 5"},
     "B.Left",
     "freed\n"},
    {"an edit's change handler that frees its form",
     {"F.Free()", "ShowMessage(\"handled\")"},
     {"F = TForm.Create(nil)", "E = TEdit.Create(F)", "E.Parent = F", "E.OnChange = \"Handler\"", "E.Text = \"a\"",
      "ShowMessage(\"after\")", "F.Caption = \"x\""},
     "F.Caption",
     "handled\nafter\n"},
    {"a form's OnShow that frees the form during ShowModal",
     {"F.Free()"},
     {"F = TForm.Create(nil)", "F.OnShow = \"Handler\"", "ShowMessage(F.ShowModal())", "ShowMessage(\"after\")"},
     "",
     "2\nafter\n"},
    {"a form's OnShow that fails during ShowModal, the form shown modally again and freed",
     {"F.ModalResult = 1", "E.Caption = \"x\""},
     {"F = TForm.Create(nil)", "F.OnShow = \"Handler\"", "try F.ShowModal()", "try F.ShowModal()", "F.Free()",
      "ShowMessage(\"after\")"},
     "",
     "after\n"},
    {"a child form's OnDestroy that frees its owner while the owner is freed",
     {"F.Free()", "ShowMessage(\"again\")"},
     {"F = TForm.Create(nil)", "E = TForm.Create(F)", "E.OnDestroy = \"Handler\"", "F.Free()", "ShowMessage(\"after\")"},
     "",
     "again\nafter\n"},
    {"a child form's OnDestroy that frees its owner, a data module, while the owner is freed",
     {"F.Free()", "ShowMessage(\"again\")"},
     {"F = TDataModule.Create(nil)", "E = TForm.Create(F)", "E.OnDestroy = \"Handler\"", "F.Free()",
      "ShowMessage(\"after\")"},
     "",
     "again\nafter\n"},
    {"a form's OnDestroy that frees its owner's owner while that is freed",
     {"K.Free()", "ShowMessage(\"again\")"},
     {"K = TDataModule.Create(nil)", "F = TForm.Create(K)", "E = TForm.Create(F)", "E.OnDestroy = \"Handler\"",
      "K.Free()", "ShowMessage(\"after\")"},
     "",
     "again\nafter\n"},
    {"a child form's OnDestroy that frees itself while its owner is freed",
     {"E.Free()", "ShowMessage(\"again\")"},
     {"F = TDataModule.Create(nil)", "E = TForm.Create(F)", "E.OnDestroy = \"Handler\"", "F.Free()",
      "ShowMessage(\"after\")"},
     "",
     "again\nafter\n"},
    {"a child form's OnDestroy that frees its owner, a data module, while the child alone is freed",
     {"F.Free()", "ShowMessage(\"given up\")"},
     {"F = TDataModule.Create(nil)", "E = TForm.Create(F)", "E.OnDestroy = \"Handler\"", "E.Free()",
      "ShowMessage(\"after\")", "F.Name = \"x\""},
     "F.Name",
     "given up\nafter\n"},
    {"a button's resize handler that frees the button",
     {"B.Free()"},
     {"F = TForm.Create(nil)", "B = TButton.Create(F)", "B.Parent = F", "B.OnCanResize = \"Handler\"",
      "B.Width = 120", "ShowMessage(\"after\")"},
     "",
     "after\n"},
};

// The script runner of this build (found at run time: no compile line holds the build's folder).
std::string Runner() { return std::string(testsupport::BuildFolder()) + "/script/runner/vuskan-script"; }

} // namespace

TEST(ScriptFormsFreed, TheRunnerEndsWithTheScriptsErrorOrRunsToTheEndInEveryLanguage)
{
    const testsupport::TempDir temp;
    QProcessEnvironment environment = testsupport::ToolEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const FormScript& s : kScripts)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            const std::string text = Program(language, s);
            const std::string file = temp.file("script.txt");
            std::ofstream(file, std::ios::binary) << text;
            const testsupport::ToolResult run =
                testsupport::RunToolIn(environment, Runner(), {file, "--language", language});
            EXPECT_EQ(run.out, s.printed) << text;
            if (s.failing.empty()) {
                EXPECT_EQ(run.exitCode, 0) << run.err << "\n" << text;
            } else {
                EXPECT_EQ(run.exitCode, 1) << run.err << "\n" << text;
                const std::string at = "error: " + std::to_string(testsupport::LineOf(text, s.failing)) + ":";
                EXPECT_EQ(run.err.rfind(at, 0), 0u) << run.err << "\n" << text;
                EXPECT_NE(run.err.find("Invalid object reference"), std::string::npos) << run.err;
            }
        }
}

// What ShowMessage printed reaches the output at once, not only when the program ends: a script
// that never ends (or a program that is killed) keeps it.
TEST(ScriptFormsFreed, WhatShowMessagePrintedIsOnTheOutputBeforeTheProgramEnds)
{
    const testsupport::TempDir temp;
    const std::string file = temp.file("endless.pas");
    std::ofstream(file) << "begin\n  ShowMessage('before');\n  while True do ;\nend.\n";
    QProcess runner;
    runner.setProcessEnvironment(testsupport::ToolEnvironment());
    runner.start(QString::fromStdString(Runner()), {QString::fromStdString(file)});
    ASSERT_TRUE(runner.waitForStarted(testsupport::kToolLimitMs));
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains("before\n") && waited.elapsed() < 30000)
        if (runner.waitForReadyRead(1000))
            out += runner.readAllStandardOutput();
    runner.kill();
    runner.waitForFinished(5000);
    EXPECT_EQ(out.toStdString(), "before\n");
}
