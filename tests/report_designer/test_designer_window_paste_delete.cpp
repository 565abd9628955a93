// A page of many objects in the designer window worked as an author works it: a paste placed by a
// click after Ctrl+V, saves and undos in either order, Delete of everything and of a tenth. Every
// key goes to the widget that has the focus and every click to a point of the page; after each
// the page shows what a page drawn afresh shows, and what is saved is what the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRectF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_undo_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/screens.h"

using namespace report;
using designertest::TDesignerWindowFixture;

// Named: the tests of this folder are compiled together.
namespace paste_delete_test {

constexpr int kColumns = 10, kRows = 12;

// A title band with three text objects (unless left out), and a grid of text objects straight on
// the page below it, some filled, some framed.
std::string WriteGrid(TDesignerWindowFixture& f, bool withTitle = true)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    int n = 0;
    if (withTitle) {
        auto* title = new TfrxReportTitle(page);
        title->SetName("ReportTitle1");
        title->SetBounds(0, 20, 718, 40);
        for (int i = 0; i < 3; ++i) {
            auto* memo = new TfrxMemoView(title);
            memo->SetName("Memo" + std::to_string(++n));
            memo->SetBounds(10 + i * 200.3, 8, 180, 20);
            memo->SetText(u"Tytuł zażółć");
        }
    }
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* memo = new TfrxMemoView(page);
        memo->SetName("Memo" + std::to_string(++n));
        memo->SetBounds(10 + (i % kColumns) * 70.4, 120 + (i / kColumns) * 26.2, 64, 22.5);
        const std::string text = "Poz. " + std::to_string(i);
        memo->SetText(std::u16string(text.begin(), text.end()) + u" ść");
        if (n % 5 == 0)
            memo->SetColor(0xC0FFC0);
        if (n % 7 == 0)
            memo->Frame()->SetTyp(TfrxFrameTypes(15));
    }
    const std::string file = f.Temp.file("siatka.zu3");
    source.SaveToFile(file);
    return file;
}

QImage PageShown(TfrxDesignerForm& w)
{
    QApplication::processEvents();
    return w.Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The page as it shows now must be the page drawn afresh.
void ExpectPageAsDrawnAfresh(TfrxDesignerForm& w, const std::string& what)
{
    const QImage shown = PageShown(w);
    w.Workspace()->Redraw();
    EXPECT_EQ(testsupport::DifferingPixels(shown, PageShown(w)).count, 0) << what << ": the page as drawn afresh";
}

// A mouse move over the page with the buttons given held.
void MoveTo(QWidget* page, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QApplication::processEvents();
}

QPoint PointOf(TfrxDesignerForm& w, double x, double y)
{
    const double scale = w.Workspace()->Scale();
    return QPoint(qRound(x * scale), qRound(y * scale));
}

// The window on the grid, the page clicked where it is empty (below the grid) so that it has the
// focus, and a part of it chosen: everything by Ctrl+A, or a tenth (the first row of the grid) by a
// rubber band drawn with Ctrl.
enum class TPart { Everything, Tenth };

void Choose(TfrxDesignerForm& w, TPart part)
{
    designertest::ClickAt(w.Workspace(), PointOf(w, 300, 120 + kRows * 26.2 + 40));
    if (part == TPart::Everything) {
        testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(w.SelectedObjects().size(), size_t(kColumns * kRows + 1)) << "the grid and the band";
        return;
    }
    const QPoint from = PointOf(w, 4, 116), to = PointOf(w, 30 + kColumns * 70.4, 130);
    QTest::mousePress(w.Workspace(), Qt::LeftButton, Qt::ControlModifier, from);
    MoveTo(w.Workspace(), to, Qt::LeftButton);
    QTest::mouseRelease(w.Workspace(), Qt::LeftButton, Qt::ControlModifier, to);
    QApplication::processEvents();
    ASSERT_EQ(w.SelectedObjects().size(), size_t(kColumns)) << "the first row of the grid";
}

struct TPlace {
    double Left, Top;
};

std::map<std::string, TPlace> PlacesOf(const TfrxObjectList& objects)
{
    std::map<std::string, TPlace> places;
    for (TfrxComponent* c : objects)
        places[c->Name()] = {c->AbsLeft(), c->AbsTop()};
    return places;
}

// Ctrl+V, the mouse moved 40 pixels right and 30 down from where the pasted objects are held, and a
// click there: the pasted objects go there together, the copied ones stay, the page shows them as
// drawn afresh; undo takes the whole paste back, and redo brings back the template the click left.
TEST(DesignerWindowPasteDelete, APasteGoesWhereTheClickPutsIt)
{
    for (const TPart part : {TPart::Everything, TPart::Tenth}) {
        const std::string what = part == TPart::Everything ? "everything" : "a tenth";
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(WriteGrid(f));
        TfrxDesignerForm& w = f.Open();
        Choose(w, part);
        const TfrxObjectList copied = w.SelectedObjects();
        const std::map<std::string, TPlace> all = PlacesOf(w.Objects());
        const std::string placesBefore = designertest::ObjectPlaces(f.Report());
        testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
        testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(w.Workspace()->PasteDrag()) << what;
        // The pasted objects over the page as shown before: the page with them as drawn whole
        // (what stays drawn afresh too).
        const QImage pasteShown = PageShown(w);
        w.Workspace()->SetShowGuides(w.Workspace()->ShowGuides());
        EXPECT_EQ(testsupport::DifferingPixels(pasteShown, PageShown(w)).count, 0) << what << ": pasted";
        const TfrxObjectList pasted = w.SelectedObjects();
        // A second title band is not pasted: its objects come onto the page.
        ASSERT_EQ(pasted.size(), part == TPart::Everything ? copied.size() + 2 : copied.size()) << what;
        const std::map<std::string, TPlace> pastedAt = PlacesOf(pasted);
        // The paste drag holds the objects 20 pixels right of and below their top-left corner.
        const TfrxFloatRect bounds = w.Workspace()->SelectionBounds();
        const QPoint held = PointOf(w, bounds.Left, bounds.Top) + QPoint(20, 20), at = held + QPoint(40, 30);
        MoveTo(w.Workspace(), held + QPoint(15, 10), Qt::NoButton);
        MoveTo(w.Workspace(), at, Qt::NoButton);
        designertest::ClickAt(w.Workspace(), at);

        EXPECT_FALSE(w.Workspace()->PasteDrag()) << what;
        EXPECT_EQ(w.SelectedObjects(), pasted) << what;
        EXPECT_TRUE(w.Modified()) << what;
        const double scale = w.Workspace()->Scale(), grid = w.Workspace()->GridX;
        const std::map<std::string, TPlace> placed = PlacesOf(pasted);
        const TPlace first = placed.begin()->second, firstFrom = pastedAt.at(placed.begin()->first);
        const double dx = first.Left - firstFrom.Left, dy = first.Top - firstFrom.Top;
        EXPECT_LE(std::abs(dx - 40 / scale), grid) << what << ": moved right by " << dx;
        EXPECT_LE(std::abs(dy - 30 / scale), grid) << what << ": moved down by " << dy;
        for (const auto& [name, p] : placed) {
            EXPECT_EQ(all.count(name), 0u) << what << ": " << name << " is a new name";
            EXPECT_NEAR(p.Left - pastedAt.at(name).Left, dx, 0.13) << what << ": " << name;
            EXPECT_NEAR(p.Top - pastedAt.at(name).Top, dy, 0.13) << what << ": " << name;
        }
        for (TfrxComponent* c : copied)
            EXPECT_TRUE(all.at(c->Name()).Left == c->AbsLeft() && all.at(c->Name()).Top == c->AbsTop())
                << what << ": " << c->Name() << " stays";
        ExpectPageAsDrawnAfresh(w, what + ", placed");
        testsupport::SaveShot(testsupport::WindowShot(w), QString::fromStdString("placed_" + what + ".png"));

        const std::string placedTemplate = designer_undo_test::SavedTemplate(f.Report());
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(designertest::ObjectPlaces(f.Report()), placesBefore) << what << ": undo takes the paste back";
        ExpectPageAsDrawnAfresh(w, what + ", undone");
        // Redo brings back the report as the click left it, from the undo record of the paste.
        testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), placedTemplate) << what << ": redone";
        ExpectPageAsDrawnAfresh(w, what + ", redone");
    }
}

// The inspector after a paste of everything placed by a click lists what the pasted objects
// share (text objects, and those of the pasted title band's copy); a height typed into its row
// once reaches every pasted object and none of the copied ones, the page shows them as drawn
// afresh, and Ctrl+Z takes the height back from all of them.
TEST(DesignerWindowPasteDelete, AHeightTypedForAPlacedPasteReachesEveryPastedObject)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGrid(f));
    TfrxDesignerForm& w = f.Open();
    Choose(w, TPart::Everything);
    std::map<std::string, double> heights;
    for (TfrxComponent* c : w.Objects())
        heights[c->Name()] = c->Height();
    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
    const TfrxFloatRect bounds = w.Workspace()->SelectionBounds();
    const QPoint at = PointOf(w, bounds.Left, bounds.Top) + QPoint(60, 50);
    MoveTo(w.Workspace(), at, Qt::NoButton);
    designertest::ClickAt(w.Workspace(), at);
    const TfrxObjectList pasted = w.SelectedObjects();
    ASSERT_EQ(pasted.size(), size_t(kColumns * kRows + 3));
    std::map<std::string, double> pastedHeights;
    for (TfrxComponent* c : pasted)
        pastedHeights[c->Name()] = c->Height();

    designertest::ClickInspectorRow(*w.Inspector(), 0, "Height");
    auto* edit = w.Inspector()->findChild<QLineEdit*>("Edit1");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(w, "1");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    const double cm = 96 / 2.54;
    for (TfrxComponent* c : pasted)
        EXPECT_NEAR(c->Height(), cm, 1e-6) << c->Name() << " is pasted";
    for (TfrxComponent* c : w.Objects()) {
        if (std::find(pasted.begin(), pasted.end(), c) == pasted.end()) {
            EXPECT_EQ(c->Height(), heights.at(c->Name())) << c->Name() << " was there before";
        }
    }
    ExpectPageAsDrawnAfresh(w, "the height typed");
    testsupport::SaveShot(testsupport::WindowShot(w), "pasted_height.png");

    // Ctrl+Z on the page, clicked where nothing lies.
    designertest::ClickAt(w.Workspace(), PointOf(w, 700, 1000));
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    std::map<std::string, double> undone;
    for (TfrxComponent* c : w.Objects())
        if (heights.count(c->Name()) == 0)
            undone[c->Name()] = c->Height();
    EXPECT_EQ(undone, pastedHeights) << "every pasted object has its height back";
    ExpectPageAsDrawnAfresh(w, "the height undone");
}

// Ctrl+V twice before the click that places the second paste: the first paste's objects stay where
// they were pasted, and undo and redo of the click give back the template the click left, with the
// objects of both pastes.
TEST(DesignerWindowPasteDelete, TwoPastesBeforeTheClickAreRecordedWithIt)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(WriteGrid(f));
    TfrxDesignerForm& w = f.Open();
    Choose(w, TPart::Tenth);
    const size_t objects = w.Objects().size();
    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(w.Workspace()->PasteDrag());
    ASSERT_EQ(w.Objects().size(), objects + 2 * kColumns);
    const TfrxFloatRect bounds = w.Workspace()->SelectionBounds();
    const QPoint at = PointOf(w, bounds.Left, bounds.Top) + QPoint(60, 50);
    MoveTo(w.Workspace(), at, Qt::NoButton);
    designertest::ClickAt(w.Workspace(), at);
    ASSERT_FALSE(w.Workspace()->PasteDrag());
    const std::string placed = designer_undo_test::SavedTemplate(f.Report());
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Objects().size(), objects) << "undo takes both pastes back";
    testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.Objects().size(), objects + 2 * kColumns);
    EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), placed) << "redone";
    ExpectPageAsDrawnAfresh(w, "two pastes, redone");
}

// Saves and undos in either order write the template the window shows at the save, and an undo
// goes back to the state before the last change: a change is a step of everything to the right (Ctrl+A,
// Ctrl+Right) or Delete of a tenth; what the file holds is compared by every object's
// parent and place, read back from it.
TEST(DesignerWindowPasteDelete, SavesAfterUndosAndUndosAfterSavesWriteTheTemplateShown)
{
    enum TStep { Move, DeleteTenth, Save, Undo };
    struct Case {
        const char* what;
        std::vector<TStep> steps;
    };
    const Case cases[] = {
        {"save after an undo", {Move, DeleteTenth, Undo, Save}},
        {"save after undos", {Move, DeleteTenth, Undo, Undo, Undo, Save}},
        {"undo right after a save", {Move, Save, Undo, Save, Undo, Save}},
        {"undo after saves", {Move, Save, DeleteTenth, Save, Undo, Save}},
        {"save, undos, save, change, save", {Move, DeleteTenth, Save, Undo, Undo, Save, DeleteTenth, Save}},
    };
    for (const Case& c : cases) {
        TDesignerWindowFixture f;
        const std::string file = WriteGrid(f);
        f.Report().LoadFromFile(file);
        TfrxDesignerForm& w = f.Open();
        // The states the changes left, the last the one shown; an undo goes back one of them (the
        // first undo right after a save finds the state saved and stays).
        std::vector<std::string> states = {designertest::ObjectPlaces(f.Report())};
        bool afterSave = false;
        for (const TStep step : c.steps) {
            const std::string before = designertest::ObjectPlaces(f.Report());
            if (step == Move || step == DeleteTenth) {
                Choose(w, step == Move ? TPart::Everything : TPart::Tenth);
                if (step == Move)
                    testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
                else
                    testsupport::KeyToFocus(w, Qt::Key_Delete);
                ASSERT_NE(designertest::ObjectPlaces(f.Report()), before) << c.what << ": a change";
                states.push_back(designertest::ObjectPlaces(f.Report()));
            } else if (step == Undo) {
                testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
                const std::string shown = designertest::ObjectPlaces(f.Report());
                if (states.size() >= 2 && shown == states[states.size() - 2])
                    states.pop_back();
                else
                    EXPECT_TRUE(shown == states.back() && (afterSave || states.size() == 1)) << c.what << ": undone";
            } else {
                testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
                EXPECT_FALSE(w.Modified()) << c.what;
                TfrxReport saved;
                saved.LoadFromFile(file);
                EXPECT_EQ(designertest::ObjectPlaces(saved), designertest::ObjectPlaces(f.Report())) << c.what;
            }
            afterSave = step == Save;
        }
        ExpectPageAsDrawnAfresh(w, c.what);
    }
    // Undo all the way after a save and a save then: the template as it was opened.
    TDesignerWindowFixture f;
    const std::string file = WriteGrid(f);
    f.Report().LoadFromFile(file);
    TfrxDesignerForm& w = f.Open();
    const std::string opened = designertest::ObjectPlaces(f.Report());
    Choose(w, TPart::Everything);
    testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
    Choose(w, TPart::Tenth);
    testsupport::KeyToFocus(w, Qt::Key_Delete);
    testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i)
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designertest::ObjectPlaces(f.Report()), opened);
    testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
    TfrxReport saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(designertest::ObjectPlaces(saved), opened);
}

// Delete of everything (Ctrl+A) and of a tenth (a rubber band): the others stay where they were,
// the page shows them as drawn afresh and as the saved template shows them in a window opened on
// it; undo brings the deleted objects back to their places.
TEST(DesignerWindowPasteDelete, DeleteOfEverythingAndOfATenth)
{
    for (const TPart part : {TPart::Everything, TPart::Tenth}) {
        const std::string what = part == TPart::Everything ? "everything" : "a tenth";
        TDesignerWindowFixture f;
        const std::string file = WriteGrid(f);
        f.Report().LoadFromFile(file);
        TfrxDesignerForm& w = f.Open();
        Choose(w, part);
        std::map<std::string, TPlace> staying = PlacesOf(w.Objects());
        for (TfrxComponent* c : w.SelectedObjects()) {
            staying.erase(c->Name());
            for (TfrxComponent* inside : c->GetAllObjects())
                staying.erase(inside->Name());
        }
        const std::string placesBefore = designertest::ObjectPlaces(f.Report());
        testsupport::KeyToFocus(w, Qt::Key_Delete);

        std::map<std::string, TPlace> left = PlacesOf(w.Objects());
        for (const char* page : {"Page1", ""}) {
            left.erase(page);
            staying.erase(page);
        }
        EXPECT_EQ(left.size(), part == TPart::Everything ? 0u : size_t(kColumns * (kRows - 1) + 4)) << what;
        for (const auto& [name, p] : staying) {
            ASSERT_EQ(left.count(name), 1u) << what << ": " << name << " stays";
            EXPECT_TRUE(left.at(name).Left == p.Left && left.at(name).Top == p.Top) << what << ": " << name;
        }
        ExpectPageAsDrawnAfresh(w, what + ", deleted");
        const QImage shown = PageShown(w);
        const std::string placesDeleted = designertest::ObjectPlaces(f.Report());
        testsupport::SaveShot(testsupport::WindowShot(w), QString::fromStdString("deleted_" + what + ".png"));
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(designertest::ObjectPlaces(f.Report()), placesBefore) << what << ": undo brings them back";
        ExpectPageAsDrawnAfresh(w, what + ", undone");
        testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(designertest::ObjectPlaces(f.Report()), placesDeleted) << what << ": redo deletes them again";
        EXPECT_EQ(testsupport::DifferingPixels(shown, PageShown(w)).count, 0) << what << ": redone";
        testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
        TDesignerWindowFixture reopened;
        reopened.Report().LoadFromFile(file);
        TfrxDesignerForm& again = reopened.Open();
        EXPECT_EQ(testsupport::DifferingPixels(shown, PageShown(again)).count, 0)
            << what << ": the page as the saved template shows";
    }
}

// Where each of the objects stands and how large it is, in page units.
std::vector<QRectF> BoundsOf(const TfrxObjectList& objects)
{
    std::vector<QRectF> bounds;
    for (TfrxComponent* c : objects)
        bounds.emplace_back(c->AbsLeft(), c->AbsTop(), c->Width(), c->Height());
    return bounds;
}

// After a paste placed by its click, the author goes on with the pasted objects, still selected:
// Ctrl+Right moves them one step, Ctrl+Down three times (a run of steps), Shift+Right and
// Shift+Down make them a grid step larger, and a drag moves them; Q and F1 change nothing. Each
// leaves the page as the same keys leave it with the page drawn afresh after every one; each Ctrl+Z
// then takes one change back, the last the paste, to the template as it was, and Ctrl+Y does them
// again, up to what is saved. The few objects stand for the many whose selection's frame
// prepares the steps.
TEST(DesignerWindowPasteDelete, APlacedPasteIsMovedResizedAndUndoneAsShown)
{
    struct TStep {
        const char* what;
        Qt::Key key; // none: a drag of the last pasted object
        Qt::KeyboardModifiers modifiers;
        double dx, dy, dw, dh; // in steps: one for the Ctrl steps, the grid's for the others
    };
    const TStep steps[] = {
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, 1, 0, 0, 0},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, 0, 1, 0, 0},
        {"Ctrl+Down again", Qt::Key_Down, Qt::ControlModifier, 0, 1, 0, 0},
        {"Ctrl+Down a third time", Qt::Key_Down, Qt::ControlModifier, 0, 1, 0, 0},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, 0, 0, 1, 0},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 0, 0, 0, 1},
        {"a drag", Qt::Key_unknown, Qt::NoModifier, 0, 0, 0, 0},
    };
    struct TRun {
        std::vector<QImage> Shots;
        std::vector<std::string> Places;
    };
    for (const TPart part : {TPart::Everything, TPart::Tenth}) {
        const std::string what = part == TPart::Everything ? "everything" : "a tenth";
        auto run = [&](bool afresh) -> TRun {
            TRun r;
            TDesignerWindowFixture f;
            const std::string file = WriteGrid(f);
            f.Report().LoadFromFile(file);
            TfrxDesignerForm& w = f.Open();
            w.Workspace()->PreparedRunObjects = 1;
            Choose(w, part);
            const std::string before = designer_undo_test::SavedTemplate(f.Report());
            testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
            testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
            const TfrxObjectList pasted = w.SelectedObjects();
            const TfrxFloatRect held = w.Workspace()->SelectionBounds();
            const QPoint at = PointOf(w, held.Left, held.Top) + QPoint(20 + 40, 20 + 30);
            MoveTo(w.Workspace(), at, Qt::NoButton);
            designertest::ClickAt(w.Workspace(), at);
            EXPECT_FALSE(w.Workspace()->PasteDrag()) << what;
            // The states the changes leave, the paste's first.
            std::vector<std::string> states = {before, designer_undo_test::SavedTemplate(f.Report())};
            const double scale = w.Workspace()->Scale(), gridX = w.Workspace()->GridX, gridY = w.Workspace()->GridY;
            auto shoot = [&] {
                if (afresh)
                    w.Workspace()->Redraw();
                r.Shots.push_back(PageShown(w));
                r.Places.push_back(designertest::ObjectPlaces(f.Report()));
            };
            shoot();
            // Keys the page does not take change nothing.
            for (const Qt::Key key : {Qt::Key_Q, Qt::Key_F1})
                testsupport::KeyToFocus(w, key);
            EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), states.back()) << what << ": Q and F1";
            EXPECT_EQ(w.SelectedObjects(), pasted) << what << ": Q and F1";
            shoot();
            for (const TStep& step : steps) {
                const std::vector<QRectF> from = BoundsOf(w.SelectedObjects());
                if (step.key != Qt::Key_unknown) {
                    testsupport::KeyToFocus(w, step.key, step.modifiers);
                } else {
                    TfrxComponent* last = pasted.back();
                    const QPoint grip = PointOf(w, last->AbsLeft() + last->Width() / 2, last->AbsTop() + last->Height() / 2);
                    QTest::mousePress(w.Workspace(), Qt::LeftButton, Qt::NoModifier, grip);
                    for (int s = 1; s <= 4; ++s)
                        MoveTo(w.Workspace(), grip + QPoint(4 * s, 2 * s), Qt::LeftButton);
                    QTest::mouseRelease(w.Workspace(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(16, 8));
                    QApplication::processEvents();
                }
                EXPECT_EQ(w.SelectedObjects(), pasted) << what << ", " << step.what << ": the pasted objects stay chosen";
                const std::vector<QRectF> to = BoundsOf(w.SelectedObjects());
                if (to.size() != from.size()) {
                    ADD_FAILURE() << what << ", " << step.what << ": the selection changed";
                    return r;
                }
                // A drag moves them together by what the grid makes of the mouse's way.
                const double dx = step.key == Qt::Key_unknown ? to[0].left() - from[0].left() : step.dx;
                const double dy = step.key == Qt::Key_unknown ? to[0].top() - from[0].top() : step.dy;
                if (step.key == Qt::Key_unknown) {
                    EXPECT_TRUE(std::abs(dx - 16 / scale) <= gridX && std::abs(dy - 8 / scale) <= gridY && dx > 0)
                        << what << ": dragged by " << dx << ", " << dy;
                }
                for (size_t i = 0; i < to.size(); ++i) {
                    EXPECT_NEAR(to[i].left() - from[i].left(), dx, 1e-6) << what << ", " << step.what << ": " << i;
                    EXPECT_NEAR(to[i].top() - from[i].top(), dy, 1e-6) << what << ", " << step.what << ": " << i;
                    EXPECT_NEAR(to[i].width() - from[i].width(), step.dw * gridX, 1e-6) << what << ", " << step.what;
                    EXPECT_NEAR(to[i].height() - from[i].height(), step.dh * gridY, 1e-6) << what << ", " << step.what;
                }
                states.push_back(designer_undo_test::SavedTemplate(f.Report()));
                shoot();
            }
            testsupport::SaveShot(testsupport::WindowShot(w),
                                  QString::fromStdString("placed_moved_" + what + (afresh ? "_afresh" : "") + ".png"));
            // Each undo goes back one change, the last the paste; each redo forward again.
            for (size_t k = states.size() - 1; k > 0; --k) {
                testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), states[k - 1]) << what << ": undo to state " << k - 1;
                shoot();
            }
            for (size_t k = 1; k < states.size(); ++k) {
                testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
                EXPECT_EQ(designer_undo_test::SavedTemplate(f.Report()), states[k]) << what << ": redo to state " << k;
            }
            shoot();
            testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(w.Modified()) << what;
            TfrxReport saved;
            saved.LoadFromFile(file);
            EXPECT_EQ(designertest::ObjectPlaces(saved), designertest::ObjectPlaces(f.Report())) << what;
            // The report's own element names the dates, which the save sets.
            const auto pages = [](const std::string& text) { return text.substr(text.find("<TfrxReportPage")); };
            EXPECT_EQ(pages(designer_undo_test::SavedTemplate(saved)), pages(states.back())) << what << ": the pages saved";
            return r;
        };
        const TRun shown = run(false), afresh = run(true);
        ASSERT_EQ(shown.Shots.size(), afresh.Shots.size()) << what;
        for (size_t i = 0; i < shown.Shots.size(); ++i) {
            EXPECT_EQ(shown.Places[i], afresh.Places[i]) << what << ", shot " << i;
            EXPECT_EQ(testsupport::DifferingPixels(shown.Shots[i], afresh.Shots[i]).count, 0)
                << what << ", shot " << i << ": the page as drawn afresh";
        }
    }
}

// The grid, alone on its page, cut and pasted back, placed by a click, then moved with Ctrl and the
// arrows: the click's frame is the one the mouse's last move drew, the first step draws only the
// pasted objects over the page that frame kept, the later ones are composed from layers made over
// it, and each shows the page as drawn afresh.
TEST(DesignerWindowPasteDelete, StepsAfterAPasteOnAnEmptyPageAreComposedAsDrawnAfresh)
{
    // Across: the objects' widths are whole pixels, so that each step moves them by whole pixels.
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left};
    auto run = [&](bool afresh) {
        std::vector<QImage> shots;
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(WriteGrid(f, false));
        TfrxDesignerForm& w = f.Open();
        designertest::ClickAt(w.Workspace(), PointOf(w, 300, 120 + kRows * 26.2 + 40));
        testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
        testsupport::KeyToFocus(w, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(w.Page()->Objects().empty()) << "the page is empty";
        designertest::ClickAt(w.Workspace(), PointOf(w, 300, 120 + kRows * 26.2 + 40));
        testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.SelectedObjects().size(), size_t(kColumns * kRows)) << "pasted after the cut";
        const TfrxFloatRect held = w.Workspace()->SelectionBounds();
        const QPoint at = PointOf(w, held.Left, held.Top) + QPoint(30, 20);
        MoveTo(w.Workspace(), at, Qt::NoButton);
        designertest::ClickAt(w.Workspace(), at);
        EXPECT_FALSE(w.Workspace()->PasteDrag());
        // Placed where the mouse held them: the frame the mouse's move drew serves the click.
        if (afresh)
            w.Workspace()->Redraw();
        shots.push_back(PageShown(w));
        if (!afresh) {
            EXPECT_EQ(w.Workspace()->DrawnCount(), 0) << "the click's frame";
        }
        for (size_t k = 0; k < std::size(keys); ++k) {
            testsupport::KeyToFocus(w, keys[k], Qt::ControlModifier);
            if (afresh)
                w.Workspace()->Redraw();
            shots.push_back(PageShown(w));
            // Drawn: the pasted objects over the kept page; at the second step into its layers;
            // then none, composed from the layers.
            if (!afresh && k != 1) {
                EXPECT_EQ(w.Workspace()->DrawnCount(), k == 0 ? kColumns * kRows : 0) << "step " << k;
            }
        }
        testsupport::SaveShot(testsupport::WindowShot(w), afresh ? "pasted_on_empty_page_afresh.png" : "pasted_on_empty_page.png");
        return shots;
    };
    const std::vector<QImage> shown = run(false), afresh = run(true);
    ASSERT_EQ(shown.size(), afresh.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(testsupport::DifferingPixels(shown[i], afresh[i]).count, 0) << "step " << i << ": the page as drawn afresh";
}

} // namespace paste_delete_test
