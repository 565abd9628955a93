// The alignment palette: its twelve commands over a selection, and its window driven by the
// mouse and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "designer_undo_fixture.h"
#include "report/designer/palette/align_commands.h"
#include "report/designer/palette/align_palette.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

namespace report {

namespace {

using designer_undo_test::AddMemo;

struct TBoxCase {
    double left, top, width, height;
};

// Three objects in a band at top 100 and a fourth in another band at top 300.
struct AlignScene {
    TfrxReportPage page{nullptr};
    TfrxMasterData* band = new TfrxMasterData(&page);
    TfrxMasterData* lower = new TfrxMasterData(&page);
    std::vector<TfrxComponent*> objects;
    explicit AlignScene(const std::vector<TBoxCase>& boxes)
    {
        band->SetBounds(0, 100, 700, 150);
        lower->SetBounds(0, 300, 700, 150);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const TBoxCase& b = boxes[i];
            objects.push_back(AddMemo(i < 3 ? band : lower, "M" + std::to_string(i), b.left, b.top, b.width,
                                      b.height, u"x"));
        }
    }
    TBoxCase At(size_t i) const
    {
        const TfrxComponent* c = objects[i];
        return {c->Left(), c->Top(), c->Width(), c->Height()};
    }
};

void ExpectBox(const TBoxCase& actual, const TBoxCase& expected, const std::string& what)
{
    EXPECT_DOUBLE_EQ(actual.left, expected.left) << what;
    EXPECT_DOUBLE_EQ(actual.top, expected.top) << what;
    EXPECT_DOUBLE_EQ(actual.width, expected.width) << what;
    EXPECT_DOUBLE_EQ(actual.height, expected.height) << what;
}

} // namespace

TEST(DesignerAlignTest, CommandsMoveAndSizeAfterTheFirstSelected)
{
    const std::vector<TBoxCase> start = {{40, 10, 100, 20}, {10, 30, 50, 40}, {200, 60, 30, 10}};
    struct Case {
        const char* name;
        TfrxAlignCommand command;
        std::vector<TBoxCase> expected;
    };
    const Case cases[] = {
        {"lefts", TfrxAlignCommand::AlignLefts, {{40, 10, 100, 20}, {40, 30, 50, 40}, {40, 60, 30, 10}}},
        {"rights", TfrxAlignCommand::AlignRights, {{40, 10, 100, 20}, {90, 30, 50, 40}, {110, 60, 30, 10}}},
        {"horizontal centres", TfrxAlignCommand::AlignHorzCenters,
         {{40, 10, 100, 20}, {65, 30, 50, 40}, {75, 60, 30, 10}}},
        {"tops", TfrxAlignCommand::AlignTops, {{40, 10, 100, 20}, {10, 10, 50, 40}, {200, 10, 30, 10}}},
        {"bottoms", TfrxAlignCommand::AlignBottoms, {{40, 10, 100, 20}, {10, -10, 50, 40}, {200, 20, 30, 10}}},
        {"vertical centres", TfrxAlignCommand::AlignVertCenters,
         {{40, 10, 100, 20}, {10, 0, 50, 40}, {200, 15, 30, 10}}},
        {"same width", TfrxAlignCommand::SameWidth, {{40, 10, 100, 20}, {10, 30, 100, 40}, {200, 60, 100, 10}}},
        {"same height", TfrxAlignCommand::SameHeight, {{40, 10, 100, 20}, {10, 30, 50, 20}, {200, 60, 30, 20}}},
        {"space horizontally", TfrxAlignCommand::SpaceHorz, {{105, 10, 100, 20}, {10, 30, 50, 40}, {200, 60, 30, 10}}},
        {"space vertically", TfrxAlignCommand::SpaceVert, {{40, 10, 100, 20}, {10, 35, 50, 40}, {200, 60, 30, 10}}},
        {"centre in band horizontally", TfrxAlignCommand::CenterHorz,
         {{300, 10, 100, 20}, {325, 30, 50, 40}, {335, 60, 30, 10}}},
        {"centre in band vertically", TfrxAlignCommand::CenterVert,
         {{40, 65, 100, 20}, {10, 55, 50, 40}, {200, 70, 30, 10}}},
    };
    for (const Case& c : cases) {
        AlignScene scene(start);
        EXPECT_TRUE(frxAlignObjects(c.command, scene.objects, {}));
        for (size_t i = 0; i < 3; ++i)
            ExpectBox(scene.At(i), c.expected[i], std::string(c.name) + " #" + std::to_string(i));
    }
}

TEST(DesignerAlignTest, TooFewObjectsChangeNothing)
{
    for (auto command : {TfrxAlignCommand::AlignLefts, TfrxAlignCommand::SameWidth, TfrxAlignCommand::AlignTops}) {
        AlignScene scene({{40, 10, 100, 20}});
        EXPECT_FALSE(frxAlignObjects(command, scene.objects, {}));
        ExpectBox(scene.At(0), {40, 10, 100, 20}, "one object");
    }
    AlignScene two({{40, 10, 100, 20}, {10, 30, 50, 40}});
    EXPECT_FALSE(frxAlignObjects(TfrxAlignCommand::SpaceHorz, two.objects, {}));
    ExpectBox(two.At(1), {10, 30, 50, 40}, "space of two");
    // Centring works on one object; outside a band it centres in the workspace area.
    AlignScene one({{40, 10, 100, 20}});
    auto* loose = AddMemo(&one.page, "Loose", 5, 5, 100, 50, u"y");
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::CenterHorz, {loose}, {800, 600}));
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::CenterVert, {loose}, {800, 600}));
    EXPECT_DOUBLE_EQ(loose->Left(), 350);
    EXPECT_DOUBLE_EQ(loose->Top(), 275);
    EXPECT_FALSE(frxAlignObjects(TfrxAlignCommand::CenterHorz, {}, {800, 600}));
}

TEST(DesignerAlignTest, TopsLineUpOnThePageAcrossBands)
{
    AlignScene scene({{40, 10, 100, 20}, {10, 30, 50, 40}, {200, 60, 30, 10}, {300, 70, 20, 20}});
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::AlignTops, {scene.objects[0], scene.objects[3]}, {}));
    EXPECT_DOUBLE_EQ(scene.objects[3]->AbsTop(), scene.objects[0]->AbsTop());
    EXPECT_DOUBLE_EQ(scene.objects[3]->Top(), -190);
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::AlignBottoms, {scene.objects[1], scene.objects[3]}, {}));
    EXPECT_DOUBLE_EQ(scene.objects[3]->AbsTop() + 20, scene.objects[1]->AbsTop() + 40);
}

// Spacing orders by number: negative edges and edges from 10000 on take their places by value.
TEST(DesignerAlignTest, SpacingOrdersEdgesByNumber)
{
    AlignScene scene({{10000, 0, 10, 10}, {-50, 0, 10, 10}, {9000, 0, 10, 10}, {-2000, 0, 10, 10}});
    scene.objects[3]->SetParent(scene.band);
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::SpaceHorz, scene.objects, {}));
    // Ordered: -2000, -50, 9000, 10000; step 4000.
    EXPECT_DOUBLE_EQ(scene.objects[3]->Left(), -2000);
    EXPECT_DOUBLE_EQ(scene.objects[1]->Left(), 2000);
    EXPECT_DOUBLE_EQ(scene.objects[2]->Left(), 6000);
    EXPECT_DOUBLE_EQ(scene.objects[0]->Left(), 10000);
}

TEST(DesignerAlignTest, RestrictedObjectsKeepPlaceAndSize)
{
    AlignScene scene({{0, 0, 10, 10}, {30, 0, 10, 10}, {50, 0, 20, 10}, {100, 0, 10, 10}});
    scene.objects[3]->SetParent(scene.band);
    scene.objects[1]->SetRestrictions(TfrxComponent::rfDontMove);
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::SpaceHorz, scene.objects, {}));
    EXPECT_DOUBLE_EQ(scene.objects[1]->Left(), 30);
    // The next one is one step (100 / 3) after the unmoved edge.
    EXPECT_DOUBLE_EQ(scene.objects[2]->Left(), 30 + 100.0 / 3);
    scene.objects[2]->SetRestrictions(TfrxComponent::rfDontSize);
    EXPECT_TRUE(frxAlignObjects(TfrxAlignCommand::SameWidth, {scene.objects[0], scene.objects[2]}, {}));
    EXPECT_DOUBLE_EQ(scene.objects[2]->Width(), 20);
}

namespace {

// The designer stand-in that counts the changes it is told of.
class TCountingDesigner : public testsupport::TStubDesigner {
public:
    using TStubDesigner::TStubDesigner;
    void SetModified(bool value) override
    {
        TStubDesigner::SetModified(value);
        if (value)
            ++changes;
    }
    int changes = 0;
};

// A click where the user points: on whatever child of the window is under that place.
void ClickAt(QWidget& window, QPoint at)
{
    QWidget* target = window.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
    QApplication::processEvents();
}

QPoint CentreOf(QWidget* w)
{
    return w->geometry().center();
}

} // namespace

TEST(DesignerAlignPaletteTest, ShownAndDrivenByClicksAndKeys)
{
    designer_undo_test::TUndoFixture fixture;
    TCountingDesigner designer(fixture.Report.get(), false);
    designer.SetCurrentPage(fixture.Page);
    designer.SelectedObjects() = {fixture.Name, fixture.Amount};
    TfrxAlignPalette palette(&designer);
    palette.WorkspaceArea = [] { return TfrxAlignArea{794, 1123}; };
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    EXPECT_EQ(palette.windowTitle(), "Align");
    const char* names[] = {"AlignLeftsB", "AlignHorzCentersB", "AlignRightsB", "AlignTopsB", "AlignVertCentersB",
                           "AlignBottomsB", "SpaceHorzB", "SpaceVertB", "CenterHorzB", "CenterVertB",
                           "SameWidthB", "SameHeightB"};
    for (const char* name : names) {
        auto* button = palette.findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
    }
    EXPECT_EQ(palette.findChild<QToolButton*>("SpaceHorzB")->toolTip(), "Space Horizontally");
    const QImage before = testsupport::WindowShot(palette);
    EXPECT_TRUE(testsupport::SaveShot(before, "align_palette.png"));
    // Each button picture shows on the tool bar: some pixels of the button are not the face colour.
    for (const char* name : names) {
        const QRect r = palette.findChild<QToolButton*>(name)->geometry();
        const QRgb face = before.pixel(r.left() + 1, r.top() + 1);
        int drawn = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                drawn += before.pixel(x, y) != face;
        EXPECT_GT(drawn, 20) << name;
    }

    // A click on "Align Left" moves the second object under the first and records the change.
    ClickAt(palette, CentreOf(palette.findChild<QToolButton*>("AlignLeftsB")));
    EXPECT_DOUBLE_EQ(fixture.Amount->Left(), fixture.Name->Left());
    EXPECT_EQ(designer.changes, 1);
    ClickAt(palette, CentreOf(palette.findChild<QToolButton*>("SameHeightB")));
    EXPECT_EQ(designer.changes, 2);
    // Space needs three objects: no change recorded.
    ClickAt(palette, CentreOf(palette.findChild<QToolButton*>("SpaceVertB")));
    EXPECT_EQ(designer.changes, 2);

    // Keys the palette does not handle change nothing on screen.
    QApplication::setActiveWindow(&palette);
    palette.findChild<QToolButton*>("AlignTopsB")->setFocus();
    const QImage steady = testsupport::WindowShot(palette);
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        testsupport::KeyToFocus(palette, key, modifiers);
        EXPECT_TRUE(palette.isVisible()) << key;
        EXPECT_EQ(testsupport::WindowShot(palette), steady) << key;
    }
    EXPECT_EQ(designer.changes, 2);
    // Tab moves on, and Space presses the focused button.
    testsupport::KeyToFocus(palette, Qt::Key_Tab);
    EXPECT_TRUE(palette.isVisible());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QToolButton*>(focused), nullptr);
    palette.findChild<QToolButton*>("AlignRightsB")->setFocus();
    testsupport::KeyToFocus(palette, Qt::Key_Space);
    EXPECT_EQ(designer.changes, 3);
    EXPECT_DOUBLE_EQ(fixture.Amount->Left() + fixture.Amount->Width(), fixture.Name->Left() + fixture.Name->Width());
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(palette), "align_palette_after.png"));
}

} // namespace report
