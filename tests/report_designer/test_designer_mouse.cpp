// The workspace driven by the mouse: insertion by click and by drag, drags snapped to the grid
// with the remainder kept (and Alt inverting the grid), handles swapped past a corner, the
// rubber band over a diagonal line, a band dragged with Alt, and the restrictions of objects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "report_designer/designer_workspace_fixture.h"

using namespace report;
using designertest::kGrid;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

namespace {


} // namespace

TEST(DesignerMouse, InsertionByClickAndByDrag)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    ws.BeginInsertion(&TfrxMemoView::staticMetaObject, 100, 20, 0);
    ASSERT_EQ(ws.Mode(), dmInsertObject);

    struct Case {
        const char* what;
        QPoint from, to;
        double left, top, width, height;
    };
    // The frame follows the mouse in whole grid steps from where it was parked (-1000 steps),
    // so it lands on grid places; a click or a drag narrower than 4 units gives the default size.
    const double left50 = std::trunc((50 + 1000 * kGrid) / kGrid) * kGrid - 1000 * kGrid;
    const double top500 = std::trunc((500 + 1000 * kGrid) / kGrid) * kGrid - 1000 * kGrid;
    const Case cases[] = {
        {"click", {50, 500}, {50, 500}, left50, top500, 100, 20},
        {"narrow drag", {50, 500}, {52, 530}, left50, top500, 100, 20},
        {"drag", {50, 500}, {150, 540}, left50, top500, std::trunc((150 - left50) / kGrid) * kGrid,
         std::trunc((540 - top500) / kGrid) * kGrid},
        {"drag up and left", {50, 500}, {10, 450}, left50 + std::trunc((10 - left50) / kGrid) * kGrid,
         top500 + std::trunc((450 - top500) / kGrid) * kGrid, -std::trunc((10 - left50) / kGrid) * kGrid,
         -std::trunc((450 - top500) / kGrid) * kGrid},
    };
    for (const Case& c : cases) {
        view.Host().inserted.clear();
        view.Drag(c.from, c.to, Qt::NoModifier, 4);
        ASSERT_EQ(view.Host().inserted.size(), 1u) << c.what;
        TfrxComponent* m = view.Host().inserted[0];
        EXPECT_NEAR(m->Left(), c.left, 1e-6) << c.what;
        EXPECT_NEAR(m->Top(), c.top, 1e-6) << c.what;
        EXPECT_NEAR(m->Width(), c.width, 1e-6) << c.what;
        EXPECT_NEAR(m->Height(), c.height, 1e-6) << c.what;
        EXPECT_EQ(ws.Mode(), dmInsertObject) << "the tool stays on";
    }
    ws.BeginInsertion(nullptr, 0, 0, 0);
    EXPECT_EQ(ws.Mode(), dmNone);
    EXPECT_EQ(ws.InsertState(), 0);
}

TEST(DesignerMouse, LinesDrawnLeftwardsStartAtTheMouse)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    // A straight line drawn leftwards runs from the mouse to the start point.
    ws.BeginInsertion(&TfrxLineView::staticMetaObject, 0, 0, 0);
    ASSERT_EQ(ws.Mode(), dmInsertLine);
    view.Drag({200, 500}, {120, 510});
    ASSERT_EQ(view.Host().inserted.size(), 1u);
    TfrxComponent* line = view.Host().inserted[0];
    EXPECT_DOUBLE_EQ(line->Left(), 120);
    EXPECT_DOUBLE_EQ(line->Width(), 80);
    EXPECT_DOUBLE_EQ(line->Top(), 500);
    // A diagonal line keeps its direction.
    ws.BeginInsertion(&TfrxLineView::staticMetaObject, 0, 0, 1);
    view.Drag({200, 600}, {120, 560});
    ASSERT_EQ(view.Host().inserted.size(), 2u);
    line = view.Host().inserted[1];
    EXPECT_DOUBLE_EQ(line->Left(), 200);
    EXPECT_DOUBLE_EQ(line->Width(), -80);
    EXPECT_DOUBLE_EQ(line->Height(), -40);
}

TEST(DesignerMouse, DragsSnapToTheGridKeepingTheRemainder)
{
    struct Case {
        const char* what;
        bool alignToGrid;
        Qt::KeyboardModifiers mods;
        double moved; // by a drag of 10 pixels right in steps of 2
    };
    const Case cases[] = {
        {"grid", true, Qt::NoModifier, 2 * kGrid},
        {"grid, Alt frees", true, Qt::AltModifier, 10},
        {"free", false, Qt::NoModifier, 10},
        {"free, Alt snaps", false, Qt::AltModifier, 2 * kGrid},
    };
    for (const Case& c : cases) {
        TFixturePage fixture;
        TWorkspaceWindow view(fixture);
        view.Workspace().AlignToGrid = c.alignToGrid;
        const double left = fixture.memo1->Left(), top = fixture.memo1->AbsTop();
        const QPoint from = view.At(fixture.memo1->AbsLeft() + 50, top + 10);
        // Alt goes down with the drag: held before the press it asks for the in-place editor.
        view.MoveTo(from, Qt::NoModifier, false);
        view.Press(from);
        for (int i = 1; i <= 5; ++i)
            view.MoveTo(from + QPoint(2 * i, 0), c.mods);
        view.Release(from + QPoint(10, 0), c.mods);
        EXPECT_NEAR(fixture.memo1->Left(), left + c.moved, 1e-6) << c.what;
        EXPECT_NEAR(fixture.memo1->AbsTop(), top, 1e-6) << c.what;
        EXPECT_EQ(fixture.memo1->Parent(), fixture.master) << c.what;
        EXPECT_EQ(view.Host().modifiedCount, 1) << c.what;
    }
}

TEST(DesignerMouse, HandleDraggedPastTheOppositeCornerSwaps)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    TfrxMemoView* m = fixture.memo1;
    view.Click(view.At(m->AbsLeft() + 50, m->AbsTop() + 10));
    const double l = m->AbsLeft(), t = m->AbsTop();
    // Over the top-left handle: resizing by handle 1.
    view.MoveTo(view.At(l, t), Qt::NoModifier, false);
    ASSERT_EQ(ws.Mode(), dmSize);
    ASSERT_EQ(ws.Handle(), 1);
    view.Press(view.At(l, t));
    view.MoveTo(view.At(l + 130, t + 36));
    EXPECT_EQ(ws.Handle(), 2) << "past both edges the handle is the bottom-right one";
    EXPECT_EQ(ws.cursor().shape(), Qt::SizeFDiagCursor);
    view.Release(view.At(l + 130, t + 36));
    EXPECT_DOUBLE_EQ(m->AbsLeft(), l + 100);
    EXPECT_DOUBLE_EQ(m->Width(), 30);
    EXPECT_DOUBLE_EQ(m->AbsTop(), t + 20);
    EXPECT_DOUBLE_EQ(m->Height(), 16);

    // Past the right edge only: the left handle becomes the right one.
    view.MoveTo(view.At(m->AbsLeft(), m->AbsTop() + 8), Qt::NoModifier, false);
    ASSERT_EQ(ws.Handle(), 6);
    view.Press(view.At(m->AbsLeft(), m->AbsTop() + 8));
    view.MoveTo(view.At(m->AbsLeft() + 50, m->AbsTop() + 8));
    EXPECT_EQ(ws.Handle(), 5);
    view.Release(view.At(m->AbsLeft() + 50, m->AbsTop() + 8));
    EXPECT_DOUBLE_EQ(m->Width(), 20);
    EXPECT_GE(m->Width(), 0);
}

TEST(DesignerMouse, RubberBandTakesADiagonalLineOnlyWhereItRuns)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TfrxLineView* line = fixture.line;
    const double x0 = line->AbsLeft(), y0 = line->AbsTop(); // runs 100 right and 40 down
    struct Case {
        const char* what;
        double l, t, r, b;
        bool taken;
    };
    const Case cases[] = {
        {"across the line", x0 + 40, y0 + 10, x0 + 60, y0 + 25, true},
        {"inside the box, above the line", x0 + 80, y0 + 1, x0 + 95, y0 + 10, false},
        {"inside the box, below the line", x0 + 5, y0 + 25, x0 + 20, y0 + 38, false},
        {"over the end", x0 + 95, y0 + 35, x0 + 110, y0 + 50, true},
    };
    for (const Case& c : cases) {
        // Ctrl starts a rubber band even over an object.
        view.Drag(view.At(c.l, c.t), view.At(c.r, c.b), Qt::ControlModifier, 3);
        const TfrxObjectList& sel = view.Host().selected;
        const bool taken = std::find(sel.begin(), sel.end(), line) != sel.end();
        EXPECT_EQ(taken, c.taken) << c.what;
        if (!c.taken) {
            EXPECT_EQ(sel, TfrxObjectList{fixture.page}) << c.what;
        }
    }
}

TEST(DesignerMouse, BandDraggedWithAltLeavesItsObjects)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    ws.FreeBands = true;
    const double memoTop = fixture.memo1->AbsTop(), bandTop = fixture.master->Top();
    // Alt also frees the drag from the grid.
    const QPoint caption = view.At(600, bandTop - ws.BandHeader() / 2);
    view.Drag(caption, caption + QPoint(0, 150), Qt::AltModifier, 5);
    EXPECT_DOUBLE_EQ(fixture.master->Top(), bandTop + 150);
    EXPECT_DOUBLE_EQ(fixture.memo1->AbsTop(), memoTop);
    EXPECT_EQ(fixture.memo1->Parent(), fixture.page) << "left where no band is";

    // Without Alt the band takes its objects along; dragged back over them, Alt re-attaches.
    view.Drag(view.At(600, fixture.master->Top() - 5), view.At(600, bandTop - 5), Qt::AltModifier, 5);
    EXPECT_EQ(fixture.memo1->Parent(), fixture.master);
    const double before = fixture.memo2->AbsTop();
    view.Drag(view.At(600, fixture.master->Top() - 5), view.At(600, fixture.master->Top() + 45), Qt::NoModifier, 5);
    EXPECT_NEAR(fixture.memo2->AbsTop(), before + std::trunc(50 / kGrid) * kGrid, 1e-6);
    EXPECT_EQ(fixture.memo2->Parent(), fixture.master);
}

TEST(DesignerMouse, ShiftClickOnTheOnlySelectedObjectLeavesThePage)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    const QPoint on = view.At(fixture.memo1->AbsLeft() + 50, fixture.memo1->AbsTop() + 10);
    view.Click(on);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{fixture.memo1});
    view.Click(on, Qt::ShiftModifier);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{fixture.page});
    EXPECT_EQ(view.Workspace().SelectedCount(), 0);
}

TEST(DesignerMouse, RestrictedObjectsStayWhereTheyAre)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    fixture.memo1->SetRestrictions(TfrxComponent::rfDontMove | TfrxComponent::rfDontSize);
    const double left = fixture.memo1->AbsLeft(), width = fixture.memo1->Width();
    const QPoint on = view.At(left + 50, fixture.memo1->AbsTop() + 10);
    view.Drag(on, on + QPoint(40, 0));
    EXPECT_DOUBLE_EQ(fixture.memo1->AbsLeft(), left);
    // Nor does a handle size it.
    const QPoint corner = view.At(left + width, fixture.memo1->AbsTop() + 20);
    view.MoveTo(corner, Qt::NoModifier, false);
    ASSERT_EQ(ws.Handle(), 2);
    view.Drag(corner, corner + QPoint(30, 0));
    EXPECT_DOUBLE_EQ(fixture.memo1->Width(), width);
    // An object inserted or loaded is designing, so its restrictions hold.
    EXPECT_TRUE(fixture.memo1->IsDesigning());
}

TEST(DesignerMouse, SeveralSelectedScaleByTheBottomRightHandle)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    view.Click(view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10));
    view.Click(view.At(f.memo2->AbsLeft() + 50, f.memo2->AbsTop() + 10), Qt::ShiftModifier);
    ASSERT_EQ(ws.SelectedCount(), 2);
    ASSERT_EQ(ws.BottomRightObject(), f.memo2);
    // memo1 spans 10..110 and memo2 200..300: the box is 290 wide; dragged 290 wider it doubles.
    const QPoint corner = view.At(f.memo2->AbsLeft() + 100, f.memo2->AbsTop() + 20);
    view.MoveTo(corner, Qt::NoModifier, false);
    ASSERT_EQ(ws.Mode(), dmScale);
    view.Drag(corner, corner + QPoint(290, 0), Qt::NoModifier, 5);
    EXPECT_DOUBLE_EQ(f.memo1->AbsLeft(), 10);
    EXPECT_DOUBLE_EQ(f.memo1->Width(), 200);
    EXPECT_DOUBLE_EQ(f.memo2->AbsLeft(), 390);
    EXPECT_DOUBLE_EQ(f.memo2->Width(), 200);
    EXPECT_DOUBLE_EQ(f.memo2->Height(), 20);
}

TEST(DesignerMouse, GroupsAreSelectedTogether)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    f.memo3->SetGroupIndex(1); // a group index already used elsewhere
    view.Host().selected = {f.memo1, f.memo2};
    ws.GroupSelection();
    EXPECT_EQ(f.memo1->GroupIndex(), 2);
    EXPECT_EQ(f.memo2->GroupIndex(), 2);
    view.Click(view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10));
    EXPECT_EQ(view.Host().selected, (TfrxObjectList{f.memo1, f.memo2}));
    ws.UngroupSelection();
    view.Click(view.At(500, f.footer->AbsTop() + f.footer->Height() + 100));
    view.Click(view.At(f.memo2->AbsLeft() + 50, f.memo2->AbsTop() + 10));
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo2});
}

TEST(DesignerMouse, BandEdgeDraggedGrowsTheBandAndRestacks)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    const double height = f.master->Height(), footerTop = f.footer->Top();
    const QPoint edge = view.At(600, f.master->Top() + height);
    view.MoveTo(edge, Qt::NoModifier, false);
    ASSERT_EQ(ws.Mode(), dmSizeBand);
    EXPECT_EQ(ws.cursor().shape(), Qt::SplitVCursor);
    view.Drag(edge, edge + QPoint(0, 40), Qt::NoModifier, 4);
    EXPECT_NEAR(f.master->Height(), height + std::trunc(40 / kGrid) * kGrid, 1e-6);
    EXPECT_GT(f.footer->Top(), footerTop);
    EXPECT_EQ(view.Host().modifiedCount, 1);
}

TEST(DesignerMouse, DoubleClickAsksForTheEditorAndTheNextClickCounts)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    const QPoint on = view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10);
    // A double click: press and release, then the second press as a double click and release.
    view.Click(on);
    QTest::mouseDClick(&view.Workspace(), Qt::LeftButton, {}, on);
    QApplication::processEvents();
    EXPECT_EQ(view.Host().editCount, 1);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo1});
    view.Click(view.At(f.memo2->AbsLeft() + 50, f.memo2->AbsTop() + 10));
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo2});
}
