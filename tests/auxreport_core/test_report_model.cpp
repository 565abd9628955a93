#include <gtest/gtest.h>

#include <QMenu>

#include "auxreport/core/model/registries.h"
#include "platform/rtl/streams.h"
#include "report_model_fixture.h"

using namespace auxreport;
using testsupport::TestReport;
using testsupport::TprTestObj;
using testsupport::TprTestObjRecVersion;

namespace {

TprTestObjRecVersion* AddVersion(TprObj* obj, const std::string& formula, const std::string& text)
{
    auto* v = static_cast<TprTestObjRecVersion*>(obj->DRec()->Versions()->Add());
    v->Formula = formula;
    v->Text = text;
    return v;
}

} // namespace

TEST(ReportObjectModel, NewObjectHasOneDefaultVersionAndFirstModes)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 0, 0, 10, 10);
    EXPECT_EQ(a->DRec()->Versions()->Count(), 1);
    EXPECT_EQ(a->GetDefaultVersion(), a->DRec()->Version(0));
    EXPECT_TRUE(a->GetDefaultVersion()->Visible);
    EXPECT_EQ(a->GetGenVersion(), nullptr);
    EXPECT_EQ(a->TopMode, TprObj::prlmMaxBottom);
    EXPECT_EQ(a->HeightMode, TprObj::prrmMaxBottom);
    EXPECT_EQ(a->GetReport(), t.Report.get());
    EXPECT_EQ(t.Band->Objects().Count(), 1);
    EXPECT_EQ(a->DRec()->CurVersion, -1);
}

TEST(ReportObjectModel, VersionSelectionTakesTheLowestTrueFormulaInBothPasses)
{
    struct Case {
        std::vector<std::string> formulas; // of every version, the first is made with the object
        int defVersion;
        int expected;
    } cases[] = {
        {{"1=2"}, 0, 0},               // only the default version: its formula is ignored
        {{"", "1=2"}, 0, 0},           // nothing true: the default prints
        {{"", "1=1", "2=2"}, 0, 1},    // both true: the lower index wins
        {{"", "1=2", "2=2"}, 0, 2},
        {{"1=2", "1=1", "2=2"}, 1, 2}, // the default's own formula is ignored
        {{"1=1", "1=2", "2=2"}, 2, 0}, // any index may be the default one
    };
    for (const Case& c : cases) {
        TestReport t;
        TprObj* a = t.AddObj("A", 0, 0, 10, 10);
        a->GetDefaultVersion()->Formula = c.formulas[0];
        for (size_t i = 1; i < c.formulas.size(); ++i)
            AddVersion(a, c.formulas[i], c.formulas[i]);
        a->DRec()->DefVersion = c.defVersion;
        a->FirstPass();
        EXPECT_EQ(a->ARec()->CurVersion, c.expected) << c.formulas.size() << " " << c.defVersion;
        std::unique_ptr<TprObjRec> copy = a->ARec()->CreateCopy();
        copy->CurVersion = -1;
        copy->SelectVersionOnCalc(t.Report->Parser());
        EXPECT_EQ(copy->CurVersion, c.expected);
    }
}

TEST(ReportObjectModel, ADeferredVersionIsCalculatedInTheThirdPass)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 0, 0, 10, 10);
    AddVersion(a, "1=2", "no");
    AddVersion(a, "", "later");
    a->FirstPass();
    // A formula the first pass could not calculate is held as the parser's deferred key.
    TprObjRecVersion* later = a->ARec()->Version(2);
    later->Deferred = true;
    later->CalcFormula = "2>1";
    std::unique_ptr<TprObjRec> copy = a->ARec()->CreateCopy();
    copy->SelectVersionOnCalc(t.Report->Parser());
    EXPECT_EQ(copy->CurVersion, 2);
    EXPECT_EQ(static_cast<TprTestObjRecVersion*>(copy->Version(2))->Text, "later");
}

TEST(ReportObjectModel, ACopyWithOneVersionHoldsItUntilTheListIsAskedFor)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 0, 0, 10, 10);
    static_cast<TprTestObjRecVersion*>(a->GetDefaultVersion())->Text = "one";
    // Taken out without a list: the copy is left with none.
    std::unique_ptr<TprObjRec> copy = a->DRec()->CreateCopy();
    ASSERT_EQ(copy->VersionCount(), 1);
    EXPECT_EQ(static_cast<TprTestObjRecVersion*>(copy->Version(0))->Text, "one");
    EXPECT_EQ(copy->Version(1), nullptr);
    EXPECT_EQ(copy->TakeVersion(1), nullptr);
    std::unique_ptr<TprObjRecVersion> taken = copy->TakeVersion(0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Collection(), nullptr);
    EXPECT_EQ(copy->VersionCount(), 0);
    EXPECT_EQ(copy->Versions()->Count(), 0);
    // Asked for, the list takes the version in; assigning from two versions and back to one
    // keeps the list and its items in order.
    copy = a->DRec()->CreateCopy();
    TprObjRecVersion* only = copy->Version(0);
    ASSERT_EQ(copy->Versions()->Count(), 1);
    EXPECT_EQ(copy->Versions()->GetItem(0), only);
    EXPECT_EQ(only->Collection(), copy->Versions());
    AddVersion(a, "1=1", "two");
    copy->Assign(a->DRec());
    ASSERT_EQ(copy->VersionCount(), 2);
    EXPECT_EQ(static_cast<TprTestObjRecVersion*>(copy->Version(1))->Text, "two");
    taken = copy->TakeVersion(1);
    EXPECT_EQ(static_cast<TprTestObjRecVersion*>(taken.get())->Text, "two");
    EXPECT_EQ(copy->VersionCount(), 1);
}

TEST(ReportObjectModel, FirstPassWithoutGenerationRecordRaises)
{
    struct TBare : TprTestObj {
        using TprTestObj::TprTestObj;
        void FirstPass() override { TprObj::FirstPass(); }
    };
    TestReport t;
    TBare bare(t.Report.get());
    try {
        bare.FirstPass();
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "TprObj.FirstPass : aRec not initializated");
    }
}

TEST(ReportObjectModel, LinkedObjectsMoveAndStretchWithTheirGrowth)
{
    TestReport t;
    auto* a = static_cast<TprTestObj*>(t.AddObj("A", 0, 0, 50, 20));
    auto* b = static_cast<TprTestObj*>(t.AddObj("B", 60, 0, 100, 30));
    auto* below = t.AddObj("Below", 0, 40, 100, 50);
    auto* sum = t.AddObj("Sum", 110, 0, 120, 10);
    a->Grow = 15;
    b->Grow = 3;
    bool changed = false;
    below->DsgnAddLink(a, TprObj::ltTop, changed);
    below->DsgnAddLink(b, TprObj::ltTop, changed);
    sum->DsgnAddLink(a, TprObj::ltHeight, changed);
    sum->DsgnAddLink(b, TprObj::ltHeight, changed);
    sum->HeightMode = TprObj::prrmHeightSum;

    below->FirstPass(); // runs the linked objects' first passes on demand
    EXPECT_TRUE(a->FirstPassDone);
    // A's bottom moved by 15, B's by 3: the greatest bottom is B's (33 > 35? no: A ends at 35).
    EXPECT_EQ(below->ARec()->Top, 55);
    EXPECT_EQ(below->ARec()->Height(), 10);
    below->TopMode = TprObj::prlmMinBottom; // B ends at 33, moved by 3
    below->FirstPass();
    EXPECT_EQ(below->ARec()->Top, 43);

    sum->FirstPass();
    EXPECT_EQ(sum->ARec()->Height(), 10 + 15 + 3);
}

TEST(ReportObjectModel, MutualHeightLinksLetTheTallestKeepItsHeight)
{
    TestReport t;
    auto* a = static_cast<TprTestObj*>(t.AddObj("A", 0, 0, 10, 40));
    auto* b = static_cast<TprTestObj*>(t.AddObj("B", 20, 0, 30, 10));
    bool changed = false;
    a->DsgnAddLink(b, TprObj::ltHeight, changed);
    b->DsgnAddLink(a, TprObj::ltHeight, changed);
    a->HeightMode = b->HeightMode = TprObj::prrmMaxHeight;
    // B's content grows to 15, A stays 40: A is the tallest and keeps its height; B takes
    // A's growth (none).
    b->Grow = 5;
    a->FirstPass();
    EXPECT_EQ(a->ARec()->Height(), 40);
    EXPECT_EQ(b->ARec()->Height(), 10);

    // B grows to 50: now B is the tallest and keeps it, A grows by B's 40.
    a->FirstPassDone = b->FirstPassDone = false;
    b->Grow = 40;
    a->FirstPass();
    EXPECT_EQ(b->ARec()->Height(), 50);
    EXPECT_EQ(a->ARec()->Height(), 80);
}

TEST(ReportObjectModel, DesignEditing)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 10, 10, 50, 30);
    TprObj* b = t.AddObj("B", 0, 0, 5, 5);
    bool changed = false;
    a->DsgnResize(0, 0, -20, 0, changed); // would make the height 0
    EXPECT_FALSE(changed);
    EXPECT_EQ(a->DRec()->Bottom, 30);
    a->DsgnResize(-5, 5, 5, -5, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(a->DRec()->Left, 15);
    EXPECT_EQ(a->DRec()->Bottom, 35);
    changed = false;
    a->DsgnMove(3, -2, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(a->DRec()->Top, 3);

    changed = false;
    a->DsgnAddLink(b, 7, changed); // unknown link type
    EXPECT_FALSE(changed);
    a->DsgnAddLink(b, TprObj::ltWidth, changed);
    EXPECT_TRUE(changed);
    changed = false;
    a->DsgnAddLink(b, TprObj::ltWidth, changed); // already there
    EXPECT_FALSE(changed);
    EXPECT_TRUE(a->DsgnAllowLinkWith(b));
    EXPECT_FALSE(a->DsgnAllowLinkWith(a));
    EXPECT_FALSE(a->DsgnAllowLinkWith(t.Band));

    // An object freed leaves every link list.
    delete b;
    EXPECT_TRUE(a->WidthObjs.Empty());
    EXPECT_EQ(t.Band->Objects().Count(), 1);
}

TEST(ReportObjectModel, PopupMenuTogglesAndNotifiesTheTemplateLinks)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 0, 0, 10, 10);
    int notified = 0;
    TprNotifyLink link;
    link.OnNotify = [&](TprDesignComponent* sender) {
        EXPECT_EQ(sender, a);
        ++notified;
    };
    t.Report->AddTemplateLink(&link);
    t.Report->AddTemplateLink(&link); // once only
    QMenu menu;
    a->DsgnDefinePopupMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), "Visible");
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    menu.actions()[0]->trigger();
    menu.actions()[2]->trigger();
    EXPECT_FALSE(a->GetDefaultVersion()->Visible);
    EXPECT_TRUE(a->DRec()->HeightAsHorizontalBand);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(t.Report->TemplateModified());
}

TEST(ReportObjectModel, PreviewUserDataIsOwnedByTheReport)
{
    TestReport t;
    TprObj* a = t.AddObj("A", 0, 0, 10, 10);
    t.Report->OnPreviewGetUserData = [](TprCustomReport*, TprObj*, TprObjRec*, TprPreviewUserData*& data) {
        data = new TprPreviewUserData();
        data->SetUserData(42);
    };
    a->FirstPass();
    ASSERT_NE(a->ARec()->PreviewUserData, nullptr);
    EXPECT_EQ(a->ARec()->PreviewUserData->UserData(), 42);
    EXPECT_EQ(t.Report->PreviewUserDataCount(), 1);

    plat::TMemoryStream stream;
    a->ARec()->PreviewUserData->SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 4);
    stream.SetPosition(0);
    TprPreviewUserData back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.UserData(), 42);
}

TEST(ReportObjectModel, RecordStreamKeepsRectangleAndVersionsButNotTheSelection)
{
    TestReport t;
    TprObj* a = t.AddObj("A", -5, 7, 300, 70000);
    AddVersion(a, "[x] > 1", "Zażółć 'gęślą'")->Visible = false;
    a->DRec()->DefVersion = 1;
    a->DRec()->CurVersion = 1;
    plat::TMemoryStream stream;
    a->DRec()->SaveToStream(stream);
    stream.SetPosition(0);
    testsupport::TprTestObjRec back;
    back.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(back.DefVersion, 1);
    EXPECT_EQ(back.CurVersion, -1);
    EXPECT_EQ(back.Left, -5);
    EXPECT_EQ(back.Bottom, 70000);
    ASSERT_EQ(back.Versions()->Count(), 2);
    auto* v = static_cast<TprTestObjRecVersion*>(back.Version(1));
    EXPECT_EQ(v->Formula, "[x] > 1");
    EXPECT_EQ(v->Text, "Zażółć 'gęślą'");
    EXPECT_FALSE(v->Visible);
}

// Registries.

namespace {

class TprOtherReport : public TprCustomReport {
    Q_OBJECT
public:
    using TprCustomReport::TprCustomReport;
};

class TprDerivedReport : public TprCustomReport {
    Q_OBJECT
public:
    using TprCustomReport::TprCustomReport;
};

class TprMoreDerivedReport : public TprDerivedReport {
    Q_OBJECT
public:
    using TprDerivedReport::TprDerivedReport;
};

int exported = 0;
struct TCountingFilter : TprCustomExportFilter {
    void Export(TprCustomReport*) override { ++exported; }
};

} // namespace

TEST(ReportRegistries, EntriesAreFilteredByReportClassInRegistrationOrder)
{
    const int base = static_cast<int>(prObjRegInfos().size());
    const QMetaObject* custom = &TprDerivedReport::staticMetaObject;
    const QMetaObject* other = &TprOtherReport::staticMetaObject;
    prRegisterObject("TprAObj", "TprAObjRec", custom, -300, -301, "TprAEditorForm", "TprPrvAEditorForm");
    prRegisterObject("TprBObj", "TprBObjRec", other, -304, -305, "TprBEditorForm", "");
    prRegisterObject("TprCObj", "TprCObjRec", custom, -302, -303, "TprCEditorForm", "");
    prRegisterBand("TprTitleBandX", custom, "TprBandEditorForm");

    TprMoreDerivedReport derived; // "is" a TprDerivedReport
    TprOtherReport otherReport;
    EXPECT_EQ(prObjRegIndexes(&derived), (std::vector<int>{base, base + 2}));
    EXPECT_EQ(prObjRegIndexes(&otherReport), std::vector<int>{base + 1});

    EXPECT_EQ(prDesignerFormClassName(&derived, "tprtitlebandx"), "TprBandEditorForm");
    EXPECT_EQ(prDesignerFormClassName(&derived, "TPRCOBJ"), "TprCEditorForm");
    EXPECT_EQ(prDesignerFormClassName(&derived, "TprBObj"), ""); // another report's kind
    EXPECT_EQ(prPreviewFormClassName("tpraobjrecversion"), "TprPrvAEditorForm");
    EXPECT_EQ(prPreviewFormClassName("TprCObjRecVersion"), "");

    EXPECT_EQ(prPreviewSelectionText({}, custom), "No objects selected");
    EXPECT_EQ(prPreviewSelectionText({"TprAObjRecVersion", "TprCObjRecVersion"}, custom), "Selected 2 objects");
    EXPECT_EQ(prPreviewSelectionText({"TprCObjRecVersion"}, custom), "Image");
    EXPECT_EQ(prPreviewSelectionText({"TprCObjRecVersion"}, &TprMoreDerivedReport::staticMetaObject),
              "TprCObjRecVersion"); // only entries of exactly that report class
    EXPECT_EQ(prPreviewSelectionText({"TprBObjRecVersion"}, custom), "TprBObjRecVersion");
}

TEST(ReportRegistries, ExportFilterIsFoundIgnoringCaseAndAMissingOneExportsNothing)
{
    prRegisterExportFilter("TprCountingExportFilter", [] {
        return std::unique_ptr<TprCustomExportFilter>(new TCountingFilter);
    }, &TprCustomReport::staticMetaObject, "cnt", "Counting");
    TprCustomReport report;
    exported = 0;
    EXPECT_TRUE(prRunExportFilter(&report, "tprcountingEXPORTfilter"));
    EXPECT_EQ(exported, 1);
    EXPECT_FALSE(prRunExportFilter(&report, "TprNoSuchFilter"));
    EXPECT_EQ(exported, 1);
}

#include "test_report_model.moc"
