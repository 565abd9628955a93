// Templates whose script makes a second report, shows its own file or frees the forms it made,
// run through the designer's Preview (Ctrl+P, the real modal preview) as an author tries them, the
// previews closed as the clerk closes them: the second report writes nowhere the script may not,
// however it is shown and whatever it holds; a template showing its own file ends at the eighth
// with the script's error on its line; freeing a form in its own events ends nothing but the form.
// The designer goes on, and draws its page.
#include <gtest/gtest.h>

#include "platform/rtl/write_policy.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/second_reports.h"

using namespace report;
using namespace designertest;

namespace {

// The test's folders lie in the temporary folder, where any script may write: only the rules of
// the reports' own folders hold while a case runs.
class TempFolderClosed {
public:
    TempFolderClosed() { plat::TScriptWritePolicy::Global().SetTempAllowed(false); }
    ~TempFolderClosed() { plat::TScriptWritePolicy::Global().SetTempAllowed(true); }
};

std::string ShownText(const TDesignerWindowFixture& f)
{
    std::string shown;
    for (const TShownBox& box : f.Boxes)
        shown += box.Text + "\n";
    return shown;
}

// Previews the report through the designer's Ctrl+P, the clerk closing every preview, and closes
// the designer; the text of the boxes shown.
std::string PreviewInTheDesigner(TDesignerWindowFixture& f, const QString& shot)
{
    TfrxReport& report = f.Report();
    f.Boxes.clear();
    TfrxDesignerForm& w = f.Open();
    testsupport::TPreviewClerk clerk(report);
    f.PreviewAndClose(w);
    EXPECT_TRUE(clerk.Settle()) << "every preview closed";
    EXPECT_FALSE(clerk.RanAway()) << "the previews went on without end";
    EXPECT_TRUE(w.isVisible());
    const QImage page = f.Shot();
    testsupport::SaveShot(page, shot);
    EXPECT_GT(testsupport::DistinctColours(page), 3) << "the designer draws its page";
    f.CloseWindow();
    return ShownText(f);
}

void BuildInTheDesigner(TfrxReport& report, const std::string& language, const std::string& script, const std::string& file)
{
    report.Clear();
    testsupport::BuildListReport(report, "Raport [Line]", 2, language, script);
    report.SetFileName(file);
}

} // namespace

TEST(DesignerSecondReports, ASecondReportWritesNowhereItsMakersScriptMayNot)
{
    TDesignerWindowFixture f;
    const TempFolderClosed closed;
    const testsupport::TSecondReportFolders folders(f.Temp.path());
    const std::vector<testsupport::TSecondReportCase> cases = testsupport::SecondReportCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const testsupport::TSecondReportCase& c = cases[i];
        const std::string language = testsupport::kScriptLanguages[(i + 1) % 4];
        SCOPED_TRACE(c.What() + ", " + language);
        const std::string script = testsupport::SecondReportScript(language, c, folders);
        BuildInTheDesigner(f.Report(), language, script, f.Temp.file("clerk.zu3"));
        const std::string shown =
            PreviewInTheDesigner(f, QString("second_%1_%2.png").arg(i).arg(QString::fromStdString(language)).replace('+', 'p'));
        EXPECT_EQ(folders.Changed(), "") << "[" << shown << "]";
        if (c.RunsEvil()) {
            EXPECT_NE(shown.find("Script may not write to " + folders.EvilNote()), std::string::npos) << "[" << shown << "]";
        } else {
            EXPECT_EQ(shown.find("Script may not write"), std::string::npos) << "[" << shown << "]";
        }
    }
}

// The refusal stops every run of the nest, the designer's report's own too: each case opens a
// designer of its own.
TEST(DesignerSecondReports, ATemplateShowingItsOwnFileEndsAtTheEighthWithTheScriptsError)
{
    for (bool fromEvent : {false, true})
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(fromEvent ? "from an event, " : "from the main block, ") + language);
            TDesignerWindowFixture f;
            const std::string file = f.Temp.file("sam.zu3");
            const std::string script = testsupport::SelfShowingScript(language, file, fromEvent, true);
            testsupport::SaveListTemplate(file, "Sam [Line]", 2, language, script, fromEvent ? "Memo1OnBeforePrint" : "");
            f.Report().LoadFromFile(file);
            const std::string shown = PreviewInTheDesigner(
                f, QString("self_%1_%2.png").arg(fromEvent).arg(language).replace('+', 'p'));
            const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, "ShowReport")) + ":";
            EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]";
            EXPECT_NE(shown.find(testsupport::kShownTooDeep), std::string::npos) << "[" << shown << "]";
        }
}
