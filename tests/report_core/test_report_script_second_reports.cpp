// Templates whose script makes a second report and shows it, previewed as a clerk previews them
// (the real modal preview, the clerk closing each preview once its run has ended): the second
// report writes nowhere the script that made it may not, however it is shown (modally, in a
// window of its own, with the old-style progress) and whatever it holds (a template of another
// folder, a file that is no template, a template swapped in from a stream); a template that shows
// its own file, from its main block or an event, in a window of its own or not, or two templates
// that show each other, end at a sound depth with the script's error on its line.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "platform/rtl/write_policy.h"
#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "support/screens.h"
#include "script_run_fixture.h"
#include "support/second_reports.h"
#include "support/temp_dir.h"

using namespace report;
namespace fs = std::filesystem;

namespace {

class SecondReports : public TScriptRunTest {
protected:
    SecondReports()
    {
        plat::TScriptWritePolicy::Global().SetTempAllowed(false);
        fs::create_directories(own);
    }
    ~SecondReports() override
    {
        plat::TScriptWritePolicy::Global().SetTempAllowed(true);
    }

    // The clerk's report: a list of two rows with the script, its template in its own folder.
    void Prepare(TfrxReport& report, const std::string& language, const std::string& script)
    {
        testsupport::BuildListReport(report, "Raport [Line]", 2, language, script);
        report.SetFileName(own + "/clerk.zu3");
        report.PreviewOptions()->SetModal(true);
        report.PreviewOptions()->SetMaximized(false);
    }

    struct TShown {
        int seen = 0;       // previews opened in all
        int mostAtOnce = 0; // the most open at the same time
    };

    // Shows the report in its modal preview, the clerk closing the previews (TPreviewClerk), and
    // waits until every preview is closed.
    TShown ShowAndClose(TfrxReport& report)
    {
        testsupport::TPreviewClerk clerk(report);
        report.ShowReport(true);
        EXPECT_TRUE(clerk.Settle()) << "every preview closed";
        EXPECT_FALSE(clerk.RanAway()) << "the previews went on without end";
        nested = clerk.Nested;
        return {clerk.Seen(), clerk.MostAtOnce()};
    }

    testsupport::TempDir temp;
    const std::string own = temp.file("report");
    const testsupport::TSecondReportFolders folders{temp.path()};
    QImage nested; // the first preview of another report closed, just before
};

} // namespace

// The table of the second report: shown modally, in a window of its own or with the old-style
// progress; holding a template of another folder, or a file that is no template; with a template
// swapped in from a stream or not. Each case in a language of its own, in turn.
TEST_F(SecondReports, ASecondReportWritesNowhereItsMakersScriptMayNot)
{
    const std::vector<testsupport::TSecondReportCase> cases = testsupport::SecondReportCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const testsupport::TSecondReportCase& c = cases[i];
        const std::string language = testsupport::kScriptLanguages[i % 4];
        SCOPED_TRACE(c.What() + ", " + language);
        TfrxReport report;
        Prepare(report, language, testsupport::SecondReportScript(language, c, folders));
        shown.clear();
        nested = QImage();
        const TShown previews = ShowAndClose(report);
        EXPECT_EQ(folders.Changed(), "") << "[" << shown << "]";
        // With the old-style progress the second report is previewed only when its run went well.
        const bool secondShown = c.show != testsupport::TSecondShow::OldStyleProgress || !c.RunsEvil();
        EXPECT_EQ(previews.seen, secondShown ? 2 : 1) << "the report's own preview and the second report's";
        if (c.RunsEvil()) {
            EXPECT_NE(shown.find("Script may not write to " + folders.EvilNote()), std::string::npos)
                << "[" << shown << "]";
        } else {
            EXPECT_EQ(shown.find("Script may not write"), std::string::npos) << "[" << shown << "]";
        }
        if (c.otherFile) {
            EXPECT_NE(shown.find("Invalid file format"), std::string::npos) << "the file is no template: [" << shown << "]";
        }
        EXPECT_EQ(nested.isNull(), !secondShown);
        if (!nested.isNull())
            testsupport::SaveShot(nested, QString("second_%1_%2.png").arg(i).arg(QString::fromStdString(language)).replace('+', 'p'));
    }
}

namespace {

struct SelfShow {
    const char* what;
    bool fromEvent;
    bool modal;
};

} // namespace

// A template that shows its own file: the reports shown within one another, or each from the
// last one's window, end at the eighth with the script's error on the line of the show; shown
// from every row into windows of their own, at most eight are open at a time. Every preview
// closes, and nothing more is opened.
TEST_F(SecondReports, ATemplateShowingItsOwnFileEndsAtTheEighthWithTheScriptsError)
{
    const SelfShow shows[] = {
        {"from the main block, modally", false, true},
        {"from an event of every row, modally", true, true},
        {"from the main block, each in a window of its own", false, false},
        {"from an event of every row, each in a window of its own", true, false},
    };
    for (const SelfShow& s : shows)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            const std::string file = own + "/sam.zu3";
            const std::string script = testsupport::SelfShowingScript(language, file, s.fromEvent, s.modal);
            testsupport::SaveListTemplate(file, "Sam [Line]", 2, language, script, s.fromEvent ? "Memo1OnBeforePrint" : "");
            TfrxReport report;
            report.LoadFromFile(file);
            report.PreviewOptions()->SetModal(true);
            report.PreviewOptions()->SetMaximized(false);
            shown.clear();
            const TShown previews = ShowAndClose(report);
            EXPECT_LE(previews.mostAtOnce, 9) << "the report's own and eight it showed";
            if (!s.fromEvent) {
                EXPECT_LE(previews.seen, 9);
            }
            const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, "ShowReport")) + ":";
            EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]";
            // Shown from every row into windows of their own, they spread before they nest deep.
            const char* refused = s.fromEvent && !s.modal ? testsupport::kShownTooMany : testsupport::kShownTooDeep;
            EXPECT_NE(shown.find(refused), std::string::npos) << "[" << shown << "]";
        }
}

// Two templates that show each other end the same way.
TEST_F(SecondReports, TwoTemplatesShowingEachOtherEndAtTheEighth)
{
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        const std::string first = own + "/pierwszy.zu3", second = own + "/drugi.zu3";
        testsupport::SaveListTemplate(first, "Pierwszy [Line]", 2, language,
                                      testsupport::SelfShowingScript(language, second, false, true));
        testsupport::SaveListTemplate(second, "Drugi [Line]", 2, language,
                                      testsupport::SelfShowingScript(language, first, false, true));
        TfrxReport report;
        report.LoadFromFile(first);
        report.PreviewOptions()->SetModal(true);
        report.PreviewOptions()->SetMaximized(false);
        shown.clear();
        EXPECT_LE(ShowAndClose(report).seen, 9);
        EXPECT_NE(shown.find(testsupport::kShownTooDeep), std::string::npos) << "[" << shown << "]";
    }
}
