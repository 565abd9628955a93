// Taps and held Ctrl+arrows over a selection of many objects in the designer window, with keys
// the workspace does not handle in between: after every key the page, the report tree and the
// object inspector show what they show when drawn and built afresh (the inspector's Left and Top
// the new places), the key let go after a held run draws nothing again when nothing changed,
// and undo puts every place and the saved bytes back. Seeded random runs of held and tapped
// Ctrl+arrows mixed with other keys, clicks and drags check the page against a full repaint
// (VUSKAN_RANDOM_STEPS and VUSKAN_RANDOM_SEED run longer or other sequences).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_undo_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"
#include "support/screens.h"

using namespace report;
using designertest::TDesignerWindowFixture;

// Named: the tests of this folder are compiled together.
namespace move_taps_test {

// A band with text objects, and a grid of text objects straight on the page below it (sharing
// their lefts and tops, some filled or framed).
std::string WriteGridTemplate(TDesignerWindowFixture& f)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->HGuides()->Lines().Add("30");
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 20, 718, 60);
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        auto* memo = new TfrxMemoView(title);
        memo->SetName("Memo" + std::to_string(++n));
        memo->SetBounds(10 + i * 170.2, 8, 150, 22.5);
        memo->SetText(u"Nagłówek");
    }
    for (int i = 0; i < 24; ++i) {
        auto* memo = new TfrxMemoView(page);
        memo->SetName("Memo" + std::to_string(++n));
        memo->SetBounds(10 + (i % 6) * 110.4, 200 + (i / 6) * 30.2, 100, 22.5);
        memo->SetText(u"Poz. zażółć " + std::u16string(1, char16_t(u'A' + i)));
        if (n % 5 == 0)
            memo->SetColor(0xC0FFC0);
        if (n % 7 == 0)
            memo->Frame()->SetTyp(TfrxFrameTypes(15));
    }
    const std::string file = f.Temp.file("siatka.zu3");
    source.SaveToFile(file);
    return file;
}

TfrxReportTreeForm* TreeOf(TfrxDesignerForm& w)
{
    auto* tree = w.findChild<TfrxReportTreeForm*>("frxReportTreeForm");
    EXPECT_TRUE(tree);
    return tree;
}

// What the tree shows: every node with its depth, text and whether it is open, and the current one.
std::string TreeShown(TfrxDesignerForm& w)
{
    QTreeWidget* tree = TreeOf(w)->Tree;
    std::string shown;
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* node, int depth) {
        shown += std::string(size_t(depth) * 2, ' ') + node->text(0).toStdString() + (node->isExpanded() ? " +" : "") +
                 (node == tree->currentItem() ? " *" : "") + "\n";
        for (int i = 0; i < node->childCount(); ++i)
            add(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return shown;
}

// What the inspector shows: its rows with their values, the current row, and its pixels.
struct TInspectorShown {
    std::string Rows;
    QImage Pixels;
};

TInspectorShown InspectorShown(TfrxDesignerForm& w)
{
    TfrxObjectInspector& inspector = *w.Inspector();
    QApplication::processEvents();
    TInspectorShown shown;
    for (int i = 0; i < inspector.RowCount(); ++i)
        shown.Rows += inspector.RowName(i) + "=" + inspector.RowValue(i) + (i == inspector.ItemIndex() ? " *" : "") + "\n";
    shown.Pixels = inspector.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown;
}

// One event of the user's: a key sent to the widget with the focus (pressed, released or
// both); a press or release marked as the key's repeat when held.
struct TKeyEvent {
    enum Kind { Tap, Press, Repeat, LetGo } What;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::ControlModifier;
    // Whether the event loop runs (and the window paints) before the next event.
    bool Paint = true;
};

void Send(const TKeyEvent& k)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    switch (k.What) {
    case TKeyEvent::Tap:
        QTest::keyClick(target, k.Key, k.Modifiers);
        break;
    case TKeyEvent::Press: {
        QKeyEvent press(QEvent::KeyPress, k.Key, k.Modifiers, QString(), false);
        QApplication::sendEvent(target, &press);
        break;
    }
    case TKeyEvent::Repeat: {
        QKeyEvent release(QEvent::KeyRelease, k.Key, k.Modifiers, QString(), true);
        QApplication::sendEvent(target, &release);
        QKeyEvent press(QEvent::KeyPress, k.Key, k.Modifiers, QString(), true);
        QApplication::sendEvent(target, &press);
        break;
    }
    case TKeyEvent::LetGo: {
        QKeyEvent release(QEvent::KeyRelease, k.Key, k.Modifiers, QString(), false);
        QApplication::sendEvent(target, &release);
        break;
    }
    }
    if (k.Paint)
        QApplication::processEvents();
}

const std::vector<TKeyEvent>& Keys()
{
    using K = TKeyEvent;
    static const std::vector<TKeyEvent> keys = {
        {K::Tap, Qt::Key_Right},
        {K::Tap, Qt::Key_Right},
        {K::Press, Qt::Key_Down},
        {K::Repeat, Qt::Key_Down},
        {K::Repeat, Qt::Key_Down},
        {K::LetGo, Qt::Key_Down},
        {K::Tap, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        // Keys the workspace does not handle, while Ctrl+Right is held.
        {K::Press, Qt::Key_Right},
        {K::Tap, Qt::Key_X, Qt::NoModifier},
        {K::Repeat, Qt::Key_Right},
        {K::Tap, Qt::Key_C, Qt::ControlModifier},
        {K::Repeat, Qt::Key_Right},
        {K::Tap, Qt::Key_F1, Qt::NoModifier},
        {K::Repeat, Qt::Key_Right},
        {K::LetGo, Qt::Key_Right},
        // A repeat and the let-go handled before the window paints.
        {K::Press, Qt::Key_Up},
        {K::Repeat, Qt::Key_Up, Qt::ControlModifier, false},
        {K::LetGo, Qt::Key_Up},
        {K::Tap, Qt::Key_Up},
        {K::Tap, Qt::Key_A, Qt::NoModifier},
        {K::Tap, Qt::Key_Left},
        {K::Tap, Qt::Key_Tab, Qt::NoModifier},
        {K::Tap, Qt::Key_Left},
    };
    return keys;
}

struct TShown {
    QImage Page;
    std::string Tree;
    TInspectorShown Inspector;
    std::string Saved;
    std::string Places;
};

struct TTapsRun {
    std::vector<TShown> Steps;
    std::string SavedBefore, PlacesBefore;
    bool Alive = true;
};

// Opens the grid, selects every object of the page (Ctrl+A), then sends the keys; afresh, the
// page is drawn and the tree and inspector built again after each (what they are compared with).
TTapsRun RunTaps(bool afresh,
                 const std::function<void(TDesignerWindowFixture&, TfrxDesignerForm&, const TTapsRun&)>& after = {})
{
    TTapsRun run;
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGridTemplate(f));
    TfrxDesignerForm& w = f.Open();
    designertest::ClickAt(w.Workspace(), QPoint(w.Workspace()->width() / 2, w.Workspace()->height() - 40));
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.SelectedObjects().size(), 25u) << "the page's objects and its band";
    run.SavedBefore = designer_undo_test::SavedTemplate(f.Report());
    run.PlacesBefore = designertest::ObjectPlaces(f.Report());
    for (const TKeyEvent& k : Keys()) {
        Send(k);
        QApplication::processEvents();
        run.Alive = run.Alive && w.isVisible();
        if (afresh) {
            w.Workspace()->Redraw();
            TreeOf(w)->UpdateItems();
            w.Inspector()->SetSelectedObjects(nullptr);
            w.Inspector()->SetSelectedObjects(&w.SelectedObjects());
        }
        run.Steps.push_back({w.Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32), TreeShown(w),
                             InspectorShown(w), designer_undo_test::SavedTemplate(f.Report()), designertest::ObjectPlaces(f.Report())});
    }
    testsupport::SaveShot(testsupport::WindowShot(w), QString("move_taps_%1.png").arg(afresh ? "afresh" : "keys"));
    if (after)
        after(f, w, run);
    return run;
}

TEST(DesignerWindowMoveTaps, AfterEveryKeyThePageTreeAndInspectorShowWhatTheyShowBuiltAfresh)
{
    testsupport::ParkMouse();
    const TTapsRun keys = RunTaps(false), afresh = RunTaps(true);
    EXPECT_TRUE(keys.Alive);
    ASSERT_EQ(keys.Steps.size(), afresh.Steps.size());
    EXPECT_NE(keys.Steps.back().Places, keys.PlacesBefore) << "the keys moved the objects";
    for (size_t i = 0; i < keys.Steps.size(); ++i) {
        SCOPED_TRACE("after key " + std::to_string(i));
        const TShown &shown = keys.Steps[i], &fresh = afresh.Steps[i];
        EXPECT_EQ(shown.Places, fresh.Places);
        EXPECT_EQ(shown.Page, fresh.Page);
        if (shown.Page != fresh.Page) {
            testsupport::SaveShot(shown.Page, QString("move_taps_%1_keys.png").arg(i));
            testsupport::SaveShot(fresh.Page, QString("move_taps_%1_afresh.png").arg(i));
        }
        EXPECT_EQ(shown.Tree, fresh.Tree);
        EXPECT_EQ(shown.Inspector.Rows, fresh.Inspector.Rows);
        EXPECT_EQ(shown.Inspector.Pixels, fresh.Inspector.Pixels);
    }
}

TEST(DesignerWindowMoveTaps, TheInspectorShowsTheNewPlaceAfterATapOfOneObject)
{
    testsupport::ParkMouse();
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGridTemplate(f));
    TfrxDesignerForm& w = f.Open();
    auto* memo = designertest::FindNamed(&f.Report(), "Memo2");
    designertest::ClickObject(w, memo, QPoint(5, 3));
    ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{memo});
    TfrxObjectInspector& inspector = *w.Inspector();
    auto value = [&](const char* name) {
        const int row = designertest::InspectorRow(inspector, name);
        EXPECT_GE(row, 0) << name;
        return row < 0 ? std::string() : inspector.RowValue(row);
    };
    const std::string left = value("Left"), top = value("Top");
    testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_Down, Qt::ControlModifier);
    const std::string movedLeft = value("Left"), movedTop = value("Top");
    EXPECT_NE(movedLeft, left);
    EXPECT_NE(movedTop, top);
    // The values as the inspector built afresh shows them.
    inspector.SetSelectedObjects(nullptr);
    inspector.SetSelectedObjects(&w.SelectedObjects());
    EXPECT_EQ(value("Left"), movedLeft);
    EXPECT_EQ(value("Top"), movedTop);
}

TEST(DesignerWindowMoveTaps, TheKeyLetGoAfterAHeldRunDrawsNothingAgain)
{
    testsupport::ParkMouse();
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGridTemplate(f));
    TfrxDesignerForm& w = f.Open();
    designertest::ClickAt(w.Workspace(), QPoint(w.Workspace()->width() / 2, w.Workspace()->height() - 40));
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        Send({TKeyEvent::Press, key});
        Send({TKeyEvent::Repeat, key});
        Send({TKeyEvent::Repeat, key});
        const QImage held = w.Workspace()->grab().toImage();
        const qint64 frame = w.Workspace()->Frame().cacheKey();
        const std::string saved = designer_undo_test::SavedTemplate(f.Report());
        Send({TKeyEvent::LetGo, key});
        EXPECT_EQ(w.Workspace()->Frame().cacheKey(), frame) << "the frame shown was drawn again";
        EXPECT_EQ(w.Workspace()->grab().toImage(), held);
        EXPECT_TRUE(w.Modified());
        EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), saved);
        w.Workspace()->Redraw();
        EXPECT_EQ(w.Workspace()->grab().toImage(), held) << "drawn afresh";
    }
}

TEST(DesignerWindowMoveTaps, UndoAfterTheKeysPutsEveryPlaceAndTheSavedBytesBack)
{
    testsupport::ParkMouse();
    RunTaps(false, [](TDesignerWindowFixture& f, TfrxDesignerForm& w, const TTapsRun& run) {
        int undone = 0;
        while (w.Action("UndoCmd")->isEnabled() && undone < 100) {
            testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
            ++undone;
        }
        EXPECT_GT(undone, 5);
        EXPECT_EQ(designertest::ObjectPlaces(f.Report()), run.PlacesBefore);
        EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), run.SavedBefore);
        const QImage shown = w.Workspace()->grab().toImage();
        w.Workspace()->Redraw();
        EXPECT_EQ(w.Workspace()->grab().toImage(), shown);
    });
}

namespace {

// One seeded run: Ctrl+A, Ctrl (and Shift) with an arrow tapped or held for a few repeats (the
// let-go now and then handled before the window paints), keys the workspace does not handle,
// clicks, drags and keys of the random steps; now and then the page is compared with a full repaint.
void RunArrows(unsigned seed, int steps)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGridTemplate(f));
    TfrxDesignerForm& w = f.Open();
    testsupport::ModalCloser closer;
    testsupport::RandomSteps run(seed);
    static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    static const std::vector<testsupport::RandomKey> others = {
        {Qt::Key_X, {}}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_F1, {}}, {Qt::Key_Tab, {}},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Left, {}}, {Qt::Key_Escape, {}},
    };
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        QPointer<TDesignerWorkspace> ws = w.Workspace();
        ASSERT_TRUE(ws);
        const Qt::Key arrow = arrows[run.Pick(4)];
        const Qt::KeyboardModifiers mods = run.Pick(4) == 0 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        switch (run.Pick(6)) {
        case 0:
            testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
            break;
        case 1:
            Send({TKeyEvent::Tap, arrow, mods});
            break;
        case 2:
        case 3: {
            Send({TKeyEvent::Press, arrow, mods});
            for (int r = run.Pick(5); r > 0; --r) {
                Send({TKeyEvent::Repeat, arrow, mods, run.Pick(3) != 0});
                if (run.Pick(8) == 0)
                    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
            }
            Send({TKeyEvent::LetGo, arrow, mods});
            break;
        }
        default:
            run.Step(w, ws, QSize(std::min(ws->width(), 700), std::min(ws->height(), 600)), others, QSize(30, 30));
            break;
        }
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        ws = w.Workspace();
        if (ws && ws->isVisible() && run.Pick(3) == 0) {
            const QImage shown = ws->grab().toImage();
            ws->Redraw();
            ASSERT_EQ(shown, ws->grab().toImage()) << "the page differs from a full repaint";
        }
    }
    testsupport::SaveShot(f.Shot(), QString("move_taps_random_%1.png").arg(seed));
}

} // namespace

TEST(DesignerWindowMoveTaps, SeededRunsOfHeldAndTappedArrowsShowWhatAFullRepaintShows)
{
    testsupport::ParkMouse();
    const int steps = testsupport::RandomRunSteps(120);
    for (unsigned s : testsupport::RandomRunSeeds({11, 12}))
        RunArrows(s, steps);
}

} // namespace move_taps_test
