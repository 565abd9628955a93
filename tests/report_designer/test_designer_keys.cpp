// The workspace's keys, sent to the focused widget of the shown window: Tab, the arrows with
// and without Ctrl, Shift and Alt, Delete (restrictions, objects of an ancestor report), Escape
// after a paste, and keys the workspace does not handle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <cmath>

#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::kGrid;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;
using testsupport::KeyToFocus;

namespace {


void Select(TWorkspaceWindow& view, std::initializer_list<TfrxComponent*> objects)
{
    TfrxObjectList& sel = view.Host().selected;
    sel.assign(objects.begin(), objects.end());
    view.Workspace().SelectionChanged();
    view.Box().setFocus();
}

} // namespace

TEST(DesignerKeys, KeysGoThroughTheScrollBoxToTheWorkspace)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    Select(view, {f.memo1});
    EXPECT_EQ(KeyToFocus(view.Window(), Qt::Key_Tab), &view.Box());
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo2});
    // Tab on the last child of a band selects its first child again.
    KeyToFocus(view.Window(), Qt::Key_Tab);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo1});
    // Tab on a band selects its first child.
    Select(view, {f.title});
    KeyToFocus(view.Window(), Qt::Key_Tab);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo3});
    KeyToFocus(view.Window(), Qt::Key_Return);
    EXPECT_EQ(view.Host().editCount, 1);
}

TEST(DesignerKeys, KeysTheWorkspaceDoesNotHandleChangeNothing)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    Select(view, {f.memo1});
    const testsupport::SteadyCursor steady;
    const QImage before = view.Shot();
    const double left = f.memo1->Left();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    for (Key k : {Key{Qt::Key_Q, {}}, Key{Qt::Key_C, Qt::ControlModifier}, Key{Qt::Key_A, Qt::ControlModifier},
                  Key{Qt::Key_F1, {}}, Key{Qt::Key_5, {}}, Key{Qt::Key_Space, {}}}) {
        KeyToFocus(view.Window(), k.key, k.mods);
        EXPECT_TRUE(view.Window().isVisible()) << k.key;
        EXPECT_EQ(view.Shot(), before) << k.key;
    }
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo1});
    EXPECT_DOUBLE_EQ(f.memo1->Left(), left);
    EXPECT_EQ(view.Host().modifiedCount, 0);
}

TEST(DesignerKeys, ArrowsMoveSizeAndSelect)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        double dLeft, dTop, dWidth;
    };
    const Case cases[] = {
        {"Ctrl+Right: one pixel", Qt::Key_Right, Qt::ControlModifier, 1, 0, 0},
        {"Ctrl+Shift+Right: one grid step", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, kGrid, 0, 0},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, 0, -1, 0},
        {"Shift+Right grows", Qt::Key_Right, Qt::ShiftModifier, 0, 0, kGrid},
        {"Shift+Left shrinks", Qt::Key_Left, Qt::ShiftModifier, 0, 0, -kGrid},
    };
    for (const Case& c : cases) {
        TFixturePage f;
        TWorkspaceWindow view(f);
        Select(view, {f.memo1});
        const double l = f.memo1->Left(), t = f.memo1->Top(), w = f.memo1->Width();
        KeyToFocus(view.Window(), c.key, c.mods);
        EXPECT_NEAR(f.memo1->Left(), l + c.dLeft, 1e-9) << c.what;
        EXPECT_NEAR(f.memo1->Top(), t + c.dTop, 1e-9) << c.what;
        EXPECT_NEAR(f.memo1->Width(), w + c.dWidth, 1e-9) << c.what;
        EXPECT_EQ(view.Host().modifiedCount, 1) << c.what << ": one notice at key-up";
    }
    // A width below one grid step does not go negative.
    TFixturePage f;
    TWorkspaceWindow view(f);
    f.memo1->SetWidth(2);
    Select(view, {f.memo1});
    KeyToFocus(view.Window(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(f.memo1->Width(), 2);
    // On a dot-matrix grid Ctrl+Right moves by a character.
    view.Workspace().SetGridKind(4);
    view.Workspace().GridX = 9.6;
    const double l = f.memo1->Left();
    KeyToFocus(view.Window(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f.memo1->Left(), l + 9.6);
}

// Ctrl+Right held down: the window system repeats the press, with a release between the
// repeats; the objects move at every press, and the change is told once, when the key is let go.
TEST(DesignerKeys, AHeldArrowMovesAtEveryRepeatAndTellsTheChangeWhenLetGo)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    Select(view, {f.memo1, f.memo2});
    const double l1 = f.memo1->Left(), l2 = f.memo2->Left();
    auto send = [&](QEvent::Type type, bool repeat) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &view.Box());
        QKeyEvent key(type, Qt::Key_Right, Qt::ControlModifier, QString(), repeat);
        QApplication::sendEvent(focus, &key);
        QApplication::processEvents();
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 4; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        EXPECT_EQ(view.Host().modifiedCount, 0) << "repeat " << i;
    }
    send(QEvent::KeyRelease, false);
    EXPECT_DOUBLE_EQ(f.memo1->Left(), l1 + 5);
    EXPECT_DOUBLE_EQ(f.memo2->Left(), l2 + 5);
    EXPECT_EQ(view.Host().modifiedCount, 1);
    // A tap is told at once.
    KeyToFocus(view.Window(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(view.Host().modifiedCount, 2);
    EXPECT_DOUBLE_EQ(f.memo1->Left(), l1 + 4);
}

TEST(DesignerKeys, PlainArrowsSelectTheNearestObject)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    // A nearer object lies diagonally: the one straight to the right still wins.
    auto* diagonal = new TfrxMemoView(f.master);
    diagonal->SetName("Diagonal");
    diagonal->SetBounds(120, 25, 30, 10);
    f.memo1->SetBounds(10, 0, 100, 20);
    view.ReloadLists();
    Select(view, {f.memo1});
    KeyToFocus(view.Window(), Qt::Key_Right);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo2});
    // Back to the left, the small object lies in memo2's strip and is nearer than memo1.
    KeyToFocus(view.Window(), Qt::Key_Left);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{diagonal});
    // Nothing selected: arrows select nothing.
    Select(view, {f.page});
    KeyToFocus(view.Window(), Qt::Key_Right);
    KeyToFocus(view.Window(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.page});
}

TEST(DesignerKeys, AltArrowTouchesTheNearestObjectAcrossBands)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    // memo3 in the title above memo2 in the master band, overlapping it horizontally.
    f.memo3->SetLeft(220);
    Select(view, {f.memo3});
    KeyToFocus(view.Window(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_NEAR(f.memo3->AbsTop() + f.memo3->Height(), f.memo2->AbsTop(), 1e-6);
    KeyToFocus(view.Window(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo3});
    // Right from memo1: its right edge touches memo2's left edge.
    Select(view, {f.memo1});
    KeyToFocus(view.Window(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_NEAR(f.memo1->AbsLeft() + f.memo1->Width(), f.memo2->AbsLeft(), 1e-6);
}

TEST(DesignerKeys, DeleteKeepsProtectedObjects)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    f.memo2->SetRestrictions(TfrxComponent::rfDontDelete);
    Select(view, {f.memo1, f.memo2});
    KeyToFocus(view.Window(), Qt::Key_Delete);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo2});
    EXPECT_EQ(f.master->Objects(), TfrxObjectList{f.memo2});
    EXPECT_EQ(std::count(view.Host().objects.begin(), view.Host().objects.end(), f.memo2), 1);
    EXPECT_EQ(view.Host().modifiedCount, 1);
}

TEST(DesignerKeys, AnAncestorObjectInTheSelectionDeletesNothing)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    f.memo2->SetIsAncestor(true);
    Select(view, {f.memo1, f.memo2});
    const size_t count = view.Host().objects.size();
    KeyToFocus(view.Window(), Qt::Key_Delete);
    ASSERT_EQ(view.Host().errors.size(), 1u);
    EXPECT_EQ(view.Host().errors[0], "Could not delete Memo2, it was introduced in the ancestor report");
    EXPECT_EQ(view.Host().objects.size(), count);
    EXPECT_EQ(f.master->Objects(), (TfrxObjectList{f.memo1, f.memo2}));
    EXPECT_EQ(view.Host().selected, (TfrxObjectList{f.memo1, f.memo2}));
    EXPECT_EQ(view.Host().modifiedCount, 0);
    EXPECT_TRUE(view.Window().isVisible());
}

TEST(DesignerKeys, EscapeRightAfterPasteRemovesThePastedObjects)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    auto* pasted = new TfrxMemoView(f.page);
    pasted->SetName("Pasted");
    pasted->SetBounds(100, 600, 80, 20);
    view.Host().objects.push_back(pasted);
    Select(view, {pasted});
    view.Workspace().StartPasteDrag();
    EXPECT_TRUE(view.Workspace().PasteDrag());
    // The pasted object follows the mouse with the button up.
    view.Workspace().AlignToGrid = false;
    view.MoveTo(QPoint(150, 640), Qt::NoModifier, false);
    EXPECT_DOUBLE_EQ(pasted->Left(), 130);
    KeyToFocus(view.Window(), Qt::Key_Escape);
    EXPECT_FALSE(view.Workspace().PasteDrag());
    EXPECT_EQ(std::count(view.Host().objects.begin(), view.Host().objects.end(), pasted), 0);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.page});
}
