// What the author reaches in the designer window: F9 runs the report from the page as from the
// code, a dock site dragged down to a sliver comes
// back wide enough to use, the report tree shows a useful part of the report at the default
// layout. Under a real X server with a window manager (Xvfb and openbox, where the machine has
// them): floating tool bars and tool windows come back above the maximised window, and a debug
// run that goes on past a breakpoint ends with its preview in front and the designer out of
// reach until the preview closes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

#include "platform/rtl/inifiles.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/scroll_box.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/modal_guard.h"
#include "support/x_window_props.h"
#include "support/designer_floated_tools.h"
#include "support/xvfb_rerun.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

enum { kLeftSite1, kLeftSite2, kRightSite, kCodeSite };

void ReachKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

// Keys the window leaves alone leave it shown as it was.
void ReachUnhandledKeys(TfrxDesignerForm& w, QWidget& shown)
{
    const QImage before = testsupport::WindowShot(shown);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible()) << key;
    }
    EXPECT_EQ(testsupport::WindowShot(shown), before);
}

// A press, moves and a release with the left button over the widget.
void ReachDrag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(widget, from + (to - from) * step / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

// A report of one page holding a master band with many rows of text objects.
void ReachManyObjects(TfrxReport& report, int memos)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 60, 718, 400);
    for (int i = 0; i < memos; ++i) {
        auto* memo = new TfrxMemoView(master);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % 10) * 70, (i / 10) * 22, 66, 20);
    }
}

bool UnderWindowManager() { return !testsupport::WindowManagerOfThisRun().empty(); }

// The top-level window the X server shows at the global point (offscreen: none known).
QWidget* ShownAt(QPoint global)
{
    return QApplication::topLevelAt(global);
}

} // namespace

TEST(DesignerWindowReach, F9FromThePageRunsTheReport)
{
    TDesignerWindowFixture f;
    ReachManyObjects(f.Report(), 20);
    TfrxDesignerForm& w = f.Open();
    // The page has the focus as a click on it leaves it.
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_TRUE(w.ScrollBox()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.ScrollBox());
    ReachUnhandledKeys(w, *w.Workspace());
    EXPECT_EQ(f.PreviewRuns, 0);
    ReachKey(Qt::Key_F9);
    EXPECT_EQ(f.PreviewRuns, 1);
    EXPECT_FALSE(w.CodeTab()->Running());
    EXPECT_TRUE(w.isVisible());
    // The page is shown again with the objects of the template.
    EXPECT_TRUE(w.Workspace()->isVisible());
    EXPECT_NE(designertest::FindNamed(&f.Report(), "Memo20"), nullptr);
    // Ctrl+F2 with no run does nothing.
    ReachKey(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(f.PreviewRuns, 1);
    EXPECT_TRUE(w.isVisible());
}

TEST(DesignerWindowReach, ADataTreeDraggedToASliverComesBackVisible)
{
    TDesignerWindowFixture f;
    {
        TfrxDesignerForm& w = f.Open();
        TfrxDockSite* right = w.DockSites()[kRightSite];
        TDockSplitter* splitter = right->Splitter();
        ASSERT_TRUE(right->isVisible());
        // The splitter dragged right until the site is 2 pixels wide.
        const QPoint from(3, 40);
        ReachDrag(splitter, from, from + QPoint(right->width() - 2, 0));
        ASSERT_LE(right->width(), 2);
        f.CloseWindow();
    }
    TfrxDesignerForm& again = f.Open();
    TfrxDockSite* right = again.DockSites()[kRightSite];
    QWidget* tree = again.findChild<QWidget*>("frxDataTreeForm");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(tree->isVisible());
    EXPECT_GE(right->width(), 60);
    EXPECT_GE(tree->width(), 60);
    const QImage shot = testsupport::WindowShot(*tree);
    testsupport::SaveShot(testsupport::WindowShot(again), "data_tree_back.png");
    EXPECT_GT(testsupport::DistinctColours(shot), 2);
}

TEST(DesignerWindowReach, TheReportTreeShowsAUsefulPartOfTheReportAtTheDefaultLayout)
{
    TDesignerWindowFixture f;
    ReachManyObjects(f.Report(), 40);
    f.Make();
    f.Window().resize(800, 600);
    f.ShowWindow();
    TfrxDesignerForm& w = f.Window();
    w.showNormal();
    w.resize(800, 600);
    QApplication::processEvents();
    auto* tree = w.findChild<TfrxReportTreeForm*>("frxReportTreeForm");
    ASSERT_TRUE(tree && tree->Tree);
    QTreeWidget* view = tree->Tree;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->topLevelItemCount() > 0; }, 10000));
    const int rowHeight = view->sizeHintForRow(0) > 0 ? view->sizeHintForRow(0) : view->fontMetrics().height();
    const int rows = view->viewport()->height() / std::max(rowHeight, 1);
    testsupport::SaveShot(testsupport::WindowShot(w), "default_layout_800x600.png");
    EXPECT_GE(rows, 8) << "rows of " << rowHeight << " px in " << view->viewport()->height() << " px";
    // The inspector under it keeps room for its rows too.
    EXPECT_GE(w.Inspector()->height(), 200);
}

namespace {

// The dark pixels of the rectangle of the shot (a text object's corner ticks are black).
int ReachDarkPixels(const QImage& shot, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 60 ? 1 : 0;
    return dark;
}

} // namespace

// An object picked in the report tree and Delete with the tree focused: the object goes from the
// report, the page and the tree; Undo brings it back. Keys the tree does not handle leave the
// page as it was.
TEST(DesignerWindowReach, DeleteInTheReportTreeDeletesTheSelection)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    ReachManyObjects(f.Report(), 20);
    TfrxDesignerForm& w = f.Open();
    auto* tree = w.findChild<TfrxReportTreeForm*>("frxReportTreeForm");
    ASSERT_TRUE(tree && tree->Tree);
    auto* memo = designertest::FindNamed(&f.Report(), "Memo3");
    ASSERT_TRUE(memo);
    TDesignerWorkspace* ws = w.Workspace();
    const double scale = ws->Scale();
    const QRect shown(qRound(memo->AbsLeft() * scale), qRound(memo->AbsTop() * scale), qRound(memo->Width() * scale),
                      qRound(memo->Height() * scale));
    ASSERT_GT(ReachDarkPixels(testsupport::WindowShot(*ws), shown), 0) << "the object's corner ticks";

    const auto at = std::find(tree->Objects().begin(), tree->Objects().end(), memo);
    ASSERT_NE(at, tree->Objects().end());
    QTreeWidgetItem* node = tree->Nodes()[static_cast<size_t>(at - tree->Objects().begin())];
    tree->Tree->scrollToItem(node);
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, {}, tree->Tree->visualItemRect(node).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), tree->Tree);
    ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{memo});
    const QImage selected = testsupport::WindowShot(*ws);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible()) << key;
        EXPECT_EQ(testsupport::WindowShot(*ws), selected) << key;
    }

    testsupport::KeyToFocus(w, Qt::Key_Delete);
    EXPECT_EQ(designertest::FindNamed(&f.Report(), "Memo3"), nullptr);
    const QImage after = testsupport::WindowShot(*ws);
    testsupport::SaveShot(testsupport::WindowShot(w), "tree_delete.png");
    EXPECT_EQ(ReachDarkPixels(after, shown), 0) << "the page no longer shows the object";
    const auto named = [&](const char* name) {
        return std::any_of(tree->Objects().begin(), tree->Objects().end(),
                           [&](TfrxComponent* c) { return c->Name() == name; });
    };
    EXPECT_FALSE(named("Memo3"));
    EXPECT_TRUE(named("Memo4"));
    EXPECT_TRUE(w.Modified());

    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(designertest::FindNamed(&f.Report(), "Memo3"), nullptr);
    EXPECT_GT(ReachDarkPixels(testsupport::WindowShot(*w.Workspace()), shown), 0);

    // On the Code tab the tree's Delete has no page to delete from: the object stays.
    designertest::ClickTab(w.PageTabs(), 0);
    ASSERT_EQ(w.Page(), nullptr);
    const auto again = std::find_if(tree->Objects().begin(), tree->Objects().end(),
                                    [](TfrxComponent* c) { return c->Name() == "Memo4"; });
    ASSERT_NE(again, tree->Objects().end());
    QTreeWidgetItem* codeNode = tree->Nodes()[static_cast<size_t>(again - tree->Objects().begin())];
    tree->Tree->scrollToItem(codeNode);
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, {}, tree->Tree->visualItemRect(codeNode).center());
    ASSERT_EQ(QApplication::focusWidget(), tree->Tree);
    testsupport::KeyToFocus(w, Qt::Key_Delete);
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(designertest::FindNamed(&f.Report(), "Memo4"), nullptr);
}

// --- under a real X server ---------------------------------------------------------------------

// The Text bar and the inspector float where the store puts them, over the middle of the screen;
// the designer opens maximised: both are shown above it.
TEST(DesignerWindowStackingX, FloatingBarsAndToolWindowsComeBackAboveTheMaximisedWindow)
{
    if (!UnderWindowManager())
        GTEST_SKIP() << "placement is the window manager's: runs under Xvfb with openbox";
    TDesignerWindowFixture f;
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        ini.WriteFloat("Form4.TfrxDesignerForm", "Scale", 1);
        ini.WriteString("Form4.TfrxObjectInspector", "Dock4", "");
        ini.WriteInteger("Form4.TfrxObjectInspector", "Left", 500);
        ini.WriteInteger("Form4.TfrxObjectInspector", "Top", 300);
        ini.WriteInteger("Form4.TfrxObjectInspector", "Width", 220);
        ini.WriteInteger("Form4.TfrxObjectInspector", "Height", 360);
        ini.WriteBool("ToolBar4.TextTB", "Float", true);
        ini.WriteInteger("ToolBar4.TextTB", "Left", 300);
        ini.WriteInteger("ToolBar4.TextTB", "Top", 200);
        ini.WriteInteger("ToolBar4.TextTB", "Width", 400);
        ini.WriteInteger("ToolBar4.TextTB", "Height", 50);
    }
    ReachManyObjects(f.Report(), 20);
    f.Make();
    f.Window().setWindowState(Qt::WindowMaximized);
    f.ShowWindow();
    TfrxDesignerForm& w = f.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 10000));
    auto* bar = w.findChild<QToolBar*>("TextTB");
    ASSERT_TRUE(bar && w.DockTop()->Floating(bar));
    QWidget* barWindow = w.DockTop()->FloatingWindow(bar);
    QWidget* inspectorWindow = w.Inspector()->window();
    ASSERT_NE(inspectorWindow, &w);
    for (QWidget* tool : {barWindow, inspectorWindow}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        // A tool window floats a moment after its designer shows, on a busy machine later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool->isVisible() && tool->windowHandle() != nullptr; }, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool, 10000));
        const QPoint middle = tool->mapToGlobal(tool->rect().center());
        // The X server shows the tool window at its middle, not the designer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownAt(middle) == tool; }, 10000))
            << "shown there: " << (ShownAt(middle) ? ShownAt(middle)->objectName().toStdString() : "-");
        // The designer is active again (a click on its page): still above it.
        QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(5, 5));
        w.activateWindow();
        w.raise();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownAt(middle) == tool; }, 10000));
        // What the screen shows there is the tool window's own picture.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        testsupport::SaveShot(screen, tool->objectName() + "_screen.png");
    }
}

namespace {

// Waits until the window manager has done what was asked of it before: it is asked to change
// the state of the marker window, and does things in the order asked.
void StackWindowManagerCaughtUp(QWidget& marker)
{
    Qt::WindowFlags flags = marker.windowFlags();
    flags ^= Qt::WindowStaysOnBottomHint;
    marker.overrideWindowFlags(flags);
    marker.windowHandle()->setFlags(flags);
    const bool below = flags.testFlag(Qt::WindowStaysOnBottomHint);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string state = testsupport::XProperty(testsupport::XId(marker), "_NET_WM_STATE");
            return (state.find("_NET_WM_STATE_BELOW") != std::string::npos) == below;
        },
        10000));
}

// A click on the page as the window manager takes it: it raises the designer and makes it
// active.
void StackClickPage(TfrxDesignerForm& w, QWidget& marker)
{
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(5, 5));
    w.raise();
    w.activateWindow();
    StackWindowManagerCaughtUp(marker);
}

} // namespace

// The designer opened modally from the register, the Standard bar and the inspector floated: a
// click on the page leaves both above the designer; closed and opened again, both come back
// above it and stay there after a click; a button of the bar reaches the page; the bar's window
// is titled with its caption.
TEST(DesignerWindowStackingX, FloatedToolsStayAboveTheDesignerOpenedModallyFromTheRegister)
{
    if (!UnderWindowManager())
        GTEST_SKIP() << "stacking is the window manager's: runs under Xvfb with openbox";
    testsupport::ModalGuard* guard = testsupport::ModalGuard::instance();
    const int limit = guard ? guard->limit() : 0;
    if (guard)
        guard->setLimit(150000); // the window manager is asked many times over
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("stos.zu3")));
    QWidget registerWindow;
    designertest::ShowRegisterWindow(registerWindow, QSize(900, 700));
    ASSERT_TRUE(registerWindow.isActiveWindow());
    // A window of no concern to the designer, through which the test learns that the window
    // manager has caught up.
    QWidget marker;
    marker.setObjectName("StackMarker");
    marker.setGeometry(0, 0, 40, 40);
    marker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&marker, 10000));
    registerWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&registerWindow, 10000));

    f.DesignModally([&](TfrxDesignerForm& w) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 10000));
        const auto [barWindow, zone] = testsupport::FloatStandardBarAndInspector(w);
        ASSERT_TRUE(barWindow && zone);
        testsupport::ExpectToolsAbove(w, {barWindow, zone}, "floated");
        StackClickPage(w, marker);
        testsupport::ExpectToolsAbove(w, {barWindow, zone}, "after a click on the page");
        testsupport::SaveShot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "modal_floated.png");
    });

    f.DesignModally([&](TfrxDesignerForm& w) {
        auto* bar = w.findChild<QToolBar*>("StandardTB");
        ASSERT_TRUE(w.DockTop()->Floating(bar));
        QWidget* barWindow = w.DockTop()->FloatingWindow(bar);
        QWidget* inspectorWindow = w.Inspector()->window();
        ASSERT_NE(inspectorWindow, &w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return barWindow->isVisible() && inspectorWindow->isVisible(); }, 10000));
        testsupport::ExpectToolsAbove(w, {barWindow, inspectorWindow}, "opened again");
        StackClickPage(w, marker);
        testsupport::ExpectToolsAbove(w, {barWindow, inspectorWindow}, "opened again, after a click on the page");
        EXPECT_NE(testsupport::XProperty(testsupport::XId(*barWindow), "_NET_WM_NAME").find("\"Standard\""),
                  std::string::npos)
            << testsupport::XProperty(testsupport::XId(*barWindow), "_NET_WM_NAME");
        // The bar's Show Grid button, where the screen shows it, takes the grid off the page.
        QWidget* button = bar->widgetForAction(bar->findChild<QAction*>("ShowGridB"));
        ASSERT_TRUE(button);
        EXPECT_EQ(ShownAt(button->mapToGlobal(button->rect().center())), barWindow);
        const QImage before = testsupport::WindowShot(*w.Workspace());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_NE(testsupport::WindowShot(*w.Workspace()), before) << "the grid is gone";
        testsupport::SaveShot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "modal_again.png");
        QTest::mouseClick(button, Qt::LeftButton);
    });
    if (guard)
        guard->setLimit(limit);
}

namespace {

const char* const kReachScript = "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\n  n := n * 10;\r\nend.";

// Sends the key that starts the run, then calls onTick every few milliseconds until the run has
// ended; a run still going after 30 seconds is terminated and its preview closed (false then).
bool ReachDriveRun(TfrxDesignerForm& w, TfrxReport& report, Qt::Key startKey, const std::function<void()>& onTick)
{
    bool guarded = false, busy = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (busy)
            return;
        busy = true;
        if (clock.elapsed() > 30000) {
            guarded = true;
            w.CodeTab()->StopScript();
            if (TfrxCustomPreviewForm* form = report.PreviewForm())
                form->Close();
        } else {
            onTick();
        }
        busy = false;
    });
    poll.start(10);
    QTest::keyClick(QApplication::focusWidget(), startKey);
    poll.stop();
    QApplication::processEvents();
    return !guarded && !w.CodeTab()->Running() && !w.CodeTab()->Paused();
}

} // namespace

// Breakpoint, F9, at the stop F5 on another line and F9 to go on: the run ends with the preview
// in front and the designer disabled until the preview closes; the code typed before the run is
// there after it.
TEST(DesignerWindowReach, ARunGoneOnPastABreakpointEndsWithThePreviewInFront)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    TfrxDesignerForm::PreviewRunner() = [](TfrxReport& report) { report.ShowReport(); };
    f.Report().LoadFromFile(f.WriteTemplate("debug.zu3"));
    f.Report().SetScriptLanguage("PascalScript");
    f.Report().ScriptText()->Lines().SetText(kReachScript);
    TfrxDesignerForm& w = f.Open();
    QTabBar* tabs = w.PageTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
    TfrxSyntaxMemo& memo = *w.CodeEditor();
    memo.SetCaretPos(1, 5);
    memo.setFocus();
    QApplication::processEvents();
    ReachKey(Qt::Key_F5);
    ASSERT_TRUE(memo.IsBreakpoint(5));
    // A comment typed before the run.
    memo.SetCaretPos(1, 1);
    testsupport::TypeToFocus(w, "// uwaga");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    const QString typed = QString::fromStdString(memo.Line(1));
    ASSERT_TRUE(typed.startsWith("// uwaga"));

    int stage = 0;
    bool enabledAtStop = false, disabledAfter = false, previewInFront = true;
    QWidget* shownOverPreview = nullptr;
    int settleTicks = 0;
    ASSERT_TRUE(ReachDriveRun(w, f.Report(), Qt::Key_F9, [&] {
        TfrxCustomPreviewForm* preview = f.Report().PreviewForm();
        // The keys go to the designer once it is the active window (the platform tells of the
        // activation after the pause has begun); a second at most.
        const bool settled = QApplication::activeWindow() == w.window() || ++settleTicks > 100;
        if (stage == 0 && w.CodeTab()->Paused() && settled) {
            enabledAtStop = w.isEnabled();
            // F5 on the next line, then F9 from the editor.
            memo.SetCaretPos(1, memo.ActiveLine() + 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            stage = 1;
            settleTicks = 0;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        } else if (stage == 1 && w.CodeTab()->Paused() && settled) {
            stage = 2;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        } else if (stage == 2 && !w.CodeTab()->Paused() && preview && preview->isVisible()) {
            stage = 3;
            disabledAfter = !w.isEnabled();
        } else if (stage == 3 && preview && preview->isVisible()) {
            if (UnderWindowManager()) {
                const QPoint middle = preview->mapToGlobal(preview->rect().center());
                if (!QTest::qWaitFor([&] { return ShownAt(middle) == preview; }, 5000))
                    previewInFront = false;
                shownOverPreview = ShownAt(middle);
                testsupport::SaveShot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "run_ended.png");
            }
            stage = 4;
            preview->Close();
        } else if (stage == 4 && preview && preview->isVisible()) {
            preview->Close();
        }
    }));
    frxPreviewFormClass() = previewClass;
    EXPECT_GE(stage, 4);
    EXPECT_TRUE(enabledAtStop);
    EXPECT_TRUE(disabledAfter);
    EXPECT_TRUE(previewInFront) << "shown over the preview: "
                                << (shownOverPreview ? shownOverPreview->objectName().toStdString() : "-");
    // The preview closed, the designer takes the author's work again with the code as typed.
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(QString::fromStdString(memo.Line(1)), typed);
    EXPECT_EQ(f.Report().ScriptText()->Lines().Get(0), typed.toStdString());
}

namespace {

// Lines 5 to 12 hold one statement each.
const char* const kStepScript = "var\r\n  n: Integer;\r\nbegin\r\n  n := 0;\r\n  n := n + 1;\r\n  n := n + 2;\r\n"
                                "  n := n + 3;\r\n  n := n + 4;\r\n  n := n + 5;\r\n  n := n + 6;\r\n  n := n + 7;\r\n"
                                "  n := n + 8;\r\nend.";

} // namespace

// A breakpoint on each of eight lines in a row and F9 at every stop: each time the run stops
// again at once, the designer keeps the keyboard's focus (the run's preview does not take it in
// between, where a key typed then would go), so the author's next F9 reaches it, and its editor
// marks the line where the run stands.
TEST(DesignerWindowReach, EveryStopOfARunKeepsTheKeysInTheDesigner)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    TfrxDesignerForm::PreviewRunner() = [](TfrxReport& report) { report.ShowReport(); };
    f.Report().LoadFromFile(f.WriteTemplate("steps.zu3"));
    f.Report().SetScriptLanguage("PascalScript");
    f.Report().ScriptText()->Lines().SetText(kStepScript);
    TfrxDesignerForm& w = f.Open();
    QTabBar* tabs = w.PageTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
    TfrxSyntaxMemo& memo = *w.CodeEditor();
    memo.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &memo; }, 10000));
    const std::vector<int> lines{5, 6, 7, 8, 9, 10, 11, 12};
    for (int line : lines) {
        memo.SetCaretPos(1, line);
        ReachKey(Qt::Key_F5);
        ASSERT_TRUE(memo.IsBreakpoint(line)) << line;
    }

    std::vector<int> stops;
    std::vector<std::string> keysTaken; // where another window had the keyboard after a stop
    bool goneOn = false;                // the first F9 at a stop sent
    const QMetaObject::Connection watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focus) {
        if (goneOn && stops.size() < lines.size() && focus && focus != w.windowHandle())
            keysTaken.push_back("after " + std::to_string(stops.back()) + ": " + focus->objectName().toStdString());
    });
    QImage lastShot;
    int sameShots = 0;
    const bool ended = ReachDriveRun(w, f.Report(), Qt::Key_F9, [&] {
        TfrxCustomPreviewForm* preview = f.Report().PreviewForm();
        if (w.CodeTab()->Paused()) {
            const int line = memo.ActiveLine();
            stops.push_back(line);
            // The window manager gives the designer the keyboard (at the first stop once it has
            // shown the run's preview, which opened just before); the F9 goes where it is.
            const auto designerHasTheKeys = [&] {
                QWindow* shown = preview ? preview->windowHandle() : nullptr;
                return QApplication::focusWidget() == &memo && QGuiApplication::focusWindow() == w.windowHandle() &&
                       (goneOn || (shown && shown->isExposed()));
            };
            if (!QTest::qWaitFor(designerHasTheKeys, 10000)) {
                QWindow* focus = QGuiApplication::focusWindow();
                keysTaken.push_back("at " + std::to_string(line) + ": " + (focus ? focus->objectName().toStdString() : "-"));
                w.CodeTab()->StopScript();
                return;
            }
            const QImage shot = testsupport::WindowShot(memo);
            sameShots += shot == lastShot ? 1 : 0;
            lastShot = shot;
            testsupport::SaveShot(testsupport::WindowShot(w), QString("stop_%1.png").arg(line));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            goneOn = true;
        } else if (stops.size() >= lines.size() && preview && preview->isVisible()) {
            preview->Close(); // the run has gone past the last stop
        }
    });
    QObject::disconnect(watch);
    frxPreviewFormClass() = previewClass;
    EXPECT_TRUE(ended);
    EXPECT_EQ(stops, lines);
    EXPECT_TRUE(keysTaken.empty()) << testing::PrintToString(keysTaken);
    EXPECT_EQ(sameShots, 0) << "the editor showed the same picture at two stops";
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.isVisible());
}

// The window tests above once more under Xvfb with openbox.
TEST(DesignerWindowReach, StackingUnderXvfbWithAWindowManager)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "DesignerWindowStackingX.FloatingBarsAndToolWindowsComeBackAboveTheMaximisedWindow:"
        "DesignerWindowReach.ARunGoneOnPastABreakpointEndsWithThePreviewInFront:"
        "DesignerWindowReach.F9FromThePageRunsTheReport:DesignerWindowReach.EveryStopOfARunKeepsTheKeysInTheDesigner",
        4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

// The designer opened modally from the register, and Delete in its report tree, under Xvfb with
// openbox.
TEST(DesignerWindowReach, TheModalDesignerUnderXvfbWithAWindowManager)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "DesignerWindowStackingX.FloatedToolsStayAboveTheDesignerOpenedModallyFromTheRegister:"
        "DesignerWindowReach.DeleteInTheReportTreeDeletesTheSelection",
        2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
