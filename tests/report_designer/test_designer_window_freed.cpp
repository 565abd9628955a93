// Whatever frees objects in the designer window (Delete, Cut, Undo, Redo, Preview's restore of the
// template) leaves no part of the window naming them: the inspector (shown or hidden), the
// workspace's drags and paste drag, the trees. Each case drives the real window through the
// event loop and then works on with the objects that are left, and the page shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <string>

#include "platform/rtl/inifiles.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/inplace_memo.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"

using namespace report;
using designertest::FindNamed;
using designertest::TDesignerWindowFixture;

namespace {

// "Page1" with "MasterData1" (top 60, 200 high) holding "Memo1".."Memo20" in two rows of ten.
void FreedFillPage(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 60, 718, 200);
    for (int i = 0; i < 20; ++i) {
        auto* memo = new TfrxMemoView(master);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % 10) * 70, (i / 10) * 40 + 10, 66, 20);
        const std::string text = "Poz. " + std::to_string(i + 1);
        memo->SetText(std::u16string(text.begin(), text.end()));
    }
}

TfrxComponent* Named(TfrxDesignerForm& w, const std::string& name)
{
    return FindNamed(w.Report(), name);
}

void Key(TfrxDesignerForm& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    testsupport::KeyToFocus(w, key, modifiers);
    QApplication::processEvents();
}

// The workspace point of a spot of the page, in its units.
QPoint PagePoint(TfrxDesignerForm& w, double x, double y)
{
    const double scale = w.Workspace()->Scale();
    return QPoint(qRound(x * scale), qRound(y * scale));
}

// A drag with the left button over the workspace, the modifiers held throughout.
void DragOnPage(TfrxDesignerForm& w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    QWidget* ws = w.Workspace();
    QTest::mousePress(ws, Qt::LeftButton, modifiers, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, ws->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(ws, &move);
    }
    QTest::mouseRelease(ws, Qt::LeftButton, modifiers, to);
    QApplication::processEvents();
}

// The colours of the workspace's pixels over the object (its inside, less a pixel all round).
QImage ObjectPixels(TfrxDesignerForm& w, TfrxComponent* object)
{
    const QPoint tl = PagePoint(w, object->AbsLeft(), object->AbsTop());
    const QPoint br = PagePoint(w, object->AbsLeft() + object->Width(), object->AbsTop() + object->Height());
    return testsupport::WindowShot(*w.Workspace()).copy(QRect(tl + QPoint(1, 1), br - QPoint(1, 1)));
}

QStringList SelectedNames(TfrxDesignerForm& w)
{
    QStringList names;
    for (TfrxComponent* c : w.SelectedObjects())
        names << QString::fromStdString(c->Name());
    return names;
}

// The window opened a second time, with the settings its first close stored and the inspector
// hidden in them, as an author who closed the inspector finds it.
TfrxDesignerForm& OpenWithTheInspectorHidden(TDesignerWindowFixture& f)
{
    f.Open();
    f.CloseWindow();
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        ini.WriteBool("Form4.TfrxObjectInspector", "Visible", false);
    }
    TfrxDesignerForm& w = f.Open();
    EXPECT_FALSE(w.Inspector()->isVisible());
    return w;
}

// A data set of two fields for "MasterData1": its text objects then offer the field list's
// button at their right edge while the mouse is over them.
struct TFreedDataSet {
    explicit TFreedDataSet(TfrxReport& report) : report_(report)
    {
        dataSet.SetName("KlienciDS");
        dataSet.SetUserName("Klienci");
        plat::TStringList fields;
        fields.Add("Nazwa");
        fields.Add("Miasto");
        dataSet.SetFields(fields);
        // Two records: the preview's run ends.
        dataSet.SetRangeEnd(TfrxDataSet::reCount);
        dataSet.SetRangeEndCount(2);
        report.DataSets().AddDataSet(&dataSet);
        qobject_cast<TfrxDataBand*>(FindNamed(&report, "MasterData1"))->SetDataSet(&dataSet);
    }
    ~TFreedDataSet() { report_.DataSets().Clear(); }
    TfrxUserDataSet dataSet{nullptr};

private:
    TfrxReport& report_;
};

// Preview through the window's key with the real preview, closed by Escape as its user closes it.
void PreviewAndEscape(TDesignerWindowFixture& f, TfrxDesignerForm& w)
{
    f.OnPreview = [](TfrxReport& report) { report.ShowReport(); };
    bool shown = false;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* preview = f.Report().PreviewForm();
        // The user presses Escape once the run has ended and its page is shown.
        TfrxCustomPreviewPages* pages = f.Report().PreviewPages();
        if (!preview || !preview->isVisible() || f.Report().Preparing() || !pages || pages->GetCount() == 0)
            return;
        shown = true;
        testsupport::KeyToFocus(*preview, Qt::Key_Escape);
    });
    user.start();
    Key(w, Qt::Key_P, Qt::ControlModifier);
    user.stop();
    EXPECT_TRUE(shown);
    ASSERT_EQ(f.PreviewRuns, 1);
    f.OnPreview = {};
    // The window system gives the designer back its activation once the preview is closed.
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 10000));
}

} // namespace

// The inspector hidden, as the settings bring it back: Delete and Cut of objects picked by
// clicks, one kind after another, then clicks on what is left.
TEST(DesignerWindowFreedObjects, DeleteWithTheInspectorHiddenLeavesTheRestWorking)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = OpenWithTheInspectorHidden(f);
    ASSERT_FALSE(w.Inspector()->isVisible());
    for (int i : {1, 2, 11, 12}) {
        const std::string name = "Memo" + std::to_string(i);
        TfrxComponent* memo = Named(w, name);
        ASSERT_TRUE(memo) << name;
        designertest::ClickObject(w, memo);
        ASSERT_EQ(SelectedNames(w), QStringList{QString::fromStdString(name)});
        const QImage shown = ObjectPixels(w, memo);
        const QRect place(PagePoint(w, memo->AbsLeft(), memo->AbsTop()),
                          PagePoint(w, memo->AbsLeft() + memo->Width(), memo->AbsTop() + memo->Height()));
        Key(w, i % 2 ? Qt::Key_Delete : Qt::Key_X, i % 2 ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_EQ(Named(w, name), nullptr) << name << " focus "
                                           << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        ASSERT_TRUE(w.isVisible());
        // Where the object was the band's empty paper shows now.
        const QImage after = testsupport::WindowShot(*w.Workspace()).copy(place.adjusted(1, 1, -1, -1));
        EXPECT_NE(after, shown) << name;
        // The next object is picked and moved by a key.
        TfrxComponent* next = Named(w, "Memo" + std::to_string(i + 2));
        ASSERT_TRUE(next);
        designertest::ClickObject(w, next);
        const double left = next->Left();
        Key(w, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_GT(next->Left(), left) << name;
        for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                      std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_Tab, Qt::NoModifier}})
            Key(w, key, modifiers);
        ASSERT_TRUE(w.isVisible());
    }
    // The band goes with everything in it; the page is selected and drawn without them.
    designertest::ClickObject(w, Named(w, "MasterData1"), QPoint(705, 190));
    ASSERT_EQ(SelectedNames(w), QStringList{"MasterData1"});
    const QImage band = ObjectPixels(w, Named(w, "MasterData1"));
    const QRect bandPlace(PagePoint(w, 0, 60) + QPoint(1, 1), PagePoint(w, 718, 260) - QPoint(1, 1));
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(Named(w, "MasterData1"), nullptr);
    EXPECT_EQ(Named(w, "Memo3"), nullptr);
    EXPECT_EQ(SelectedNames(w), QStringList{"Page1"});
    const QImage page = testsupport::WindowShot(*w.Workspace());
    testsupport::SaveShot(page, "deleted_all.png");
    EXPECT_NE(page.copy(bandPlace), band);
    // The inspector shown again lists the page.
    w.ShowToolWindow(w.Inspector(), true);
    QApplication::processEvents();
    ASSERT_GT(w.Inspector()->RowCount(), 0);
    EXPECT_EQ(designertest::InspectorRow(*w.Inspector(), "Name") >= 0, true);
}

// The mouse rests where the workspace offers to act on an object inside the band (Alt over a
// text object: its in-place editor; over the band's lower edge: its height) when Delete takes
// the band with everything in it. A click where the mouse rests then acts on nothing that is
// gone: the page is selected, no editor opens, and the window works on.
TEST(DesignerWindowFreedObjects, DeleteWhileTheMouseOffersAnObjectOfTheBandThenAClick)
{
    struct Case {
        const char* name;
        const char* object; // the mouse rests on it, this far from its top left corner (a
        double dx, dy;      // negative distance counts from its bottom)
        Qt::KeyboardModifiers modifiers;
        TfrxWorkspaceMode offer; // what the workspace offers there
    };
    const Case cases[] = {
        {"Alt over Memo3", "Memo3", 20, 10, Qt::AltModifier, dmInplaceEdit},
        {"over the band's lower edge", "MasterData1", 100, -1, Qt::NoModifier, dmSizeBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesignerWindowFixture f;
        FreedFillPage(f.Report());
        TfrxDesignerForm& w = OpenWithTheInspectorHidden(f);
        QWidget* ws = w.Workspace();
        designertest::ClickObject(w, Named(w, "MasterData1"), QPoint(705, 190));
        ASSERT_EQ(SelectedNames(w), QStringList{"MasterData1"});
        TfrxComponent* offered = Named(w, c.object);
        const double y = c.dy < 0 ? offered->AbsTop() + offered->Height() : offered->AbsTop() + c.dy;
        const QPoint at = ws->mapTo(&w, PagePoint(w, offered->AbsLeft() + c.dx, y));
        ASSERT_EQ(w.childAt(at), ws);
        QTest::mouseMove(w.windowHandle(), at - QPoint(30, 30));
        QTest::mouseEvent(QTest::MouseMove, w.windowHandle(), Qt::NoButton, c.modifiers, at);
        QApplication::processEvents();
        ASSERT_EQ(w.Workspace()->Mode(), c.offer);
        const QRect bandPlace(PagePoint(w, 0, 60) + QPoint(1, 1), PagePoint(w, 718, 260) - QPoint(1, 1));
        const QImage band = testsupport::WindowShot(*ws).copy(bandPlace);
        Key(w, Qt::Key_Delete);
        ASSERT_EQ(Named(w, "MasterData1"), nullptr);
        ASSERT_EQ(Named(w, "Memo3"), nullptr);
        // The click comes where the mouse rests: no move before it.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, c.modifiers, at);
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(SelectedNames(w), QStringList{"Page1"});
        EXPECT_FALSE(w.Workspace()->InplaceEditor()->isVisible());
        const QImage page = testsupport::WindowShot(*ws);
        testsupport::SaveShot(page, QString("deleted_under_the_mouse_%1.png").arg(&c - cases));
        EXPECT_NE(page.copy(bandPlace), band);
        // Delete again (the page is selected: nothing goes), and keys the page does not take.
        for (auto [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                      std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}})
            Key(w, key, modifiers);
        EXPECT_EQ(testsupport::WindowShot(*ws), page);
        // Undo brings the band back; an object of it is picked and moved by a key.
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        TfrxComponent* memo = Named(w, "Memo5");
        ASSERT_TRUE(memo);
        designertest::ClickObject(w, memo);
        const double left = memo->Left();
        Key(w, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(memo->Left(), left + 1);
    }
}

// Preview restores the template as it was before the run (every object freed and loaded again);
// Escape then selects the parent of what was selected, and keys move it.
TEST(DesignerWindowFreedObjects, PreviewThenEscapeThenMovingTheSelection)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, Named(w, "Memo5"));
    ASSERT_EQ(SelectedNames(w), QStringList{"Memo5"});
    // A drag started and left in the air, a text object being inserted: the run frees them.
    Key(w, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(f.PreviewRuns, 1);
    ASSERT_TRUE(w.isVisible());
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Escape})
        Key(w, key);
    const QStringList selected = SelectedNames(w);
    ASSERT_FALSE(selected.isEmpty());
    designertest::ClickObject(w, Named(w, "Memo7"));
    ASSERT_EQ(SelectedNames(w), QStringList{"Memo7"});
    Key(w, Qt::Key_Escape);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        Key(w, key, Qt::ControlModifier);
    Key(w, Qt::Key_Right, Qt::ShiftModifier);
    Key(w, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(w.isVisible());
    // A move of the text object drawn where it went.
    TfrxComponent* memo = Named(w, "Memo7");
    ASSERT_TRUE(memo);
    designertest::ClickObject(w, memo);
    const double left = memo->Left();
    const QImage before = testsupport::WindowShot(*w.Workspace());
    Key(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(memo->Left(), left);
    EXPECT_NE(testsupport::WindowShot(*w.Workspace()), before);
}

// The same with a drag of the mouse held over the page while Preview's key comes.
TEST(DesignerWindowFreedObjects, PreviewDuringADragThenMovingTheSelection)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    TfrxComponent* memo = Named(w, "Memo5");
    designertest::ClickObject(w, memo);
    QWidget* ws = w.Workspace();
    const QPoint at = PagePoint(w, memo->AbsLeft() + 20, memo->AbsTop() + 10);
    QTest::mousePress(ws, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(8, 8), ws->mapToGlobal(at + QPoint(8, 8)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(ws, &move);
    Key(w, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(f.PreviewRuns, 1);
    QMouseEvent again(QEvent::MouseMove, at + QPoint(30, 12), ws->mapToGlobal(at + QPoint(30, 12)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(ws, &again);
    QTest::mouseRelease(ws, Qt::LeftButton, {}, at + QPoint(30, 12));
    QApplication::processEvents();
    Key(w, Qt::Key_Escape);
    Key(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(w.isVisible());
    TfrxComponent* after = Named(w, "Memo5");
    ASSERT_TRUE(after);
    designertest::ClickObject(w, after);
    EXPECT_EQ(SelectedNames(w), QStringList{"Memo5"});
}

// Ctrl+V starts a paste drag with the new objects; Ctrl+Z frees them. The next rubber band with
// Ctrl held selects the objects it surrounds, and the page shows no pasted copy.
TEST(DesignerWindowFreedObjects, PasteThenUndoThenRubberBand)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    // An edit first, so that there is something to undo to.
    designertest::ClickObject(w, Named(w, "Memo1"));
    Key(w, Qt::Key_Right, Qt::ControlModifier);
    const QImage page = testsupport::WindowShot(*w.Workspace());
    Key(w, Qt::Key_C, Qt::ControlModifier);
    Key(w, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(w.Workspace()->PasteDrag());
    const size_t withCopy = w.Objects().size();
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Objects().size(), withCopy - 1);
    EXPECT_FALSE(w.Workspace()->PasteDrag());
    // The mouse moves over the page: nothing follows it.
    QTest::mouseMove(w.Workspace(), PagePoint(w, 300, 300));
    QApplication::processEvents();
    // Ctrl and a rubber band around Memo2 and Memo3 (the band holds them).
    TfrxComponent* memo2 = Named(w, "Memo2");
    TfrxComponent* memo3 = Named(w, "Memo3");
    ASSERT_TRUE(memo2 && memo3);
    DragOnPage(w, PagePoint(w, memo2->AbsLeft() - 3, memo2->AbsTop() - 3),
               PagePoint(w, memo3->AbsLeft() + memo3->Width() + 3, memo3->AbsTop() + memo3->Height() + 3),
               Qt::ControlModifier);
    QStringList selected = SelectedNames(w);
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"Memo2", "Memo3"}));
    // Nothing pasted is drawn where the mouse went: that part of the page is as before the paste.
    const QRect around(PagePoint(w, 250, 280), PagePoint(w, 450, 420));
    const QImage now = testsupport::WindowShot(*w.Workspace());
    testsupport::SaveShot(now, "after_paste_undo.png");
    EXPECT_EQ(now.copy(around), page.copy(around));
}

// The mouse over a text object of a data band shows its field list's button; Preview frees every
// object and loads the template again. The page drawn after Escape, a click on another object
// and keys moving it name no object of before the run.
TEST(DesignerWindowFreedObjects, PreviewAndEscapeWithTheFieldButtonShownThenMovingTheSelection)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TFreedDataSet data(f.Report());
    TfrxDesignerForm& w = f.Open();
    auto* ws = static_cast<TDesignerWorkspace*>(w.Workspace());
    TfrxComponent* memo3 = Named(w, "Memo3");
    // The mouse comes over the page from the window's corner, as the window system moves it.
    QTest::mouseMove(w.windowHandle(), QPoint(2, 2));
    QTest::mouseMove(w.windowHandle(), ws->mapTo(&w, PagePoint(w, memo3->AbsLeft() + 20, memo3->AbsTop() + 10)));
    QApplication::processEvents();
    ASSERT_EQ(ws->FieldListTarget(), memo3);
    PreviewAndEscape(f, w);
    ASSERT_TRUE(w.isVisible());
    // The page is drawn again over the objects loaded anew.
    const QImage after = testsupport::WindowShot(*ws);
    testsupport::SaveShot(after, "after_preview.png");
    const TfrxObjectList& objects = w.Objects();
    EXPECT_TRUE(ws->FieldListTarget() == nullptr ||
                std::find(objects.begin(), objects.end(), ws->FieldListTarget()) != objects.end());
    TfrxComponent* memo7 = Named(w, "Memo7");
    ASSERT_TRUE(memo7);
    designertest::ClickObject(w, memo7);
    ASSERT_EQ(SelectedNames(w), QStringList{"Memo7"});
    const double left = memo7->Left();
    const QImage before = testsupport::WindowShot(*ws);
    for (int i = 0; i < 3; ++i)
        Key(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(memo7->Left(), left + 3);
    const QImage moved = testsupport::WindowShot(*ws);
    testsupport::SaveShot(moved, "moved_after_preview.png");
    EXPECT_NE(moved, before);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                                  std::pair{Qt::Key_Tab, Qt::NoModifier}})
        Key(w, key, modifiers);
    EXPECT_TRUE(w.isVisible());
}

// Paste, Undo, Redo and Undo again in a row, each followed by arrows and a click.
TEST(DesignerWindowFreedObjects, UndoAndRedoOfPastesLeaveNothingBehind)
{
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, Named(w, "Memo4"));
    Key(w, Qt::Key_C, Qt::ControlModifier);
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier},
          std::pair{Qt::Key_Y, Qt::ControlModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier},
          std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
          std::pair{Qt::Key_Z, Qt::ControlModifier}}) {
        Key(w, key, modifiers);
        Key(w, Qt::Key_Right, Qt::ControlModifier);
        Key(w, Qt::Key_Down, Qt::ShiftModifier);
        QTest::mouseMove(w.Workspace(), PagePoint(w, 200, 150));
        // A click on the empty page below the band puts down what a paste drag holds.
        designertest::ClickAt(w.Workspace(), PagePoint(w, 300, 500));
        // Memo9 (or Memo10 while the Delete of Memo9 stands) is picked for the next step.
        TfrxComponent* next = Named(w, "Memo9") ? Named(w, "Memo9") : Named(w, "Memo10");
        ASSERT_TRUE(next);
        designertest::ClickObject(w, next);
        ASSERT_EQ(SelectedNames(w), QStringList{QString::fromStdString(next->Name())});
    }
    EXPECT_TRUE(w.isVisible());
}

// Ctrl+O of a template that holds no page but its data page (the report library saved it from a
// report without pages), while an object of the page is selected: every object is freed and no
// page is left to show. The window shows the Code tab; the report tree and the inspector's object
// box offer only the report as it now is. Clicks on every node of the tree, across the middle of
// the window and keys act on nothing freed; the Data tab then shows its page.
TEST(DesignerWindowFreedObjects, OpeningATemplateWithoutAPageLeavesNothingOfTheOneBefore)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    FreedFillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, Named(w, "Memo5"));
    ASSERT_EQ(SelectedNames(w), QStringList{"Memo5"});
    auto* treeForm = w.findChild<TfrxReportTreeForm*>();
    ASSERT_TRUE(treeForm);
    QTreeWidget* tree = treeForm->Tree;
    const QImage treeBefore = testsupport::WindowShot(*tree);
    auto* objectBox = w.Inspector()->findChild<QComboBox*>("ObjectsCB");
    ASSERT_TRUE(objectBox);
    ASSERT_GT(objectBox->count(), 20);

    const std::string pageless = f.Temp.file("bez_stron.zu3");
    TfrxReport(nullptr).SaveToFile(pageless);
    f.Files = {pageless};
    Key(w, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.Report().FileName(), pageless);
    ASSERT_EQ(f.Report().GetPageCount(), 1);
    EXPECT_EQ(w.Page(), nullptr);
    EXPECT_EQ(w.PageTabs()->currentIndex(), 0);
    EXPECT_TRUE(w.CodeEditor()->isVisible());
    EXPECT_FALSE(w.Workspace()->isVisible());
    EXPECT_TRUE(w.Workspace()->Frozen());
    EXPECT_TRUE(w.Objects().empty());
    EXPECT_TRUE(w.SelectedObjects().empty());
    EXPECT_EQ(objectBox->count(), 0);
    QStringList nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes << (*it)->text(0);
    EXPECT_EQ(nodes, (QStringList{"Report", "Data"}));
    EXPECT_NE(testsupport::WindowShot(*tree), treeBefore);

    // The object box opened and closed, then an entry chosen by the first letter of its name
    // ("MasterData1" stood there), then the next one with Down.
    designertest::ClickAt(objectBox, objectBox->rect().center());
    Key(w, Qt::Key_Escape);
    objectBox->setFocus();
    Key(w, Qt::Key_M);
    Key(w, Qt::Key_Down);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Page(), nullptr);
    // Every node clicked, Delete in the tree (it goes to the page).
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        designertest::ClickAt(tree->viewport(), tree->visualItemRect(*it).center());
        Key(w, Qt::Key_Delete);
        ASSERT_TRUE(w.isVisible()) << (*it)->text(0).toStdString();
    }
    EXPECT_EQ(f.Report().GetPageCount(), 1);
    // Clicks across the middle of the window, where the page was shown, and keys.
    QWidget* middle = w.findChild<QWidget*>("WorkspacePanel")->parentWidget();
    for (int i = 1; i <= 3; ++i) {
        const QPoint at = middle->mapTo(&w, QPoint(middle->width() * i / 4, middle->height() * i / 4));
        QWidget* target = w.childAt(at);
        ASSERT_TRUE(target);
        designertest::ClickAt(target, target->mapFrom(&w, at));
        for (auto [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::ControlModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}})
            Key(w, key, modifiers);
        ASSERT_TRUE(w.isVisible());
    }
    EXPECT_EQ(w.Page(), nullptr);
    testsupport::SaveShot(testsupport::WindowShot(w), "opened_without_a_page.png");

    // The data page is shown and takes clicks: it stands for nothing selected.
    designertest::ClickPageTab(w, "Data");
    ASSERT_EQ(w.Page(), f.Report().GetPage(0));
    EXPECT_TRUE(w.Workspace()->isVisible());
    designertest::ClickAt(w.Workspace(), QPoint(40, 40));
    EXPECT_EQ(w.SelectedObjects(), TfrxObjectList{w.Page()});
    EXPECT_EQ(objectBox->count(), 2) << "the report and the data page";
}
