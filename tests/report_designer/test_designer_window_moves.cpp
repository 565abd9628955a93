// Moving the selection with Ctrl and the arrows in the designer window: after every step the
// page shows exactly what it shows when drawn afresh (the steps of a run are drawn from kept
// images), with the grid and guides shown, the selection across bands, objects leaving their
// band and objects taken over the page's edges and back; undo after the steps puts every object back and the report saves the bytes it saved
// before them, and redo brings each step back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_undo_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

std::string Saved(TfrxReport& report) { return designer_undo_test::SavedTemplate(report); }

// The pages of a saved report (the report's own element names the window's settings file and
// the dates, which differ between two windows).
std::string SavedPages(const std::string& saved)
{
    const size_t pages = saved.find("<TfrxDataPage");
    return pages == std::string::npos ? saved : saved.substr(pages);
}

std::string Places(TfrxReport& report) { return designertest::ObjectPlaces(report); }

TfrxMemoView* AddMemo(TfrxComponent* band, const std::string& name, double left, double top, const std::u16string& text)
{
    auto* memo = new TfrxMemoView(band);
    memo->SetName(name);
    memo->SetBounds(left, top, 150, 22);
    memo->SetText(text);
    return memo;
}

// Text objects straight on the page (framed, filled, hatched), a line below them when asked, and
// guides both ways.
std::string WritePageObjectsTemplate(TDesignerWindowFixture& f, bool hatch, bool line)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->HGuides()->Lines().Add("30");
    page->VGuides()->Lines().Add("100,5");
    for (int i = 0; i < 12; ++i) {
        TfrxMemoView* memo = AddMemo(page, "Memo" + std::to_string(i + 1), 10 + (i % 3) * 180.3, 40 + (i / 3) * 35.7,
                                     u"Pozycja zażółć " + std::u16string(1, char16_t(u'A' + i)));
        if (i % 4 == 1)
            memo->SetColor(0xC0FFC0);
        if (i % 3 == 2)
            memo->Frame()->SetTyp(TfrxFrameTypes(15));
        if (hatch && i == 7)
            memo->SetBrushStyle(plat::bsFDiagonal);
    }
    if (line) {
        auto* below = new TfrxLineView(page);
        below->SetName("Line1");
        below->SetBounds(40, 200, 300, 0);
    }
    const std::string file = f.Temp.file("strona.zu3");
    source.SaveToFile(file);
    return file;
}

// Framed text objects (some filled) in a grid from the page's top left corner, where the
// workspace ends; one with a dashed frame when asked, all without text when plain (nothing drawn
// smoothed). Guides both ways.
std::string WriteEdgeTemplate(TDesignerWindowFixture& f, bool dashed, bool plain)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->HGuides()->Lines().Add("30");
    page->VGuides()->Lines().Add("100,5");
    for (int i = 0; i < 9; ++i) {
        TfrxMemoView* memo = AddMemo(page, "Memo" + std::to_string(i + 1), (i % 3) * 160, (i / 3) * 30,
                                     u"Krawędź zażółć " + std::u16string(1, char16_t(u'A' + i)));
        memo->Frame()->SetTyp(TfrxFrameTypes(15));
        if (i % 2 == 1)
            memo->SetColor(0xC0E0FF);
        if (dashed && i == 3)
            memo->Frame()->SetStyle(TfrxFrameStyles::fsDash);
        if (plain)
            memo->SetText(u"");
    }
    const std::string file = f.Temp.file("krawedz.zu3");
    source.SaveToFile(file);
    return file;
}

// Three bands with text objects (framed, filled, hatched, one with an event), a line, and
// guides both ways.
std::string WriteMovesTemplate(TDesignerWindowFixture& f)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->HGuides()->Lines().Add("30");
    page->HGuides()->Lines().Add("151,5");
    page->VGuides()->Lines().Add("100");
    page->VGuides()->Lines().Add("333");
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 20, 718, 60);
    AddMemo(title, "Memo1", 10, 6, u"Zestawienie środków trwałych");
    TfrxMemoView* filled = AddMemo(title, "Memo2", 300, 20, u"Łódź, dnia");
    filled->SetColor(0xC0FFC0);
    filled->Frame()->SetTyp(TfrxFrameTypes(15));
    filled->Frame()->SetStyle(TfrxFrameStyles::fsDash);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 120, 718, 80);
    AddMemo(master, "Memo3", 20, 4, u"Pozycja [Line#]");
    TfrxMemoView* hatched = AddMemo(master, "Memo4", 200, 30, u"Kreskowany");
    hatched->SetBrushStyle(plat::bsDiagCross);
    TfrxMemoView* marked = AddMemo(master, "Memo5", 420, 10, u"Ze zdarzeniem");
    marked->SetOnBeforePrint("Memo5OnBeforePrint");
    auto* line = new TfrxLineView(master);
    line->SetName("Line1");
    line->SetBounds(20, 60, 300, 0);
    auto* footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 260, 718, 40);
    AddMemo(footer, "Memo6", 500, 8, u"Strona [Page#]");
    const std::string file = f.Temp.file("przesuwanie.zu3");
    source.SaveToFile(file);
    return file;
}

QImage PageShot(TfrxDesignerForm& w)
{
    QApplication::processEvents();
    return w.Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One step of a run: keys sent to the widget with the focus, as a tap or as a key held down
// (presses repeated, one release at the end).
struct TMoveKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Presses = 1; // 0: a tap
};

void SendMoveKey(TfrxDesignerForm& w, const TMoveKey& k)
{
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    if (k.Presses == 0) {
        QTest::keyClick(target, k.Key, k.Modifiers);
        return;
    }
    for (int i = 0; i < k.Presses; ++i) {
        QKeyEvent press(QEvent::KeyPress, k.Key, k.Modifiers, QString(), i > 0);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }
    QTest::keyRelease(target, k.Key, k.Modifiers);
}

struct TMovesCase {
    const char* Name;
    // Selects what the run moves.
    std::function<void(TDesignerWindowFixture&, TfrxDesignerForm&)> Select;
    // Whether a step of the run is expected to be composed without drawing any object.
    bool Composed;
    // The objects stand straight on the page, not in bands; one with a hatch.
    bool PageObjects = false;
    bool Hatch = false;
    // A step of the run is expected to draw only some of the objects.
    bool FewDrawn = false;
    // The objects stand at the page's top left corner (one with a dashed frame when Hatch), the
    // keys take them over the page's edges and back.
    bool AtEdge = false;
    // Those objects without text.
    bool Plain = false;
    // The page's objects with a line.
    bool Line = false;
};

const std::vector<TMoveKey>& MoveKeys()
{
    static const std::vector<TMoveKey> keys = {
        {Qt::Key_Right, Qt::ControlModifier, 0},
        {Qt::Key_Right, Qt::ControlModifier, 0},
        {Qt::Key_Down, Qt::ControlModifier, 3},
        {Qt::Key_Left, Qt::ControlModifier, 0},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 0},
        // Up and out of the band, and past the margin the kept images allow.
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 9},
        {Qt::Key_Up, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 0},
        // Left and across the page's edge.
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 6},
        {Qt::Key_Right, Qt::ControlModifier, 0},
    };
    return keys;
}

// Everything over the page's left and top edges, back, and over again, tapped and held.
const std::vector<TMoveKey>& EdgeKeys()
{
    static const std::vector<TMoveKey> keys = {
        {Qt::Key_Left, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::ControlModifier, 3},
        {Qt::Key_Up, Qt::ControlModifier, 0},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Right, Qt::ControlModifier, 0},
        {Qt::Key_Right, Qt::ControlModifier, 5},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Down, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Left, Qt::ControlModifier, 0},
    };
    return keys;
}

// Whether some object of the page stands past its left or top edge.
bool PastTheEdge(TfrxReport& report)
{
    for (int p = 0; p < report.GetPageCount(); ++p)
        if (qobject_cast<TfrxReportPage*>(report.GetPage(p)))
            for (TfrxComponent* c : report.GetPage(p)->GetAllObjects())
                if (qobject_cast<TfrxMemoView*>(c) && (c->AbsLeft() < 0 || c->AbsTop() < 0))
                    return true;
    return false;
}

struct TRun {
    std::vector<QImage> Shots;
    std::vector<bool> PastEdge;
    std::vector<int> Drawn;
    std::vector<int> Handles;
    std::vector<std::string> Saves;
    std::vector<std::string> Places;
};

// Opens the template, selects, then sends the keys; after each, the page as shown, and drawn
// afresh when asked (every frame then drawn in full), with the report's saved bytes.
TRun RunMoves(const TMovesCase& c, bool afresh, const std::function<void(TDesignerWindowFixture&, TfrxDesignerForm&, TRun&)>& after = {})
{
    TRun run;
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(c.AtEdge        ? WriteEdgeTemplate(f, c.Hatch, c.Plain)
                            : c.PageObjects ? WritePageObjectsTemplate(f, c.Hatch, c.Line)
                                            : WriteMovesTemplate(f));
    TfrxDesignerForm& w = f.Open();
    EXPECT_TRUE(w.Workspace()->ShowGuides());
    // The few objects of these pages stand for the many from which the selection's frame makes
    // the layers of the steps.
    w.Workspace()->PreparedRunObjects = 1;
    c.Select(f, w);
    if (afresh) {
        QApplication::processEvents();
        w.Workspace()->Redraw();
    }
    run.Saves.push_back(Saved(f.Report()));
    run.Places.push_back(Places(f.Report()));
    run.Shots.push_back(PageShot(w));
    for (const TMoveKey& k : c.AtEdge ? EdgeKeys() : MoveKeys()) {
        SendMoveKey(w, k);
        if (afresh)
            w.Workspace()->Redraw();
        run.Shots.push_back(PageShot(w));
        run.PastEdge.push_back(PastTheEdge(f.Report()));
        run.Drawn.push_back(w.Workspace()->DrawnCount());
        run.Handles.push_back(w.Workspace()->HandlesWorkedOut());
        run.Saves.push_back(Saved(f.Report()));
        run.Places.push_back(Places(f.Report()));
    }
    testsupport::SaveShot(testsupport::WindowShot(w), QString("moves_%1_%2.png").arg(c.Name).arg(afresh ? "full" : "run"));
    if (after)
        after(f, w, run);
    return run;
}

// Ctrl+A on the page (clicked below its objects first).
void SelectAll(TfrxDesignerForm& w)
{
    designertest::ClickAt(w.Workspace(), QPoint(w.Workspace()->width() / 2, w.Workspace()->height() - 60));
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
}

// Adds the object to the selection with a Shift+click (a line on its length).
void ShiftClick(TDesignerWindowFixture& f, TfrxDesignerForm& w, const std::string& name)
{
    TfrxComponent* c = designertest::FindNamed(&f.Report(), name);
    ASSERT_TRUE(c) << name;
    const double scale = w.Workspace()->Scale();
    const QPointF at = qobject_cast<TfrxLineView*>(c) ? QPointF(c->AbsLeft() + 100, c->AbsTop())
                                                     : QPointF(c->AbsLeft() + 5, c->AbsTop() + 3);
    designertest::ClickAt(w.Workspace(), QPoint(qRound(at.x() * scale), qRound(at.y() * scale)), Qt::LeftButton,
                          Qt::ShiftModifier);
}

const std::vector<TMovesCase>& MovesCases()
{
    static const std::vector<TMovesCase> cases = {
        {"band_all",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo3"), QPoint(5, 3));
             testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
         },
         false},
        {"page_objects",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         true, true},
        {"page_objects_hatch",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         false, true, true},
        {"across_bands",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"), QPoint(5, 3));
             for (const char* name : {"Memo3", "Line1", "Memo6"})
                 ShiftClick(f, w, name);
         },
         false},
        {"page_objects_middle",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             // Drawn after some objects that stay and before others, some of them framed.
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo5"), QPoint(5, 3));
             for (const char* name : {"Memo6", "Memo8"})
                 ShiftClick(f, w, name);
         },
         false, true, true, true},
        {"band_middle",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo3"), QPoint(5, 3));
         },
         false, false, false, true},
        {"page_objects_line",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         true, true, false, false, false, false, true},
        {"edge_all",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         true, true, false, false, true},
        {"edge_all_plain",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         true, true, false, false, true, true},
        {"edge_all_dashed",
         [](TDesignerWindowFixture&, TfrxDesignerForm& w) { SelectAll(w); },
         false, true, true, false, true},
        {"edge_corner",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"), QPoint(5, 3));
             ShiftClick(f, w, "Memo2");
         },
         false, true, false, false, true},
        {"hatched_and_marked",
         [](TDesignerWindowFixture& f, TfrxDesignerForm& w) {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo5"), QPoint(5, 3));
             ShiftClick(f, w, "Memo4");
         },
         false},
    };
    return cases;
}

} // namespace

TEST(DesignerWindowMoves, EveryStepShowsWhatTheWholePageDrawnAfreshShows)
{
    testsupport::ParkMouse();
    for (const TMovesCase& c : MovesCases()) {
        SCOPED_TRACE(c.Name);
        const TRun steps = RunMoves(c, false);
        const TRun full = RunMoves(c, true);
        ASSERT_EQ(steps.Shots.size(), full.Shots.size());
        for (size_t i = 0; i < steps.Saves.size() && i < full.Saves.size(); ++i)
            EXPECT_EQ(SavedPages(steps.Saves[i]), SavedPages(full.Saves[i])) << "the same keys move the same objects " << i;
        EXPECT_NE(steps.Saves.front(), steps.Saves.back()) << "the keys moved something";
        for (size_t i = 0; i < steps.Shots.size(); ++i) {
            EXPECT_EQ(steps.Shots[i], full.Shots[i]) << "after key " << i;
            if (steps.Shots[i] != full.Shots[i]) {
                testsupport::SaveShot(steps.Shots[i], QString("moves_%1_%2_run.png").arg(c.Name).arg(i));
                testsupport::SaveShot(full.Shots[i], QString("moves_%1_%2_full.png").arg(c.Name).arg(i));
            }
        }
        for (int drawn : full.Drawn)
            EXPECT_GT(drawn, 0);
        if (c.FewDrawn) {
            EXPECT_NE(std::find_if(steps.Drawn.begin(), steps.Drawn.end(), [](int n) { return n > 0 && n < 6; }),
                      steps.Drawn.end())
                << "some step drew only what moves and what lies near it";
        }
        if (c.Composed) {
            EXPECT_NE(std::find(steps.Drawn.begin(), steps.Drawn.end(), 0), steps.Drawn.end())
                << "some step was composed from the kept images";
        }
        if (c.Composed) {
            EXPECT_EQ(steps.Drawn.front(), 0) << "the first step was composed from the layers the selection's frame made";
            // The handles of a composed step are those kept with the layers, moved with them.
            for (size_t i = 0; i < steps.Drawn.size(); ++i) {
                if (steps.Drawn[i] == 0) {
                    EXPECT_EQ(steps.Handles[i], 0) << "a composed step worked out the handles afresh after key " << i;
                }
            }
        }
        if (c.Composed && c.AtEdge) {
            bool composedPast = false;
            for (size_t i = 0; i < steps.Drawn.size(); ++i)
                composedPast = composedPast || (steps.Drawn[i] == 0 && steps.PastEdge[i]);
            EXPECT_TRUE(composedPast) << "a step over the page's edge was composed from the kept images";
        }
        if (c.FewDrawn) {
            EXPECT_LT(steps.Drawn.front(), full.Drawn.front()) << "the first step drew what moves and what lies near it";
        }
    }
}

TEST(DesignerWindowMoves, UndoAfterTheStepsRestoresEveryPlaceAndTheSavedBytes)
{
    testsupport::ParkMouse();
    for (const TMovesCase& c : MovesCases()) {
        SCOPED_TRACE(c.Name);
        RunMoves(c, false, [](TDesignerWindowFixture& f, TfrxDesignerForm& w, TRun& run) {
            // Each key let go is one change: undo goes back through them one by one, and the page
            // shown is the page drawn afresh.
            for (size_t i = run.Saves.size() - 1; i-- > 0;) {
                testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(Saved(f.Report()), run.Saves[i]) << "undone to before key " << i;
                const QImage shown = PageShot(w);
                w.Workspace()->Redraw();
                EXPECT_EQ(shown, PageShot(w)) << "undone to before key " << i;
            }
            EXPECT_FALSE(w.Action("UndoCmd")->isEnabled());
            // Redo puts every object where each step left it.
            for (size_t i = 1; i < run.Saves.size(); ++i) {
                w.Action("RedoCmd")->trigger();
                EXPECT_EQ(Places(f.Report()), run.Places[i]) << "redone to after key " << i;
            }
        });
    }
}
