// Stacking of the bands: order keys (TitleBeforeHeader), child chains, equal tops, the gaps
// between the top, middle and bottom groups, free bands; and re-parenting of objects.
#include <gtest/gtest.h>

#include <cmath>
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
