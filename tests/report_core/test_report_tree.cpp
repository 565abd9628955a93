// The report object tree and the class registries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/component/properties.h"
#include "platform/rtl/strings.h"
#include "report/core/model/component.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/startup.h"
#include "support/class_registry.h"

namespace fixture {

using namespace report;

// Small report objects standing in for bands and views: what the tree operations need of them.
class TfrxBandStub : public TfrxReportComponent {
    Q_OBJECT
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("Default.ParentFont", "True")

public:
    using TfrxReportComponent::TfrxReportComponent;
};

// A stand-in view: what the tree operations need of one.
class TfrxView : public TfrxReportComponent {
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE SetAlign)

public:
    using TfrxReportComponent::TfrxReportComponent;
    int Align() const { return align_; }
    void SetAlign(int v) { align_ = v; }

private:
    int align_ = 0;
};

class TfrxMemoView : public TfrxView {
    Q_OBJECT

public:
    using TfrxView::TfrxView;
};

class TfrxDialogControl : public TfrxReportComponent {
    Q_OBJECT

public:
    using TfrxReportComponent::TfrxReportComponent;
};

class TfrxButtonControl : public TfrxDialogControl {
    Q_OBJECT

public:
    using TfrxDialogControl::TfrxDialogControl;
};

} // namespace fixture

namespace {

using namespace report;
using fixture::TfrxBandStub;
using fixture::TfrxMemoView;
using fixture::TfrxView;

struct ReportTree : ::testing::Test {
    TfrxReport report;
    TfrxPage* page = new TfrxPage(&report);
    TfrxBandStub* band = new TfrxBandStub(page);

    TfrxMemoView* Memo(TfrxComponent* parent, double left, double top, double width, double height, int align = 0)
    {
        auto* m = new TfrxMemoView(parent);
        m->SetBounds(left, top, width, height);
        m->SetAlign(align);
        return m;
    }
};

TEST_F(ReportTree, CreationLinksParentAndReportOwnership)
{
    auto* memo = new TfrxMemoView(band);
    EXPECT_EQ(memo->Parent(), band);
    EXPECT_EQ(memo->Owner(), &report);
    EXPECT_EQ(memo->GetReport(), &report);
    EXPECT_EQ(memo->GetPage(), page);
    EXPECT_EQ(band->Objects().back(), memo);
    EXPECT_EQ(report.GetPageCount(), 1);
    EXPECT_EQ(report.GetPage(0), page);

    delete memo; // leaves its parent's list and its owner's
    EXPECT_TRUE(band->Objects().empty());
    EXPECT_EQ(report.FindComponent(""), nullptr);

    TfrxMemoView loose(nullptr);
    EXPECT_EQ(loose.Owner(), nullptr);
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_EQ(loose.GetReport(), nullptr);
}

TEST_F(ReportTree, AllObjectsInPreOrderAndFindObjectIgnoringCase)
{
    auto* b2 = new TfrxBandStub(page);
    auto* m1 = new TfrxMemoView(band);
    auto* m2 = new TfrxMemoView(b2);
    band->SetName("Band1");
    b2->SetName("Band2");
    m1->SetName("Memo1");
    m2->SetName("Memo2");
    page->SetName("Page1");
    EXPECT_EQ(report.GetAllObjects(), (TfrxObjectList{page, band, m1, b2, m2}));
    EXPECT_EQ(report.FindObject("mEMo2"), m2);
    EXPECT_EQ(report.FindObject("Nothing"), nullptr);
}

TEST_F(ReportTree, FindObjectFollowsRenamesMovesAndRemovals)
{
    auto* b2 = new TfrxBandStub(page);
    auto* m1 = new TfrxMemoView(band);
    auto* m2 = new TfrxMemoView(b2);
    m1->SetName("Memo1");
    m2->SetName("Memo2");
    b2->SetName("Band2");

    m1->SetName("Renamed");
    EXPECT_EQ(report.FindObject("memo1"), nullptr);
    EXPECT_EQ(report.FindObject("RENAMED"), m1);
    static_cast<plat::TComponent*>(m2)->SetName("Memo1"); // through the base: the report's rules
    EXPECT_EQ(report.FindObject("Memo1"), m2);
    EXPECT_THROW(static_cast<plat::TComponent*>(m2)->SetName("Renamed"), EDuplicateName);

    // A band moved to another report takes its objects' names along.
    TfrxReport other;
    auto* otherPage = new TfrxPage(&other);
    b2->SetParent(otherPage);
    EXPECT_EQ(report.FindObject("Memo1"), nullptr);
    EXPECT_EQ(report.FindObject("Band2"), nullptr);
    EXPECT_EQ(other.FindObject("memo1"), m2);

    delete m1;
    EXPECT_EQ(report.FindObject("Renamed"), nullptr);

    // Objects named outside any report join with their names; of namesakes the first in tree order.
    auto* m3 = new TfrxMemoView(band);
    m3->SetName("Memo3");
    auto* loose = new TfrxBandStub(nullptr);
    auto* inner = new TfrxMemoView(loose);
    loose->SetName("Loose");
    inner->SetName("Memo3");
    loose->SetParent(page);
    EXPECT_EQ(report.FindObject("LOOSE"), loose);
    EXPECT_EQ(report.FindObject("memo3"), m3);
    delete m3;
    EXPECT_EQ(report.FindObject("memo3"), inner);
    loose->SetParent(nullptr);
    EXPECT_EQ(report.FindObject("Memo3"), nullptr);
    EXPECT_EQ(loose->FindObject("MEMO3"), inner);
    delete loose;
}

TEST_F(ReportTree, NamingRules)
{
    auto* memo = new TfrxMemoView(band);
    memo->SetName("Memo1");
    memo->SetName("memo1"); // same ignoring case: nothing changes
    EXPECT_EQ(memo->Name(), "Memo1");

    auto* other = new TfrxMemoView(band);
    frxGetResources().Add("prDupl", "Duplicate name"); // the designer's table brings this text
    EXPECT_THROW(other->SetName("MEMO1"), EDuplicateName);
    try {
        other->SetName("Memo1");
    } catch (const EDuplicateName& e) {
        EXPECT_STREQ(e.what(), "Duplicate name");
    }
    EXPECT_EQ(other->Name(), "");
    EXPECT_THROW(other->SetName("1abc"), plat::EComponentError);

    memo->SetIsAncestor(true);
    try {
        memo->SetName("Renamed");
        FAIL();
    } catch (const plat::EComponentError& e) {
        EXPECT_STREQ(e.what(), "clCantRen");
    }
    EXPECT_EQ(memo->Name(), "Memo1");

    // The published Name follows the same rules.
    EXPECT_THROW(plat::SetPropText(other, "Name", "Memo1"), EDuplicateName);
}

TEST_F(ReportTree, TakingTheSourceNameKeepsTheNamingRulesInAReport)
{
    auto* source = new TfrxMemoView(band);
    source->SetName("Memo1");
    // A copy in a page of its own, without a report: the name is taken as it is, and found.
    TfrxPage builtPage(nullptr);
    auto* copy = new TfrxMemoView(&builtPage);
    copy->TakeNameOf(*source);
    EXPECT_EQ(copy->Name(), "Memo1");
    EXPECT_EQ(builtPage.FindObject("memo1"), copy);
    // Within the report the rules hold: the same name again is a duplicate.
    frxGetResources().Add("prDupl", "Duplicate name");
    auto* other = new TfrxMemoView(band);
    EXPECT_THROW(other->TakeNameOf(*source), EDuplicateName);
    EXPECT_EQ(other->Name(), "");
    // A copy that is named already is renamed by the rules too.
    auto* named = new TfrxMemoView(&builtPage);
    named->SetName("Memo2");
    named->TakeNameOf(*source);
    EXPECT_EQ(named->Name(), "Memo1");
}

TEST_F(ReportTree, MakeUniqueNameTakesTheSmallestFreeNumber)
{
    TfrxMemoView* m[3];
    for (auto*& memo : m) {
        memo = new TfrxMemoView(band);
        memo->MakeUniqueName();
    }
    EXPECT_EQ(m[0]->Name(), "Memo1");
    EXPECT_EQ(m[1]->Name(), "Memo2");
    EXPECT_EQ(m[2]->Name(), "Memo3");
    delete m[1];
    auto* next = new TfrxMemoView(band);
    next->MakeUniqueName();
    EXPECT_EQ(next->Name(), "Memo2");

    TfrxReport other;
    auto* lower = new TfrxMemoView(&other);
    lower->SetName("memo1");
    auto* memo = new TfrxMemoView(&other);
    memo->MakeUniqueName();
    EXPECT_EQ(memo->Name(), "Memo2");
    EXPECT_EQ(band->BaseName(), "BandStub");
    EXPECT_EQ(page->BaseName(), "Page");
}

// The rule counted from 1 over every name of the report, the object's own included: the name
// MakeUniqueName must give.
std::string CountedFromOne(TfrxReport& report, const std::string& base)
{
    std::vector<std::string> used;
    for (TfrxComponent* c : report.GetAllObjects())
        used.push_back(plat::UpperCase(c->Name()));
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (std::find(used.begin(), used.end(), plat::UpperCase(name)) == used.end())
            return name;
    }
}

// A seeded run of inserts, deletes, renames, pastes and deletes of whole bands: every name given
// equals the count from 1.
TEST_F(ReportTree, MakeUniqueNameEqualsTheCountFromOneThroughRandomEdits)
{
    std::mt19937 random(20261215);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    std::vector<TfrxComponent*> bands{band};
    std::vector<TfrxComponent*> memos;
    const std::vector<std::string> renames = {"Memo3", "MEMO5", "memo07", "Memo12", "Picture2", "BandStub1"};
    auto named = [&](TfrxComponent* c, int step) {
        const std::string expected = CountedFromOne(report, c->BaseName());
        c->MakeUniqueName();
        ASSERT_EQ(c->Name(), expected) << "step " << step;
    };
    for (int step = 0; step < 3000; ++step) {
        switch (pick(7)) {
        case 0:
        case 1: { // insert or paste one object
            auto* memo = new TfrxMemoView(bands[pick(bands.size())]);
            memos.push_back(memo);
            named(memo, step);
            break;
        }
        case 2: // delete
            if (!memos.empty()) {
                const size_t i = pick(memos.size());
                delete memos[i];
                memos.erase(memos.begin() + std::ptrdiff_t(i));
            }
            break;
        case 3: // rename, where the name is free
            if (!memos.empty()) {
                TfrxComponent* memo = memos[pick(memos.size())];
                const std::string name = renames[pick(renames.size())];
                if (!report.FindObject(name))
                    memo->SetName(name);
            }
            break;
        case 4: // an object already named asks again
            if (!memos.empty())
                named(memos[pick(memos.size())], step);
            break;
        case 5: { // a band with objects pasted: the band, then each object
            auto* b = new TfrxBandStub(page);
            bands.push_back(b);
            named(b, step);
            for (int i = 0; i < 3; ++i) {
                auto* memo = new TfrxMemoView(b);
                memos.push_back(memo);
                named(memo, step);
            }
            break;
        }
        case 6: // a band goes with its objects
            if (bands.size() > 1) {
                const size_t i = 1 + pick(bands.size() - 1);
                TfrxComponent* gone = bands[i];
                std::erase_if(memos, [&](TfrxComponent* m) { return m->Parent() == gone; });
                bands.erase(bands.begin() + std::ptrdiff_t(i));
                delete gone;
            }
            break;
        }
    }
}

TEST_F(ReportTree, FontChangesCascadeToChildrenThatInheritIt)
{
    EXPECT_EQ(band->Font()->Name(), "Arial");
    EXPECT_EQ(band->Font()->Height(), -13);
    auto* inherits = new TfrxMemoView(band);
    auto* own = new TfrxMemoView(band);
    auto* grandChild = new TfrxMemoView(inherits);
    plat::TFont courier;
    courier.SetName("Courier New");
    own->SetFont(&courier);
    EXPECT_FALSE(own->ParentFont());

    band->Font()->SetSize(14);
    EXPECT_FALSE(band->ParentFont());
    EXPECT_EQ(inherits->Font()->Size(), 14);
    EXPECT_TRUE(inherits->ParentFont());
    EXPECT_EQ(grandChild->Font()->Size(), 14);
    EXPECT_TRUE(grandChild->ParentFont());
    EXPECT_EQ(own->Font()->Size(), 8);
    EXPECT_EQ(own->Font()->Name(), "Courier New");

    // Stored rule: the font only when it is not the parent's.
    EXPECT_FALSE(inherits->IsPropStored("Font"));
    EXPECT_TRUE(own->IsPropStored("Font"));
}

TEST_F(ReportTree, ClearKeepsAncestorObjectsAndClearsTheirChildren)
{
    auto* inherited = new TfrxBandStub(page);
    inherited->SetIsAncestor(true);
    auto* inheritedChild = new TfrxMemoView(inherited);
    inheritedChild->SetIsAncestor(true);
    new TfrxMemoView(inherited); // the descendant's own object on an inherited band
    new TfrxMemoView(band);
    page->Clear();
    EXPECT_EQ(page->Objects(), (TfrxObjectList{inherited}));
    EXPECT_EQ(inherited->Objects(), (TfrxObjectList{inheritedChild}));
}

TEST_F(ReportTree, RestrictionsBlockBoundsOnlyInDesignMode)
{
    auto* memo = Memo(band, 1, 2, 3, 4);
    memo->SetRestrictions(TfrxComponent::rfDontMove);
    memo->SetBounds(10, 20, 30, 40);
    EXPECT_DOUBLE_EQ(memo->Left(), 10);
    memo->SetIsDesigning(true);
    memo->SetBounds(100, 200, 300, 400);
    EXPECT_DOUBLE_EQ(memo->Left(), 10);
    EXPECT_DOUBLE_EQ(memo->Top(), 20);
    EXPECT_DOUBLE_EQ(memo->Width(), 300);
    EXPECT_DOUBLE_EQ(memo->Height(), 400);
}

TEST_F(ReportTree, AbsolutePositionsAddTheParents)
{
    band->SetBounds(5, 100, 700, 50);
    page->SetBounds(1000, 1000, 0, 0);
    auto* memo = Memo(band, 10, 7, 20, 20);
    EXPECT_DOUBLE_EQ(memo->AbsLeft(), 1015);
    EXPECT_DOUBLE_EQ(memo->AbsTop(), 1107);
    const TfrxFloatRect r = memo->GetAbsBounds();
    EXPECT_DOUBLE_EQ(r.Right, 1035);
    EXPECT_DOUBLE_EQ(r.Bottom, 1127);
}

TEST_F(ReportTree, ChildAlignment)
{
    using enum report::TfrxView::TfrxAlign;
    // Alignment moves real views only.
    auto Memo = [](TfrxComponent* parent, double left, double top, double width, double height,
                   report::TfrxAlign align = baNone) {
        auto* m = new report::TfrxMemoView(parent);
        m->SetBounds(left, top, width, height);
        m->SetAlign(align);
        return m;
    };
    band->SetBounds(0, 0, 700, 100);
    auto* left = Memo(band, 10, 0, 100, 20);
    auto* right = Memo(band, 500, 0, 100, 20);
    auto* filler = Memo(band, 200, 0, 50, 20, baWidth);
    auto* alone = Memo(band, 300, 40, 50, 20, baWidth);
    auto* toLeft = Memo(band, 400, 70, 20, 10, baLeft);
    auto* toRight = Memo(band, 40, 85, 20, 10, baRight);
    auto* centred = Memo(band, 0, 60, 100, 5, baCenter);
    auto* bottom = Memo(band, 0, 0, 10, 30, baBottom);
    band->ApplyChildAlignment();
    EXPECT_DOUBLE_EQ(filler->Left(), 110); // the gap between its neighbours, exactly
    EXPECT_DOUBLE_EQ(filler->Width(), 390);
    EXPECT_DOUBLE_EQ(alone->Left(), 0); // alone on its row: the whole width
    EXPECT_DOUBLE_EQ(alone->Width(), 700);
    EXPECT_DOUBLE_EQ(toLeft->Left(), 0);
    EXPECT_DOUBLE_EQ(toRight->Left(), 680);
    EXPECT_DOUBLE_EQ(centred->Left(), 300);
    EXPECT_DOUBLE_EQ(bottom->Top(), 70);
    EXPECT_DOUBLE_EQ(left->Left(), 10);
    EXPECT_DOUBLE_EQ(right->Left(), 500);

    auto* client = Memo(page, 5, 5, 5, 5, baClient);
    page->SetBounds(0, 0, 300, 200);
    page->ApplyChildAlignment();
    EXPECT_DOUBLE_EQ(client->Width(), 300);
    EXPECT_DOUBLE_EQ(client->Height(), 200);
}

TEST_F(ReportTree, PublishedPropertiesOfTheBase)
{
    std::vector<std::string> names;
    for (const plat::TPropInfo& p : plat::GetPropList(band))
        names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Font", "ParentFont"}));
    names.clear();
    for (const plat::TPropInfo& p : plat::GetPropList(page))
        names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Font", "Visible"}));
}

// --- registries -----------------------------------------------------------------------------------

TEST(ObjectRegistry, EntriesPerClassAndVariantAndComputedMasks)
{
    // The stand-ins are registered under the library's names for this test only.
    const testsupport::TRegisteredClassesKept kept;
    TfrxObjectCollection objects;
    objects.RegisterCategory("Draw", nullptr, "obCatDraw", 6);
    objects.RegisterObject(frxClassOf<TfrxMemoView>(), nullptr, "obText");
    objects.RegisterObject(frxClassOf<TfrxMemoView>(), nullptr, "obText"); // same key: one entry
    objects.RegisterObject(frxClassOf<TfrxMemoView>(), nullptr, "obText", "Draw", 1);
    objects.RegisterObject(frxClassOf<fixture::TfrxButtonControl>(), nullptr);
    ASSERT_EQ(objects.Count(), 4);
    EXPECT_FALSE(objects.GetItem(0).ClassRef);
    EXPECT_EQ(objects.GetItem(0).PageKindMask, 0);
    EXPECT_EQ(objects.GetItem(1).PageKindMask, frxReportPageMask);
    EXPECT_EQ(objects.GetItem(2).Flags, 1);
    EXPECT_EQ(objects.GetItem(3).PageKindMask, frxDialogPageMask);
    // Registered with the framework under the plain name.
    EXPECT_TRUE(plat::IsClassRegistered("TfrxMemoView"));
    std::unique_ptr<plat::TComponent> made(plat::CreateComponent("TfrxButtonControl", nullptr));
    EXPECT_EQ(frxClassName(made.get()), "TfrxButtonControl");

    objects.UnregisterObject(frxClassOf<TfrxMemoView>());
    EXPECT_EQ(objects.Count(), 2);
    EXPECT_THROW(objects.GetItem(2), plat::EListError);
}

TEST(ObjectRegistry, AKeptRegistryIsAsItWasWhateverATestRegistered)
{
    frxStartUp();
    const std::vector<std::string> before = plat::RegisteredClassNames();
    {
        const testsupport::TRegisteredClassesKept kept;
        TfrxObjectCollection objects;
        objects.RegisterObject(frxClassOf<TfrxMemoView>(), nullptr, "obText");
        plat::RegisterClass<fixture::TfrxButtonControl>("TfrxStandInOfThisTest");
        plat::UnRegisterClass("TfrxFrame");
        plat::UnRegisterClass("TfrxReport");
        std::unique_ptr<plat::TComponent> standIn(plat::CreateComponent("TfrxMemoView", nullptr));
        ASSERT_NE(qobject_cast<TfrxMemoView*>(standIn.get()), nullptr);
    }
    EXPECT_EQ(plat::RegisteredClassNames(), before);
    std::unique_ptr<plat::TComponent> memo(plat::CreateComponent("TfrxMemoView", nullptr));
    EXPECT_NE(qobject_cast<report::TfrxMemoView*>(memo.get()), nullptr);
    EXPECT_NE(plat::CreatePersistent("TfrxFrame"), nullptr);
    std::unique_ptr<plat::TComponent> report(plat::CreateComponent("TfrxReport", nullptr));
    EXPECT_NE(qobject_cast<report::TfrxReport*>(report.get()), nullptr);
}

class NamedEditor : public TfrxComponentEditor {
public:
    NamedEditor(std::string name, TfrxComponent* c) : TfrxComponentEditor(c, nullptr, nullptr), name(std::move(name)) {}
    std::string name;
};

TfrxComponentEditorClass EditorNamed(std::string name)
{
    return [name](TfrxComponent* c, TfrxCustomDesigner*, QMenu*) { return std::make_unique<NamedEditor>(name, c); };
}

TEST(ComponentEditorRegistry, ExactClassFirstElseLastRegisteredAncestor)
{
    TfrxComponentEditorCollection editors;
    editors.Register(&TfrxMemoView::staticMetaObject, EditorNamed("memo"));
    editors.Register(&TfrxView::staticMetaObject, EditorNamed("view"));
    editors.Register(&TfrxReportComponent::staticMetaObject, EditorNamed("component"));
    TfrxMemoView memo(nullptr);
    TfrxView view(nullptr);
    TfrxBandStub band(nullptr);
    TfrxPage page(nullptr);
    auto name = [&](TfrxComponent* c) {
        auto e = editors.CreateEditor(c, nullptr, nullptr);
        return e ? static_cast<NamedEditor&>(*e).name : std::string("none");
    };
    EXPECT_EQ(name(&memo), "memo");
    EXPECT_EQ(name(&view), "view");
    EXPECT_EQ(name(&band), "component");
    EXPECT_EQ(name(&page), "none");
}

TEST(PropertyEditorRegistry, FindEditorIndex)
{
    TfrxPropertyEditorCollection editors;
    editors.Register("TColor", nullptr, "", {"TfrxColorProperty", nullptr});      // 0
    editors.Register("TColor", nullptr, "", {"TfrxOtherColor", nullptr});         // 1
    editors.Register("TColor", nullptr, "Color", {"TfrxNamedColor", nullptr});    // 2
    editors.Register("Integer", &TfrxView::staticMetaObject, "Align", {"A", nullptr}); // 3
    editors.Register("Integer", &TfrxView::staticMetaObject, "", {"B", nullptr});  // 4: never matches
    editors.RegisterEventEditor({"TfrxEventProperty", nullptr});                  // 5
    TfrxMemoView memo(nullptr);
    TfrxBandStub band(nullptr);
    EXPECT_EQ(editors.FindEditorIndex("TfrxNotifyEvent", &memo, "OnClick"), 5);
    EXPECT_EQ(editors.FindEditorIndex("TColor", &memo, "FillColor"), 0);
    EXPECT_EQ(editors.FindEditorIndex("TColor", &memo, "color"), 2);
    EXPECT_EQ(editors.FindEditorIndex("String", &memo, "align"), 3);
    EXPECT_EQ(editors.FindEditorIndex("Integer", &band, "Align"), -1);
    EXPECT_EQ(editors.FindEditorIndex("Integer", &memo, "Tag"), -1);
}

TEST(FilterAndWizardRegistries, RegisterOncePerInstanceOrClass)
{
    TfrxExportFilterCollection filters;
    auto* a = reinterpret_cast<TfrxCustomExportFilter*>(0x10);
    auto* b = reinterpret_cast<TfrxCustomExportFilter*>(0x20);
    filters.Register(a);
    filters.Register(a);
    filters.Register(nullptr);
    filters.Register(b);
    EXPECT_EQ(filters.Count(), 2);
    filters.Unregister(a);
    ASSERT_EQ(filters.Count(), 1);
    EXPECT_EQ(filters.GetItem(0).Filter, b);

    TfrxWizardCollection wizards;
    wizards.Register({"TfrxStandardReportWizard", nullptr}, 1);
    wizards.Register({"TfrxStandardReportWizard", nullptr}, 2);
    wizards.Register({"TfrxDotMatrixWizard", nullptr}, 3);
    EXPECT_EQ(wizards.Count(), 2);
    wizards.Unregister("TfrxStandardReportWizard");
    EXPECT_EQ(wizards.GetItem(0).ButtonImageIndex, 3);
}

} // namespace

#include "test_report_tree.moc"
