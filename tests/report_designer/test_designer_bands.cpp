// Stacking of the bands: order keys (TitleBeforeHeader), child chains, equal tops, the gaps
// between the top, middle and bottom groups, free bands; and re-parenting of objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "report_designer/designer_workspace_fixture.h"

using namespace report;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

namespace {

std::vector<std::string> Names(const std::vector<TfrxBand*>& bands)
{
    std::vector<std::string> names;
    for (TfrxBand* b : bands)
        names.push_back(b->Name());
    return names;
}

template <class T> T* AddBand(TFixturePage& f, const char* name, double top, double height = 30)
{
    auto* b = new T(f.page);
    b->SetName(name);
    b->SetBounds(0, top, 718, height);
    return b;
}

// The bands sorted by their Top after arranging.
std::vector<std::string> ByTop(TWorkspaceWindow& view)
{
    std::vector<TfrxBand*> bands = view.Workspace().StackingOrder();
    std::stable_sort(bands.begin(), bands.end(), [](TfrxBand* a, TfrxBand* b) { return a->Top() < b->Top(); });
    return Names(bands);
}

} // namespace

TEST(DesignerBands, OrderKeysAndTitleBeforeHeader)
{
    for (bool titleFirst : {false, true}) {
        TFixturePage f;
        f.page->SetTitleBeforeHeader(titleFirst);
        AddBand<TfrxPageHeader>(f, "PageHeader1", 900);
        AddBand<TfrxColumnFooter>(f, "ColumnFooter1", 5);
        AddBand<TfrxReportSummary>(f, "ReportSummary1", 1);
        AddBand<TfrxColumnHeader>(f, "ColumnHeader1", 700);
        f.title->SetTop(600);
        TWorkspaceWindow view(f);
        const std::vector<std::string> header_title = {"PageHeader1", "ReportTitle1"};
        std::vector<std::string> expected = titleFirst ? std::vector<std::string>{"ReportTitle1", "PageHeader1"}
                                                       : header_title;
        for (const char* rest : {"ColumnHeader1", "MasterData1", "ColumnFooter1", "ReportSummary1", "PageFooter1"})
            expected.push_back(rest);
        EXPECT_EQ(ByTop(view), expected) << titleFirst;
    }
}

TEST(DesignerBands, ChildChainsFollowTheirParent)
{
    TFixturePage f;
    auto* child2 = AddBand<TfrxChild>(f, "Child2", 5);
    auto* child1 = AddBand<TfrxChild>(f, "Child1", 1000);
    f.master->SetChild(child1);
    child1->SetChild(child2);
    TWorkspaceWindow view(f);
    EXPECT_EQ(ByTop(view),
              (std::vector<std::string>{"ReportTitle1", "MasterData1", "Child1", "Child2", "PageFooter1"}));
    // A child is stacked with no group gap after its parent.
    const TfrxDesignerWorkspace& ws = view.Workspace();
    const double next = std::nearbyint((f.master->Top() + f.master->Height() + ws.BandHeader() + ws.BandGap) /
                                       ws.GridY) * ws.GridY;
    EXPECT_NEAR(child1->Top(), next, 1e-6);
}

TEST(DesignerBands, EqualTopsStackTheLaterBandFirst)
{
    TFixturePage f;
    AddBand<TfrxMasterData>(f, "MasterData2", 120);
    f.master->SetTop(120);
    TWorkspaceWindow view(f);
    EXPECT_EQ(ByTop(view),
              (std::vector<std::string>{"ReportTitle1", "MasterData2", "MasterData1", "PageFooter1"}));
}

TEST(DesignerBands, GroupGapsByGridKind)
{
    struct Case {
        int kind;
        double gap;
    };
    for (const Case& c : {Case{0, 40}, Case{1, 37.7953}, Case{2, 38.4}, Case{4, 17}}) {
        TFixturePage f;
        TWorkspaceWindow view(f);
        TDesignerWorkspace& ws = view.Workspace();
        ws.SetGridKind(c.kind);
        auto stackAfter = [&](TfrxBand* prev) {
            return std::nearbyint((prev->Top() + prev->Height() + ws.BandHeader() + ws.BandGap) / ws.GridY) * ws.GridY;
        };
        EXPECT_NEAR(f.title->Top(), ws.BandHeader(), 1e-6) << c.kind;
        // Top group to middle, middle to bottom: the gap of the kind; within a group none.
        EXPECT_NEAR(f.master->Top(), TfrxDesignerWorkspace::Round8(stackAfter(f.title) + c.gap), 1e-6) << c.kind;
        EXPECT_NEAR(f.footer->Top(), TfrxDesignerWorkspace::Round8(stackAfter(f.master) + c.gap), 1e-6) << c.kind;
    }
}

TEST(DesignerBands, FreeBandsKeepTheirPlacesButTakeTheirObjects)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.FreeBands = true;
    f.master->SetTop(500);
    f.footer->SetTop(300);
    // An object on the page whose top lies in the footer goes into it; memo1 stays with its band.
    auto* loose = new TfrxMemoView(f.page);
    loose->SetName("Loose");
    loose->SetBounds(40, 310, 50, 20);
    view.ReloadLists();
    ws.ArrangeBands(true);
    EXPECT_DOUBLE_EQ(f.master->Top(), 500);
    EXPECT_DOUBLE_EQ(f.footer->Top(), 300);
    EXPECT_EQ(loose->Parent(), f.footer);
    EXPECT_DOUBLE_EQ(loose->Top(), 10);
    EXPECT_EQ(f.memo1->Parent(), f.master);
    // Bands come first in the object list, so objects are drawn over them and hit before them.
    const TfrxObjectList& objects = view.Host().objects;
    auto firstView = std::find_if(objects.begin(), objects.end(), [](TfrxComponent* c) { return qobject_cast<TfrxView*>(c); });
    EXPECT_TRUE(std::none_of(firstView, objects.end(), [](TfrxComponent* c) { return qobject_cast<TfrxBand*>(c); }));
}

// Arranging a page whose objects all sit in their bands moves nothing: every object keeps its
// band, its place among the band's objects and its exact position. Any object out of place
// still sends the page through the moves: an object on the page over a band goes into it, one
// below its band into the band under it, one over no band onto the page, and a band's objects
// follow the order of the object list.
TEST(DesignerBands, AnArrangedPageStaysAsItIsAndObjectsOutOfPlaceMove)
{
    struct Case {
        const char* what;
        bool inPlace; // every object keeps its exact place
        std::function<void(TFixturePage&, TfrxObjectList&)> change;
        std::function<void(TFixturePage&)> check;
    };
    const Case cases[] = {
        {"nothing out of place", true, [](TFixturePage&, TfrxObjectList&) {},
         [](TFixturePage& f) {
             EXPECT_EQ(f.master->Objects(), (TfrxObjectList{f.memo1, f.memo2}));
         }},
        {"on the page over a band", false,
         [](TFixturePage& f, TfrxObjectList&) {
             const double top = f.master->AbsTop() - f.page->AbsTop() + 5;
             f.memo2->SetParent(f.page);
             f.memo2->SetTop(top);
         },
         [](TFixturePage& f) {
             EXPECT_EQ(f.memo2->Parent(), f.master);
             EXPECT_NEAR(f.memo2->Top(), 5, 1e-9);
         }},
        {"below its band, over the next", false,
         [](TFixturePage& f, TfrxObjectList&) { f.memo1->SetTop(f.footer->Top() - f.master->Top() + 4); },
         [](TFixturePage& f) {
             EXPECT_EQ(f.memo1->Parent(), f.footer);
             EXPECT_NEAR(f.memo1->Top(), 4, 1e-9);
         }},
        {"over no band", false, [](TFixturePage& f, TfrxObjectList&) { f.memo3->SetTop(2000); },
         [](TFixturePage& f) { EXPECT_EQ(f.memo3->Parent(), f.page); }},
        {"listed in another order", false,
         [](TFixturePage& f, TfrxObjectList& objects) {
             auto one = std::find(objects.begin(), objects.end(), f.memo1);
             auto two = std::find(objects.begin(), objects.end(), f.memo2);
             std::iter_swap(one, two);
         },
         [](TFixturePage& f) { EXPECT_EQ(f.master->Objects(), (TfrxObjectList{f.memo2, f.memo1})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFixturePage f;
        TWorkspaceWindow view(f);
        TDesignerWorkspace& ws = view.Workspace();
        ws.ArrangeBands(true);
        struct Place {
            TfrxComponent* parent;
            double left, top;
        };
        std::vector<Place> before;
        for (TfrxComponent* o : view.Host().objects)
            before.push_back({o->Parent(), o->Left(), o->Top()});
        c.change(f, view.Host().objects);
        ws.ArrangeBands(true);
        c.check(f);
        if (!c.inPlace)
            continue;
        for (size_t i = 0; i < before.size(); ++i) {
            TfrxComponent* o = view.Host().objects[i];
            EXPECT_EQ(o->Parent(), before[i].parent) << o->Name();
            EXPECT_EQ(o->Left(), before[i].left) << o->Name();
            EXPECT_EQ(o->Top(), before[i].top) << o->Name();
        }
    }
}
