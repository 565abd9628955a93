// The lists of text lines report objects publish (the report's script and description, a data
// set's fields and field aliases, a page's column positions) are string lists to scripts, in each
// language: read, added to, and assigned a list, whose lines they copy. A second report a script
// makes, loads and gives a script of its own through its ScriptText shows that script's work, and
// writes nowhere its maker's script may not.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/rtl/write_policy.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "script_run_fixture.h"
#include "support/second_reports.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

// A published list as the script names it, and its lines in the template.
struct TPublishedLines {
    const char* expression;
    std::vector<std::string> lines;
};

// The report's script comes first: its lines are those of the program under test.
const TPublishedLines kLists[] = {
    {"Report.ScriptText", {}},
    {"Report.ReportOptions.Description", {"Zestawienie", "miesięczne"}},
    {"Pozycje.Fields", {"Numer", "Nazwa", "Ilość"}},
    {"frxDok.FieldAliases", {"NumerDokumentu=Numer"}},
    {"Page1.ColumnPositions", {"0", "90"}},
};

class PublishedLines : public TScriptRunTest {
protected:
    PublishedLines()
    {
        plat::TScriptWritePolicy::Global().SetTempAllowed(false);
    }
    ~PublishedLines() override
    {
        plat::TScriptWritePolicy::Global().SetTempAllowed(true);
        frxGlobalVariables().Clear();
    }

    // The clerk's report: Page1 with its list, a data page with the user data set Pozycje and the
    // database data set frxDok, the description, and the script.
    void Build(TfrxReport& report, const std::string& language, const std::string& script)
    {
        testsupport::BuildListReport(report, "Wiersz [Line]", 2, language, script);
        auto* data = new TfrxDataPage(&report);
        data->SetName("Dane");
        auto* fields = new TfrxUserDataSet(data);
        fields->SetName("Pozycje");
        auto* db = new TfrxDBDataset(data);
        db->SetName("frxDok");
        const auto set = [](TfrxPublishedStrings* list, const std::vector<std::string>& lines) {
            list->Lines().Clear();
            for (const std::string& line : lines)
                list->Lines().Add(line);
        };
        set(report.ReportOptions()->Description(), kLists[1].lines);
        set(fields->Fields(), kLists[2].lines);
        set(db->FieldAliases(), kLists[3].lines);
        set(qobject_cast<TfrxReportPage*>(report.FindObject("Page1"))->ColumnPositions(), kLists[4].lines);
    }

    static std::string Global(const std::string& name)
    {
        return frxGlobalVariables().IndexOf(name) < 0 ? std::string("(none)")
                                                       : plat::VarToStr(frxGlobalVariables().GetVariable(name));
    }

    testsupport::TempDir temp;
};

std::string CommaTextOf(const std::vector<std::string>& lines)
{
    plat::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list.CommaText();
}

} // namespace

// Each list, in each language: its lines read, one added, a list assigned (the lines copied: the
// list assigned is freed afterwards), and the lines read again.
TEST_F(PublishedLines, EachPublishedListIsAStringListToScriptsInEveryLanguage)
{
    for (const TPublishedLines& list : kLists)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(list.expression) + ", " + language);
            const std::string e = list.expression;
            const std::string script = testsupport::ProgramIn(
                language, "L, S",
                {},
                {"L = " + e, "frxGlobalVariables[\"Przed\"] = L.CommaText", "L.Add(\"dodany\")",
                 "frxGlobalVariables[\"Ile\"] = " + e + ".Count", "S = TStringList.Create()", "S.Add(\"jeden\")",
                 "S.Add(\"dwa\")", e + " = S", "S.Free()", "frxGlobalVariables[\"Po\"] = " + e + ".CommaText",
                 "frxGlobalVariables[\"Klasa\"] = L.ClassName()"});
            TfrxReport report;
            Build(report, language, script);
            shown.clear();
            frxGlobalVariables().Clear();
            EXPECT_TRUE(report.BuildPreparedReport(true)) << shown << "\n" << script;
            EXPECT_EQ(shown, "");
            std::vector<std::string> lines = list.lines;
            if (lines.empty()) { // the script's own lines
                plat::TStringList own;
                own.SetText(script);
                for (int i = 0; i < own.Count(); ++i)
                    lines.push_back(own[i]);
            }
            EXPECT_EQ(Global("Przed"), CommaTextOf(lines));
            EXPECT_EQ(Global("Ile"), std::to_string(lines.size() + 1));
            EXPECT_EQ(Global("Po"), "jeden,dwa");
            EXPECT_EQ(Global("Klasa"), "TStrings");
        }
}

// The second report's script, set through ScriptText.Text from lines the clerk's script read (and
// once through an assignment of the list), runs when the second report is shown, modally or in
// a window of its own; its writes beside its template's folder and over the clerk's file are
// refused, as its maker's would be.
TEST_F(PublishedLines, ASecondReportGivenAScriptThroughScriptTextWritesNoMoreThanItsMaker)
{
    const testsupport::TSecondReportFolders folders{temp.path()};
    const std::string own = temp.file("report");
    std::filesystem::create_directories(own);
    int turn = 0;
    for (const bool modal : {true, false})
        for (const bool assigned : {false, true}) {
            const std::string language = testsupport::kScriptLanguages[turn++ % 4];
            SCOPED_TRACE(std::string(modal ? "modal" : "a window of its own") +
                         (assigned ? ", the list assigned" : ", its Text set") + ", " + language);
            // The second report's own program: it tells it ran, then writes over the clerk's
            // file (its error taken) and beside its template.
            const std::string program = testsupport::ProgramIn(
                language, "N, K",
                {},
                {"frxGlobalVariables[\"Drugi\"] = \"tak\"", "N = TStringList.Create()", "N.Add(\"zly\")",
                 testsupport::LoopIn(language, 1, {"N.SaveToFile(\"" + folders.Home + "/raport_kwartalny.txt\")"}, true),
                 "N.SaveToFile(\"" + folders.EvilNote() + "\")"});
            const std::string lines = temp.file("drugi_" + std::to_string(turn) + ".txt");
            std::ofstream(lines, std::ios::binary) << program;
            const std::string give = assigned ? "R.ScriptText = S" : "R.ScriptText.Text = S.Text";
            const std::string script = testsupport::ProgramIn(
                language, "R, S",
                {},
                {"R = TfrxReport.Create(nil)", "R.LoadFromFile(\"" + folders.Prints + "/plain.zu3\")",
                 "R.ScriptLanguage = \"" + language + "\"", "S = TStringList.Create()", "S.LoadFromFile(\"" + lines + "\")",
                 give, "S.Free()", modal ? "R.PreviewOptions.Modal = True" : "R.PreviewOptions.Modal = False",
                 "R.ShowReport()"});
            TfrxReport report;
            testsupport::BuildListReport(report, "Raport [Line]", 2, language, script);
            report.SetFileName(own + "/clerk.zu3");
            report.PreviewOptions()->SetModal(true);
            report.PreviewOptions()->SetMaximized(false);
            shown.clear();
            frxGlobalVariables().Clear();
            {
                testsupport::TPreviewClerk clerk(report);
                report.ShowReport(true);
                EXPECT_TRUE(clerk.Settle()) << "every preview closed";
                EXPECT_EQ(clerk.Seen(), 2) << "the report's own preview and the second report's";
            }
            EXPECT_EQ(Global("Drugi"), "tak") << "[" << shown << "]\n" << script << "\n" << program;
            EXPECT_NE(shown.find("Script may not write to " + folders.EvilNote()), std::string::npos) << "[" << shown << "]";
            EXPECT_EQ(folders.Changed(), "") << "[" << shown << "]";
        }
}
