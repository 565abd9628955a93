// What the report keeps from one script event to the next (the handler, the names Get reads, the
// object being prepared) must follow changes: a new script, another handler name, other names
// read in turn, and objects freed while the report still names one of them.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/pages/report_page.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

struct EventReuse : ::testing::Test, TOneMemoList {
    EventReuse()
        : TOneMemoList({"N", "Name"}, {{Variant(1), Variant("Ala")}, {Variant(2), Variant("Ola")}}, "[DS.\"Name\"]")
    {
    }
    std::string Run()
    {
        if (!r->BuildPreparedReport())
            return "failed: " + Errors();
        return AllTexts(*r->PreviewPages());
    }
};

} // namespace

TEST_F(EventReuse, EachRunCallsTheHandlerOfItsOwnScript)
{
    const struct {
        const char* language;
        const char* handlerName;
        const char* script;
        const char* texts;
    } runs[] = {
        {"PascalScript", "RowBefore",
         "procedure RowBefore(Sender: TfrxComponent);\nbegin\n"
         "  if MasterData1.Visible then Memo1.Text := 'a' + IntToStr(<DS.\"N\">);\nend;\n"
         "\nbegin\nend.",
         "a1,a2"},
        // Same name, new body: the handler of the last script must not run again.
        {"PascalScript", "RowBefore",
         "procedure RowBefore(Sender: TfrxComponent);\nbegin\n  Memo1.Text := 'b' + IntToStr(<DS.\"N\">);\nend;\n"
         "\nbegin\nend.",
         "b1,b2"},
        // Another name in another language.
        {"BasicScript", "OtherRow", "sub OtherRow(Sender)\n  Memo1.Text = \"c\" & <DS.\"Name\">\nend sub\n",
         "cAla,cOla"},
        // A name the script does not declare: nothing runs.
        {"PascalScript", "Missing", "begin\nend.", "Ala,Ola"},
    };
    for (const auto& run : runs) {
        SetScript(run.language, run.script);
        data->SetOnBeforePrint(run.handlerName);
        memo->SetText(u"[DS.\"Name\"]");
        EXPECT_EQ(Run(), run.texts) << run.language << " " << run.handlerName;
    }
}

TEST_F(EventReuse, GetReadsEveryNameItIsAskedInTurn)
{
    SetScript("PascalScript", "procedure RowBefore(Sender: TfrxComponent);\nbegin\n"
                              "  Memo1.Text := IntToStr(<DS.\"N\">) + <DS.\"Name\"> + IntToStr(<DS.\"N\"> * 10) +\n"
                              "    <DS.\"Name\">;\nend;\n\nbegin\nend.");
    data->SetOnBeforePrint("RowBefore");
    EXPECT_EQ(Run(), "1Ala10Ala,2Ola20Ola");
    // A second run compiles again: what the first one kept of the names is not used.
    EXPECT_EQ(Run(), "1Ala10Ala,2Ola20Ola");
}

TEST_F(EventReuse, TheObjectBeingPreparedIsForgottenWhenFreed)
{
    // Loading the template back after a run frees every object the run prepared.
    r->EngineOptions()->SetDestroyForms(true);
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(r->CurObject(), "");
    memo = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
    data = qobject_cast<TfrxMasterData*>(r->FindObject("MasterData1"));
    ASSERT_TRUE(memo && data);

    r->SetCurObject(memo);
    EXPECT_EQ(r->CurObject(), "Memo1");
    delete memo;
    memo = nullptr;
    EXPECT_EQ(r->CurObject(), "");

    // Two reports may name one object; once it is freed neither reads it.
    TEngineReport other;
    r->SetCurObject(data);
    other->SetCurObject(data);
    EXPECT_EQ(r->CurObject(), "MasterData1");
    EXPECT_EQ(other->CurObject(), "MasterData1");
    delete data;
    data = nullptr;
    EXPECT_EQ(r->CurObject(), "");
    EXPECT_EQ(other->CurObject(), "");
}
