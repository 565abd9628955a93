// Scripts that free an object they made after hanging the report's own objects under it, or keep a
// handle of an object's part (a text object's lines, an XML item, a canvas) past the end of the
// part or its owner, or place a band when the engine builds no page: the statement is refused, or
// the use of the handle is the script's error naming its line, in every language and in the real
// modal preview; nothing crashes, and the report then runs again and shows its pages. A script that
// shows the band whose run is under way is refused at once, and the refusal ends the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

#include "engine_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "report/core/widestrings/wide_conversions.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;

namespace {

class ScriptHandles : public ::testing::Test, public TOneMemoList {
protected:
    ScriptHandles() : TOneMemoList({"N"}, {{plat::Variant(1)}, {plat::Variant(2)}}, "[DS.\"N\"]")
    {
        AddMemo(data, "Memo2", 310, 0, 100, 18, "drugi");
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown += text;
            return IDOK;
        });
        r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
        r->EngineOptions()->SetDestroyForms(true); // the template comes back after each run
        r->PreviewOptions()->SetMaximized(false);
    }
    ~ScriptHandles() override { frxSetMessageBoxHook(nullptr); }

    // Shows the report in the modal preview, which the user closes once the run has ended (after
    // a look at it); the message shown (empty: none).
    std::string ShowModal(const std::function<void(QWidget& form)>& look = {})
    {
        r->PreviewOptions()->SetModal(true);
        shown.clear();
        r->PreviewPages()->Clear();
        QTimer closer;
        closer.setInterval(20);
        bool ran = false;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            ran = ran || r->Preparing() || !shown.empty() || r->PreviewPages()->GetCount() > 0;
            if (QWidget* form = r->PreviewForm(); ran && form && form->isVisible() && !r->Preparing()) {
                if (look)
                    look(*form);
                form->close();
            }
        });
        closer.start();
        r->ShowReport(true);
        return shown;
    }

    // A main block of PascalScript lines (in the form testsupport::ScriptLineIn takes), run by
    // preparing the report; its first line is line 3. The report's errors.
    std::string RunMain(const std::vector<std::string>& lines)
    {
        std::string text = "var M, L, D, I, R: Variant;\nbegin\n";
        for (const std::string& line : lines)
            text += testsupport::ScriptLineIn("PascalScript", line) + "\n";
        SetScript("PascalScript", text + "end.");
        r->BuildPreparedReport();
        return Errors();
    }

    std::string shown;
};

} // namespace

// The statements of issue cases in Memo1's OnBeforePrint, in each language, in the modal preview:
// the message box names the statement's line and says why; the template's objects stay where they
// were, and the report without the statement shows its page.
TEST_F(ScriptHandles, ThePreviewShowsTheErrorOfAFreeThatWouldReachTheReportOrAFreedObject)
{
    for (const testsupport::TScriptHandleCase& c : testsupport::ScriptHandleCases())
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            SetScript(language, testsupport::Memo1EventIn(language, c.lines));
            auto* memo1 = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
            ASSERT_NE(memo1, nullptr);
            memo1->SetOnBeforePrint("Memo1OnBeforePrint");
            const std::string message = ShowModal();
            const std::string at = "Script error at " + std::to_string(testsupport::kFirstEventLine + c.failing - 1) + ":";
            EXPECT_NE(message.find(at), std::string::npos) << "[" << message << "]";
            EXPECT_NE(message.find(c.expected), std::string::npos) << "[" << message << "]";

            TfrxComponent* band = r->FindObject("MasterData1");
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->Parent(), r->FindObject("Page1"));
            for (const char* name : {"Memo1", "Memo2"}) {
                ASSERT_NE(r->FindObject(name), nullptr) << name;
                EXPECT_EQ(r->FindObject(name)->Parent(), band) << name;
            }
            // The program goes on: the same report without the statement shows its page.
            SetScript("PascalScript", "begin\nend.");
            qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"))->SetOnBeforePrint("");
            bool looked = false;
            EXPECT_EQ(ShowModal([&](QWidget& form) {
                          looked = true;
                          EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
                          EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(form)), 3);
                      }),
                      "");
            EXPECT_TRUE(looked) << "the preview showed the page";
        }
}

// Every part a script can take of an object ends for the script when the object goes (or when the
// part goes on its own): using it is the script's error at its line, never a touch of freed memory.
// What a script made and may keep (a metafile's canvas, a style list) keeps working on its own.
TEST_F(ScriptHandles, EveryPartAScriptHoldsEndsWithItsObject)
{
    testsupport::TempDir temp;
    const std::string templateFile = temp.file("kopia.fr3");
    r->SaveToFile(templateFile);
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int failing; // the line of the error, from 1; 0: none
        std::string expected;
    } cases[] = {
        {"a memo's font", {"M = TfrxMemoView.Create(nil)", "L = M.Font", "M.Free()", "L.Size = 3"}, 4, ""},
        {"a memo's frame", {"M = TfrxMemoView.Create(nil)", "L = M.Frame", "M.Free()", "L.Width = 2"}, 4, ""},
        {"a memo's lines", {"M = TfrxMemoView.Create(nil)", "L = M.Lines", "M.Free()", "L.Add(\"x\")"}, 4, ""},
        {"a memo's objects", {"M = TfrxMemoView.Create(nil)", "L = M.Objects", "M.Free()", "I = L.Count"}, 4, ""},
        {"a memo's descendants", {"M = TfrxMemoView.Create(nil)", "L = M.AllObjects", "M.Free()", "L.Clear()"}, 4, ""},
        {"a report's variables", {"R = TfrxReport.Create(nil)", "L = R.Variables", "R.Free()", "L.Clear()"}, 4, ""},
        {"a report's styles", {"R = TfrxReport.Create(nil)", "L = R.Styles", "R.Free()", "L.Add()"}, 4, ""},
        {"an object of a freed report",
         {"R = TfrxReport.Create(nil)", "M = TfrxReportPage.Create(R)", "I = TfrxMasterData.Create(M)", "R.Free()",
          "I.Name = \"Band\""},
         5, ""},
        {"a data set", {"M = TfrxUserDataSet.Create(nil)", "M.Free()", "M.First()"}, 3, ""},
        {"a picture's graphic", {"M = TfrxPictureView.Create(nil)", "L = M.Picture", "M.Free()", "I = L.Width"}, 4, ""},
        {"a bitmap's canvas", {"M = TBitmap.Create()", "L = M.Canvas", "M.Free()", "L.TextOut(1, 1, \"x\")"}, 4, ""},
        {"a form's canvas", {"M = TForm.Create(nil)", "L = M.Canvas", "M.Free()", "L.Rectangle(0, 0, 9, 9)"}, 4, ""},
        {"a canvas's font", {"M = TCanvas.Create()", "L = M.Font", "M.Free()", "L.Size = 3"}, 4, ""},
        {"a string list", {"L = TStringList.Create()", "L.Free()", "L.Add(\"x\")"}, 3, ""},
        {"an XML item its parent cleared", {"D = TfsXMLDocument.Create()", "I = D.Root.Add()", "D.Root.Clear()", "I.Add()"}, 4, ""},
        {"an XML item below a cleared one",
         {"D = TfsXMLDocument.Create()", "M = D.Root.Add()", "I = M.Add()", "D.Root.Clear()", "I.Name = \"x\""},
         5, ""},
        {"an XML document's root", {"D = TfsXMLDocument.Create()", "I = D.Root", "D.Free()", "I.Name = \"x\""}, 4, ""},
        {"an XML item the script made, freed with a document",
         {"D = TfsXMLDocument.Create()", "I = TfsXMLItem.Create()", "D.Root.AddItem(I)", "D.Free()", "I.Free()"},
         5, ""},
        {"an XML item put inside itself",
         {"D = TfsXMLDocument.Create()", "I = D.Root.Add()", "I.AddItem(D.Root)"},
         3, "An XML item cannot be put inside itself"},
        {"a document's root put in another document",
         {"D = TfsXMLDocument.Create()", "M = TfsXMLDocument.Create()", "D.Root.AddItem(M.Root)", "D.Root.Clear()",
          "M.Free()"},
         3, "The root of an XML document cannot be put in another item"},
        {"a metafile's canvas outliving its metafile",
         {"M = TMetafile.Create()", "L = TMetafileCanvas.Create(M, 0)", "M.Free()", "L.TextOut(1, 1, \"x\")",
          "L.Free()"},
         0, ""},
        {"styles made for a freed report",
         {"R = TfrxReport.Create(nil)", "L = TfrxStyles.Create(R)", "R.Free()", "L.Add()", "L.Apply()", "L.Free()"},
         0, ""},
        {"a report the script made and loaded, freed",
         {"R = TfrxReport.Create(nil)", "R.LoadFromFile(\"" + templateFile + "\")", "M = R.FindObject(\"Memo1\")",
          "R.Free()"},
         0, ""},
        {"a memo the script made in the band, with its own, freed",
         {"M = TfrxMemoView.Create(MasterData1)", "I = TfrxMemoView.Create(M)", "M.Free()", "I.Name = \"x\""},
         4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string errors = RunMain(c.lines);
        if (c.failing == 0) {
            EXPECT_EQ(errors, "");
            continue;
        }
        const std::string expected = c.expected.empty() ? "Invalid object reference" : c.expected;
        EXPECT_EQ(errors.rfind("Script error at " + std::to_string(c.failing + 2) + ":", 0), 0u) << errors;
        EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    }
}

// The report's lists are lists of their own kind: a string list's or a collection's members do what
// they say on them, and nothing takes one for a list of another kind.
TEST_F(ScriptHandles, TheReportsListsAreNeverTakenForListsOfAnotherKind)
{
    r->EngineOptions()->SetDestroyForms(false); // what the script changed stays
    r->Variables().SetVariable("a", plat::Variant(1));
    r->Variables().SetVariable("b", plat::Variant(2));
    r->Styles().Add()->SetName("Nagłówek");
    EXPECT_EQ(RunMain({"L = TStringList.Create()", "L.Add(\"pierwszy\")", "L.Add(\"drugi\")", "Memo1.Lines.Assign(L)",
                       "L.Assign(Memo2.Lines)", "M = TCanvas.Create()", "M.Assign(L)",
                       "Memo2.Tag = Report.Variables.Count * 10 + Report.Styles.Count", "Report.Variables.Clear()",
                       "Report.Styles.Clear()"}),
              "");
    EXPECT_EQ(frxWideToUTF8(memo->Text()), "pierwszy\r\ndrugi\r\n");
    EXPECT_EQ(r->FindObject("Memo2")->Tag(), 21);
    EXPECT_EQ(r->Variables().Count(), 0);
    EXPECT_EQ(r->Styles().Count(), 0);
}

// A script's main block runs before the engine builds a page: placing a band or beginning a page
// or column there is the script's error at its line, in every language in the real modal preview,
// and the report then shows its page.
TEST_F(ScriptHandles, PlacingBandsBeforeThePagesAreBuiltIsTheScriptsError)
{
    for (const char* call : {"Engine.ShowBand(MasterData1)", "Engine.NewPage()", "Engine.NewColumn()"})
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(call) + ", " + language);
            const std::string line = testsupport::ScriptLineIn(language, call);
            const bool block = language == std::string("PascalScript") || language == std::string("C++Script");
            SetScript(language, language == std::string("PascalScript") ? "begin\n  " + line + "\nend."
                                : block                                  ? "{\n  " + line + "\n}"
                                                                         : line + "\n");
            const std::string message = ShowModal();
            const std::string name = std::string(call).substr(0, std::string(call).find('('));
            EXPECT_NE(message.find("Script error at " + std::string(block ? "2" : "1") + ":"), std::string::npos)
                << "[" << message << "]";
            EXPECT_NE(message.find(name + ": allowed only while the report's pages are built"), std::string::npos)
                << "[" << message << "]";

            SetScript("PascalScript", "begin\nend.");
            EXPECT_EQ(ShowModal(), "");
            EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
        }
}

// A script that shows the band whose run is under way, from the band's own event or from one of
// its objects', in the real modal preview: the clerk reads the error at its line and the run ends
// at once, also where the script's own exception handling takes the error (it used to nest until
// the script's memory ran out, and for minutes when guarded). A band the script shows that is not
// being shown prints once a row, as it should.
TEST_F(ScriptHandles, ABandShownFromItsOwnRunIsAnErrorThatEndsTheRun)
{
    AddMemo(AddBand<TfrxChild>(page, "Child1", 200, 20), "Extra", 0, 0, 100, 18, "dopisek");
    const struct {
        const char* object;
        const char* procedure;
        const char* band;
    } cases[] = {
        {"MasterData1", "MasterData1OnBeforePrint", "MasterData1"},
        {"Memo2", "Memo2OnAfterPrint", "MasterData1"},
        {"Memo2", "Memo2OnAfterPrint", "Child1"},
    };
    for (const auto& c : cases)
        for (const char* language : testsupport::kScriptLanguages)
            for (const bool guarded : {false, true}) {
                SCOPED_TRACE(std::string(c.procedure) + " shows " + c.band + ", " + language +
                             (guarded ? ", guarded" : ""));
                const std::string call = std::string("Engine.ShowBand(") + c.band + ")";
                SetScript(language, testsupport::EventIn(language, c.procedure, {call}, guarded));
                auto* object = qobject_cast<TfrxReportComponent*>(r->FindObject(c.object));
                ASSERT_NE(object, nullptr);
                const bool after = std::string(c.procedure).ends_with("AfterPrint");
                after ? object->SetOnAfterPrint(c.procedure) : object->SetOnBeforePrint(c.procedure);
                std::string texts;
                const std::string message = ShowModal([&](QWidget&) { texts = AllTexts(*r->PreviewPages()); });
                EXPECT_FALSE(r->Preparing());
                if (std::string(c.band) == "Child1") {
                    EXPECT_EQ(message, "");
                    size_t shown = 0;
                    for (size_t at = texts.find("dopisek"); at != std::string::npos; at = texts.find("dopisek", at + 1))
                        ++shown;
                    EXPECT_EQ(shown, 2u) << texts;
                } else {
                    const int line = testsupport::kFirstEventLine + (guarded && language == std::string("BasicScript"));
                    EXPECT_NE(message.find("Script error at " + std::to_string(line) + ":"), std::string::npos)
                        << "[" << message << "]";
                    EXPECT_NE(message.find("Engine.ShowBand: MasterData1 is already being shown"), std::string::npos)
                        << "[" << message << "]";
                }
                // The template is read back after the run: the object is looked up again.
                object = qobject_cast<TfrxReportComponent*>(r->FindObject(c.object));
                ASSERT_NE(object, nullptr);
                after ? object->SetOnAfterPrint("") : object->SetOnBeforePrint("");
            }
    // The program goes on: the report without the script shows its page.
    SetScript("PascalScript", "begin\nend.");
    EXPECT_EQ(ShowModal(), "");
    EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
}

// Bands a script makes as it goes, each showing a new one from its own event, are never the same
// band: they are refused once 16 of them are shown within each other, before the script's memory
// or the machine's stack runs out, also where the script takes the error.
TEST_F(ScriptHandles, BandsShownWithinEachOtherFromScriptsEndAtASoundDepth)
{
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        const std::string show = guarded ? "try Engine.ShowBand(B); except end;" : "Engine.ShowBand(B);";
        SetScript("PascalScript", "procedure MadeOnBeforePrint(Sender: TfrxComponent);\nvar B: Variant;\nbegin\n"
                                  "  B := TfrxMasterData.Create(Page1);\n  B.Height := 1;\n"
                                  "  B.OnBeforePrint := 'MadeOnBeforePrint';\n  " + show + "\n"
                                  "end;\n\nbegin\nend.");
        // The template is read back after each run: the band is looked up again.
        auto* band = qobject_cast<TfrxBand*>(r->FindObject("MasterData1"));
        ASSERT_NE(band, nullptr);
        band->SetOnBeforePrint("MadeOnBeforePrint");
        EXPECT_FALSE(r->BuildPreparedReport());
        const std::string errors = Errors();
        EXPECT_EQ(errors.rfind("Script error at 7:", 0), 0u) << errors;
        EXPECT_NE(errors.find("Engine.ShowBand: bands may be shown within each other at most 16 deep"),
                  std::string::npos) << errors;
        qobject_cast<TfrxBand*>(r->FindObject("MasterData1"))->SetOnBeforePrint("");
    }
}
