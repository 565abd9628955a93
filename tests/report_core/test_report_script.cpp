// The report's script and expressions: names a script sees, value lookup, the expression cache,
// the report functions (Get, Set, IIF, aggregates), errors, the binding module's constants and
// functions, and script events of report objects during a run in two languages.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/engine/engine.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/script/expression_cache.h"
#include "script/fs_script.h"
#include "script/fs_statements.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

// A report with a data set of two rows and a page with one data band and one text object.
struct ScriptReport : ::testing::Test, TOneMemoList {
    ScriptReport()
        : TOneMemoList({"N", "Name", "Note"},
                       {{Variant(1), Variant("Ala"), plat::Null()}, {Variant(2), Variant("Ola"), Variant("x")}},
                       "[DS.\"Name\"]")
    {
    }
};

} // namespace

TEST_F(ScriptReport, CompileErrorsNameThePlace)
{
    SetScript("PascalScript", "begin\n  x := ;\nend.");
    EXPECT_FALSE(r->CompileReportScript());
    ASSERT_EQ(r->Errors().Count(), 1);
    EXPECT_EQ(r->Errors()[0].rfind("Script error at 2:", 0), 0u) << r->Errors()[0];
    EXPECT_FALSE(r->BuildPreparedReport());
}

TEST_F(ScriptReport, ObjectsAndReportNamesAreKnownToTheScript)
{
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_EQ(r->Calc("Memo1.Name"), Variant("Memo1"));
    EXPECT_EQ(r->Calc("Report.ScriptLanguage"), Variant("PascalScript"));
    EXPECT_EQ(r->Calc("MasterData1.Height + 1"), Variant(21.0));
    EXPECT_NE(r->ScriptValueVariable(), nullptr);
    r->SetScriptValue(Variant(42));
    EXPECT_EQ(r->Calc("Value * 2"), Variant(84));
    // Compiling again for the next run replaces what the last one registered.
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_EQ(r->Calc("Memo1.Name"), Variant("Memo1"));
}

TEST_F(ScriptReport, LookupRulesInOrder)
{
    ASSERT_TRUE(r->CompileReportScript());
    ds->First();
    r->EngineOptions()->SetConvertNulls(true);
    EXPECT_EQ(r->Calc("DS.\"Note\""), Variant(std::string()));
    r->EngineOptions()->SetConvertNulls(false);
    EXPECT_TRUE(r->Calc("DS.\"Note\"").IsNull());
    EXPECT_EQ(r->Calc("DS.\"Name\""), Variant("Ala"));
    EXPECT_EQ(r->ExpressionCache().Count(), 0); // fields never compile

    r->OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "Host")
            value = Variant("from host");
    };
    EXPECT_EQ(r->Calc("Host"), Variant("from host"));

    r->Variables().SetVariable("Quoted", Variant("'abc'"));
    r->Variables().SetVariable("Bare", Variant("abc"));
    r->Variables().SetVariable("Lines", Variant("a\r\nb"));
    r->Variables().SetVariable("Number", Variant(7));
    EXPECT_EQ(r->Calc("Quoted"), Variant("abc"));
    EXPECT_EQ(r->Calc("Lines"), Variant("a\r\nb"));
    EXPECT_EQ(r->Calc("<Number> + 1"), Variant(8));
    EXPECT_THROW(r->Calc("Bare"), plat::Exception);

    frxGlobalVariables().SetVariable("GlobalOne", Variant("'g'"));
    EXPECT_EQ(r->Calc("GlobalOne"), Variant("'g'")); // never evaluated
    frxGlobalVariables().Clear();
}

TEST_F(ScriptReport, ExpressionCacheSharesFunctionsAcrossLetterCase)
{
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_EQ(r->Calc("memo1.width + 1"), Variant(301.0));
    EXPECT_EQ(r->Calc("MEMO1.WIDTH + 1"), Variant(301.0));
    EXPECT_EQ(r->ExpressionCache().Count(), 1);
    // Quoted texts keep their case: two functions, two results.
    EXPECT_EQ(r->Calc("'a' + ''"), Variant("a"));
    EXPECT_EQ(r->Calc("'A' + ''"), Variant("A"));
    EXPECT_EQ(r->ExpressionCache().Count(), 3);
    EXPECT_EQ(frxExpressionFunctionText("PascalScript", "zu3f0", "1 + 2"),
              "function zu3f0: Variant; begin Result := 1 + 2 end; begin end.");
    EXPECT_EQ(frxExpressionFunctionText("BasicScript", "zu3f4", "x"), "function zu3f4\r\nreturn x\r\nend function");
}

TEST_F(ScriptReport, ErrorsOfExpressionsNameTheObject)
{
    ASSERT_TRUE(r->CompileReportScript());
    r->SetCurObject("Memo7");
    EXPECT_THROW(r->Calc("NoSuchName + 1"), plat::Exception);
    ASSERT_EQ(r->Errors().Count(), 1);
    EXPECT_EQ(r->Errors()[0].rfind("Memo7: Error in expression 'NoSuchName + 1': ", 0), 0u) << r->Errors()[0];
    // The same bad expression again is listed once.
    EXPECT_THROW(r->Calc("NoSuchName + 1"), plat::Exception);
    EXPECT_EQ(r->Errors().Count(), 1);
    // A call from a script raises without listing, the expression named once.
    r->Errors().Clear();
    try {
        r->Calc("NoSuchName + 2", true);
        FAIL();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Error in expression 'NoSuchName + 2': ", 0), 0u) << e.Message();
        EXPECT_EQ(e.Message().find("Error in expression", 1), std::string::npos) << e.Message();
    }
    EXPECT_EQ(r->Errors().Count(), 0);
}

TEST_F(ScriptReport, DivisionByZero)
{
    ASSERT_TRUE(r->CompileReportScript());
    r->EngineOptions()->SetIgnoreDevByZero(true);
    EXPECT_TRUE(r->Calc("1 / 0").IsNull());
    EXPECT_EQ(r->Errors().Count(), 0);
    EXPECT_THROW(r->Calc("1 div 0"), plat::Exception);
    r->EngineOptions()->SetIgnoreDevByZero(false);
    EXPECT_THROW(r->Calc("2 / 0"), plat::Exception);
}

TEST_F(ScriptReport, ReportFunctions)
{
    ASSERT_TRUE(r->CompileReportScript());
    // IIF evaluates only the chosen branch.
    EXPECT_EQ(r->Calc("IIF(1 = 2, 1 div 0, 5)"), Variant(5));
    EXPECT_EQ(r->Calc("IIF(1 = 1, 'yes', 1 div 0)"), Variant("yes"));
    EXPECT_EQ(r->Errors().Count(), 0);
    // Set and Get.
    r->Calc("Set('Counter', 3) = Null");
    EXPECT_EQ(r->Variables().GetVariable("Counter"), Variant(3));
    EXPECT_EQ(r->Calc("Get('Counter') + 1"), Variant(4));
    EXPECT_TRUE(r->Calc("Get('Nothing')").IsNull());
    EXPECT_EQ(Errors(), "Unknown variable or datafield: Nothing");
    r->Errors().Clear();
    // Angle brackets read through Get.
    ds->First();
    EXPECT_EQ(r->Calc("<DS.\"N\"> * 10"), Variant(10));
    EXPECT_EQ(r->Calc("<Counter> + <DS.\"N\">"), Variant(4));
}

TEST_F(ScriptReport, BindingConstantsAndFunctions)
{
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_DOUBLE_EQ(r->Calc("fr1cm").AsDouble(), 37.7953);
    EXPECT_EQ(r->Calc("clTransparent"), Variant(536870911));
    EXPECT_EQ(r->Calc("haCenter"), Variant(2));
    EXPECT_EQ(r->Calc("ftBottom"), Variant(8));
    EXPECT_EQ(r->Calc("DayOf(EncodeDate(2004, 3, 7))"), Variant(7));
    EXPECT_EQ(r->Calc("YearOf(EncodeDate(2004, 3, 7))"), Variant(2004));
    EXPECT_EQ(r->Calc("Report.Variables['Missing'] = Null"), Variant(true));
    // The global declaration of SUM serves designers only: a plain script gets 0.
    script::TfsScript plain;
    plain.AddRTTIModules();
    EXPECT_EQ(plain.Evaluate("SUM(5)"), Variant(0));
}

TEST_F(ScriptReport, EventsChangeObjectsInPascalScript)
{
    memo->SetOnBeforePrint("Memo1OnBeforePrint");
    SetScript("PascalScript", "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
                              "begin\n"
                              "  if <DS.\"N\"> = 2 then Memo1.Text := 'second: [DS.\"Name\"]';\n"
                              "end;\n"
                              "begin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Ala,second: Ola");
}

TEST_F(ScriptReport, EventsChangeObjectsInJScript)
{
    data->SetOnBeforePrint("Data1BeforePrint");
    SetScript("JScript", "function Data1BeforePrint(Sender)\n"
                         "{\n"
                         "  Memo1.Visible = <DS.\"N\"> != 1;\n"
                         "}\n");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Ola");
}

// A text's expressions are found once and the names they read resolved once per run: what a
// script or the host changes between rows and between runs still shows.
TEST_F(ScriptReport, KeptExpressionsFollowChangesBetweenRowsAndRuns)
{
    ds->Rows().push_back({Variant(3), Variant("Ela"), plat::Null()});
    data->SetOnBeforePrint("Data1BeforePrint");
    memo->SetOnBeforePrint("Memo1BeforePrint");
    memo->SetText(u"[DS.\"Name\"] [Hits] [Counter] [<Counter>]");
    SetScript("PascalScript", "var Hits: Integer;\n"
                              "procedure Data1BeforePrint(Sender: TfrxComponent);\n"
                              "begin\n"
                              "  Hits := Hits + 1;\n"
                              "  Set('Counter', <DS.\"N\"> * 10);\n"
                              "end;\n"
                              "procedure Memo1BeforePrint(Sender: TfrxComponent);\n"
                              "begin\n"
                              "  if <DS.\"N\"> = 2 then Memo1.Text := 'second [DS.\"Name\"]';\n"
                              "end;\n"
                              "begin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    // The second row's own text is put back for the third.
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Ala 1 10 10,second Ola,Ela 3 30 30");

    // The next run: other delimiters, and another data set of the same name in the first one's place.
    memo->ExpressionDelimiters = "{,}";
    memo->SetText(u"{DS.\"Name\"} [DS.\"Name\"] {Hits}");
    delete ds;
    ds = new TTableDataSet(*r, "DS", {"N", "Name", "Note"}, {{Variant(7), Variant("Iga"), plat::Null()}});
    data->SetDataSet(ds);
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Iga [DS.\"Name\"] 1");

}

TEST_F(ScriptReport, StozOvadadStopsTheRunAfterTheRow)
{
    data->SetOnAfterPrint("Stop");
    SetScript("PascalScript", "procedure Stop(Sender: TfrxComponent);\nbegin\n  Engine.StozOvadad;\nend;\n\nbegin\nend.");
    for (int i = 3; i <= 10; ++i)
        ds->Rows().push_back({Variant(i), Variant("N" + std::to_string(i)), plat::Null()});
    ds->SetRangeEndCount(static_cast<int>(ds->Rows().size()));
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_TRUE(r->Terminated());
    EXPECT_EQ(r->Errors().Count(), 0);
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "Ala");
}

TEST_F(ScriptReport, DestroyFormsRestoresTheTemplate)
{
    r->EngineOptions()->SetDestroyForms(true);
    SetScript("PascalScript", "begin\n  MasterData1.Height := 50;\n  Memo1.Text := 'changed';\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "changed,changed");
    auto* band = qobject_cast<TfrxBand*>(r->FindObject("MasterData1"));
    auto* text = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
    ASSERT_TRUE(band && text);
    EXPECT_DOUBLE_EQ(band->Height(), 20);
    EXPECT_EQ(plat::Utf16ToUtf8(text->Text()), "[DS.\"Name\"]\r\n");
}

// The template after a run is the one before it, whether it waited in memory or in a file of the
// file cache, whatever the run's script changed (objects, the page, the report's own lists).
TEST_F(ScriptReport, DestroyFormsGivesTheTemplateBackAsItWas)
{
    testsupport::TempDir dir;
    r->EngineOptions()->SetDestroyForms(true);
    r->EngineOptions()->SetTempDir(dir.path());
    r->Variables().SetVariable("Tytuł", Variant("'Zażółć gęślą jaźń'"));
    r->ReportOptions()->SetPassword("tajne");
    memo->Frame()->SetTyp(TfrxFrameStyles::ftBottom);
    memo->DisplayFormat()->FormatStr = "%2.2n";
    r->EnsureDataPage(); // as every template read has it
    SetScript("PascalScript", "begin\n  MasterData1.Height := 50;\n  Memo1.Text := 'changed';\n"
                              "  Memo1.Font.Size := 20;\n  Memo1.Frame.Typ := 0;\n  Memo1.Visible := False;\n"
                              "  Page1.LeftMargin := 33;\n  Set('Tytuł', '''inny''');\nend.");
    const auto saved = [this] {
        plat::TStringStream out;
        r->SaveToStream(out);
        return out.DataString();
    };
    for (const bool fileCache : {false, true}) {
        SCOPED_TRACE(fileCache ? "file cache" : "memory");
        r->EngineOptions()->SetUseFileCache(fileCache);
        const std::string before = saved();
        ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
        EXPECT_EQ(AllTexts(*r->PreviewPages()), "");
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(r->ReportOptions()->Password(), "tajne");
        EXPECT_EQ(qobject_cast<TfrxDataBand*>(r->FindObject("MasterData1"))->DataSet(), ds);
        memo = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->Visible());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The reload after a run puts the template's objects back, the host's data set among them: a
// second run reads the same rows again and ends. (A run that never reaches the end of its data
// is stopped by the timer, which the engine's message pumping lets fire.)
TEST_F(ScriptReport, DestroyFormsRunsAgainOverTheHostsDataSet)
{
    r->EngineOptions()->SetDestroyForms(true);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] { r->SetTerminated(true); });
    for (int run = 1; run <= 3; ++run) {
        guard.start(5000);
        ASSERT_TRUE(r->BuildPreparedReport()) << "run " << run << ": " << Errors();
        EXPECT_FALSE(r->Terminated()) << "run " << run << " did not reach the end of its data";
        EXPECT_EQ(AllTexts(*r->PreviewPages()), "Ala,Ola") << "run " << run;
        EXPECT_EQ(qobject_cast<TfrxDataBand*>(r->FindObject("MasterData1"))->DataSet(), ds) << "run " << run;
    }
}

TEST_F(ScriptReport, ARunningReportIsNotReloadedByItsScript)
{
    SetScript("PascalScript", "begin\n  Report.LoadFromFile('/nonexistent.zu3');\n  MasterData1.Clear;\n"
                              "  Report.ShowReport;\nend.");
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_NE(r->Errors().IndexOf("Report.ShowReport: not allowed while the report is running"), -1) << Errors();
    EXPECT_NE(r->Errors().IndexOf("Report.LoadFromFile: not allowed while the report is running"), -1) << Errors();
    EXPECT_NE(r->Errors().IndexOf("MasterData1.Clear: not allowed while the report is running"), -1) << Errors();
    EXPECT_NE(r->FindObject("Memo1"), nullptr);
}

TEST_F(ScriptReport, EmptyMainBlockDoesNotRun)
{
    SetScript("PascalScript", "var Hits: Integer;\nbegin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(r->Script().Statement()->Count(), 0);
}

TEST_F(ScriptReport, TheBindingModuleDeclaresTheReportClasses)
{
    const char* classes[] = {
        "TJPEGImage", "TPNGObject", "TWideStrings", "TfrxDataSet", "TfrxUserDataSet", "TfrxCustomDBDataSet",
        "TfrxComponent", "TfrxReportComponent", "TfrxDialogComponent", "TfrxDialogControl", "TfrxFrameLine",
        "TfrxFrame", "TfrxView", "TfrxShapeView", "TfrxStretcheable", "TfrxHighlight", "TfrxFormat",
        "TfrxCustomMemoView", "TfrxMemoView", "TfrxSysMemoView", "TfrxDMPMemoView", "TfrxCustomLineView",
        "TfrxLineView", "TfrxDMPLineView", "TfrxDMPCommand", "TfrxPictureView", "TfrxSubreport", "TfrxBand",
        "TfrxDataBand", "TfrxHeader", "TfrxFooter", "TfrxMasterData", "TfrxDetailData", "TfrxSubdetailData",
        "TfrxDataBand4", "TfrxDataBand5", "TfrxDataBand6", "TfrxPageHeader", "TfrxPageFooter", "TfrxColumnHeader",
        "TfrxColumnFooter", "TfrxGroupHeader", "TfrxGroupFooter", "TfrxReportTitle", "TfrxReportSummary",
        "TfrxChild", "TfrxOverlay", "TfrxPage", "TfrxReportPage", "TfrxDialogPage", "TfrxDataPage", "TfrxDMPPage",
        "TfrxEngineOptions", "TfrxPrintOptions", "TfrxPreviewOptions", "TfrxReportOptions", "TfrxVariable",
        "TfrxVariables", "TfrxStyleItem", "TfrxStyles", "TfrxArray", "TfrxReport", "TfrxCustomEngine",
        "TfrxEngine", "TfrxCustomOutline", "TfrxOutline"};
    EXPECT_EQ(std::size(classes), 66u);
    for (const char* name : classes)
        EXPECT_NE(r->Script().FindScriptClass(name), nullptr) << name;
    // Script objects reach the host's lists and texts through the module's members.
    ASSERT_TRUE(r->CompileReportScript());
    EXPECT_EQ(r->Calc("Memo1.Lines.Count"), Variant(1));
    EXPECT_EQ(r->Calc("MasterData1.Objects.Count"), Variant(1));
    EXPECT_EQ(r->Calc("Page1.AllObjects.Count"), Variant(2));
    r->Calc("frxGlobalVariables['Shared'] = Null");
    EXPECT_EQ(r->Calc("DS.FieldType['N'] = fftNumeric"), Variant(true));
}
