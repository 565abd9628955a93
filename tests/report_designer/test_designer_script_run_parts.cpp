// Templates whose script frees the forms it made in their own events, makes and frees objects by
// the hundred in every row (the script's memory ceiling lowered so that the test stays small),
// frees a child band it hung under its master, or calls Calc with an expression that does not
// compile: the designer's Preview (Ctrl+P, the real modal preview) shows the script's error on its
// line, or the pages, and the designer goes on and draws its page.
#include <gtest/gtest.h>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report_designer/designer_window_fixture.h"
#include "script/fs_run_guard.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/screens.h"
#include "support/script_languages.h"
#include "support/second_reports.h"

using namespace report;
using namespace designertest;

namespace {

struct RunPart {
    std::string what;
    int rows;
    std::string handler;           // the report object whose OnBeforePrint the procedure is; empty: none
    std::vector<std::string> body; // its lines
    std::vector<std::string> main;
    std::string failing;  // the statement the error names (empty: no error)
    std::string expected; // a part of the error
};

std::string ProgramOf(const std::string& language, const RunPart& p)
{
    std::vector<testsupport::TScriptProc> procs;
    if (!p.handler.empty())
        procs.push_back({p.handler + "OnBeforePrint", "TfrxComponent", p.body});
    return testsupport::ProgramIn(language, "M, B, K, V", procs, p.main);
}

} // namespace

TEST(DesignerScriptRunParts, PreviewShowsTheErrorOnItsLineOrThePages)
{
    // The form cases first, written as whole programs, each in every language; the others each in
    // a language of its own, in turn.
    const size_t formCases = testsupport::FormFreeingCases().size() * 4;
    std::vector<RunPart> parts;
    for (const testsupport::TFormFreeingCase& c : testsupport::FormFreeingCases())
        for (int language = 0; language < 4; ++language)
            parts.push_back({c.what, 2, "", {}, {}, c.failing, "Invalid object reference"});
    parts.push_back({"memos made and freed by the hundred in every row", 100, "Memo1",
                     {"M = TfrxMemoView.Create(nil)", "M.Free()"}, {}, "", ""});
    parts.push_back({"memos made and kept by the hundred in every row", 100, "Memo1",
                     {"M = TfrxMemoView.Create(nil)"}, {}, "300", "Memo1: out of memory in script"});
    parts.push_back({"a child band made and freed in its master's event", 4, "MasterData1",
                     {"B = TfrxChild.Create(Page1)", "B.Height = 20", "M = TfrxMemoView.Create(B)",
                      "M.Text = \"MADE-STATIC [Line]\"", "MasterData1.Child = B", "B.Free()"},
                     {}, "", ""});
    parts.push_back({"an expression that does not compile", 2, "", {}, {"V = Report.Calc(\"1 +\")"}, "Calc",
                     "Error in expression '1 +': "});
    script::fsSetScriptGrowthLimit(size_t{32} << 20);
    TDesignerWindowFixture f;
    for (size_t i = 0; i < parts.size(); ++i) {
        const RunPart& p = parts[i];
        const std::string language = testsupport::kScriptLanguages[i % 4];
        SCOPED_TRACE(p.what + ", " + language);
        std::string script;
        if (i < formCases) {
            script = testsupport::FormFreeingProgram(language, testsupport::FormFreeingCases()[i / 4]);
        } else {
            RunPart withLoop = p;
            if (p.rows == 100) // three hundred a row
                withLoop.body = {testsupport::LoopIn(language, 300, p.body)};
            script = ProgramOf(language, withLoop);
        }
        TfrxReport& report = f.Report();
        report.Clear();
        TfrxMemoView* memo = AddListPage(report);
        qobject_cast<TfrxMasterData*>(memo->Parent())->SetRowCount(p.rows);
        memo->SetText(u"[Line]");
        if (p.handler == "Memo1")
            memo->SetOnBeforePrint("Memo1OnBeforePrint");
        else if (p.handler == "MasterData1")
            qobject_cast<TfrxMasterData*>(memo->Parent())->SetOnBeforePrint("MasterData1OnBeforePrint");
        report.SetScriptLanguage(language);
        report.ScriptText()->Lines().SetText(script);
        f.Boxes.clear();
        TfrxDesignerForm& w = f.Open();
        testsupport::TPreviewClerk clerk(report); // closes the preview once the run has ended
        f.PreviewAndClose(w);
        EXPECT_TRUE(clerk.Settle());
        std::string shown;
        for (const TShownBox& box : f.Boxes)
            shown += box.Text + "\n";
        if (p.failing.empty()) {
            EXPECT_EQ(shown, "") << script;
            EXPECT_GT(report.PreviewPages()->GetCount(), 0);
        } else {
            const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, p.failing)) + ":";
            EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]\n" << script;
            EXPECT_NE(shown.find(p.expected), std::string::npos) << "[" << shown << "]";
        }
        EXPECT_TRUE(w.isVisible());
        const QImage page = f.Shot();
        testsupport::SaveShot(page, QString("%1_%2.png").arg(i).arg(QString::fromStdString(language)).replace('+', 'p'));
        EXPECT_GT(testsupport::DistinctColours(page), 3);
        f.CloseWindow();
    }
    script::fsSetScriptGrowthLimit(script::kScriptRunGrowthLimit);
}
