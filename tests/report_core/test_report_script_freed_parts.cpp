// What a script makes and frees in the middle of a run, and its own expressions, previewed as a
// clerk previews the report: a child band made and freed in its master's event is printed no
// more (and its text objects evaluate nothing); a subreport freed by the script of an earlier
// subreport of the same band is run no more; an expression that does not compile, and a Calc that
// calls itself, give one clear message on the script's line.
#include <gtest/gtest.h>

#include "preview_run_fixture.h"
#include "report/core/model/bands/subreport.h"
#include "support/hostile_scripts.h"
#include "support/script_languages.h"

using namespace report;
using namespace enginetest;

namespace {

class FreedParts : public TScriptPreviewTest {
protected:
    FreedParts() : TScriptPreviewTest(4) {}
};

} // namespace

TEST_F(FreedParts, AChildBandMadeAndFreedInItsMastersEventIsPrintedNoMore)
{
    const std::vector<std::string> lines = {
        "B = TfrxChild.Create(Page1)", "B.Height = 20", "M = TfrxMemoView.Create(B)", "M.SetBounds(0, 0, 300, 18)",
        "M.Text = \"MADE-STATIC [Line]\"", "MasterData1.Child = B", "B.Free()"};
    data->SetOnBeforePrint("MasterData1OnBeforePrint");
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        SetScript(language, testsupport::ProgramIn(language, "B, M", {{"MasterData1OnBeforePrint", "TfrxComponent", lines}}, {}));
        EXPECT_EQ(Preview(), "");
        EXPECT_EQ(Errors(), "");
        EXPECT_EQ(AllTexts(*r->PreviewPages()), "1,2,3,4") << "the rows, and nothing of the freed band";
    }
}

TEST_F(FreedParts, ASubreportFreedByAnEarlierSubreportsScriptIsRunNoMore)
{
    // Page1's band holds Subreport1 (Page2: "Pierwszy") and one the script makes (Page3: "Drugi");
    // the text of Page2 frees the one the script made.
    data->SetHeight(40);
    auto* first = new TfrxSubreport(&*r);
    first->SetParent(data);
    first->SetName("Subreport1");
    first->SetBounds(320, 0, 100, 20);
    TfrxReportPage* page2 = AddPage(*r, "Page2");
    first->SetPage(page2);
    AddMemo(AddBand<TfrxMasterData>(page2, "MasterData2", 0, 20), "Memo2", 0, 0, 100, 18, "Pierwszy")
        ->SetOnBeforePrint("Memo2OnBeforePrint");
    qobject_cast<TfrxMasterData*>(page2->FindObject("MasterData2"))->SetRowCount(1);
    TfrxReportPage* page3 = AddPage(*r, "Page3");
    AddMemo(AddBand<TfrxMasterData>(page3, "MasterData3", 0, 20), "Memo3", 0, 0, 100, 18, "Drugi");
    qobject_cast<TfrxMasterData*>(page3->FindObject("MasterData3"))->SetRowCount(1);
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        SetScript(language, testsupport::ProgramIn(
                                language, "S", {{"Memo2OnBeforePrint", "TfrxComponent", {"S.Free()", "S = nil"}}},
                                {"S = TfrxSubreport.Create(MasterData1)", "S.SetBounds(440, 0, 100, 20)", "S.Page = Page3"}));
        EXPECT_EQ(Preview(), "");
        EXPECT_EQ(Errors(), "");
        const std::string texts = AllTexts(*r->PreviewPages());
        EXPECT_NE(texts.find("Pierwszy"), std::string::npos) << texts;
        EXPECT_EQ(texts.find("Drugi"), std::string::npos) << texts;
    }
}

TEST_F(FreedParts, AnExpressionThatDoesNotCompileAndACalcThatCallsItselfGiveOneClearMessage)
{
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        const std::string script = testsupport::ProgramIn(language, "V", {}, {"V = Report.Calc(\"1 +\")"});
        SetScript(language, script);
        const std::string message = Preview();
        EXPECT_NE(message.find("Script error at " + std::to_string(testsupport::LineOf(script, "Calc")) + ":"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("Error in expression '1 +': "), std::string::npos) << message;
        EXPECT_EQ(message.find("clErrorInExp"), std::string::npos) << message;
    }
    const struct {
        const char* language;
        const char* script;
    } selfCalling[] = {
        {"PascalScript", "function F(X: Variant): Variant;\nbegin\n  Result := Report.Calc('F(0)');\nend;\n\n"
                         "begin\n  F(0);\nend."},
        {"C++Script", "Variant F(Variant X)\n{\n  return Report.Calc(\"F(0)\");\n}\n\n{\n  F(0);\n}"},
        {"BasicScript", "function F(X)\n  return Report.Calc(\"F(0)\")\nend function\n\nF(0)\n"},
        {"JScript", "function F(X)\n{\n  return Report.Calc(\"F(0)\");\n}\n\nF(0);\n"},
    };
    for (const auto& c : selfCalling) {
        SCOPED_TRACE(c.language);
        SetScript(c.language, c.script);
        const std::string message = Preview();
        EXPECT_NE(message.find("Script error at "), std::string::npos) << message;
        EXPECT_NE(message.find("Error in expression 'F(0)': "), std::string::npos) << message;
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
    }
}
