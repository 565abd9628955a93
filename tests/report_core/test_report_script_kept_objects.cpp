// What a report's script keeps from one run to the next: an object it made whose handle the
// process-wide variables hold (a string list, a stream, an XML document, a form) is there, whole,
// in the next run, in each language; what nothing holds goes when the script is compiled again,
// and so does the kept one once the variables let it go. A report a script shows in a window of
// its own, whose maker is freed while the window is open, goes when the clerk closes the window.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "script/fs_classes.h"
#include "script_run_fixture.h"
#include "support/second_reports.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

// An object the first run makes and keeps: how it is made and filled, and how the second run
// reads it back into "Read".
struct TKeptCase {
    const char* what;
    std::vector<std::string> make; // makes K and fills it
    std::string read;              // an expression of K
    std::string expected;          // what it reads
};

const TKeptCase kKeptCases[] = {
    {"a string list", {"K = TStringList.Create()", "K.Add(\"zostaje\")", "K.Add(\"też\")"}, "K.CommaText", "zostaje,też"},
    {"a memory stream", {"K = TMemoryStream.Create()", "K.Write(\"abcdef\", 6)"}, "K.Size", "6"},
    {"an XML document", {"K = TfsXMLDocument.Create()", "K.Root.Name = \"korzen\""}, "K.Root.Name", "korzen"},
    {"a form", {"K = TForm.Create(nil)", "K.Caption = \"Pomocnik\""}, "K.Caption", "Pomocnik"},
};

class KeptObjects : public TScriptRunTest {
protected:
    ~KeptObjects() override { frxGlobalVariables().Clear(); }

    // Compiles and runs the report with the script (the compile clears what the last run left).
    void RunScript(TfrxReport& report, const std::string& language, const std::string& script)
    {
        report.SetScriptLanguage(language);
        report.ScriptText()->Lines().SetText(script);
        shown.clear();
        EXPECT_TRUE(report.BuildPreparedReport(true)) << shown << "\n" << script;
        EXPECT_EQ(shown, "") << script;
    }

    static plat::Variant Global(const std::string& name) { return frxGlobalVariables().GetVariable(name); }
    // Whether the object of the handle still lives.
    static bool Lives(const plat::Variant& handle)
    {
        try {
            return static_cast<bool>(script::fsVariantToObject(handle));
        } catch (const plat::Exception&) {
            return false;
        }
    }

};

} // namespace

// The first run makes the object, keeps its handle in the variables and makes one more it keeps
// nowhere (its handle noted only as a text); the second run, compiled anew, reads the kept one;
// the variables let it go, and the third run's compile frees it.
TEST_F(KeptObjects, AnObjectTheVariablesHoldIsThereInTheNextRunAndWhatNothingHoldsGoes)
{
    for (const TKeptCase& c : kKeptCases)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            frxGlobalVariables().Clear();
            TfrxReport report;
            testsupport::BuildListReport(report, "Wiersz [Line]", 1, language, "");
            std::vector<std::string> first = c.make;
            first.insert(first.end(), {"frxGlobalVariables[\"Kept\"] = K", "N = TStringList.Create()",
                                       "frxGlobalVariables[\"Loose\"] = IntToStr(N)"});
            RunScript(report, language, testsupport::ProgramIn(language, "K, N", {}, first));
            const plat::Variant kept = Global("Kept");
            const plat::Variant loose(static_cast<int>(plat::StrToInt(plat::VarToStr(Global("Loose")))));
            ASSERT_TRUE(Lives(kept));
            ASSERT_TRUE(Lives(loose));

            RunScript(report, language,
                      testsupport::ProgramIn(language, "K", {},
                                             {"K = frxGlobalVariables[\"Kept\"]", "frxGlobalVariables[\"Read\"] = " + c.read}));
            EXPECT_EQ(plat::VarToStr(Global("Read")), c.expected);
            EXPECT_TRUE(Lives(kept)) << "the kept object stays while the variables hold it";
            EXPECT_FALSE(Lives(loose)) << "what nothing held went with the compile";

            frxGlobalVariables().SetVariable("Kept", plat::Null());
            RunScript(report, language, testsupport::ProgramIn(language, "K", {}, {"K = 0"}));
            EXPECT_FALSE(Lives(kept)) << "let go, it went with the next compile";
        }
}

// The clerk's report shows, from its main block, a second report in a window of its own; the
// clerk closes the first preview and the first report is freed while the second report's window
// is still open: the second report lives on, and goes once the clerk has closed its window.
TEST_F(KeptObjects, ASecondReportWhoseMakerWentFirstGoesWhenItsWindowCloses)
{
    testsupport::TempDir temp;
    const testsupport::TSecondReportFolders folders{temp.path()};
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        auto maker = std::make_unique<TfrxReport>();
        testsupport::BuildListReport(
            *maker, "Raport [Line]", 2, language,
            testsupport::ProgramIn(language, "R", {},
                                   {"R = TfrxReport.Create(nil)", "R.LoadFromFile(\"" + folders.Prints + "/plain.zu3\")",
                                    "R.PreviewOptions.Modal = False", "R.ShowReport()"}));
        maker->PreviewOptions()->SetModal(false);
        maker->PreviewOptions()->SetMaximized(false);
        shown.clear();
        maker->ShowReport(true);
        QPointer<TfrxReport> second;
        const auto shownAndIdle = [](TfrxReport* r) {
            return r && r->PreviewForm() && r->PreviewForm()->isVisible() && !r->Preparing() &&
                   !r->PreparationTimer().isActive();
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (TfrxReport* made : TfrxReport::MadeByScripts())
                    second = made;
                return shownAndIdle(maker.get()) && shownAndIdle(second.data());
            },
            20000))
            << shown;
        QPointer<QWidget> window = second->PreviewForm();
        maker->PreviewForm()->close();
        maker.reset(); // the maker goes first
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(second) << "the second report stays while its window is open";
        EXPECT_TRUE(window && window->isVisible());
        window->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 10000))
            << "the second report is still there after its window closed";
        EXPECT_EQ(shown, "");
    }
}
